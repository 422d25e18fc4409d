/*
 * Imports saved answer files into the draw store for one game. readSavedFiles reads each path
 * under a size cap and parses it, stopping at the first failure. importSavedFiles then checks, in
 * order, that every file is of the requested game, that periods given twice agree, that newer
 * periods continue the store without a gap, and that their dates go forward. Only then does it
 * merge them as saved-file evidence. A refused merge becomes an error that lists the first
 * disagreements, and the other helpers build the texts shown for files and outcomes.
 */
#include "import/saved_import.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"
#include "platform/file_io.h"
#include "platform/http_fetch.h"
#include "store/merge_text.h"
#include "tickets/prize_text.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace ssq::import {
namespace {

// The cap of a saved answer: the live sources' own body cap.
const std::size_t kMaxFileBytes = platform::FetchOptions{}.maxBytes;

// Maps each read outcome to a message. Unreadable, like any outcome not listed, ends at the
// generic failure.
Result<std::string> readBounded(const platform::FilePath& path) {
    platform::FileRead read = platform::readFileWithin(path, kMaxFileBytes);
    switch (read.outcome) {
    case platform::FileRead::Outcome::Read:
        return std::move(read.bytes);
    case platform::FileRead::Outcome::Missing:
        return fail("文件不存在或无法访问");
    case platform::FileRead::Outcome::NotAFile:
        return fail("不是普通文件（设备、管道或文件夹）");
    case platform::FileRead::Outcome::TooLarge:
        // The cap is shown in whole MiB by shifting 20 bits, so a cap of 8 MiB shows 8.
        return fail("文件太大（超过 " + std::to_string(kMaxFileBytes >> 20) + " MB）");
    case platform::FileRead::Outcome::Unreadable:
        break;
    }
    return fail("无法读取文件");
}

std::string periodText(std::int32_t period) {
    return "第 " + std::to_string(period) + " 期";
}

// Level 0 is a whole draw. Other levels name a prize slot, and the additional and winners flags
// choose the wording.
std::string disagreementText(const store::Disagreement& d, draw::GameId game) {
    if (d.level == 0)
        return store::drawDisagreementText(d, "文件");
    return periodText(d.period) + tickets::slotName(static_cast<std::size_t>(d.level), game) +
           (d.additional ? "追加" : "") + (d.winners ? "中奖注数" : "每注奖金") + "：文件为 " +
           std::to_string(d.given) + "，已存为 " + std::to_string(d.stored);
}

// Joins the disagreements the report holds with "；"; the result is empty when it holds none.
std::string firstFew(const store::MergeReport& merged, draw::GameId game) {
    std::string text;
    for (const store::Disagreement& d : merged.disagreements)
        text += (text.empty() ? "" : "；") + disagreementText(d, game);
    return text;
}

// Both known and different.
bool differ(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
    // An unknown value on either side never counts as a difference.
    return a && b && *a != *b;
}

// Draws the files give twice must agree (what one lacks, the other may give).
Result<std::vector<draw::Draw>> together(const std::vector<ReadFile>& files) {
    // The map points into the files' own draw vectors, which outlive this call.
    std::map<std::int32_t, const draw::Draw*> byPeriod;
    std::vector<draw::Draw> all;
    std::size_t count = 0;
    for (const ReadFile& file : files)
        count += file.content.draws.size();
    all.reserve(count);
    for (const ReadFile& file : files)
        for (const draw::Draw& d : file.content.draws) {
            // The first file to give a period owns its map slot, and later copies are compared
            // against it. For example, period 101 with sales 5 in one file and no sales in the
            // other passes, but sales 6 fails. Copies that pass are still appended, so duplicates
            // reach the merge.
            const auto [at, added] = byPeriod.emplace(d.period, &d);
            if (!added && (!at->second->sameDraw(d) || differ(at->second->sales, d.sales) ||
                           differ(at->second->pool, d.pool)))
                return fail("两个文件的" + periodText(d.period) + "不一致（" +
                            store::drawText(*at->second) + "；" + store::drawText(d) + "）");
            all.push_back(d);
        }
    return all;
}

// Draws newer than the store's latest continue it without a gap.
Result<> continuesStored(const std::vector<draw::Draw>& draws, std::int32_t latest) {
    // An empty store has nothing to continue, so any periods pass.
    if (latest == 0)
        return {};
    std::vector<std::int32_t> newer;
    for (const draw::Draw& d : draws)
        if (d.period > latest)
            newer.push_back(d.period);
    // Sorting and removing duplicates lets a period given by several files count once.
    std::sort(newer.begin(), newer.end());
    newer.erase(std::unique(newer.begin(), newer.end()), newer.end());
    std::int32_t previous = latest;
    for (const std::int32_t period : newer) {
        // For example, after 105, a period 108 that does not follow directly and has the same
        // periodYear reports "第 106 至 107 期" as missing. A gap of exactly 2 names the single
        // missing period, and a change of year names only the draws between.
        if (!draw::followsDirectly(previous, period)) {
            const bool sameYear = draw::periodYear(previous) == draw::periodYear(period);
            // previous == latest tells whether the break is against the stored history or between
            // the files' own periods.
            return fail(periodText(period) + "接不上" +
                        (previous == latest ? "开奖数据库里最新的" : "文件里的") +
                        periodText(previous) + "（缺" +
                        (sameYear && period - previous == 2 ? periodText(previous + 1)
                         : sameYear ? "第 " + std::to_string(previous + 1) + " 至 " +
                                          std::to_string(period - 1) + " 期"
                                    : "两期之间的开奖") +
                        "）");
        }
        previous = period;
    }
    return {};
}

// The dates of the draws newer than the store's latest go forward from it,
// across all files: each far enough after the one before for the draws
// between (draw::checkPace), and a new year only after the last days of
// December (draw::checkAnswer). A file's own draws were checked so when it
// was read; this checks them against the stored history and each other.
Result<> datesGoForward(const std::vector<draw::Draw>& draws,
                        const std::optional<draw::Draw>& latest) {
    // One draw a period: files that give a period twice agree on it (together()).
    std::map<std::int32_t, const draw::Draw*> byPeriod;
    // Only periods above the store's latest are checked; the map also sorts them in ascending
    // order.
    for (const draw::Draw& d : draws)
        if (!latest || d.period > latest->period)
            byPeriod.emplace(d.period, &d);
    std::vector<draw::Draw> newer;
    newer.reserve(byPeriod.size() + 1);
    // The stored latest draw leads the list, so the first new date is checked against it.
    if (latest)
        newer.push_back(*latest);
    for (const auto& [period, d] : byPeriod)
        newer.push_back(*d);
    if (const Result<> checked = draw::checkAnswer(newer, 0); !checked)
        return fail("日期不合开奖的先后：" + checked.error());
    return {};
}

} // namespace

