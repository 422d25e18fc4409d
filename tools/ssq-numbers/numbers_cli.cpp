#include "numbers_cli.h"

#include "draw/game.h"
#include "draw/number_text.h"
#include "import/saved_import.h"
#include "sources/draw_csv.h"
#include "sources/saved_file.h"
#include "statistics/fairness.h"
#include "statistics/table_csv.h"
#include "statistics/trend.h"
#include "store/bundled_history.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"
#include "store/user_store.h"
#include "tickets/prize_text.h"
#include "tickets/ticket_check.h"
#include "tickets/ticket_cost.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

namespace ssq::numbers_cli {
namespace {

using namespace statistics;
using namespace tickets;
using sources::historyCsv;
using sources::HistoryFile;
using sources::readHistoryCsv;

constexpr std::string_view kUsage =
    "用法：\n"
    "  ssq-numbers [--data 文件 | --store 文件] check 号码… [--period 期号 | --all]\n"
    "  ssq-numbers [--store 文件] check --mine [--period 期号 | --all]\n"
    "      对照一期（默认最新一期）或全部历史查询中奖，按该期公布的奖金表计奖金\n"
    "      （含福运奖与加奖）；号码如 \"01 02 03 04 05 06 + 07\"，每个参数一注；\n"
    "      胆拖把胆码放在括号里写在前面，如 \"(01 04) 16 22 26 31 33 + 04\"；倍数写在\n"
    "      最后，如 \"×3\"、\"*3\" 或 \"3倍\"（1–99）；每注后面列出注数和金额；\n"
    "      也可把一注拆成多个参数；\"-\" 从标准输入按行读取；--mine 查询开奖数据库里\n"
    "      保存的我的号码（在号码分析窗口的“中奖查询”页添加）。\n"
    "  ssq-numbers [--data 文件 | --store 文件] draw 期号\n"
    "      一期的开奖号码、日期、销售额、奖池与奖金表。\n"
    "  ssq-numbers [--store 文件] import 文件…\n"
    "      把保存下来的开奖数据（文本历史、中彩网或福彩中心的 JSON、本程序导出的 CSV）\n"
    "      检查后存入开奖数据库；数据库不存在时新建并存入程序自带的历史。\n"
    "  ssq-numbers [--data 文件 | --store 文件] stats [--last N] [--csv]\n"
    "      最近 N 期（默认全部）各号码的次数、遗漏与卡方检验。\n"
    "  ssq-numbers [--data 文件 | --store 文件] export --csv 文件\n"
    "      把开奖数据写成 CSV（UTF-8 带 BOM），每期一行：彩种、期号、日期、号码、\n"
    "      销售额、奖池与各奖级的注数、奖金和说明；--data 与 import 都能读回。\n"
    "  ssq-numbers --game dlt [--data 文件 | --store 文件] (draw | check | stats | export | "
    "import) …\n"
    "      大乐透（也可写 --game 大乐透；默认 --game ssq，即双色球）：各命令与双色球的用法\n"
    "      相同（check 也可 --mine）；stats 统计前区 35 个和后区 12 个号码；程序自带的\n"
    "      大乐透历史从 07001 起，不含奖金表，没有奖金表的一期奖金按对中个数列出、金额\n"
    "      未知；import 还读体彩接口的 JSON 和本程序导出的大乐透 CSV；号码如\n"
    "      \"01 02 03 04 05 + 06 07\"，末尾加“追加”为追加投注；期号可写 23075 或 2023075。\n"
    "  ssq-numbers --help\n"
    "      显示本说明。\n"
    "  --data 读 CSV 开奖数据；--store 使用指定的开奖数据库（只有 import 写入它）；\n"
    "  都不给时使用本机保存的开奖数据（没有时用程序自带的）。\n";

// Why a command stops: its exit code and the message for stderr, thrown up to
// run(), the one place that prints it.
struct CommandFailure {
    int code;
    std::string message;
};

// Text from a file or the store as the terminal gets it: control characters
// (an escape sequence, a carriage return, a line break that would forge a
// line) are written as \xNN, never sent raw.
std::string shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// A positive whole number; one too large to hold is the largest there is
// (more draws than any history has: all of them).
std::optional<std::size_t> positiveNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || (error == std::errc() && value == 0))
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<std::size_t>::max();
    return error == std::errc() ? std::optional(value) : std::nullopt;
}

