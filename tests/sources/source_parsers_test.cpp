// The three answer formats of the live sources, read from fixtures written in
// their documented shape, including hostile answers.

#include "sources/cwl_json.h"
#include "sources/json_fields.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"

#include "file_fixture.h"
#include "peak_memory.h"
#include "source_answers.h"

#include <gtest/gtest.h>

namespace ssq::sources {
namespace {

using test::cwl;
using test::kCwlRow;
using test::kZhcwRow;
using test::zhcw;

struct Case {
    const char* name;
    std::string body;
    const char* error; // a word of the reason, or nullptr when accepted
};

// A null error word means the answer must be accepted. Otherwise the answer must be refused, and
// the word may appear anywhere in the reason, because find is used rather than a prefix match.
void expectRefusal(const Result<SourceAnswer>& a, const Case& c) {
    if (!c.error) {
        EXPECT_TRUE(a.ok()) << c.name << ": " << a.error();
        return;
    }
    EXPECT_FALSE(a.ok()) << c.name;
    EXPECT_NE(a.error().find(c.error), std::string::npos) << c.name << ": " << a.error();
}

// A row of the format with one text replaced, in a page of its own.
std::string zhcwWith(const std::string& from, const std::string& to) {
    // `from` must be text of the fixture row. If find returns npos, std::string::replace throws
    // std::out_of_range and the test fails.
    std::string row = kZhcwRow;
    row.replace(row.find(from), from.size(), to);
    return zhcw(row);
}
std::string cwlWith(const std::string& from, const std::string& to) {
    std::string row = kCwlRow;
    row.replace(row.find(from), from.size(), to);
    return cwl(row);
}

// Both JSON services through their parsers: the good page's first draw, then
// answers of the format that are accepted or refused.
TEST(JsonAnswer, ReadsRowsAndRefusesWhatIsNotADrawPage) {
    // Pairs a parser with its good page, the draw count and page count that page must give, the
    // expected first draw, and the cases that run through the same parser.
    struct Format {
        const char* name;
        Result<SourceAnswer> (*parse)(std::string_view);
        std::string page;
        std::size_t draws;
        int pages;
        draw::Draw first;
        std::vector<Case> cases;
    };
    // The values in kZhcwRow. Prizes stay empty because only period, date, reds, first blue, sales
    // and pool are compared below.
    const draw::Draw zhcwDraw{.period = 2025059,
                              .date = "2025-05-27",
                              .reds = {4, 10, 11, 12, 13, 24},
                              .blues = {1},
                              .sales = 357078086,
                              .pool = 2266201070,
                              .prizes = {}};
    const draw::Draw cwlDraw{.period = 2023118,
                             .date = "2023-10-15",
                             .reds = {1, 2, 11, 19, 25, 29},
                             .blues = {5},
                             .sales = 416077564,
                             .pool = 2354656592,
                             .prizes = {}};
    // The zhcw page holds one row and must report 2 pages. The cwl page holds the row twice and
    // must report 1, so the page count is the one the answer states, not the rows counted. For
    // zhcw, an empty data list and a row without saleMoney are both accepted. The truncation cases
    // cut each page mid-JSON, at 120 and 90 bytes.
    const Format formats[] = {
        {"zhcw",
         parseZhcwPage,
         zhcw(kZhcwRow),
         1,
         2,
         zhcwDraw,
         {
             {"no rows", zhcw(""), nullptr},
             {"amounts missing", zhcwWith(R"j("saleMoney":"357078086",)j", ""), nullptr},
             {"HTML instead of JSON", "<html><body>403 Forbidden</body></html>", "JSON"},
             {"truncated", zhcw(kZhcwRow).substr(0, 120), "JSON"},
             {"missing parameters", zhcw("", "9998"), "9998"},
             {"page check failed", zhcw("", "000014"), "000014"},
             {"no resCode", R"j({"data":[]})j", "resCode"},
             {"data not a list", R"j({"resCode":"000000","data":{}})j", "data"},
             {"five reds", zhcwWith("04 10 11 12 13 24", "04 10 11 12 13"), "号码"},
             {"seven reds", zhcwWith("04 10 11 12 13 24", "04 10 11 12 13 24 30"), "号码"},
             {"reds with commas", zhcwWith("04 10 11 12 13 24", "04,10,11,12,13,24"), "号码"},
             {"blue as word", zhcwWith(R"j("backWinningNum":"01")j", R"j("backWinningNum":"x")j"),
              "号码"},
             {"issue as number", zhcwWith(R"j("issue":"2025059")j", R"j("issue":2025059.5)j"),
              "issue"},
             {"six-digit issue", zhcwWith(R"j("issue":"2025059")j", R"j("issue":"202559")j"),
              "issue"},
             {"negative sales", zhcwWith("357078086", "-357078086"), "金额"},
             {"no date", zhcwWith(R"j("openTime":"2025-05-27",)j", ""), "缺少"},
         }},
        {"cwl",
         parseCwlPage,
         cwl(kCwlRow + "," + kCwlRow),
         2,
         1,
         cwlDraw,
         {
             {"date without weekday", cwlWith("2023-10-15(日)", "2023-10-15"), nullptr},
             {"pool not yet published",
              cwlWith(R"j("poolmoney":"2354656592")j", R"j("poolmoney":"_")j"), nullptr},
             {"state not 0", cwl("", "1"), "state"},
             {"no state", R"j({"result":[]})j", "state"},
             {"robot page", "<!DOCTYPE html><html><title>安全验证</title></html>", "JSON"},
             {"truncated", cwl(kCwlRow).substr(0, 90), "JSON"},
             {"red with spaces", cwlWith("01,02,11,19,25,29", "01 02 11 19 25 29"), "号码"},
             {"code missing", cwlWith(R"j("code":"2023118",)j", ""), "code"},
             {"weekday glued to a short date", cwlWith("2023-10-15(日)", "2023-10-5(日)"), "日期"},
             {"sales with commas", cwlWith("416077564", "416,077,564"), "金额"},
             {"result not a list", R"j({"state":0,"result":"none"})j", "result"},
         }},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        const Result<SourceAnswer> a = f.parse(f.page);
        ASSERT_TRUE(a.ok()) << a.error();
        EXPECT_EQ(a->pages, f.pages);
        ASSERT_EQ(a->draws.size(), f.draws);
        const draw::Draw& d = a->draws[0];
        EXPECT_EQ(d.period, f.first.period);
        EXPECT_EQ(d.date, f.first.date);
        EXPECT_EQ(d.reds, f.first.reds);
        // Only the first blue is compared: both games here draw one.
        EXPECT_EQ(d.blues[0], f.first.blues[0]);
        EXPECT_EQ(d.sales, f.first.sales);
        EXPECT_EQ(d.pool, f.first.pool);
        // Every case goes through the parser of its format, with the word expected in the refusal.
        for (const Case& c : f.cases)
            expectRefusal(f.parse(c.body), c);
    }
}

// Real answers nest a handful of levels; an answer nested deeper than the
// bound is refused before parsing, and megabytes of "[" cost no more memory
// than the body itself (the parser alone used to take 80 times the body).
TEST(ZhcwJson, DeepNestingIsRefusedBeforeItIsParsed) {
    // Wraps `depth` brackets in a valid zhcw envelope. The outer object adds one level, so depth
    // kMaxJsonDepth - 1 gives kMaxJsonDepth levels in all and is accepted, and kMaxJsonDepth gives
    // one more and is refused.
    const auto nested = [](int depth) {
        return R"j({"resCode":"000000","pages":"1","data":[],"extra":)j" +
               std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    // The third case has forty-odd "[" inside a string value. It must be refused for its issue
    // field, not as JSON, which shows the depth count skips string contents.
    const Case cases[] = {
        {"a field nested as deep as allowed", nested(kMaxJsonDepth - 1), nullptr},
        {"a field nested deeper", nested(kMaxJsonDepth), "JSON"},
        {"brackets inside strings do not count",
         zhcw(R"j({"issue":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})j"), "issue"},
    };
    for (const Case& c : cases)
        expectRefusal(parseZhcwPage(c.body), c);

    // 16 << 20 bytes, 16 MiB of "[" and nothing else.
    const std::string brackets(16u << 20, '[');
    Result<SourceAnswer> answer;
    // The rise of the process's peak memory while the lambda runs. It must stay below the body's
    // own size, so the parser cannot be building a nested structure before refusing.
    const std::int64_t rise = test::peakMemoryRise([&] { answer = parseZhcwPage(brackets); });
    ASSERT_GE(rise, 0);
    EXPECT_LT(rise, static_cast<std::int64_t>(brackets.size()))
        << "16 MB of \"[\" raised the peak by " << (rise >> 20) << " MB";
    // Both JSON parsers must refuse the brackets, not only zhcw's.
    EXPECT_FALSE(parseZhcwPage(brackets).ok());
    EXPECT_FALSE(parseCwlPage(brackets).ok());
}

TEST(TextHistory, ReadsLinesAndRefusesTheWholeFileForOneBadLine) {
    // A line whose sales, pool and prize fields are all 0; the parser must turn its sales into
    // "unknown" rather than 0.
    const std::string first = "2003001 2003-02-23 10 11 12 13 26 28 11 10 13 26 28 11 12 0 0 "
                              "0 0 0 0 0 0 0 0 0 0 0 0";
    // A full line: the numbers, sales 66703336, pool 98223369, then the prize table.
    const std::string second = "2004001 2004-01-01 01 02 03 07 10 25 07 07 02 03 25 01 10 "
                               "66703336 98223369 0 0 13 280673 233 3000 12183 200 231342 10 "
                               "3014617 5";
    // "\r\n\n" between the lines shows that CR before LF and a blank line are both skipped.
    const Result<SourceAnswer> a = parseTextHistory(first + "\r\n\n" + second + "\n");
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_EQ(a->draws.size(), 2u);
    EXPECT_EQ(a->draws[0].sales, std::nullopt) << "the first year's 0 is not known";
    const draw::Draw& d = a->draws[1];
    EXPECT_EQ(d.period, 2004001);
    EXPECT_EQ(d.date, "2004-01-01");
    EXPECT_EQ(d.reds, (std::array<int, 6>{1, 2, 3, 7, 10, 25}));
    EXPECT_EQ(d.blues[0], 7);
    EXPECT_EQ(d.sales, 66703336);
    EXPECT_EQ(d.pool, 98223369);

    // Each case is a second line after `first`, with its prize fields.
    const std::string prizes = " 0 0 13 280673 233 3000 12183 200 231342 10 3014617 5";
    // The fields up to the drawing order, with a trailing space, so a case can append its own
    // amounts.
    const std::string numbers = "2004001 2004-01-01 01 02 03 07 10 25 07 07 02 03 25 01 10 ";
    // Each body follows the good `first` line. A refusal therefore shows that one bad line refuses
    // the whole file, even after a good one. An empty body leaves only `first` and is accepted.
    // The drawing-order case lists 26 where the reds hold 25.
    const Case cases[] = {
        {"empty file", "", nullptr},
        {"HTML page", "<html><body>Forbidden</body></html>", "字段太少"},
        {"cut off mid-line", second.substr(0, 40), "字段太少"},
        {"cut off after its pool", numbers + "66703336 98", "截断"},
        {"drawing order of other reds",
         "2004001 2004-01-01 01 02 03 07 10 25 07 07 02 03 26 01 10 1 2" + prizes, "出球顺序"},
        {"period with letters",
         "2004OO1 2004-01-01 01 02 03 07 10 25 07 07 02 03 25 01 10 1 2" + prizes, "期号"},
        {"three-digit red",
         "2004001 2004-01-01 001 02 03 07 10 25 07 07 02 03 25 01 10 1 2" + prizes, "号码"},
        {"amount with a point", numbers + "1.5 2" + prizes, "金额"},
    };
    for (const Case& c : cases)
        expectRefusal(parseTextHistory(first + "\n" + c.body), c);
    // A body without a single draw (a 200 with nothing in it) is no answer.
    for (const char* body : {"", "\r\n\n", "   \n"})
        expectRefusal(parseTextHistory(body), {"no draw at all", body, "没有开奖"});
}

// The real file cut inside its last line, wherever the cut falls: what is
// left of the line is no draw, even where it still reads as numbers.
TEST(TextHistory, TheRealFileCutInsideItsLastLineIsRefused) {
    // The history file kept in the source tree under data/ssq_asc.txt.
    const std::string file =
        test::readFile(platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"data" / u8"ssq_asc.txt");
    const Result<SourceAnswer> whole = parseTextHistory(file);
    ASSERT_TRUE(whole.ok()) << whole.error();
    // The last draw the kept file must end with.
    ASSERT_EQ(whole->draws.back().period, 2026096);
    // The start of the text after the final newline; each cut is searched from there, so it falls
    // inside the last line.
    const std::size_t lastLine = file.rfind('\n') + 1;
    // "... 344932190 654135395 6 8348282 ... 8779065 5 0 5": the pool cut to
    // its first two digits, to all of them, the prize table without level 7,
    // level 7 without its amount.
    for (const char* cut : {" 65", " 654135395", " 8779065 5", " 8779065 5 0"}) {
        // Each cut text must occur in the last line. The file is then ended just after it, leaving
        // a partial line that still parses as numbers.
        const std::size_t at = file.find(cut, lastLine);
        ASSERT_NE(at, std::string::npos) << cut;
        const Result<SourceAnswer> a =
            parseTextHistory(file.substr(0, at + std::string_view(cut).size()));
        EXPECT_FALSE(a.ok()) << "cut after \"" << cut << "\"";
        EXPECT_NE(a.error().find("第 3493 行"), std::string::npos) << a.error();
    }
}

} // namespace
} // namespace ssq::sources
