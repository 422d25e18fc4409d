// The results-page parser: decoding, the page-count rule and draw extraction,
// on hand-made texts and on the demo server's pages of the real history.

#include "bundled_pages.h"
#include "demo_server.h"
#include "draw/number_text.h"
#include "extraction_oracle.h"
#include "history/download_report.h"
#include "history/results_page.h"
#include "text/codec.h"
#include "text/gbk_text.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>

#include <locale>
#include <random>
#include <string>
#include <vector>

using ssq::history::decodePage;
using ssq::history::DrawExtractor;
using ssq::history::DrawFields;
using ssq::history::extractDraws;
using ssq::history::pageCount;
using ssq::text::gbk;

namespace {

// One draw in the results server's row markup (page text, ASCII only).
std::string drawRow(const std::string& date, const std::string& period,
                    const std::vector<std::string>& balls, const std::string& sales) {
    std::string row = "<tr><td align=\"center\">" + date + "</td><td align=\"center\">" + period +
                      "</td><td align=\"center\" style=\"padding-left:10px;\">";
    // Each ball but the last gets class "rr" and the last gets a bare <em>; balls must not be
    // empty, since back() is read.
    for (std::size_t i = 0; i + 1 < balls.size(); ++i)
        row += "<em class=\"rr\">" + balls[i] + "</em>";
    row += "<em>" + balls.back() + "</em></td><td><strong>" + sales + "</strong></td></tr>\n";
    return row;
}

// Fields in the extractor's order: date, period, six red balls, the blue ball, then the sales
// cell; kSecond's sales cell is a single digit.
const DrawFields kFirst = {"2016-05-26", "2016060", "04", "09", "15",
                           "20",         "27",      "33", "08", "320,540,202"};
const DrawFields kSecond = {"2016-05-24", "2016059", "01", "02", "03", "04", "05", "06", "16", "9"};

std::string firstRow() {
    // Indices 2 to 8 give the seven balls, the last of them blue; index 9 is the sales cell.
    return drawRow(kFirst[0], kFirst[1], {kFirst.begin() + 2, kFirst.begin() + 9}, kFirst[9]);
}
std::string secondRow() {
    return drawRow(kSecond[0], kSecond[1], {kSecond.begin() + 2, kSecond.begin() + 9}, kSecond[9]);
}

// --- Decoding -------------------------------------------------------------

TEST(DecodePage, EmptyBodyGivesEmptyText) {
    EXPECT_EQ(decodePage(""), "");
}

TEST(DecodePage, ConvertsToGb2312AndStopsAtFirstZeroByte) {
    // The explicit length keeps the zero byte and the bytes after it in the body, which building
    // the string from a plain const char* would drop.
    EXPECT_EQ(decodePage(std::string("共175页\0tail", 13)), gbk("共175页"));
}

TEST(DecodePage, CopyrightSignInFooterKeepsTheDraws) {
    // One character outside GB2312 costs that character only, not the page.
    const std::string body = firstRow() + secondRow() + "<div>版权所有 © 中彩网</div>";
    const std::string text = decodePage(body);
    // The sign outside GB2312 comes out as a question mark while the footer's other characters
    // decode as they are.
    EXPECT_NE(text.find(gbk("版权所有 ? 中彩网")), std::string::npos);
    const auto rows = extractDraws(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], kFirst);
    EXPECT_EQ(rows[1], kSecond);
}

TEST(DecodePage, BrokenUtf8BetweenDrawsKeepsTheDraws) {
    // A three-byte UTF-8 sequence cut after two bytes, a lone 0xFF and a lead byte at the very
    // end: none of them stops both draws being found.
    const std::string body = firstRow() + "\xE5\x85<p>\xFF</p>" + secondRow() + "\xE9";
    EXPECT_EQ(extractDraws(decodePage(body)).size(), 2u);
}

// --- Page count -----------------------------------------------------------

struct CountCase {
    const char* name;
    std::string text; // page text (GB2312)
    std::int32_t expected;
};

