// The adapter that asks the live sources, against the real loopback demo
// server answering in the three formats of 双色球 and as 大乐透's interface
// (the bundled 大乐透 history in its shape), with its faults, through libcurl.

#include "bundled_facts.h"
#include "demo_server.h"
#include "file_fixture.h"
#include "sources/cwl_json.h"
#include "sources/live_sources.h"
#include "sources/sporttery_json.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ssq::sources {
namespace {

using demo::LiveSource;
using demo::SourceFault;

// Three made-up draws after the bundled history.
std::vector<draw::Draw> published() {
    // Each draw takes its period and date from drawAfterBundled(i + 1), so the three follow the
    // bundled history's last period with no gap, as a refresh from that period needs.
    std::vector<draw::Draw> draws;
    for (int i = 0; i < 3; ++i) {
        const ssq::test::LaterDraw later = ssq::test::drawAfterBundled(i + 1);
        draw::Draw d;
        d.period = later.period;
        d.date = later.date;
        // Only the second red and the blue move with i. The last draw (i = 2) is therefore reds 3,
        // 10, 15, 21, 27, 32 with blue 7 and sales 350000002, the values the tests check on the
        // newest draw.
        d.reds = {3, 8 + i, 15, 21, 27, 32};
        d.blues = {5 + i};
        d.sales = 350000000 + i;
        // The third draw gets no pool, so a test can see that an unknown pool comes back through a
        // source as unknown.
        if (i != 2)
            d.pool = 700000000;
        draws.push_back(d);
    }
    return draws;
}

// Calls published() afresh on each use. These periods, in order, are what every refresh from the
// bundled last period should return.
std::vector<std::int32_t> publishedPeriods() {
    std::vector<std::int32_t> out;
    for (const draw::Draw& d : published())
        out.push_back(d.period);
    return out;
}

// The bundled 大乐透 history. It both feeds the demo server and gives the stored period that the 大乐透
// tests ask after.
const std::vector<draw::Draw>& dltHistory() {
    return *store::bundledHistory(draw::GameId::Dlt);
}

// A real prize table of each shape: 23075's whole (nine levels, every row
// won), 26090's as trimmed by its recorder (rows left out, counts unknown,
// 一等奖(追加) won by nobody).
draw::PrizeTable realTable(const char* file) {
    // A capture that does not parse fails the calling test through EXPECT_TRUE. An empty table is
    // then returned so the caller can still build its draws. Otherwise the first draw of the
    // captured page supplies the table.
    const Result<SourceAnswer> answer =
        parseSportteryPage(test::readSourceFile(std::string("tests/data/real/dlt/") + file));
    EXPECT_TRUE(answer) << file;
    return answer ? answer->draws.at(0).prizes : draw::PrizeTable{};
}

// Three made-up 大乐透 draws after its bundled history, the last two with
// real prize tables.
std::vector<draw::Draw> publishedDlt() {
    std::vector<draw::Draw> draws;
    for (int i = 0; i < 3; ++i) {
        const test::LaterDraw later = test::drawAfterBundled(i + 1, draw::GameId::Dlt);
        draw::Draw d = draw::blankDraw(draw::GameId::Dlt);
        d.period = later.period;
        d.date = later.date;
        // As in published(), only the second front number and the second back number move with i.
        // The three draws therefore differ while keeping one shape.
        d.reds = {2, 9 + i, 17, 24, 33};
        d.blues = {4, 10 + i};
        d.sales = 291887672 + i;
        d.pool = 917148171;
        draws.push_back(d);
    }
    // The first draw keeps blankDraw's empty table. So the three draws cover no table, a whole
    // table and a trimmed one.
    draws[1].prizes = realTable("sporttery-23075.json");
    draws[2].prizes = realTable("sporttery-26090-trimmed.json");
    return draws;
}

// The sources are asked up to the end of the year of the last published draw.
int untilYear() {
    // With the published draws set by drawAfterBundled, this is the year of the third one.
    // askSources pages up to that year.
    return draw::periodYear(publishedPeriods().back());
}

// gtest builds a new fixture, and so a new demo server, for each TEST_F. A fault set by one test
// never reaches another.
class LiveSourcesTest : public testing::Test {
protected:
    void SetUp() override {
        demo::Options options;
        // The server holds the real history followed by the three published draws. Asking after
        // the bundled last period must then give exactly publishedPeriods().
        options.draws = ssq::test::realHistory();
        for (const draw::Draw& d : published())
            options.draws.push_back(d);
        options.dltDraws = dltHistory();
        for (const draw::Draw& d : publishedDlt())
            options.dltDraws.push_back(d);
        m_server = std::make_unique<demo::Server>(std::move(options));
        // If the server fails to start, SetUp ends here with a fatal failure and no request is
        // made.
        ASSERT_TRUE(m_server->start());
        const std::string base = m_server->baseUrl();
        // All four source addresses point at the one server. The tests then tell the services
        // apart by path (kZhcwPath, kCwlPath, kTextHistoryPath, kSportteryPath).
        m_servers = {base, base, base, base};
        // Kept short so that the faults which hold an answer back (Hang, Slow) end quickly, with
        // the "no answer" error the 大乐透 cases expect.
        m_fetch.stallSeconds = 1;
        m_fetch.connectTimeoutMs = 2000;
    }

