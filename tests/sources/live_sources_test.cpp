// The adapter that asks the live sources, against the real loopback demo
// server answering in the three formats, with its faults.

#include "bundled_facts.h"
#include "demo_server.h"
#include "sources/cwl_json.h"
#include "sources/live_sources.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"

#include <gtest/gtest.h>

namespace ssq::sources {
namespace {

using demo::LiveSource;
using demo::SourceFault;

// Three made-up draws after the bundled history.
std::vector<draw::Draw> published() {
    std::vector<draw::Draw> draws;
    for (int i = 0; i < 3; ++i) {
        const ssq::test::LaterDraw later = ssq::test::drawAfterBundled(i + 1);
        draw::Draw d;
        d.period = later.period;
        d.date = later.date;
        d.reds = {3, 8 + i, 15, 21, 27, 32};
        d.blues = {5 + i};
        d.sales = 350000000 + i;
        if (i != 2)
            d.pool = 700000000;
        draws.push_back(d);
    }
    return draws;
}

std::vector<std::int32_t> publishedPeriods() {
    std::vector<std::int32_t> out;
    for (const draw::Draw& d : published())
        out.push_back(d.period);
    return out;
}

// The sources are asked up to the end of the year of the last published draw.
int untilYear() {
    return draw::periodYear(publishedPeriods().back());
}

class LiveSourcesTest : public testing::Test {
protected:
    void SetUp() override {
        demo::Options options;
        options.draws = ssq::test::realHistory();
        for (const draw::Draw& d : published())
            options.draws.push_back(d);
        m_server = std::make_unique<demo::Server>(std::move(options));
        ASSERT_TRUE(m_server->start());
        const std::string base = m_server->baseUrl();
        m_servers = {base, base, base};
        m_fetch.stallSeconds = 1;
        m_fetch.connectTimeoutMs = 2000;
    }

    Refresh ask(std::int32_t after) { return askSources(m_servers, m_fetch, after, untilYear()); }

    std::unique_ptr<demo::Server> m_server;
    SourceServers m_servers;
    platform::FetchOptions m_fetch;
};

std::vector<std::int32_t> periods(const Refresh& r) {
    std::vector<std::int32_t> out;
    for (const draw::Draw& d : r.draws)
        out.push_back(d.period);
    return out;
}

TEST_F(LiveSourcesTest, FirstSourceGivesTheNewDrawsWithItsOwnHeaders) {
    const Refresh r = ask(ssq::test::bundledLastPeriod());
    ASSERT_EQ(periods(r), publishedPeriods());
    EXPECT_EQ(r.from, SourceId::Zhcw);
    ASSERT_EQ(r.attempts.size(), 1u) << "later sources are not asked";
    EXPECT_EQ(r.attempts[0].requests, 1);
    const draw::Draw& last = r.draws.back();
    EXPECT_EQ(last.reds, (std::array<int, 6>{3, 10, 15, 21, 27, 32}));
    EXPECT_EQ(last.blues[0], 7);
    EXPECT_EQ(last.sales, 350000002);
    EXPECT_FALSE(last.pool.has_value());
    EXPECT_EQ(m_server->lastHeader(kZhcwPath, "Referer"), "https://www.zhcw.com/kjxx/ssq/");
    EXPECT_NE(m_server->lastHeader(kZhcwPath, "User-Agent").find("Mozilla/5.0"), std::string::npos);
    const std::string target = m_server->targets().back();
    EXPECT_NE(target.find("startIssue=" + std::to_string(publishedPeriods().front())),
              std::string::npos)
        << target;
}

TEST_F(LiveSourcesTest, EachSourceInTurnWhenTheOnesBeforeFail) {
    struct Case {
        const char* name;
        SourceFault zhcw, cwl;
        SourceId from;
    };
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
    for (const Case& c : cases) {
        m_server->setSourceFault(LiveSource::Zhcw, c.zhcw);
        m_server->setSourceFault(LiveSource::Cwl, c.cwl);
        const Refresh r = ask(ssq::test::bundledLastPeriod());
        EXPECT_EQ(periods(r), publishedPeriods()) << c.name;
        EXPECT_EQ(r.from, c.from) << c.name;
        EXPECT_EQ(r.draws.back().blues[0], 7) << c.name;
        EXPECT_EQ(r.attempts.size(), static_cast<std::size_t>(c.from) + 1) << c.name;
        for (std::size_t i = 0; i + 1 < r.attempts.size(); ++i)
            EXPECT_FALSE(r.attempts[i].answered) << c.name << ": " << i;
    }
    EXPECT_EQ(m_server->lastHeader(kCwlPath, "X-Requested-With"), "XMLHttpRequest");
    EXPECT_EQ(m_server->lastHeader(kCwlPath, "Referer"), "https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/");
}

TEST_F(LiveSourcesTest, NothingNewAsksEachJsonSourceOnceAndAllDownIsSaid) {
    const Refresh none = ask(publishedPeriods().back());
    EXPECT_TRUE(none.anyAnswered);
    EXPECT_TRUE(none.draws.empty());
    // The text history is not fetched when a JSON service answered.
    ASSERT_EQ(none.attempts.size(), 2u);
    for (const SourceAttempt& a : none.attempts) {
        EXPECT_TRUE(a.answered);
        EXPECT_EQ(a.requests, 1);
    }
    EXPECT_EQ(m_server->requests(kTextHistoryPath), 0);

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
    m_server->setSourceFault(LiveSource::Zhcw, SourceFault::Forbidden);
    m_server->setSourceFault(LiveSource::Cwl, SourceFault::ErrorCode);
    const std::vector<std::int32_t> newest = publishedPeriods();

    const Refresh recent = ask(ssq::test::bundledLastPeriod());
    EXPECT_EQ(periods(recent), newest);
    EXPECT_EQ(recent.from, SourceId::Text);
    EXPECT_EQ(recent.attempts.back().requests, 1);
    EXPECT_EQ(m_server->lastHeader(kTextHistoryPath, "Range"), "bytes=-8192");
    const Refresh nothingNew = ask(publishedPeriods().back());
    EXPECT_TRUE(nothingNew.anyAnswered);
    EXPECT_TRUE(nothingNew.draws.empty());
    EXPECT_EQ(nothingNew.attempts.back().requests, 1);

    const Refresh far = ask(2020001); // years behind: the tail is not enough
    ASSERT_FALSE(far.draws.empty());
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
    const Refresh plain = askSources({whole.baseUrl(), whole.baseUrl(), whole.baseUrl()}, m_fetch,
                                     ssq::test::bundledLastPeriod(), untilYear());
    EXPECT_EQ(periods(plain), newest);
    EXPECT_EQ(plain.attempts.back().requests, 1);
    EXPECT_EQ(whole.requests(kTextHistoryPath), 1);
}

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

} // namespace
} // namespace ssq::sources