class PageCountTest : public testing::TestWithParam<CountCase> {};

// The lambda closing the instantiation turns each case's name into its subtest's name.
TEST_P(PageCountTest, ReadsBetweenTotalAndPages) {
    EXPECT_EQ(pageCount(GetParam().text), GetParam().expected);
}

// Fractions are cut toward zero (9.9 gives 9, -3.7 gives -3), numbers beyond int32 saturate at its
// limits, full-width digits read like ASCII ones, and a 页 before 共 or right after the opening tag
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageCountTest,
    testing::Values(
        CountCase{"Example", gbk("共<strong>150</strong> 页"), 150},
        CountCase{"RealPager",
                  gbk("<p class=\"pg\"> 共<strong>175</strong> 页 /<strong>3493 "
                      "</strong>条记录 当前第<strong> 1 </strong>页</p>"),
                  175},
        CountCase{"NoPagesMark", gbk("共<strong>150</strong> "), 0},
        CountCase{"FullWidthDigits", gbk("共<strong>１５０</strong> 页"), 150},
        // Only 共 missing: the slice starts at byte 9 and runs for b - 19 bytes.
        CountCase{"NoTotalMark", gbk("12345678 42 and more text 页"), 42},
        CountCase{"NoTotalMarkInMarkup", gbk("<p class=\"pg\"><strong>150</strong> 页"), 0},
        CountCase{"PagesTooSoon", gbk("共<strong>页150</strong>"), 0},
        CountCase{"PagesBeforeTotal", gbk("首页 共<strong>150</strong> 页"), 0},
        CountCase{"Empty", "", 0}, CountCase{"NoNumber", gbk("共<strong>abc</strong> 页"), 0},
        CountCase{"Fraction", gbk("共<strong>9.9</strong> 页"), 9},
        CountCase{"Negative", gbk("共<strong>-3.7</strong> 页"), -3},
        CountCase{"Saturates", gbk("共<strong>1e99999</strong> 页"), 2147483647},
        CountCase{"SaturatesLow", gbk("共<strong>-1e99999</strong> 页"), -2147483647 - 1},
        // 页 written across the bytes of other characters does not count.
        CountCase{"PagesOnlyAcrossCharacters",
                  std::string("\xB9\xB2<strong>7</strong> \xA1\xD2\xB3\xA1"), 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PageCount, ProbeBeyondAnyRealHistoryCountsAsDamaged) {
    const auto probe = [](const char* count) {
        return ssq::history::probedPageCount(
            gbk(std::string("共<strong>") + count + "</strong> 页"));
    };
    // Counts up to 100000 pass through; any larger one, up to the int32 maximum, is read as a
    // damaged page and gives 0.
    EXPECT_EQ(probe("175"), 175);
    EXPECT_EQ(probe("100000"), 100000);
    EXPECT_EQ(probe("100001"), 0);
    EXPECT_EQ(probe("2147483647"), 0);
}

// --- Extraction -----------------------------------------------------------

TEST(ExtractDraws, TwentyFiveMatchesGiveTwoRows) {
    std::string text = firstRow() + secondRow();
    // Two rows give 20 matches and these five stray dates bring the count to 25; the five left
    // over form no draw and are dropped.
    for (int i = 0; i < 5; ++i)
        text += "<p>2016-06-0" + std::to_string(i) + "</p>";
    const auto rows = extractDraws(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], kFirst);
    EXPECT_EQ(rows[1], kSecond);
}

TEST(ExtractDraws, NoCompleteBlockGivesNothing) {
    EXPECT_TRUE(extractDraws("").empty());
    EXPECT_TRUE(extractDraws("no draws here").empty());
    const std::string row = firstRow();
    // Cut just before the sales cell, the row has nine of its ten fields, so no draw comes out.
    EXPECT_TRUE(extractDraws(row.substr(0, row.find("<td><strong>"))).empty());
}