    // Only the 双色球 call takes an end year. askDlt is bounded by the stored period and the page
    // limit alone.
    Refresh ask(std::int32_t after) { return askSources(m_servers, m_fetch, after, untilYear()); }
    Refresh askDlt(std::int32_t after) { return askDltSource(m_servers, m_fetch, after); }

    std::unique_ptr<demo::Server> m_server;
    SourceServers m_servers;
    platform::FetchOptions m_fetch;
};

// Reduces draws to their periods, so whole sequences can be compared in one EXPECT_EQ with a
// readable failure.
std::vector<std::int32_t> periods(const std::vector<draw::Draw>& draws) {
    std::vector<std::int32_t> out;
    for (const draw::Draw& d : draws)
        out.push_back(d.period);
    return out;
}

std::vector<std::int32_t> periods(const Refresh& r) {
    return periods(r.draws);
}

TEST_F(LiveSourcesTest, FirstSourceGivesTheNewDrawsWithItsOwnHeaders) {
    const Refresh r = ask(ssq::test::bundledLastPeriod());
    ASSERT_EQ(periods(r), publishedPeriods());
    // The first source answered, so the adapter stops here. The one attempt and its single request
    // show that neither Cwl nor the text history was asked.
    EXPECT_EQ(r.from, SourceId::Zhcw);
    ASSERT_EQ(r.attempts.size(), 1u) << "later sources are not asked";
    EXPECT_EQ(r.attempts[0].requests, 1);
    const draw::Draw& last = r.draws.back();
    EXPECT_EQ(last.reds, (std::array<int, 6>{3, 10, 15, 21, 27, 32}));
    EXPECT_EQ(last.blues[0], 7);
    EXPECT_EQ(last.sales, 350000002);
    // The third published draw was built without a pool. Zhcw must pass it on as absent, not as 0.
    EXPECT_FALSE(last.pool.has_value());
    EXPECT_EQ(m_server->lastHeader(kZhcwPath, "Referer"), "https://www.zhcw.com/kjxx/ssq/");
    EXPECT_NE(m_server->lastHeader(kZhcwPath, "User-Agent").find("Mozilla/5.0"), std::string::npos);
    // The last request's target names as startIssue the first period after the stored one. For
    // example, after the bundled last period it is publishedPeriods().front().
    const std::string target = m_server->targets().back();
    EXPECT_NE(target.find("startIssue=" + std::to_string(publishedPeriods().front())),
              std::string::npos)
        << target;
}

// Each case faults the first one or two sources and names the source that should answer. The Text
// source is never faulted here, so some source always answers.
TEST_F(LiveSourcesTest, EachSourceInTurnWhenTheOnesBeforeFail) {
    struct Case {
        const char* name;
        SourceFault zhcw, cwl;
        SourceId from;
    };
    // Duplicates and out-of-order rows do not make Zhcw give way, and neither does out-of-order on
    // Cwl. A gap, an HTML page, a bad draw, a hang or an error code does.
    const Case cases[] = {
        {"zhcw forbidden", SourceFault::Forbidden, SourceFault::None, SourceId::Cwl},
        {"zhcw HTML page", SourceFault::HtmlPage, SourceFault::None, SourceId::Cwl},
        {"zhcw resCode error", SourceFault::ErrorCode, SourceFault::None, SourceId::Cwl},
        {"zhcw truncated", SourceFault::Truncated, SourceFault::None, SourceId::Cwl},
        {"zhcw bad draw", SourceFault::BadDraw, SourceFault::None, SourceId::Cwl},
        {"zhcw gap", SourceFault::Gap, SourceFault::None, SourceId::Cwl},
        {"zhcw hangs", SourceFault::Hang, SourceFault::None, SourceId::Cwl},
        {"zhcw duplicates", SourceFault::Duplicates, SourceFault::None, SourceId::Zhcw},
        {"zhcw out of order", SourceFault::OutOfOrder, SourceFault::None, SourceId::Zhcw},
        {"both JSON down", SourceFault::Forbidden, SourceFault::ErrorCode, SourceId::Text},
        {"cwl gap", SourceFault::Forbidden, SourceFault::Gap, SourceId::Text},
        {"cwl out of order", SourceFault::Forbidden, SourceFault::OutOfOrder, SourceId::Cwl},
    };
    // Each case overwrites both faults, so cases do not carry faults into each other. The last
    // case leaves Zhcw forbidden and Cwl out of order.
    for (const Case& c : cases) {
        m_server->setSourceFault(LiveSource::Zhcw, c.zhcw);
        m_server->setSourceFault(LiveSource::Cwl, c.cwl);
        const Refresh r = ask(ssq::test::bundledLastPeriod());
        EXPECT_EQ(periods(r), publishedPeriods()) << c.name;
        EXPECT_EQ(r.from, c.from) << c.name;
        EXPECT_EQ(r.draws.back().blues[0], 7) << c.name;
        // The attempt count follows the answering source's SourceId value. For "cwl gap", Text
        // answers after Zhcw and Cwl failed, giving 2 + 1 = 3 attempts.
        EXPECT_EQ(r.attempts.size(), static_cast<std::size_t>(c.from) + 1) << c.name;
        for (std::size_t i = 0; i + 1 < r.attempts.size(); ++i)
            EXPECT_FALSE(r.attempts[i].answered) << c.name << ": " << i;
    }
    // These are the headers of the last Cwl request, made in the "cwl out of order" case, where
    // Cwl answered.
    EXPECT_EQ(m_server->lastHeader(kCwlPath, "X-Requested-With"), "XMLHttpRequest");
    EXPECT_EQ(m_server->lastHeader(kCwlPath, "Referer"), "https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/");
}

TEST_F(LiveSourcesTest, NothingNewAsksEachJsonSourceOnceAndAllDownIsSaid) {
    // Asking after the newest published period leaves nothing new. Both JSON services still
    // answer, and that counts as answered even with no draws.
    const Refresh none = ask(publishedPeriods().back());
    EXPECT_TRUE(none.anyAnswered);
    EXPECT_TRUE(none.draws.empty());
    // The text history is not fetched when a JSON service answered.
    ASSERT_EQ(none.attempts.size(), 2u);
    for (const SourceAttempt& a : none.attempts) {
        EXPECT_TRUE(a.answered);
        EXPECT_EQ(a.requests, 1);
    }
    // An empty but valid answer from the JSON services is enough. The text history path is never
    // requested.
    EXPECT_EQ(m_server->requests(kTextHistoryPath), 0);

    // A different fault on each of the three sources. Every kind of failure must pass control on,
    // until no source has answered.
    m_server->setSourceFault(LiveSource::Zhcw, SourceFault::Truncated);
    m_server->setSourceFault(LiveSource::Cwl, SourceFault::HtmlPage);
    m_server->setSourceFault(LiveSource::Text, SourceFault::BadDraw);
    const Refresh down = ask(ssq::test::bundledLastPeriod());
    EXPECT_FALSE(down.anyAnswered);
    EXPECT_TRUE(down.draws.empty());
    EXPECT_EQ(down.attempts.size(), 3u);
}

// Both JSON services down: the text history's last few kilobytes are asked
// for, and the whole file only when they do not reach back to the stored
// period or the server sends the whole file anyway.
TEST_F(LiveSourcesTest, TextHistoryTailFirstThenTheWholeFile) {
    // Both JSON services fail, so every ask in this test ends at the text history.
    m_server->setSourceFault(LiveSource::Zhcw, SourceFault::Forbidden);
    m_server->setSourceFault(LiveSource::Cwl, SourceFault::ErrorCode);
    const std::vector<std::int32_t> newest = publishedPeriods();

    const Refresh recent = ask(ssq::test::bundledLastPeriod());
    EXPECT_EQ(periods(recent), newest);
    EXPECT_EQ(recent.from, SourceId::Text);
    EXPECT_EQ(recent.attempts.back().requests, 1);
    // "bytes=-8192" is an HTTP suffix range: the last 8192 bytes of the file. That tail holds the
    // three published draws, so one request is enough.
    EXPECT_EQ(m_server->lastHeader(kTextHistoryPath, "Range"), "bytes=-8192");
    const Refresh nothingNew = ask(publishedPeriods().back());
    EXPECT_TRUE(nothingNew.anyAnswered);
    EXPECT_TRUE(nothingNew.draws.empty());
    EXPECT_EQ(nothingNew.attempts.back().requests, 1);

    // From 2020001 the tail does not reach back to the stored period. A second, whole-file request
    // follows, and its empty Range header shows the last request asked for everything.
    const Refresh far = ask(2020001); // years behind: the tail is not enough
    ASSERT_FALSE(far.draws.empty());
    // The first draw returned is the period after the stored one, 2020001 + 1.
    EXPECT_EQ(far.draws.front().period, 2020002);
    EXPECT_EQ(far.draws.back().period, publishedPeriods().back());
    EXPECT_EQ(far.attempts.back().requests, 2);
    EXPECT_EQ(m_server->lastHeader(kTextHistoryPath, "Range"), "");

    // A server without Range support: its one whole answer serves.
    demo::Options options;
    options.draws = ssq::test::realHistory();
    for (const draw::Draw& d : published())
        options.draws.push_back(d);
    options.rangeRequests = false;
    options.sourceFaults = {{LiveSource::Zhcw, SourceFault::Forbidden},
                            {LiveSource::Cwl, SourceFault::Forbidden}};
    demo::Server whole(std::move(options));
    ASSERT_TRUE(whole.start());
    const Refresh plain =
        askSources({whole.baseUrl(), whole.baseUrl(), whole.baseUrl(), whole.baseUrl()}, m_fetch,
                   ssq::test::bundledLastPeriod(), untilYear());
    EXPECT_EQ(periods(plain), newest);
    EXPECT_EQ(plain.attempts.back().requests, 1);
    EXPECT_EQ(whole.requests(kTextHistoryPath), 1);
}

// history[size - 151] is stored. The 150 bundled draws after it plus the 3 published ones make 153
// new draws, which take two pages of 100 from Zhcw.
TEST_F(LiveSourcesTest, LongAbsencesArePagedUpToALimit) {
    // 150 draws before the last bundled one: two pages of 100 from each JSON service.
    const std::vector<draw::Draw>& history = ssq::test::realHistory();
    const Refresh two = ask(history[history.size() - 151].period);
    ASSERT_FALSE(two.draws.empty());
    EXPECT_EQ(two.draws.front().period, history[history.size() - 150].period);
    EXPECT_EQ(two.draws.back().period, publishedPeriods().back());
    EXPECT_EQ(two.attempts.at(0).requests, 2);
    // Years behind: more pages than allowed, so the JSON services give up and
    // the text file (one request) brings everything.
    const Refresh far = ask(2020001);
    ASSERT_FALSE(far.draws.empty());
    EXPECT_EQ(far.from, SourceId::Text);
    EXPECT_EQ(far.draws.front().period, 2020002);
    EXPECT_EQ(far.attempts.at(0).requests, kMaxPagesPerSource);
}

// One page from the Sporttery path holds all three published 大乐透 draws, and the newDraws count
// matches them.
TEST_F(LiveSourcesTest, DltNewDrawsWithTheirPrizeTablesAndTheInterfacesHeaders) {
    const Refresh r = askDlt(dltHistory().back().period);
    ASSERT_TRUE(r.anyAnswered) << r.attempts.at(0).error;
    EXPECT_EQ(periods(r.draws), periods(publishedDlt()));
    EXPECT_EQ(r.from, SourceId::Sporttery);
    ASSERT_EQ(r.attempts.size(), 1u);
    EXPECT_EQ(r.attempts[0].requests, 1);
    EXPECT_EQ(r.attempts[0].newDraws, 3);
    // Every value as published, the prize rows with their commas, "---"
    // and "-1" included.
    const std::vector<draw::Draw> expected = publishedDlt();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const draw::Draw& d = r.draws[i];
        EXPECT_EQ(d.game, draw::GameId::Dlt);
        EXPECT_TRUE(d.sameDraw(expected[i])) << d.period;
        EXPECT_EQ(d.sales, expected[i].sales);
        EXPECT_EQ(d.pool, expected[i].pool);
        EXPECT_EQ(d.prizes, expected[i].prizes) << d.period;
    }
    // The trimmed 26090 table records 一等奖(追加) as won by nobody. It must read as a known 0, not as
    // unknown.
    EXPECT_EQ(r.draws[2].prizes.additionalLevel(1).winners, 0);

