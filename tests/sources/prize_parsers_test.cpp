// The prize tables of the three formats, read from real captured answers
// (tests/data/real, data/ssq_asc.txt) and from fixtures made in the same
// shape for what the captures lack: bonus notes, the 福运奖 keys, CRLF.

#include "draw/prize_rules.h"
#include "sources/cwl_json.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"
#include "store/bundled_history.h"

#include "prize_table_rows.h"
#include "prize_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ssq::sources {
namespace {

using draw::PrizeTable;

// The path is taken from SSQ_SOURCE_DIR, so the tests do not depend on the working directory.
// Binary mode keeps CR bytes, so the CRLF cases see them. A file that cannot be opened yields an
// empty string, not an exception.
std::string readFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(SSQ_SOURCE_DIR) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using test::Row;
using test::tableOf;

// A later draw of the same period overwrites the earlier one. Comparing the map's size with the
// answer's draw count therefore detects repeated periods.
std::map<std::int32_t, draw::Draw> byPeriod(const SourceAnswer& answer) {
    std::map<std::int32_t, draw::Draw> draws;
    for (const draw::Draw& d : answer.draws)
        draws[d.period] = d;
    return draws;
}

using test::k2026063;

TEST(PrizeParsers, ZhcwWinnerDetailsOfRealRows) {
    // The capture is the start of a crawl's list: "[", two rows, ",". The
    // list is closed and put in the service's envelope.
    std::string rows = readFile("tests/data/real/zhcw-rows-2026-06.json.part");
    // Strips the trailing comma and line ends. For example, the capture's "...}},\r\n" becomes
    // "...}}" before "]" closes the list.
    rows.erase(rows.find_last_not_of(" \r\n,") + 1);
    rows += "]";
    // The envelope gives total 2 and pages 1, matching the two captured rows, so the parser sees
    // one complete page.
    const Result<SourceAnswer> answer = parseZhcwPage(
        R"j({"resCode":"000000","resCodeMsg":"","pageNum":"1","pageSize":"30","total":"2",)j"
        R"j("pages":"1","data":)j" +
        rows + "}");
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto draws = byPeriod(*answer);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws.at(2026063).prizes, k2026063);
    // 2026062's level 7 is known, showing that a row's 福运奖 entry is read.
    EXPECT_EQ(draws.at(2026062).prizes.level(7).winners.has_value(), true);
}

TEST(PrizeParsers, ZhcwWinnerDetailsAsTheyVary) {
    // One draw, 2003001, whose winnerDetails is the text under test.
    const auto page = [](const std::string& details) {
        return R"j({"resCode":"000000","pages":"1","data":[{"issue":"2003001",)j"
               R"j("openTime":"2003-02-23","frontWinningNum":"10 11 12 13 26 28",)j"
               R"j("backWinningNum":"11","saleMoney":"10307806","prizePoolMoney":"0",)j"
               R"j("winnerDetails":)j" +
               details + "}]}";
    };
    // Builds one winnerDetails entry. addToBetWinner defaults to an empty JSON string, and the
    // "addToBetWinner null" case passes null.
    const auto entry = [](const char* level, const char* num, const char* money,
                          const char* add = R"j("")j") {
        return std::string(R"j({"awardEtc":")j") + level +
               R"j(","baseBetWinner":{"remark":"","awardNum":")j" + num + R"j(","awardMoney":")j" +
               money + R"j(","totalMoney":""},"addToBetWinner":)j" + add + "}";
    };
    struct Case {
        const char* what;
        std::string details;
        std::optional<PrizeTable> table; // nothing: the answer is refused
    };
    // "" for a count and an amount leaves the level unknown, and "0" with "0" is kept as a known
    // 0. Levels outside 1 to 7, a non-numeric amount, a negative count or a list of numbers refuse
    // the whole answer.
    const Case cases[] = {
        {"no entries", "[]", PrizeTable{}},
        {"null list", "null", PrizeTable{}},
        {"first year: every prize 0", "[" + entry("1", "0", "0") + "," + entry("6", "0", "0") + "]",
         tableOf({{0, 0}, {}, {}, {}, {}, {0, 0}})},
        {"addToBetWinner null", "[" + entry("2", "117", "234108", "null") + "]",
         tableOf({{}, {117, 234108}})},
        {"not published yet", "[" + entry("1", "", "") + "]", PrizeTable{}},
        {"level 8", "[" + entry("8", "1", "5") + "]", std::nullopt},
        {"amount with letters", "[" + entry("1", "20", "5e6") + "]", std::nullopt},
        {"negative winners", "[" + entry("1", "-2", "5000000") + "]", std::nullopt},
        {"list of numbers", "[1,2]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<SourceAnswer> answer = parseZhcwPage(page(c.details));
        // Whether the answer is accepted must match whether a table is expected. A mismatch shows
        // the parser's error.
        ASSERT_EQ(answer.ok(), c.table.has_value()) << answer.error();
        if (c.table) {
            EXPECT_EQ(answer->draws.at(0).prizes, *c.table);
        }
    }
}