// Stops at the first path that cannot be read or parsed, and prefixes the message with that path
// in UTF-8.
Result<std::vector<ReadFile>> readSavedFiles(const std::vector<platform::FilePath>& paths) {
    std::vector<ReadFile> files;
    for (const platform::FilePath& path : paths) {
        const Result<std::string> bytes = readBounded(path);
        if (!bytes)
            return fail(path.utf8() + "：" + bytes.error());
        Result<sources::SavedFile> content = sources::readSavedFile(*bytes);
        if (!content)
            return fail(path.utf8() + "：" + content.error());
        files.push_back({path, std::move(*content)});
    }
    return files;
}

Result<store::MergeReport> importSavedFiles(store::DrawStore& store,
                                            const std::vector<ReadFile>& files, draw::GameId game) {
    // The game is checked before any draw is compared.
    for (const ReadFile& file : files)
        if (file.content.game != game)
            return fail(otherGameText(file, game));
    const Result<std::vector<draw::Draw>> draws = together(files);
    if (!draws)
        return fail(draws.error());
    // The latest stored draw of this game anchors both the gap check and the date check; without
    // one, period 0 skips the gap check.
    const std::optional<draw::Draw> latest = store.latestDraw(game);
    if (const Result<> continues = continuesStored(*draws, latest ? latest->period : 0); !continues)
        return fail(continues.error());
    if (const Result<> forward = datesGoForward(*draws, latest); !forward)
        return fail(forward.error());
    Result<store::MergeReport> merged = store.merge(*draws, "import", store::Witness::SavedFile);
    if (!merged)
        return fail("未能存入（" + merged.error() + "）");
    // A refused merge reports the conflict count and the kept disagreements. For example, 5
    // conflicts with 3 listed add "；……".
    if (merged->refused)
        return fail(
            std::to_string(merged->conflicts) + " 期与开奖数据库里已存的不符：" +
            firstFew(*merged, game) +
            (merged->conflicts > static_cast<int>(merged->disagreements.size()) ? "；……" : ""));
    return merged;
}

std::string otherGameText(const ReadFile& file, draw::GameId game) {
    return file.path.utf8() + "：是" + std::string(draw::game(file.content.game).name) +
           "的开奖数据，不是" + std::string(draw::game(game).name) + "的";
}

std::string fileSummary(const ReadFile& file) {
    const std::vector<draw::Draw>& draws = file.content.draws;
    // Ssq files carry no game name; other games are prefixed with theirs.
    const std::string game = file.content.game == draw::GameId::Ssq
                                 ? std::string()
                                 : std::string(draw::game(file.content.game).name) + " ";
    // The file must hold at least one draw, because front() and back() are read unchecked. The
    // range shows the file's first and last periods in file order.
    return file.content.kind + "，" + game + std::to_string(draws.size()) + " 期（" +
           std::to_string(draws.front().period) + " 至 " + std::to_string(draws.back().period) +
           "）";
}

std::string outcomeText(const store::MergeReport& merged, draw::GameId game) {
    // Added, filled and prize-table counts always appear. Refused prizes, prize disagreements and
    // a save failure are appended only when nonzero or non-empty.
    std::string text = "新增 " + std::to_string(merged.added) + " 期，补全销售额或奖池 " +
                       std::to_string(merged.filled) + " 期，补全奖金表 " +
                       std::to_string(merged.prizeTablesFilled) + " 期";
    if (merged.prizesRefused > 0)
        text += "，不可能的奖金未采用 " + std::to_string(merged.prizesRefused) + " 项";
    if (merged.prizeDisagreements > 0)
        text += "；与已存奖金不符而未采用 " + std::to_string(merged.prizeDisagreements) + " 项（" +
                firstFew(merged, game) +
                (merged.prizeDisagreements > static_cast<int>(merged.disagreements.size()) ? "；……"
                                                                                           : "") +
                "）";
    // A non-empty reason means these draws are shown for this run but did not reach the store
    // file.
    if (const std::string why = store::whyNotSaved(merged); !why.empty())
        text += "；未能保存到本地（" + why + "），本次运行照常显示";
    return text;
}

} // namespace ssq::import
