// fetchUrl against the real loopback demo server, misbehaving on request.

#include "bundled_pages.h"
#include "demo_server.h"
#include "history/results_page.h"
#include "platform/http_fetch.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

using ssq::demo::Canned;
using ssq::demo::Options;
using ssq::demo::PageFault;
using ssq::demo::Server;
using ssq::platform::FetchOptions;
using ssq::platform::fetchUrl;

namespace {

const std::string kManifestPath = "/澜舟号录.xml";

// Short client time-outs, so that a silent server costs about a second.
const FetchOptions kImpatient{1000, 1};

// A watchdog for calls that must give up by themselves: the fetch runs on its
// own thread, and a fetch still blocked after a generous while counts as stuck.
std::string fetchOrFail(const std::string& url, const FetchOptions& options) {
    // The lambda copies url and options, so the fetch thread does not depend on the caller's
    // arguments, and std::launch::async makes it start at once on its own thread, which lets
    // wait_for time it.
    auto result = std::async(std::launch::async, [=] { return fetchUrl(url, options); });
    // Thirty seconds is far beyond kImpatient's client time-outs, so only a fetch that never gives
    // up reaches this branch.
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "fetch of " << url << " did not give up";
        // "<stuck>" matches no expected body, empty included, so the caller's own comparison fails
        // as well.
        return "<stuck>";
    }
    return result.get();
}

// Each test starts its own demo server on a free port with the shared history, so request counters
// start from zero in every test.
class FetchAgainstDemoServer : public testing::Test {
protected:
    // The history is loaded once for the whole suite and then copied into every server's options.
    static void SetUpTestSuite() { s_draws = ssq::test::realHistory(); }

    // options.draws is always overwritten with the suite's history, so callers only need to set
    // faults and files. EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a
    // function that returns a value.
    std::unique_ptr<Server> startServer(Options options = {}) {
        options.draws = s_draws;
        auto server = std::make_unique<Server>(std::move(options));
        EXPECT_TRUE(server->start(0));
        return server;
    }

    // Builds the URL of list page n on this server, for example the base URL followed by
    // listPagePath(1) for the newest page.
    static std::string page(const Server& server, int n) {
        return server.baseUrl() + ssq::history::listPagePath(n);
    }

    static std::vector<ssq::draw::Draw> s_draws;
};
std::vector<ssq::draw::Draw> FetchAgainstDemoServer::s_draws;

// Row column 1 holds the period. The newest draw is s_draws.back(), so the first page's first row
// must match it, and the last page's last row must match the first bundled period.
TEST_F(FetchAgainstDemoServer, ListPagesCarryTheHistoryNewestFirst) {
    auto server = startServer();
    const int pages = ssq::test::bundledPageCount();
    ASSERT_EQ(server->pageCount(), pages);
    const std::string first = fetchUrl(page(*server, 1), kImpatient);
    const std::string text = ssq::history::decodePage(first);
    EXPECT_EQ(ssq::history::pageCount(text), pages);
    const auto rows = ssq::history::extractDraws(text);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front()[1], std::to_string(s_draws.back().period));

    // With, say, 3 pages, 20 draws a page and 45 draws bundled, the last page holds 45 - 2 * 20 =
    // 5 rows.
    const auto last = ssq::history::extractDraws(
        ssq::history::decodePage(fetchUrl(page(*server, pages), kImpatient)));
    // The full pages before it hold all other draws.
    ASSERT_EQ(static_cast<int>(last.size()),
              ssq::test::bundledCount() - (pages - 1) * ssq::test::drawsPerPage());
    EXPECT_EQ(last.back()[1], std::to_string(ssq::test::bundledFirstPeriod()));
    // Only pages 1 and the last were fetched, so page 1 is counted once and page 2 never; counters
    // are kept per path.
    EXPECT_EQ(server->requests(ssq::history::listPagePath(1)), 1);
    EXPECT_EQ(server->requests(ssq::history::listPagePath(2)), 0);
}