// Why a store file cannot be used, for the user.
std::string problemText(store::DrawStore::Problem problem) {
    return store::DrawStore::problemText(problem);
}

// The draws of `game` in a local draw store file, which must exist. It is
// only read: whatever lies at the path stays exactly as it was.
HistoryFile storedHistory(const platform::FilePath& path, draw::GameId game) {
    store::DrawStore::Problem problem{};
    const std::unique_ptr<store::DrawStore> stored = store::DrawStore::openToRead(path, problem);
    if (!stored)
        throw CommandFailure{kExitFile, "无法读取开奖数据库：" + path.utf8() + "（" +
                                            problemText(problem) + "）"};
    HistoryFile file;
    file.game = game;
    file.draws = stored->draws(game, store::Order::OldestFirst);
    return file;
}

// The game's history built into the program, with its prize tables, read as
// the store reads it.
std::vector<draw::Draw> bundledDraws(draw::GameId game) {
    const Result<std::vector<draw::Draw>>& bundled = store::bundledHistory(game);
    if (!bundled)
        throw CommandFailure{kExitFile, "程序自带的开奖数据无法读取：" + bundled.error()};
    return *bundled;
}

// The history to work on: the CSV file given, the store given, or the bundled
// one. Lines left out of a file are reported as warnings.
std::vector<draw::Draw> historyToWorkOn(const std::optional<platform::FilePath>& path,
                                        const std::optional<platform::FilePath>& storePath,
                                        draw::GameId game, std::ostream& err) {
    HistoryFile file;
    if (storePath) {
        file = storedHistory(*storePath, game);
        // A store an earlier release wrote, only read, has no 大乐透 tables
        // until the program opens it for writing: the built-in history is used.
        if (file.draws.empty() && game != draw::GameId::Ssq)
            file.draws = bundledDraws(game);
    } else if (path) {
        std::ifstream in(path->native(), std::ios::binary);
        if (!in)
            throw CommandFailure{kExitFile, "无法读取开奖数据文件：" + path->utf8()};
        std::stringstream text;
        text << in.rdbuf();
        file = readHistoryCsv(text.str());
        if (file.game != game)
            throw CommandFailure{kExitFile,
                                 "开奖数据文件 " + path->utf8() + " 是" +
                                     std::string(draw::game(file.game).name) + "的，不是" +
                                     std::string(draw::game(game).name) + "的（彩种用 --game " +
                                     std::string(draw::game(file.game).shortName) + "）"};
    } else {
        file.draws = bundledDraws(game);
    }
    for (const std::string& e : file.errors)
        err << "警告：" << e << "，已跳过\n";
    if (file.draws.empty())
        throw CommandFailure{kExitFile, "开奖数据里没有一期有效数据"};
    return inPeriodOrder(std::move(file.draws));
}

// An option's value, or a usage failure naming the option.
std::string valueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size())
        throw CommandFailure{kExitUsage, args[i] + " 后面缺少值"};
    return args[++i];
}

// An option's value that names a file: the arguments are UTF-8.
platform::FilePath fileOf(const std::vector<std::string>& args, std::size_t& i) {
    return platform::FilePath::fromUtf8(valueOf(args, i));
}

bool isSingleToken(const std::string& arg) {
    return arg.find_first_of(" \t,") == std::string::npos;
}

// "第 2026096 期", "第 23075 期": a period as its game publishes it.
std::string periodText(const draw::Draw& d) {
    return "第 " + draw::publishedPeriod(draw::game(d.game), d.period) + " 期";
}

// A draw's prize table, one level a line, or a line saying it is not known.
void printPrizeTable(const draw::Draw& d, std::ostream& out) {
    if (!prizeTerms(d.prizes, d.game).tableKnown) {
        out << (d.game == draw::GameId::Ssq
                    ? "奖金表：未知（只按三至六等奖的标准固定奖金计算，一、二等奖不计）\n"
                    : "奖金表：未知（该期的奖级规则与奖金都未知：中奖按对中个数列出，奖金不计）\n");
        return;
    }
    out << "奖级      中奖注数      每注奖金（元）\n";
    for (const PrizeRowText& row : prizeTableRows(d.prizes, d.period, d.game))
        out << row.level << "  "
            << std::string(row.winners.size() < 12 ? 12 - row.winners.size() : 0, ' ')
            << row.winners << "  " << shown(row.amount) << "\n";
}