    // The last target gives the query this adapter sends: page 1 of 100 for gameNo 85.
    const std::string target = m_server->targets().back();
    EXPECT_EQ(target, std::string(kSportteryPath) +
                          "?gameNo=85&provinceId=0&pageSize=100&isVerify=1&pageNo=1");
    EXPECT_EQ(m_server->lastHeader(kSportteryPath, "Referer"),
              "https://www.lottery.gov.cn/kj/kjlb.html?dlt");
    EXPECT_NE(m_server->lastHeader(kSportteryPath, "User-Agent").find("Mozilla/5.0"),
              std::string::npos);

    // Asked after the newest published period, the single page holds nothing new. That is still a
    // successful answer.
    const Refresh none = askDlt(publishedDlt().back().period);
    EXPECT_TRUE(none.anyAnswered);
    EXPECT_TRUE(none.draws.empty());
    EXPECT_EQ(none.attempts.at(0).requests, 1);
}

// 大乐透 pages are newest first. Paging stops once a page reaches back to the stored period.
TEST_F(LiveSourcesTest, DltPagesNewestFirstUntilTheStoredPeriodUpToALimit) {
    const std::vector<draw::Draw>& history = dltHistory();
    // 150 draws before the last bundled one: two pages of 100.
    const Refresh two = askDlt(history[history.size() - 151].period);
    ASSERT_TRUE(two.anyAnswered) << two.attempts.at(0).error;
    EXPECT_EQ(two.attempts[0].requests, 2);
    // 150 bundled draws after the stored one plus the 3 published ones make 153 draws. The second
    // page, pageNo=2, is the last target.
    ASSERT_EQ(two.draws.size(), 153u);
    EXPECT_EQ(two.draws.front().period, history[history.size() - 150].period);
    EXPECT_EQ(two.draws.back().period, publishedDlt().back().period);
    EXPECT_NE(m_server->targets().back().find("&pageNo=2"), std::string::npos);

    // Years behind: more pages than a refresh asks for, so nothing at all.
    const Refresh far = askDlt(2020001);
    EXPECT_FALSE(far.anyAnswered);
    EXPECT_TRUE(far.draws.empty());
    EXPECT_EQ(far.attempts.at(0).requests, kMaxPagesPerSource);
    // An interface that answers page 1 whatever is asked never reaches back.
    m_server->setSourceFault(LiveSource::Sporttery, SourceFault::IgnoresRange);
    const Refresh stuck = askDlt(history[history.size() - 151].period);
    EXPECT_FALSE(stuck.anyAnswered);
    EXPECT_TRUE(stuck.draws.empty());
}