TEST_F(FetchAgainstDemoServer, BodyIsKeptWhateverTheStatus) {
    Options options;
    // Faults are keyed by page number; page 3 answers with a Not Found page instead of its draws.
    options.faults[3] = {PageFault::Kind::NotFound, 0};
    options.files["/teapot"] = Canned{418, "text/plain", "short and stout", false};
    auto server = startServer(std::move(options));
    // fetchUrl returns the body of a 404 as it stands. Page 176 carries no fault yet still yields
    // a Not Found body, and the path with "list_01" is not taken for a list page.
    EXPECT_NE(fetchUrl(page(*server, 3), kImpatient).find("Not Found"), std::string::npos);
    EXPECT_NE(fetchUrl(page(*server, 176), kImpatient).find("Not Found"), std::string::npos);
    EXPECT_NE(
        fetchUrl(server->baseUrl() + "/zhcw/html/ssq/list_01.html", kImpatient).find("Not Found"),
        std::string::npos);
    EXPECT_EQ(fetchUrl(server->baseUrl() + "/teapot", kImpatient), "short and stout");
    // A single request for page 3 shows that fetchUrl does not retry after a 404.
    EXPECT_EQ(server->requests(ssq::history::listPagePath(3)), 1);
}

TEST_F(FetchAgainstDemoServer, CannedFilesReplaceListPages) {
    Options options;
    // A canned file under page 1's path takes the place of the generated page, while page 2, which
    // still links list_3.html, is generated as before.
    options.files[ssq::history::listPagePath(1)] =
        Canned{200, "text/html", "<p>replaced</p>", false};
    auto server = startServer(std::move(options));
    EXPECT_EQ(fetchUrl(page(*server, 1), kImpatient), "<p>replaced</p>");
    EXPECT_NE(fetchUrl(page(*server, 2), kImpatient).find("list_3.html"), std::string::npos);
}

// The limit is inclusive. A 100-byte body fetched with maxBytes 99 gives an empty string, while
// maxBytes 100 returns it whole.
TEST_F(FetchAgainstDemoServer, BodyOverTheLimitGivesEmpty) {
    const std::string body(100, 'x');
    Options options;
    options.files["/big"] = Canned{200, "text/plain", body, false};
    auto server = startServer(std::move(options));
    FetchOptions options99 = kImpatient;
    options99.maxBytes = 99;
    FetchOptions options100 = kImpatient;
    options100.maxBytes = 100;
    EXPECT_EQ(fetchUrl(server->baseUrl() + "/big", options99), "");
    EXPECT_EQ(fetchUrl(server->baseUrl() + "/big", options100), body);
}

TEST_F(FetchAgainstDemoServer, ProxyVariablesAreIgnored) {
    auto server = startServer();
    // A proxy that refuses every connection: a fetch through it would fail.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    setenv("HTTP_PROXY", "http://127.0.0.1:1", 1);
    setenv("all_proxy", "http://127.0.0.1:1", 1);
    const std::string body = fetchUrl(page(*server, 1), kImpatient);
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    unsetenv("all_proxy");
    EXPECT_NE(body.find("list_2.html"), std::string::npos);
}

TEST_F(FetchAgainstDemoServer, ConnectionRefusedGivesEmpty) {
    int port = 0;
    {
        // The server is destroyed when the block ends, so its port is closed by the time of the
        // fetch. fetchOrFail makes a hang on that port fail the test instead of blocking it.
        auto server = startServer();
        port = server->port();
    }
    EXPECT_EQ(fetchOrFail("http://127.0.0.1:" + std::to_string(port) + "/zhcw/html/ssq/list_1.html",
                          kImpatient),
              "");
}

