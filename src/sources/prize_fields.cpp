/*
 * Reads the prize tables of the zhcw, cwl and text formats into a draw::PrizeTable, one level at a
 * time. Each reader finds a level number and that level's two texts, winners and money, and hands
 * them to readLevel. readLevel reads the winners with draw::readAmount and the money with
 * readPrizeMoney, and names the level in any failure. The first level that cannot be read ends the
 * reading with its reason, and levels read before it stay in the table.
 */
#include "sources/prize_fields.h"

#include "draw/number_text.h"
#include "draw/prize_rules.h"
#include "sources/json_fields.h"

namespace ssq::sources {
namespace {

// The text of a value; missing and null read as "" (not published), a
// value of another type as nothing.
std::optional<std::string> valueText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::string();
    return fieldText(object, key);
}

// A level number: "1".."7" or 1..7.
std::optional<int> levelOf(const nlohmann::json& object, const char* key) {
    const std::optional<std::string> text = fieldText(object, key);
    std::optional<std::int64_t> level;
    // Refuses an empty text, a text readAmount leaves without a value, and any level outside
    // 1..draw::PrizeLevels, so "0" or "8" give nullopt.
    if (!text || text->empty() || !draw::readAmount(*text, level) || !level || *level < 1 ||
        *level > draw::PrizeLevels)
        return std::nullopt;
    return static_cast<int>(*level);
}

// Winners and money texts of one level into the table.
Result<> readLevel(int level, const std::optional<std::string>& winners,
                   const std::optional<std::string>& money, draw::PrizeTable& table) {
    const std::string who = "第 " + std::to_string(level) + " 奖级：";
    // A nullopt here comes from valueText meeting a value of another type, and it fails before the
    // table is touched.
    if (!winners || !money)
        return fail(who + "不是文字");
    // The row is written in place, so a money text that fails after the winners were read leaves
    // those winners in the table.
    draw::PrizeLevel& row = table.level(level);
    if (!draw::readAmount(*winners, row.winners))
        return fail(who + "中奖注数无法读取");
    if (!readPrizeMoney(*money, row.amount, row.note))
        return fail(who + "奖金无法读取");
    return {};
}

} // namespace

bool readPrizeMoney(std::string_view text, std::optional<std::int64_t>& amount, std::string& note) {
    note.clear();
    // The note's brackets: full-width as published, or ASCII.
    static constexpr std::string_view kOpen[] = {"（", "("};
    static constexpr std::string_view kClose[] = {"）", ")"};
    // Full-width brackets are tried before ASCII, and only the first kind found is used;
    // "5250000（含加奖250000）" leaves "5250000" to read and "含加奖250000" as the note.
    for (std::size_t b = 0; b < 2; ++b) {
        const std::size_t open = text.find(kOpen[b]);
        if (open == std::string_view::npos)
            continue;
        // The closing bracket must end the text and the opening one cannot start it, so "（注）" or
        // "100（x）y" are refused.
        if (!text.ends_with(kClose[b]) || open == 0)
            return false;
        note = std::string(text.substr(open + kOpen[b].size(),
                                       text.size() - open - kOpen[b].size() - kClose[b].size()));
        text = text.substr(0, open);
        break;
    }
    if (!draw::readAmount(text, amount))
        return false;
    if (!amount)
        note.clear(); // a note without an amount says nothing
    return true;
}

Result<> readZhcwPrizes(const nlohmann::json& row, draw::PrizeTable& table) {
    const auto details = row.find("winnerDetails");
    // A missing or null list leaves every level unknown rather than failing.
    if (details == row.end() || details->is_null())
        return {};
    if (!details->is_array())
        return fail("winnerDetails 不是列表");
    for (const nlohmann::json& item : *details) {
        if (!item.is_object())
            return fail("winnerDetails 有一项不是 JSON 对象");
        const std::optional<int> level = levelOf(item, "awardEtc");
        if (!level)
            return fail("winnerDetails 有一项没有 1 至 7 的奖级");
        // Only the base bet's winners and money are read from each item.
        const auto base = item.find("baseBetWinner");
        if (base == item.end() || !base->is_object())
            return fail("第 " + std::to_string(*level) + " 奖级：没有 baseBetWinner");
        const auto winners = valueText(*base, "awardNum");
        const auto money = valueText(*base, "awardMoney");
        if (Result<> read = readLevel(*level, winners, money, table); !read)
            return read;
    }
    return {};
}

Result<> readCwlPrizes(const nlohmann::json& row, draw::PrizeTable& table) {
    const auto grades = row.find("prizegrades");
    if (grades != row.end() && !grades->is_null()) {
        if (!grades->is_array())
            return fail("prizegrades is not a list");
        for (const nlohmann::json& item : *grades) {
            if (!item.is_object())
                return fail("a prizegrades entry is not an object");
            const std::optional<int> level = levelOf(item, "type");
            if (!level)
                return fail("a prizegrades entry without a type 1-7");
            const auto winners = valueText(item, "typenum");
            const auto money = valueText(item, "typemoney");
            if (Result<> read = readLevel(*level, winners, money, table); !read)
                return read;
        }
    }
    // 福运奖 in keys of its own, where the list leaves level 7 empty.
    const draw::PrizeLevel& lucky = table.level(draw::LuckyLevel);
    // When the list already gave level 7 a winner count or an amount, the fyj keys are not read,
    // so the list wins over them.
    if (lucky.winners || lucky.amount)
        return {};
    return readLevel(draw::LuckyLevel, valueText(row, "fyjCount"), valueText(row, "fyjMoney"),
                     table);
}

Result<> readTextPrizes(std::span<const std::string_view> pairs, draw::PrizeTable& table) {
    // Twelve fields fill levels 1..6 and fourteen fill 1..7; an odd count, or more pairs than
    // there are levels, is refused.
    if (pairs.size() % 2 != 0 || pairs.size() / 2 > draw::PrizeLevels)
        return fail("prize fields not in winner and amount pairs");
    for (std::size_t i = 0; i < pairs.size() / 2; ++i) {
        const int level = static_cast<int>(i) + 1;
        // Each view is copied into a std::string because readLevel takes optional strings.
        if (Result<> read =
                readLevel(level, std::string(pairs[2 * i]), std::string(pairs[2 * i + 1]), table);
            !read)
            return read;
    }
    return {};
}

} // namespace ssq::sources