// A period as typed: seven digits or the last five. Text that is no period
// is a wrong command line, not a period the history lacks.
std::int32_t periodArgument(const std::string& text) {
    std::int32_t period = 0;
    if (!draw::readShortOrLongPeriod(text, period))
        throw CommandFailure{kExitUsage, "“" + shown(text) +
                                             "”不是期号：期号是 7 位数字（如 2026096）或其后 5 位"
                                             "（26096）"};
    return period;
}

// The game --game names: ssq, dlt, 双色球, 大乐透.
draw::GameId gameArgument(const std::string& text) {
    const std::optional<draw::GameId> game = draw::gameNamed(text);
    if (!game)
        throw CommandFailure{kExitUsage,
                             "“" + shown(text) + "”不是彩种：可用 ssq（双色球）或 dlt（大乐透）"};
    return *game;
}

// The draw of `period`, or a failure saying the history of `game` has none.
const draw::Draw& drawOf(const std::vector<draw::Draw>& history, std::int32_t period,
                         draw::GameId game) {
    const auto found = std::find_if(history.begin(), history.end(),
                                    [&](const draw::Draw& d) { return d.period == period; });
    if (found == history.end())
        throw CommandFailure{kExitBadInput,
                             std::string(game == draw::GameId::Ssq ? "" : draw::game(game).name) +
                                 "开奖数据里没有第 " +
                                 draw::publishedPeriod(draw::game(game), period) + " 期"};
    return *found;
}

int showDraw(const std::vector<std::string>& args, const std::vector<draw::Draw>& history,
             draw::GameId game, std::ostream& out) {
    if (args.size() != 1)
        throw CommandFailure{kExitUsage, "draw 需要一个期号"};
    const draw::Draw& d = drawOf(history, periodArgument(args[0]), game);
    const auto amount = [](const std::optional<std::int64_t>& v) {
        return v ? draw::groupThousands(*v) + " 元" : std::string("未知");
    };
    out << periodText(d) << "（" << d.date << "）开奖：" << ticketText(draw::ticketOf(d)) << "\n"
        << "销售额：" << amount(d.sales) << "；奖池：" << amount(d.pool) << "\n";
    printPrizeTable(d, out);
    return kExitOk;
}

// The user's own tickets (我的号码) of `game` the store keeps.
std::vector<std::string> myTickets(const std::optional<platform::FilePath>& storePath,
                                   draw::GameId game) {
    if (!storePath)
        throw CommandFailure{kExitFile, "没有开奖数据库，读不到我的号码"};
    store::DrawStore::Problem problem{};
    const std::unique_ptr<store::DrawStore> stored =
        store::DrawStore::openToRead(*storePath, problem);
    if (!stored)
        throw CommandFailure{kExitFile, "无法读取开奖数据库：" + storePath->utf8() + "（" +
                                            problemText(problem) + "）"};
    std::vector<std::string> lines;
    for (const store::SavedTicket& t : store::MyTickets(*stored, game).list())
        lines.push_back(t.line);
    return lines;
}