TEST(ExtractDraws, CapitalTagsMatchLikeSmallOnes) {
    const std::string text =
        "<TR><TD>2016-05-26</TD><TD>2016060</TD><TD><EM CLASS=\"rr\">04</EM><Em>09</eM>"
        "<EM>15</EM><EM>20</EM><EM>27</EM><EM>33</EM><EM>08</EM></TD>"
        "<TD><STRONG>320,540,202</STRONG></TD></TR>";
    // Tags match in any letter case, mixed ones such as <Em> and </eM> too, and the cells need no
    // align attribute.
    const auto rows = extractDraws(text);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], kFirst);
}

TEST(ExtractDraws, EmTagAndNumberOnDifferentLines) {
    const std::string text = "2016-05-26\n2016060\n<em\nclass=\"rr\">\n04</em><em>09</em>"
                             "<em>15</em><em>20</em><em\r\n>27</em><em>33</em><em>08</em>"
                             "<td><strong>320,540,\n202</strong></td>";
    const auto rows = extractDraws(text);
    ASSERT_EQ(rows.size(), 1u);
    // A line break between "<em" and its attributes, or before the number, still matches; the
    // sales field keeps its line break as it stands.
    EXPECT_EQ(rows[0][2], "04");
    EXPECT_EQ(rows[0][6], "27");
    EXPECT_EQ(rows[0][9], "320,540,\n202");
}

TEST(ExtractDraws, FieldsAreCopiedUnchanged) {
    // Commas, spaces and Chinese characters of the sales cell stay as they are,
    // and only the two digits before </em> are taken from a longer number.
    const std::string sales = gbk(" 3,2 亿");
    const std::string text =
        drawRow("2003-2-3", "2003001", {"1234", "02", "03", "04", "05", "06", "07"}, sales);
    const auto rows = extractDraws(text);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "2003-2-3");
    // From the ball "1234" only the last two digits before </em> come out.
    EXPECT_EQ(rows[0][2], "34");
    EXPECT_EQ(rows[0][9], sales);
}

// Every draw comes out whole or not at all: a match out of place never shifts
// the fields of the draws after it. Stray dates and period numbers outside a
// draw are harmless; a draw broken off marks the page damaged.
TEST(ExtractDraws, MatchesOutOfPlaceNeverShiftTheRows) {
    const std::string first = firstRow(), second = secondRow();
    // "<em>08</em>" is 11 characters long, so blue + 11 resumes right after the blue ball that
    // "<i>08</i>" replaces.
    const std::size_t blue = first.find("<em>08</em>");
    // Cutting at the sales cell and appending "<td>320</td>" drops the rest of the first row,
    // leaving it without a sales field.
    const std::size_t sales = first.find("<td><strong>");
    struct Case {
        const char* name;
        std::string text;
        std::vector<DrawFields> rows;
        bool damaged;
    };
    // In every broken case the broken draw is dropped whole and the page marked damaged, while the
    // draws after it, or before it when the last is cut short, keep their fields.
    const std::vector<Case> cases = {
        {"well formed", first + second, {kFirst, kSecond}, false},
        {"stray period before", "<p>2016061</p>" + first + second, {kFirst, kSecond}, false},
        {"stray dates before and after",
         "<p>2016-06-01</p>" + first + second + "<p>2016-6-2</p>",
         {kFirst, kSecond},
         false},
        {"blue ball fails to match",
         first.substr(0, blue) + "<i>08</i>" + first.substr(blue + 11) + second,
         {kSecond},
         true},
        {"sales cell fails to match",
         first.substr(0, sales) + "<td>320</td>" + second,
         {kSecond},
         true},
        {"date fails to match",
         "2016/05/26" + first.substr(first.find("</td>")) + second,
         {kSecond},
         true},
        // An "<em" without a number runs on to the next "NN</em>", swallowing
        // the first draw's date and period.
        {"numberless em", "<em>new</em>" + first + second, {kSecond}, true},
        {"draw cut short at the end",
         first + second.substr(0, second.find("<td><strong>")),
         {kFirst},
         true},
    };
    for (const Case& c : cases) {
        // read reports both the rows and whether the page looked damaged; extract, used elsewhere,
        // gives the rows alone.
        const auto read = DrawExtractor().read(c.text);
        EXPECT_EQ(read.rows, c.rows) << c.name;
        EXPECT_EQ(read.damaged, c.damaged) << c.name;
    }
}

