// The fetch engine against the real loopback demo server: the same answers
// and the same requests as the blocking fetch, many at once beside dripping
// and hung ones, and calling off that ends transfers at once.

#include "demo_server.h"
#include "history/results_page.h"
#include "platform/fetch_engine.h"
#include "platform/http_fetch.h"
#include "store/bundled_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using ssq::demo::Canned;
using ssq::demo::Options;
using ssq::demo::PageFault;
using ssq::demo::Server;
using ssq::platform::FetchEngine;
using ssq::platform::FetchOptions;
using ssq::platform::FetchResult;

namespace {

const FetchOptions kImpatient{1000, 1};

// The answers the engine delivered, by transfer, as its thread hands them over.
class Answers {
public:
    FetchEngine::Done collect() {
        return [this](FetchEngine::Id id, FetchResult result) {
            std::lock_guard lock(m_mutex);
            m_results.emplace(id, std::move(result));
            m_arrived.notify_all();
        };
    }
    // Waits (at most a generous while) until `count` answers are in.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::seconds(30),
                                  [&] { return m_results.size() >= count; });
    }
    std::map<FetchEngine::Id, FetchResult> taken() {
        std::lock_guard lock(m_mutex);
        return m_results;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::map<FetchEngine::Id, FetchResult> m_results;
};

Canned redirect(const std::string& to) {
    Canned canned;
    canned.status = 302;
    canned.headers["Location"] = to;
    return canned;
}

Canned drip(std::size_t bytes, int ms) {
    Canned canned{200, "text/plain", std::string(bytes, 'x'), false};
    canned.dripMs = ms;
    return canned;
}

class FetchEngineTest : public testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.draws = *ssq::store::bundledHistory();
        options.faults[3] = {PageFault::Kind::NotFound, 0};
        options.faults[4] = {PageFault::Kind::Hang, 0};
        options.files["/hop0"] = redirect("/hop1");
        options.files["/hop1"] = Canned{200, "text/plain", "arrived", false};
        options.files["/loop"] = redirect("/loop");
        options.files["/big"] = Canned{200, "text/plain", std::string(2000, 'x'), false};
        Canned reset{200, "text/plain", std::string(100000, 'x'), false};
        reset.reset = true;
        options.files["/reset"] = reset;
        options.files["/drip"] = drip(4000, 200);
        options.files["/澜舟号录.xml"] = Canned{200, "text/xml", "<manifest/>", false};
        m_server = std::make_unique<Server>(std::move(options));
        ASSERT_TRUE(m_server->start(0));
    }

    std::string url(const std::string& path) const { return m_server->baseUrl() + path; }

    std::unique_ptr<Server> m_server;
};

// Each answer and each request, header by header, as fetchWithStatus makes
// and reads them, whatever the options add.
TEST_F(FetchEngineTest, SameAnswersAndRequestsAsTheBlockingFetch) {
    FetchOptions capped = kImpatient;
    capped.maxBytes = 1000;
    FetchOptions browser = kImpatient;
    browser.userAgent = "Mozilla/5.0 (X11)";
    browser.headers = {"Referer: https://example.org/", "X-Requested-With: XMLHttpRequest"};
    struct Case {
        std::string path;
        FetchOptions options;
    };
    const std::vector<Case> cases = {
        {ssq::history::listPagePath(2), kImpatient},
        {ssq::history::listPagePath(3), kImpatient}, // 404
        {"/hop0", kImpatient},
        {"/loop", kImpatient},
        {"/big", capped},
        {"/reset", kImpatient},
        {"/澜舟号录.xml", browser},
        {ssq::history::listPagePath(5), browser},
    };
    for (const Case& c : cases) {
        const FetchResult blocking = ssq::platform::fetchWithStatus(url(c.path), c.options);
        const std::vector<std::string> request = m_server->lastRequest(c.path);
        ASSERT_FALSE(request.empty()) << c.path;

        FetchEngine engine;
        Answers answers;
        engine.start(url(c.path), c.options, answers.collect());
        ASSERT_TRUE(answers.waitFor(1)) << c.path;
        const FetchResult async = answers.taken().begin()->second;
        EXPECT_EQ(async.error, blocking.error) << c.path;
        EXPECT_EQ(async.answered, blocking.answered) << c.path;
        EXPECT_EQ(async.status, blocking.status) << c.path;
        EXPECT_EQ(async.body, blocking.body) << c.path;
        EXPECT_EQ(m_server->lastRequest(c.path), request) << c.path;
    }
    EXPECT_EQ(m_server->lastRequest(ssq::history::listPagePath(2)).front(),
              "GET /zhcw/html/ssq/list_2.html HTTP/1.0");
}

// Forty pages at once beside transfers that drip or hang: every page arrives
// whole while those go on, and calling them off ends them without an answer.
TEST_F(FetchEngineTest, ManyAtOnceBesideDrippingAndHungOnes) {
    FetchEngine engine;
    Answers slow, pages;
    const FetchOptions patient{5000, 60};
    engine.start(url("/drip"), patient, slow.collect());
    const FetchEngine::Id hung =
        engine.start(url(ssq::history::listPagePath(4)), patient, slow.collect());
    std::map<FetchEngine::Id, int> pageOf;
    for (int page = 5; page < 45; ++page)
        pageOf[engine.start(url(ssq::history::listPagePath(page)), patient, pages.collect())] =
            page;
    ASSERT_TRUE(pages.waitFor(pageOf.size()));
    for (const auto& [id, result] : pages.taken()) {
        ASSERT_TRUE(result.ok()) << pageOf[id] << ": " << static_cast<int>(result.error) << " ("
                                 << result.body.size() << " bytes, status " << result.status << ")";
        const auto rows = ssq::history::extractDraws(ssq::history::decodePage(result.body));
        EXPECT_EQ(rows.size(), 20u) << pageOf[id];
    }
    EXPECT_EQ(engine.transfers(), 2u);
    engine.abort(hung);
    EXPECT_EQ(engine.transfers(), 1u);
    engine.abortAll();
    EXPECT_EQ(engine.transfers(), 0u);
    EXPECT_TRUE(slow.taken().empty());
    // The engine goes on after a call-off.
    engine.start(url(ssq::history::listPagePath(1)), kImpatient, pages.collect());
    ASSERT_TRUE(pages.waitFor(pageOf.size() + 1));
}

// The client's own limits end what the server never ends, as for the
// blocking fetch, and an engine going away takes its transfers with it.
TEST_F(FetchEngineTest, TimeOutsHoldAndDestructionEndsEverything) {
    FetchEngine engine;
    Answers answers;
    engine.start(url(ssq::history::listPagePath(4)), kImpatient, answers.collect());
    engine.start(url("/drip"), kImpatient, answers.collect()); // 5 bytes a second < 100
    engine.start("http://127.0.0.1:1/", kImpatient, answers.collect());
    ASSERT_TRUE(answers.waitFor(3));
    for (const auto& [id, result] : answers.taken())
        EXPECT_EQ(result.error, FetchResult::Error::NoAnswer) << id;

    auto ended = std::async(std::launch::async, [this] {
        FetchEngine doomed;
        for (int i = 0; i < 4; ++i)
            doomed.start(url(ssq::history::listPagePath(4)), FetchOptions{5000, 60}, {});
        while (m_server->requests(ssq::history::listPagePath(4)) < 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_EQ(ended.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

} // namespace