int check(const std::vector<std::string>& args, const std::vector<draw::Draw>& history,
          draw::GameId game, const std::optional<platform::FilePath>& storePath, std::istream& in,
          std::ostream& out, std::ostream& err) {
    std::vector<std::string> tickets;
    std::optional<std::string> period;
    bool all = false;
    bool mine = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--period")
            period = valueOf(args, i);
        else if (args[i] == "--all")
            all = true;
        else if (args[i] == "--mine")
            mine = true;
        else if (args[i] == "-")
            for (std::string line; std::getline(in, line);) {
                if (line.find_first_not_of(" \t\r") != std::string::npos)
                    tickets.push_back(line);
            }
        else if (args[i].starts_with("--"))
            throw CommandFailure{kExitUsage, "check 不认识选项 " + args[i]};
        else
            tickets.push_back(args[i]);
    }
    if (mine) {
        if (!tickets.empty())
            throw CommandFailure{kExitUsage, "--mine 与号码只能给一种"};
        tickets = myTickets(storePath, game);
        if (tickets.empty()) {
            out << "我的号码里还没有"
                << (game == draw::GameId::Ssq ? "" : std::string(draw::game(game).name))
                << "号码：可在号码分析窗口的“中奖查询”页添加。\n";
            return kExitOk;
        }
        out << "我的号码：" << tickets.size() << " 注\n";
    } else if (tickets.empty()) {
        throw CommandFailure{kExitUsage, "check 需要至少一注号码（或 --mine）"};
    }
    if (period && all)
        throw CommandFailure{kExitUsage, "--period 与 --all 只能选一个"};
    // "check 01 02 03 04 05 06 + 07" typed without quotes is one ticket.
    if (!mine && tickets.size() > 1 && std::all_of(tickets.begin(), tickets.end(), isSingleToken)) {
        std::string joined;
        for (const std::string& t : tickets)
            joined += t + " ";
        tickets = {joined};
    }

    std::vector<CheckedDraw> draws;
    if (all) {
        for (const draw::Draw& d : history)
            draws.push_back(checkedDraw(d));
        const draw::Game& rules = draw::game(game);
        out << "对照全部 " << history.size() << " 期（"
            << draw::publishedPeriod(rules, history.front().period) << " 至 "
            << draw::publishedPeriod(rules, history.back().period) << "）\n";
    } else {
        const draw::Draw& found =
            period ? drawOf(history, periodArgument(*period), game) : history.back();
        draws.push_back(checkedDraw(found));
        out << periodText(found) << "（" << found.date << "）开奖："
            << ticketText(draw::ticketOf(found)) << "\n";
        printPrizeTable(found, out);
    }

    const TicketReport report = checkTickets(ticketLines(tickets, game), draws);
    for (const TicketResult& r : report.results) {
        if (!r.line.ticket) {
            err << "错误：第 " << r.line.lineNumber << " 注“" << shown(r.line.text) << "”："
                << shown(r.line.ticket.error()) << "\n";
            continue;
        }
        out << "第 " << r.line.lineNumber << " 注 " << ticketText(*r.line.ticket) << "（"
            << costText(*r.line.ticket) << "）：" << levelsText(r.counts, game);
        if (winningBets(r.counts) > 0)
            out << "，" << winningsText(r.money, game);
        out << "\n";
    }
    out << "合计：" << report.singleTickets << " 注，" << levelsText(report.counts, game) << "；"
        << winningsText(report.money, game) << (all ? "；每期投注 " : "；投注 ") << report.price
        << " 元\n";
    return report.badLines > 0 ? kExitBadInput : kExitOk;
}

void printFairness(std::string_view what, const std::optional<ChiSquare>& test, std::ostream& out) {
    if (!test)
        return;
    out << what << "：卡方 " << fixedText(test->statistic, 2) << "，自由度 "
        << test->degreesOfFreedom << "，p = " << fixedText(test->pValue, 4) << "\n";
}

int stats(const std::vector<std::string>& args, const std::vector<draw::Draw>& history,
          draw::GameId game, std::ostream& out) {
    std::size_t last = 0;
    bool csv = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--last") {
            const std::string value = valueOf(args, i);
            const std::optional<std::size_t> n = positiveNumber(value);
            if (!n)
                throw CommandFailure{kExitUsage, "--last 需要正整数，得到“" + value + "”"};
            last = *n;
        } else if (args[i] == "--csv") {
            csv = true;
        } else {
            throw CommandFailure{kExitUsage, "stats 不认识参数 " + args[i]};
        }
    }
    const TrendTable table = buildTrend(game, history, lastDrawsStart(history.size(), last));
    if (csv) {
        out << statsCsv(table);
        return kExitOk;
    }
    const draw::Game& rules = draw::game(game);
    out << "范围：最近 " << table.rows.size() << " 期（"
        << draw::publishedPeriod(rules, table.firstPeriod) << " 至 "
        << draw::publishedPeriod(rules, table.lastPeriod) << "）\n";
    out << "号码  次数  占比%   期望  当前遗漏  平均遗漏  最大遗漏  最大连出\n";
    auto print = [&out](const std::vector<NumberFigures>& rows, std::string_view colour) {
        for (const NumberFigures& r : rows) {
            char line[160];
            std::snprintf(line, sizeof line, " %5d %6.2f %6.2f %9d %9.2f %9d %9d\n",
                          r.figures.count, r.share * 100, r.expected, r.figures.currentOmission,
                          r.figures.averageOmission, r.figures.maxOmission, r.figures.maxStreak);
            out << colour << draw::twoDigits(r.number) << line;
        }
    };
    print(redFigures(table), rules.front.mark);
    print(blueFigures(table), rules.back.mark);
    printFairness(rules.front.name, redFairness(table), out);
    printFairness(rules.back.name, blueFairness(table), out);
    out << kIndependenceNote << "\n";
    return kExitOk;
}