TEST(ExtractDraws, AtMostTwoHundredDrawsFromOnePage) {
    std::string text;
    for (std::size_t i = 0; i < ssq::history::kMaxDrawsPerPage; ++i)
        text += firstRow();
    const DrawExtractor extractor;
    const auto full = extractor.read(text);
    EXPECT_EQ(full.rows.size(), ssq::history::kMaxDrawsPerPage);
    EXPECT_FALSE(full.damaged);

    // The two rows past the cap are dropped and the page marked damaged; the last row kept is
    // still a copy of the first draw.
    const auto over = extractor.read(text + secondRow() + secondRow());
    ASSERT_EQ(over.rows.size(), ssq::history::kMaxDrawsPerPage);
    EXPECT_EQ(over.rows.back(), kFirst);
    EXPECT_TRUE(over.damaged);
}

TEST(ExtractDraws, ExtractorIsReusable) {
    DrawExtractor extractor;
    const std::string page = firstRow() + secondRow();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(extractor.extract(page).size(), 2u);
    DrawExtractor moved = std::move(extractor);
    EXPECT_EQ(moved.extract(page).size(), 2u);
}

TEST(ExtractDraws, PathologicalTextsNeitherCrashNorLoseEarlierDraws) {
    const std::string draws = firstRow() + secondRow();
    // Each tail repeats the start of an alternative thousands of times or is a long run of digits
    // or zero bytes, placed behind the two good draws.
    const std::vector<std::string> tails = {
        std::string(20000, '<') + std::string(20000, 'e'),
        [] {
            std::string s;
            for (int i = 0; i < 6000; ++i)
                s += "<em";
            return s;
        }(),
        [] {
            std::string s;
            for (int i = 0; i < 3000; ++i)
                s += "<td><strong>";
            return s;
        }(),
        std::string(50000, '9'),
        std::string(30000, '\0') + "<em>01</em>",
    };
    for (const std::string& tail : tails) {
        const auto rows = extractDraws(draws + tail);
        // At least two, since a tail may complete further matches; only the first two rows are
        // pinned.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], kFirst);
        EXPECT_EQ(rows[1], kSecond);
    }
}

// --- Same matches as a plain search-all ------------------------------------

using ssq::test::plainSearchAll;
using ssq::test::sameDraws;

TEST(ExtractDraws, SameRowsAsPlainSearchAllOnRandomMarkup) {
    // Fragments that begin, end or nearly form every alternative, in every
    // letter case, glued at random. Each text is also tried behind 0-9 stray
    // dates so that its matches meet the grouping at every position of a draw.
    const std::vector<std::string> pieces = {"0",
                                             "7",
                                             "12",
                                             "123",
                                             "2016",
                                             "20160",
                                             "2016060",
                                             "-",
                                             "-0",
                                             "-05-",
                                             "2016-05-26",
                                             "<",
                                             "<e",
                                             "<em",
                                             "<EM",
                                             "<eM class=\"rr\">",
                                             ">",
                                             "</em>",
                                             "</EM>",
                                             "</e",
                                             "<td>",
                                             "<TD><STRONG>",
                                             "<td><strong>",
                                             "</strong>",
                                             "</strong></td>",
                                             "</STRONG></TD>",
                                             "\n",
                                             " ",
                                             "x",
                                             gbk("共"),
                                             "\xB9"};
    // A fixed seed makes every run build the same 700 texts.
    std::mt19937 random(20160526);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 80);
    const DrawExtractor extractor;
    for (int round = 0; round < 700; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        std::string prefix;
        // The increment runs after each body, so the prefix holds k copies of "1-1-1 " for k from
        // 0 to 9.
        for (int k = 0; k < 10; ++k, prefix += "1-1-1 ") {
            const std::string input = prefix + text;
            // sameDraws compares the extractor's rows and damage flag with a plain search-all over
            // the same input.
            ASSERT_TRUE(sameDraws(extractor.read(input), plainSearchAll(input)))
                << "text: " << input;
        }
    }
}