// Each refused page: its reason, none of its draws, and 双色球's sources as
// before.
TEST_F(LiveSourcesTest, DltRefusedPagesGiveTheirReasonAndNothing) {
    // Each case pairs a Sporttery fault with a part of the error text the single attempt must
    // carry.
    struct Case {
        const char* name;
        SourceFault fault;
        const char* reason;
    };
    const Case cases[] = {
        {"6 + 1 numbers", SourceFault::WrongGame, "合双色球的 6 + 1 个号码"},
        {"a day it does not draw", SourceFault::OffDay, "开奖日是星期一、星期三和星期六"},
        {"period beyond the year's count", SourceFault::PeriodBeyondYear, "一年最多"},
        {"back number out of its zone", SourceFault::BadDraw, "后区 17 不在 1 至 12 之间"},
        {"a gap", SourceFault::Gap, "缺期"},
        {"an HTML page", SourceFault::HtmlPage, "不是 JSON 对象"},
        {"half a page", SourceFault::Truncated, "不是 JSON 对象"},
        {"a page without end", SourceFault::Oversized, "answer over 16777216 bytes"},
        {"the interface's error", SourceFault::ErrorCode, "success 不是 true：系统繁忙"},
        {"status 403", SourceFault::Forbidden, "HTTP status 403"},
        {"a byte now and then", SourceFault::Slow, "no answer"},
        {"no answer", SourceFault::Hang, "no answer"},
    };
    // Every case asks after the bundled last period. A working interface would then return the
    // three published draws, so an empty result comes from the fault alone.
    const std::int32_t stored = dltHistory().back().period;
    // Each case overwrites the one Sporttery fault, and the 双色球 sources are never faulted in this
    // test.
    for (const Case& c : cases) {
        m_server->setSourceFault(LiveSource::Sporttery, c.fault);
        const Refresh r = askDlt(stored);
        EXPECT_FALSE(r.anyAnswered) << c.name;
        EXPECT_TRUE(r.draws.empty()) << c.name;
        ASSERT_EQ(r.attempts.size(), 1u) << c.name;
        EXPECT_NE(r.attempts[0].error.find(c.reason), std::string::npos)
            << c.name << ": " << r.attempts[0].error;
        EXPECT_EQ(r.attempts[0].newDraws, 0) << c.name;
    }
    // The 双色球 sources answer as they did.
    const Refresh ssq = ask(test::bundledLastPeriod());
    EXPECT_EQ(periods(ssq), publishedPeriods());
    EXPECT_EQ(ssq.from, SourceId::Zhcw);
    EXPECT_EQ(ssq.draws.at(0).game, draw::GameId::Ssq);
}