int exportHistory(const std::vector<std::string>& args, const std::vector<draw::Draw>& history,
                  draw::GameId game, std::ostream& out) {
    std::optional<platform::FilePath> path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--csv")
            path = fileOf(args, i);
        else
            throw CommandFailure{kExitUsage, "export 不认识参数 " + args[i]};
    }
    if (!path)
        throw CommandFailure{kExitUsage, "export 需要 --csv 文件"};
    const std::string text = historyCsv(history, game);
    std::ofstream file(path->native(), std::ios::binary | std::ios::trunc);
    if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) ||
        !file.flush())
        throw CommandFailure{kExitFile, "无法写入文件：" + path->utf8()};
    out << "已导出 " << history.size() << " 期到 " << path->utf8() << "\n";
    return kExitOk;
}

// Saved answers of `game` merged into the store at `storePath`
// (import/saved_import.h): every file is read and checked first, and all of
// them are stored in one transaction or none is.
int importFiles(const std::vector<std::string>& arguments, const platform::FilePath& storePath,
                draw::GameId game, std::ostream& out) {
    if (arguments.empty())
        throw CommandFailure{kExitUsage, "import 需要至少一个文件"};
    std::vector<platform::FilePath> paths;
    for (const std::string& argument : arguments)
        paths.push_back(platform::FilePath::fromUtf8(argument));
    const Result<std::vector<import::ReadFile>> files = import::readSavedFiles(paths);
    if (!files)
        throw CommandFailure{kExitFile, files.error() + "；开奖数据库未改动"};
    // A file of another game is refused before the store is touched.
    for (const import::ReadFile& file : *files)
        if (file.content.game != game)
            throw CommandFailure{kExitFile,
                                 import::otherGameText(file, game) + "（彩种用 --game " +
                                     std::string(draw::game(file.content.game).shortName) +
                                     "）；开奖数据库未改动"};
    // Something else at the store path is never taken over or set aside; an
    // empty one is a store whose making was cut short (a full disk).
    std::error_code ec;
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(storePath, ec));
    if (existed) {
        store::DrawStore::Problem problem{};
        if (!store::DrawStore::openToRead(storePath, problem)) {
            if (problem != store::DrawStore::Problem::Empty)
                throw CommandFailure{kExitFile, "无法使用开奖数据库：" + storePath.utf8() + "（" +
                                                    problemText(problem) + "）；开奖数据库未改动"};
            existed = false;
        }
    }
    // The store's own log is for developers; what the user needs is said below.
    store::DrawStore stored(storePath, [](const std::string&) {});
    if (!stored.saving())
        throw CommandFailure{kExitFile, "开奖数据库无法写入：" + storePath.utf8() + "（" +
                                            problemText(stored.problem()) + "）"};
    // A file the store could not use as it was (another program changed its
    // tables or added a trigger or view) was kept aside under another name.
    if (stored.opened() == store::DrawStore::Opened::Rebuilt) {
        out << "开奖数据库 " << storePath.utf8() << " 被其他程序改动过或已损坏，原文件已另存为 "
            << stored.setAsideAs().utf8()
            << "（其中的我的号码和开奖数据都还在那里），已新建开奖数据库\n";
        existed = false;
    }
    // What opening and seeding changed, said again should the import fail.
    std::string changed;
    if (stored.setAsideAtOpening() > 0) {
        changed = "移出了 " + std::to_string(stored.setAsideAtOpening()) +
                  " 期不可信的开奖（保留在数据库的 draws_set_aside 表里）";
        out << "开奖数据库里有 " << stored.setAsideAtOpening()
            << " 期开奖未通过检查，已移出（保留在 draws_set_aside 表里）\n";
    }
    // The bundled history goes in wherever part of it is missing, as the
    // window does: a new store, or one a full disk left half-made.
    const Result<store::MergeReport> seeded = store::seedBundledHistory(stored, game);
    if (const std::string why = store::whyNotSaved(seeded); !why.empty())
        throw CommandFailure{kExitFile, "程序自带的开奖数据未能存入（" + why + "）"};
    if (!existed)
        out << "新建开奖数据库 " << storePath.utf8() << "，存入程序自带的 " << seeded->added
            << " 期\n";
    else if (seeded->added > 0)
        out << "开奖数据库缺少程序自带的开奖数据，已补存 " << seeded->added << " 期\n";
    if (seeded->added > 0)
        changed += (changed.empty() ? "" : "，") + std::string("存入了程序自带的 ") +
                   std::to_string(seeded->added) + " 期";
    const std::string unchanged = changed.empty() ? std::string("开奖数据库未改动")
                                                  : "文件里的开奖都未存入；开奖数据库只" + changed;
    for (const import::ReadFile& file : *files)
        out << file.path.utf8() << "：" << import::fileSummary(file) << "\n";
    const Result<store::MergeReport> merged = import::importSavedFiles(stored, *files, game);
    if (!merged)
        throw CommandFailure{kExitFile, merged.error() + "；" + unchanged};
    // Draws the store holds for this run only (its file could not take them) were not imported.
    if (const std::string why = store::whyNotSaved(merged); !why.empty())
        throw CommandFailure{kExitFile, "未能存入（" + why + "）；" + unchanged};
    out << "导入：" << import::outcomeText(*merged, game) << "\n";
    return kExitOk;
}