// --- Demo pages of the real history ---------------------------------------

// Field texts of a history draw as the page shows them.
DrawFields expectedFields(const ssq::draw::Draw& d) {
    // Builds the fields as a page shows them, in the extractor's order; sales without separators,
    // to compare after withoutCommas.
    DrawFields f;
    f[0] = d.date;
    f[1] = std::to_string(d.period);
    for (std::size_t i = 0; i < 6; ++i)
        f[2 + i] = ssq::draw::twoDigits(d.reds[i]);
    f[8] = ssq::draw::twoDigits(d.blues[0]);
    // A draw without sales expects an empty sales field.
    f[9] = d.sales ? std::to_string(*d.sales) : std::string();
    return f;
}

// The page groups sales with commas; dropping them lets a field equal the plain digits of
// expectedFields.
std::string withoutCommas(std::string s) {
    std::erase(s, ',');
    return s;
}

class DemoHistory : public testing::Test {
protected:
    // Loaded once for the suite; every DemoHistory test reads the same static vector.
    static void SetUpTestSuite() { s_draws = ssq::test::realHistory(); }
    static std::vector<ssq::draw::Draw> s_draws;
};
std::vector<ssq::draw::Draw> DemoHistory::s_draws;

TEST_F(DemoHistory, FileLoadsWithSevenDigitPeriods) {
    // The file's five-digit periods, widened as a plain reading of it widens them.
    const auto rows = ssq::test::historyRows();
    ASSERT_EQ(s_draws.size(), rows.size());
    EXPECT_EQ(std::to_string(s_draws.front().period), rows.front()[1]);
    EXPECT_EQ(s_draws.front().date, "2003-02-23");
    EXPECT_EQ(std::to_string(s_draws.back().period), rows.back()[1]);
    // Both ends of the history have seven-digit periods, so the widening holds across the whole
    // file.
    EXPECT_EQ(std::to_string(s_draws.front().period).size(), 7u);
    EXPECT_EQ(std::to_string(s_draws.back().period).size(), 7u);
}

TEST_F(DemoHistory, OnePageGivesItsTwentyDrawsAndThePageCount) {
    const int pages = ssq::test::bundledPageCount();
    const int count = ssq::test::bundledCount();
    // rbegin to rbegin + 20 gives the 20 newest draws, newest first, the order page 1 lists them
    // in; the history must hold at least 20 draws.
    const std::vector<ssq::draw::Draw> newest(s_draws.rbegin(), s_draws.rbegin() + 20);
    const std::string text = decodePage(ssq::demo::renderListPage(newest, 1, pages, count));
    EXPECT_EQ(pageCount(text), pages);
    const auto rows = DrawExtractor().extract(text);
    ASSERT_EQ(rows.size(), 20u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DrawFields got = rows[i];
        // Checks that the separators are there before they are stripped, so the comparison below
        // is not trivial.
        EXPECT_NE(got[9].find(','), std::string::npos) << "sales shown with separators";
        got[9] = withoutCommas(got[9]);
        EXPECT_EQ(got, expectedFields(newest[i])) << "row " << i;
    }
}

TEST_F(DemoHistory, FaultyPageBodiesStillGiveTheirDraws) {
    const int pages = ssq::test::bundledPageCount();
    const int count = ssq::test::bundledCount();
    const std::vector<ssq::draw::Draw> newest(s_draws.rbegin(), s_draws.rbegin() + 20);
    using Kind = ssq::demo::PageFault::Kind;
    const std::string copyright =
        ssq::demo::renderListPage(newest, 1, pages, count, {Kind::NonGb2312Char, 0});
    // The body must really carry the © sign, or the fault was not applied and the check below
    // proves nothing.
    ASSERT_NE(copyright.find("©"), std::string::npos);
    EXPECT_EQ(extractDraws(decodePage(copyright)).size(), 20u);
    EXPECT_EQ(pageCount(decodePage(copyright)), pages);

    // 20 draws and 5 stray dates: 205 matches, the last five dropped.
    const std::string extra =
        ssq::demo::renderListPage(newest, 1, pages, count, {Kind::ExtraMatches, 5});
    const auto rows = extractDraws(decodePage(extra));
    ASSERT_EQ(rows.size(), 20u);
    // The last row is still the oldest of the 20 draws, so only the five stray matches were
    // dropped, never a draw's fields.
    EXPECT_EQ(rows.back()[1], std::to_string(newest.back().period));
}