// The interface's paging as the real one states it, read apart from the
// program's parser.
TEST(DemoSportteryPage, PagedAsTheRealInterface) {
    // The last 25 bundled draws, newest first. Items 10 to 19 are what page 2 holds at 10 draws a
    // page.
    std::vector<draw::Draw> newest(dltHistory().end() - 25, dltHistory().end());
    std::reverse(newest.begin(), newest.end());
    const std::vector<draw::Draw> second(newest.begin() + 10, newest.begin() + 20);
    // With a total of 2911 and 10 a page, the interface states ceil(2911 / 10) = 292 pages. Both
    // the rendered text and the parser must show that.
    const std::string page = demo::renderSportteryPage(second, 2, 10, 2911);
    for (const char* part : {"\"pageNo\":2,", "\"pageSize\":10,", "\"pages\":292,",
                             "\"total\":2911}", "\"success\":true", "\"errorCode\":\"0\""})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    const Result<SourceAnswer> read = parseSportteryPage(page);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->pages, 292);
    EXPECT_EQ(periods(read->draws), periods(second));
    // The history file has no prize tables: the rows are left empty.
    EXPECT_NE(page.find("\"prizeLevelList\":[]"), std::string::npos);
    // lotteryDrawNum carries the period in the form publishedPeriod gives for 大乐透, not as the
    // stored seven-digit number.
    EXPECT_NE(page.find("\"lotteryDrawNum\":\"" +
                        draw::publishedPeriod(draw::dltGame(), second[0].period) + "\""),
              std::string::npos);
}

} // namespace
} // namespace ssq::sources