// The draw store the program keeps for this user: only where it exists
// unless `evenNew`.
platform::FilePath userStore(bool evenNew) {
    const platform::FilePath file = store::userStorePath();
    std::error_code error;
    return !file.empty() && (evenNew || std::filesystem::is_regular_file(file, error))
               ? file
               : platform::FilePath();
}

} // namespace

int runForUser(std::vector<std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    bool chosen = false;
    bool import = false;
    for (const std::string& arg : args) {
        chosen = chosen || arg == "--data" || arg == "--store";
        import = import || arg == "import";
    }
    if (!chosen)
        if (const platform::FilePath store = userStore(import); !store.empty())
            args.insert(args.begin(), {"--store", store.utf8()});
    return run(args, in, out, err);
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    try {
        std::optional<platform::FilePath> dataPath;
        std::optional<platform::FilePath> storePath;
        draw::GameId game = draw::GameId::Ssq;
        std::size_t i = 0;
        for (; i < args.size() && args[i].starts_with("--"); ++i) {
            if (args[i] == "--help") {
                out << kUsage;
                return kExitOk;
            }
            if (args[i] == "--data")
                dataPath = fileOf(args, i);
            else if (args[i] == "--store")
                storePath = fileOf(args, i);
            else if (args[i] == "--game")
                game = gameArgument(valueOf(args, i));
            else
                throw CommandFailure{kExitUsage, "不认识的选项 " + args[i]};
        }
        if (i >= args.size())
            throw CommandFailure{kExitUsage, "缺少命令（check、draw、import、stats 或 export）"};
        const std::string command = args[i];
        const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                            args.end());
        if (command != "check" && command != "stats" && command != "export" && command != "draw" &&
            command != "import")
            throw CommandFailure{kExitUsage, "不认识的命令 " + command};
        if (dataPath && storePath)
            throw CommandFailure{kExitUsage, "--data 与 --store 只能给一个"};
        if (command == "import") {
            if (!storePath)
                throw CommandFailure{kExitUsage, "import 需要开奖数据库（--store 文件）"};
            return importFiles(rest, *storePath, game, out);
        }
        const std::vector<draw::Draw> history = historyToWorkOn(dataPath, storePath, game, err);
        if (command == "check")
            return check(rest, history, game, storePath, in, out, err);
        if (command == "stats")
            return stats(rest, history, game, out);
        if (command == "draw")
            return showDraw(rest, history, game, out);
        return exportHistory(rest, history, game, out);
    } catch (const CommandFailure& failure) {
        err << "错误：" << failure.message << "\n";
        if (failure.code == kExitUsage)
            err << kUsage;
        return failure.code;
    }
}

} // namespace ssq::numbers_cli