TEST_F(DemoHistory, AllPagesGiveTheWholeHistory) {
    const int perPage = ssq::test::drawsPerPage();
    const int total = static_cast<int>(s_draws.size());
    const int pages = ssq::test::bundledPageCount();
    // pages must be total divided by perPage, rounded up: with 20 per page, 3493 draws need 175
    // pages, since 174 × 20 = 3480 < 3493 ≤ 3500.
    ASSERT_TRUE((pages - 1) * perPage < total && total <= pages * perPage);
    const std::vector<ssq::draw::Draw> newestFirst(s_draws.rbegin(), s_draws.rend());
    const DrawExtractor extractor;
    std::vector<DrawFields> all;
    for (int page = 1; page <= pages; ++page) {
        const auto first = newestFirst.begin() + (page - 1) * perPage;
        // std::min clamps the last page, which may hold fewer than perPage draws.
        const auto last = newestFirst.begin() + std::min(page * perPage, total);
        const std::string text =
            decodePage(ssq::demo::renderListPage({first, last}, page, pages, total));
        ASSERT_EQ(pageCount(text), pages) << "page " << page;
        // The comparison with the plain search runs only on pages 1, 26, 51 and so on.
        if (page % 25 == 1) {
            ASSERT_TRUE(sameDraws(extractor.read(text), plainSearchAll(text))) << "page " << page;
        }
        for (DrawFields& row : extractor.extract(text))
            all.push_back(std::move(row));
    }
    // Pages taken in order and joined must give the whole history, newest first, one row per draw.
    ASSERT_EQ(all.size(), s_draws.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i][9] = withoutCommas(all[i][9]);
        ASSERT_EQ(all[i], expectedFields(newestFirst[i])) << "draw " << i;
    }
}

} // namespace

// Pages asked for ahead of the reading: one at first, doubling up to eight,
// never one the run could not reach were every page from here on barren.
TEST(DownloadReport, PagesAskedForAheadOfTheReading) {
    struct Case {
        const char* name;
        int barrenBefore; // pages read, in a row at the end, without a draw
        std::int32_t read, pages, last;
    };
    // Pages ahead grow from 1 to 2, 4 and 8 beyond those read (read 4 gives 12), never past pages
    // (170 gives 175), and after n barren pages at most 10 − n more (9 barren gives 21, 10 gives
    // none).
    const Case cases[] = {
        {"page 1 alone", 0, 0, 175, 1},
        {"then page 2 alone", 0, 1, 175, 2},
        {"then two", 0, 2, 175, 4},
        {"then four", 0, 3, 175, 7},
        {"then eight", 0, 4, 175, 12},
        {"eight at most", 0, 100, 175, 108},
        {"never past the last page", 0, 170, 175, 175},
        {"nine barren: only the tenth", 9, 20, 175, 21},
        {"five barren: five more", 5, 20, 175, 25},
        {"run over", 10, 20, 175, 20},
    };
    for (const Case& c : cases) {
        ssq::history::DownloadReport report;
        // A page read before the failures makes the barren pages the run at the end of the report.
        report.pageRead(5);
        for (int i = 0; i < c.barrenBefore; ++i)
            report.pageFailed(i + 1, 0, ssq::history::PageFailure::NoDraws);
        EXPECT_EQ(report.lastPageToAsk(c.read, c.pages), c.last) << c.name;
    }
}