TEST_F(FetchAgainstDemoServer, SilentServerGivesEmptyWithinTheTimeOut) {
    Options options;
    // Page 1 never answers (Hang), page 2 stops partway (Stall), and the canned file's last flag
    // keeps it from ever finishing.
    options.faults[1] = {PageFault::Kind::Hang, 0};
    options.faults[2] = {PageFault::Kind::Stall, 0};
    options.files["/hung.xml"] = Canned{200, "text/xml", "<never/>", true};
    auto server = startServer(std::move(options));
    // All three at once: each costs the client's stall time-out.
    auto hang = std::async(std::launch::async, fetchOrFail, page(*server, 1), kImpatient);
    auto stall = std::async(std::launch::async, fetchOrFail, page(*server, 2), kImpatient);
    auto canned =
        std::async(std::launch::async, fetchOrFail, server->baseUrl() + "/hung.xml", kImpatient);
    EXPECT_EQ(hang.get(), "");
    EXPECT_EQ(stall.get(), "");
    EXPECT_EQ(canned.get(), "");
    // The server goes on answering the other pages meanwhile.
    EXPECT_FALSE(fetchUrl(page(*server, 3), kImpatient).empty());
}

TEST_F(FetchAgainstDemoServer, NonAsciiPathArrivesPercentEncoded) {
    Options options;
    options.files[kManifestPath] = Canned{200, "text/xml", "<manifest/>", false};
    auto server = startServer(std::move(options));
    // The server counts requests under the raw path but records the target exactly as it arrived:
    // each UTF-8 byte of the path appears as an upper-case %XX triple.
    EXPECT_EQ(fetchUrl(server->baseUrl() + kManifestPath, kImpatient), "<manifest/>");
    EXPECT_EQ(server->requests(kManifestPath), 1);
    const std::vector<std::string> targets = server->targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], "/%E6%BE%9C%E8%88%9F%E5%8F%B7%E5%BD%95.xml");
}

TEST_F(FetchAgainstDemoServer, ManyConcurrentFetchesBesideHungOnes) {
    Options options;
    options.faults[1] = {PageFault::Kind::Hang, 0};
    auto server = startServer(std::move(options));
    // Longer client time-outs, so that many answers competing for the server are not cut off.
    const FetchOptions patient{5000, 60};
    // Requests that never end hold connections for the whole test.
    std::vector<std::future<std::string>> hung;
    // Eight page-1 requests hang for the whole test and hold their connections while the other
    // fetches run.
    for (int i = 0; i < 8; ++i)
        hung.push_back(std::async(std::launch::async, [url = page(*server, 1), patient] {
            return fetchUrl(url, patient);
        }));
    std::vector<std::future<std::string>> fetches;
    // Sixty-four fetches (pages 2 to 65) run at once; fetches[n - 2] holds page n, so page 2 sits
    // at index 0.
    for (int n = 2; n <= 65; ++n)
        fetches.push_back(std::async(std::launch::async, [url = page(*server, n), patient] {
            return fetchUrl(url, patient);
        }));
    for (int n = 2; n <= 65; ++n) {
        const std::string body = fetches[static_cast<std::size_t>(n - 2)].get();
        EXPECT_EQ(ssq::history::extractDraws(ssq::history::decodePage(body)).size(), 20u)
            << "page " << n;
    }
    // Stopping releases the hung requests: they end with the server's last word.
    server.reset();
    for (auto& f : hung) {
        ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(f.get(), "server stopped\n");
    }
}