TEST(PrizeParsers, CwlPrizeGradesOfARealPage) {
    // A captured page of 100 draws. The newest, 2026009, had not had its prizes published.
    const Result<SourceAnswer> answer =
        parseCwlPage(readFile("tests/data/real/cwl-page-2026-01-20.json"));
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto draws = byPeriod(*answer);
    ASSERT_EQ(draws.size(), 100u);
    // "_" while not published, level 7 "" before 福运奖.
    EXPECT_EQ(draws.at(2026009).prizes, PrizeTable{});
    // 2026008 gives six levels. Its level 7 was "" before 福运奖, so the table has no seventh entry.
    EXPECT_EQ(draws.at(2026008).prizes, tableOf({{6, 8725252},
                                                 {107, 261115},
                                                 {1272, 3000},
                                                 {70493, 200},
                                                 {1403571, 10},
                                                 {9346383, 5}}));
    // No first-prize winner: "0" "0".
    EXPECT_EQ(draws.at(2025078).prizes.level(1), (draw::PrizeLevel{0, 0, ""}));
}

TEST(PrizeParsers, CwlBonusNotesAndTheLuckyLevelKeys) {
    // extra is placed before prizegrades, so the fyjCount and fyjMoney keys sit in the same object
    // as the list.
    const auto page = [](const std::string& grades, const std::string& extra = "") {
        return R"j({"state":0,"message":"查询成功","result":[{"code":"2026063",)j"
               R"j("date":"2026-06-04(四)","red":"02,08,25,28,30,31","blue":"02",)j"
               R"j("sales":"393294950","poolmoney":"816837950",)j" +
               extra + R"j("prizegrades":)j" + grades + "}]}";
    };
    const auto grade = [](int type, const char* num, const char* money) {
        return R"j({"type":)j" + std::to_string(type) + R"j(,"typenum":")j" + num +
               R"j(","typemoney":")j" + money + R"j("})j";
    };
    struct Case {
        const char* what;
        std::string body;
        std::optional<PrizeTable> table;
    };
    // A bracketed note, in full-width or ASCII brackets, is split from its amount. The fyj keys
    // fill level 7 only when the list's level 7 is empty, and "_" leaves it unknown. A bracket
    // with nothing before it, an unclosed bracket, type 0 or a non-text fyjMoney refuses the page.
    const Case cases[] = {
        {"bonus note", page("[" + grade(1, "5", "5250000（含加奖250000）") + "]"),
         tableOf({{5, 5250000, "含加奖250000"}})},
        {"bonus note in ASCII brackets", page("[" + grade(1, "5", "5250000(含加奖250000)") + "]"),
         tableOf({{5, 5250000, "含加奖250000"}})},
        {"福运奖 in its own keys",
         page("[" + grade(7, "", "") + "]", R"j("fyjCount":"10218082","fyjMoney":"5",)j"),
         tableOf({{}, {}, {}, {}, {}, {}, {10218082, 5}})},
        {"福运奖 keys not published",
         page("[" + grade(7, "", "") + "]", R"j("fyjCount":"_","fyjMoney":"_",)j"), PrizeTable{}},
        {"level 7 of the list wins over the keys",
         page("[" + grade(7, "9299611", "5") + "]", R"j("fyjCount":"1","fyjMoney":"5",)j"),
         tableOf({{}, {}, {}, {}, {}, {}, {9299611, 5}})},
        {"note without closing bracket", page("[" + grade(1, "5", "5250000（含加奖") + "]"),
         std::nullopt},
        {"bracket without amount", page("[" + grade(1, "5", "（含加奖250000）") + "]"),
         std::nullopt},
        {"type 0", page("[" + grade(0, "5", "5") + "]"), std::nullopt},
        {"fyjMoney not text", page("[]", R"j("fyjCount":"1","fyjMoney":{},)j"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<SourceAnswer> answer = parseCwlPage(c.body);
        ASSERT_EQ(answer.ok(), c.table.has_value()) << answer.error();
        if (c.table) {
            EXPECT_EQ(answer->draws.at(0).prizes, *c.table);
        }
    }
}

TEST(PrizeParsers, TextHistoryOfTheRealFile) {
    // The whole published text history, also used by BundledHistoryAgreesWithTheTextHistory.
    const Result<SourceAnswer> answer = parseTextHistory(readFile("data/ssq_asc.txt"));
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto draws = byPeriod(*answer);
    ASSERT_EQ(draws.size(), answer->draws.size()) << "each period once";
    // The first year: 0 everywhere is unknown.
    const draw::Draw& first = draws.at(2003001);
    // The first year's lines give 0 sales, 0 pool and 0 prizes. The parser takes all of them as
    // unknown.
    EXPECT_EQ(first.sales, std::nullopt);
    EXPECT_EQ(first.pool, std::nullopt);
    EXPECT_EQ(first.prizes, PrizeTable{});
    // A draw before 福运奖 still reads level 7 as {0, 0} from the file. The text parser keeps what
    // the line says.
    EXPECT_EQ(draws.at(2024078).prizes, tableOf({{17, 5673644},
                                                 {171, 83713},
                                                 {2219, 3000},
                                                 {96857, 200},
                                                 {1564356, 10},
                                                 {13741742, 5},
                                                 {0, 0}}));
    EXPECT_EQ(draws.at(2026063).prizes, k2026063);
    EXPECT_EQ(draws.at(2026063).sales, 393294950);
    // After the last 福运奖 draw: "0 5".
    EXPECT_EQ(draws.at(2026076).prizes.level(7), (draw::PrizeLevel{0, 5, ""}));
    // Counts the draws whose level 7 had any winner. Each period from 2026014 to 2026075 should
    // count once: 2026075 − 2026014 + 1 = 62.
    int lucky = 0;
    for (const auto& [period, d] : draws)
        lucky += d.prizes.level(7).winners.value_or(0) > 0 ? 1 : 0;
    EXPECT_EQ(lucky, 2026075 - 2026014 + 1);
}

TEST(PrizeParsers, TextHistoryAsItIsPublished) {
    // The day's draw listed before its money, in a 31-field file of 2026.
    const Result<SourceAnswer> fresh =
        parseTextHistory(readFile("tests/data/real/ssq_asc-2026-03-01.txt"));
    // The capture's last line, 2026022, was listed before its money was known. It reads with
    // unknown sales and an empty table, not as refused.
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    const draw::Draw& last = fresh->draws.back();
    EXPECT_EQ(last.period, 2026022);
    EXPECT_EQ(last.sales, std::nullopt);
    EXPECT_EQ(last.prizes, PrizeTable{});

    // Its 29 fields are the period, the date, six sorted reds, the blue, the same reds again in
    // another order, sales, pool and six count and amount pairs. There is no 福运奖 pair.
    const std::string line29 = "2024078 2024-07-09 05 09 14 21 22 26 12 26 14 05 09 22 21 "
                               "342123330 2329005428 17 5673644 171 83713 2219 3000 96857 200 "
                               "1564356 10 13741742 5";
    // Listed before its money: "-" in all 14 money fields.
    const std::string pending = "2024079 2024-07-11 01 02 03 04 05 06 07 01 02 03 04 05 06 - - "
                                "- - - - - - - - - - - -";
    struct Case {
        const char* what;
        std::string body;
        std::size_t draws; // 0: refused
    };
    // A 30th field, a letter in an amount or a thousands comma refuses the whole file, so the
    // count of draws is 0.
    const Case cases[] = {
        {"29 fields, LF", line29 + "\n", 1},
        {"CRLF and no newline at the end", line29 + "\r\n" + pending, 2},
        {"30 fields", line29 + " 0", 0},
        {"an amount with a letter", line29.substr(0, line29.size() - 1) + "5x", 0},
        {"a comma in an amount",
         "2024078 2024-07-09 05 09 14 21 22 26 12 26 14 05 09 22 21 "
         "342123330 2329005428 17 5,673,644 171 83713 2219 3000 96857 "
         "200 1564356 10 13741742 5",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<SourceAnswer> answer = parseTextHistory(c.body);
        EXPECT_EQ(answer.ok(), c.draws > 0) << answer.error();
        EXPECT_EQ(answer ? answer->draws.size() : 0u, c.draws);
    }
    // Parsed again to inspect the draws that the "CRLF" case only counted.
    const Result<SourceAnswer> crlf = parseTextHistory(line29 + "\r\n" + pending);
    ASSERT_TRUE(crlf.ok()) << crlf.error();
    ASSERT_EQ(crlf->draws.size(), 2u);
    // Level 6 comes from the last pair on the line. A trailing CR must not end up in the 5.
    EXPECT_EQ(crlf->draws[0].prizes.level(6), (draw::PrizeLevel{13741742, 5, ""}));
    // A 29-field line has no 福运奖 pair, so level 7 stays unknown.
    EXPECT_EQ(crlf->draws[0].prizes.level(7), draw::PrizeLevel{});
    EXPECT_EQ(crlf->draws[1].prizes, PrizeTable{});
}

// The bundled history (data/ssq_history.csv, made by scripts/bundle-history.py)
// says what the text history says, draw by draw, with the first year's sales
// and pool that the text file gives as 0, and without the amounts that cannot
// be true (0 a bet beside winners).
TEST(PrizeParsers, BundledHistoryAgreesWithTheTextHistory) {
    // Both the bundled history and the text history are in period order, so the two lists are
    // compared draw by draw by index.
    const Result<std::vector<draw::Draw>>& read = store::bundledHistory();
    ASSERT_TRUE(read) << read.error();
    const std::vector<draw::Draw>& bundled = *read;
    const Result<SourceAnswer> text = parseTextHistory(readFile("data/ssq_asc.txt"));
    ASSERT_TRUE(text.ok()) << text.error();
    ASSERT_EQ(bundled.size(), text->draws.size());
    for (std::size_t i = 0; i < text->draws.size(); ++i) {
        const draw::Draw& b = bundled[i];
        const draw::Draw& t = text->draws[i];
        ASSERT_TRUE(b.sameDraw(t)) << t.period;
        draw::PrizeTable bundledTable = b.prizes;
        draw::PrizeTable textTable = t.prizes;
        // An empty result from tidyPrizeTable is taken to mean the bundled table needed no change.
        // The text table is tidied before the comparison so that both are in the same form.
        EXPECT_TRUE(draw::tidyPrizeTable(bundledTable).empty()) << t.period << ": kept as is";
        draw::tidyPrizeTable(textTable);
        ASSERT_EQ(bundledTable, textTable) << t.period;
        // The text file gives the first year's sales as 0, which reads as unknown. For those draws
        // the bundled file must still hold its own sales.
        if (t.sales) {
            ASSERT_EQ(b.sales, t.sales) << t.period;
            ASSERT_EQ(b.pool, t.pool) << t.period;
        } else {
            ASSERT_TRUE(b.sales.has_value()) << t.period << ": sales kept from the old file";
        }
    }
}

} // namespace
} // namespace ssq::sources