TEST_F(FetchAgainstDemoServer, StopReleasesAStalledTransfer) {
    Options options;
    options.faults[1] = {PageFault::Kind::Stall, 0};
    auto server = startServer(std::move(options));
    auto stalled = std::async(std::launch::async, [url = page(*server, 1)] {
        return fetchUrl(url, FetchOptions{5000, 60});
    });
    // Polling until the server has counted the request means stop() cuts off a transfer already
    // under way, not one that has yet to arrive.
    while (server->requests(ssq::history::listPagePath(1)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server->stop();
    ASSERT_EQ(stalled.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(stalled.get(), ""); // a cut-off body is a failed transfer
}

// A watchdog for fetch() as for fetchUrl().
ssq::platform::FetchResult fetchResultOrFail(const std::string& url, const FetchOptions& options) {
    auto result = std::async(std::launch::async,
                             [=] { return ssq::platform::fetchWithStatus(url, options); });
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "fetch of " << url << " did not give up";
        return {};
    }
    return result.get();
}

// Builds a 302 answer whose Location header points at the given target; the other fields keep
// their defaults.
Canned redirect(const std::string& to) {
    Canned canned;
    canned.status = 302;
    canned.headers["Location"] = to;
    return canned;
}

// The status comes with the body, redirects are followed up to five times
// over http only, and each way of failing is told apart.
TEST_F(FetchAgainstDemoServer, ResultTellsStatusRedirectsAndFailures) {
    using Error = ssq::platform::FetchResult::Error;
    Options options;
    options.faults[3] = {PageFault::Kind::NotFound, 0};
    // /hop0 to /hop5 form a chain, so /hop0 needs five redirects and /hop1 four, and both end at
    // "arrived".
    options.files["/hop0"] = redirect("/hop1");
    for (int i = 1; i < 5; ++i)
        options.files["/hop" + std::to_string(i)] = redirect("/hop" + std::to_string(i + 1));
    options.files["/hop5"] = Canned{200, "text/plain", "arrived", false};
    // /loop redirects to itself, so it exceeds the redirect limit, and the result keeps the last
    // status, 302.
    options.files["/loop"] = redirect("/loop");
    // The redirect leaves http for a file URL, so it is not followed and is reported as Redirects.
    options.files["/local"] = redirect("file:///etc/passwd");
    // With endless set, the body keeps repeating and ends only when it passes the 1 MiB cap
    // (TooLarge). /reset breaks off its 100000-byte body, which gives NoAnswer even though status
    // 200 had already arrived.
    Canned endless{200, "text/plain", std::string(1000, 'x'), false};
    endless.endless = true;
    options.files["/endless"] = endless;
    Canned reset{200, "text/plain", std::string(100000, 'x'), false};
    reset.reset = true;
    options.files["/reset"] = reset;
    auto server = startServer(std::move(options));
    const std::string base = server->baseUrl();
    FetchOptions capped = kImpatient;
    // 1 << 20 = 1048576 bytes, far above every finite body here but reached by /endless.
    capped.maxBytes = 1 << 20;

    struct Case {
        std::string path;
        Error error;
        long status;
        std::string bodyStart;
    };
    const std::vector<Case> cases = {
        {ssq::history::listPagePath(2), Error::None, 200, "<!DOCTYPE"},
        {ssq::history::listPagePath(3), Error::None, 404, "<html><head><title>404"},
        {"/hop0", Error::None, 200, "arrived"}, // five redirects
        {"/hop1", Error::None, 200, "arrived"},
        {"/loop", Error::Redirects, 302, ""},
        {"/local", Error::Redirects, 302, ""}, // never a file
        {"/endless", Error::TooLarge, 200, ""},
        {"/reset", Error::NoAnswer, 200, ""},
    };
    for (const Case& c : cases) {
        const auto result = fetchResultOrFail(base + c.path, capped);
        EXPECT_EQ(result.error, c.error) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        // Only the body's start is compared; an empty bodyStart matches any body.
        EXPECT_EQ(result.body.substr(0, c.bodyStart.size()), c.bodyStart) << c.path;
        // ok() holds only with no error and status 200, so the 404 page succeeds as a transfer yet
        // is not ok.
        EXPECT_EQ(result.ok(), c.error == Error::None && c.status == 200) << c.path;
    }
    // fetchUrl keeps its word: the body whatever the status, empty on failure.
    EXPECT_NE(fetchUrl(base + ssq::history::listPagePath(3), capped).find("Not Found"),
              std::string::npos);
    EXPECT_EQ(fetchUrl(base + "/loop", capped), "");
    // /hop5 is asked for twice: once at the end of the chain from /hop0 and once from /hop1.
    EXPECT_EQ(server->requests("/hop5"), 2);
}

// A server that never stalls outright but sends too little: one byte every
// 0.9 s, the stall limit alone never fires. The minimum rate ends it, and so
// does the overall limit for a body that comes just fast enough.
TEST_F(FetchAgainstDemoServer, DripFeedEndsAtTheMinimumRateOrTheOverallLimit) {
    Options options;
    Canned drip{200, "text/html", std::string(4000, 'x'), false};
    // Sending one byte every 900 ms stays just under kImpatient's stall limit of about a second.
    drip.dripMs = 900;
    options.files["/drip"] = drip;
    Canned steady{200, "text/html", std::string(4000, 'x'), false};
    steady.dripMs = 20; // about 50 bytes a second
    options.files["/steady"] = steady;
    auto server = startServer(std::move(options));

    FetchOptions rate = kImpatient; // at least 100 bytes a second over 1 s
    EXPECT_EQ(fetchResultOrFail(server->baseUrl() + "/drip", rate).error,
              ssq::platform::FetchResult::Error::NoAnswer);

    FetchOptions overall = kImpatient;
    // A rate of 1 byte a second lets the 50 bytes a second of /steady pass. Its 4000 bytes would
    // take about 80 s, so only the one-second overall limit ends the transfer.
    overall.minBytesPerSecond = 1;
    overall.totalTimeoutMs = 1000;
    EXPECT_EQ(fetchResultOrFail(server->baseUrl() + "/steady", overall).error,
              ssq::platform::FetchResult::Error::NoAnswer);
}

// The second server is started on the port the first one already holds, and start reports the
// failure by returning false.
TEST(DemoServer, SecondServerCannotTakeABusyPort) {
    Server first{Options{}};
    ASSERT_TRUE(first.start(0));
    Server second{Options{}};
    EXPECT_FALSE(second.start(first.port()));
}

// A client that keeps its connection (HTTP/1.1, as a browser or a peer
// tool would) gets every answer over that one connection.
TEST(DemoServer, KeepsAConnectionAliveForManyRequests) {
    Options options;
    options.draws = ssq::test::realHistory();
    Server server{std::move(options)};
    ASSERT_TRUE(server.start(0));
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    std::string body;
    // An empty proxy string keeps curl from using any proxy from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* out) {
            static_cast<std::string*>(out)->append(data, size * n);
            return size * n;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    long connects = 0;
    for (int page = 1; page <= 20; ++page) {
        body.clear();
        const std::string url = server.baseUrl() + ssq::history::listPagePath(page);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        ASSERT_EQ(curl_easy_perform(curl), CURLE_OK) << page;
        long made = 0;
        // CURLINFO_NUM_CONNECTS counts only the new connections of the last transfer, so the sum
        // over all 20 pages is 1 when the first connection is reused throughout.
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &made);
        connects += made;
        EXPECT_EQ(ssq::history::extractDraws(ssq::history::decodePage(body)).size(), 20u) << page;
    }
    curl_easy_cleanup(curl);
    EXPECT_EQ(connects, 1);
}

// A Range request gives the part asked for under 206, or the whole body under
// its own status; never part of a body under 200.
TEST(DemoServer, RangeGivesThePartOr206OrTheWhole) {
    Options options;
    options.draws = ssq::test::realHistory();
    options.files["/canned"] = Canned{200, "text/plain", "0123456789", false};
    Server server{std::move(options)};
    ASSERT_TRUE(server.start(0));
    FetchOptions tail = kImpatient;
    // A suffix range asks for the last four bytes of the body.
    tail.headers = {"Range: bytes=-4"};
    // The generated text honours Range and answers 206 with 4 bytes, while the canned file ignores
    // Range and sends all ten bytes under 200.
    const auto text = ssq::platform::fetchWithStatus(server.baseUrl() + "/ssq_asc.txt", tail);
    EXPECT_EQ(text.status, 206);
    EXPECT_EQ(text.body.size(), 4u);
    const auto canned = ssq::platform::fetchWithStatus(server.baseUrl() + "/canned", tail);
    EXPECT_EQ(canned.status, 200);
    EXPECT_EQ(canned.body, "0123456789");
}

// Only the space and the bytes of the non-ASCII character are encoded; ':', '/', '?' and '=' pass
// through unchanged.
TEST(EncodeUrl, EncodesHighBytesAndSpacesOnly) {
    EXPECT_EQ(ssq::platform::encodeUrl("http://127.0.0.1:1/a b/号.xml?x=1"),
              "http://127.0.0.1:1/a%20b/%E5%8F%B7.xml?x=1");
}

} // namespace
