#include "demo_server.h"

#include "draw/number_text.h"
#include "listen_socket.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace ssq::demo {

namespace {

constexpr int kListenBacklog = 128; // connects waiting to be accepted
constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kListPrefix = "/zhcw/html/ssq/list_";
constexpr const char* kListSuffix = ".html";
constexpr const char* kZhcwPath = "/port/client_json.php";
constexpr const char* kCwlPath = "/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice";
constexpr const char* kTextPath = "/ssq_asc.txt";
constexpr const char* kSportteryPath = "/gateway/lottery/getHistoryPageListV1.qpn";
constexpr int kSlowByteMs = 200; // SourceFault::Slow

// Replaces the four characters that could open a tag, an entity or end a quoted attribute, so
// "a<b&c" becomes "a&lt;b&amp;c"; every other byte, including UTF-8, is copied unchanged.
std::string escapeHtml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// The path comes from the request, so it is escaped before it goes into the page.
std::string notFoundPage(const std::string& path) {
    return "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1><p>The "
           "requested URL " +
           escapeHtml(path) + " was not found on this server.</p></body></html>\n";
}

// The list page number a path asks for, or 0 when it is no list page. Numbers
// are plain decimal without leading zeros, as the results server writes them.
int listPageNumber(const std::string& path) {
    const std::string prefix = kListPrefix, suffix = kListSuffix;
    // The strict size test leaves at least one character between prefix and suffix, so
    // "/zhcw/html/ssq/list_.html" gives 0; a nonzero compare() is a mismatch.
    if (path.size() <= prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix))
        return 0;
    const std::string digits =
        path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    std::int64_t n = 0;
    // digits is never empty here; "list_07.html" fails on its leading zero and "list_x.html" fails
    // in readDigits, so both give 0 and the caller answers 404.
    if (digits[0] == '0' || !draw::readDigits(digits, n, 6))
        return 0;
    return static_cast<int>(n);
}

// "YYYY-MM-DD" of the day before (a date of the history file).
std::string dayBefore(const std::string& date) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    // A date that does not parse as three numbers comes back unchanged.
    if (std::sscanf(date.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        return date;
    // Calendar arithmetic carries over month and year ends: "2024-03-01" gives "2024-02-29" and
    // "2025-01-01" gives "2024-12-31".
    const year_month_day before{sys_days{year{y} / month{m} / day{d}} - days{1}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(before.year()),
                  static_cast<unsigned>(before.month()), static_cast<unsigned>(before.day()));
    return text;
}

// One thread per connection in flight, reused when idle: requests that hang on
// purpose must not hold up the others, however many there are.
class GrowingPool : public httplib::TaskQueue {
public:
    // A new thread starts only when queued jobs outnumber idle workers: with two idle threads the
    // first and second queued jobs start none, and a third starts one. At kMaxThreads further jobs
    // wait in the queue for a free thread.
    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        if (m_jobs.size() > m_idle && m_threads.size() < kMaxThreads)
            m_threads.emplace_back([this] { work(); });
        m_wake.notify_one();
    }

    // The flag is set under the lock so that no worker can miss it between its check and its wait;
    // workers still drain queued jobs before they return, so join() waits for those too.
    void shutdown() override {
        {
            std::lock_guard lock(m_mutex);
            m_shutdown = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

private:
    static constexpr std::size_t kMaxThreads = 1024;

    // m_idle counts the workers blocked in wait, which is what enqueue compares the queue length
    // against.
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_wake.wait(lock, [this] { return m_shutdown || !m_jobs.empty(); });
                --m_idle;
                // Reached only with m_shutdown set, because the wait predicate lets an empty queue
                // through only then.
                if (m_jobs.empty())
                    return; // shutting down with nothing left to do
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // The job runs outside the lock so that enqueue and other workers go on; a job held in
            // answerHang keeps its thread until stop().
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_shutdown = false;
};

} // namespace

struct Server::Impl {
    Options options;
    // options.draws reversed, so the last draw given sits at index 0; publish() inserts newer
    // draws at the front.
    std::vector<draw::Draw> newestFirst;
    std::vector<draw::Draw> dltNewestFirst;
    // The number of list pages, rounded up: 45 draws at 20 per page give 3, and no draws give 0,
    // so every list page is then a 404.
    int pages = 0;
    httplib::Server http;
    std::thread listener;
    std::atomic<int> port{0};
    std::atomic<bool> listenerDone{false};
    // Written by the socket-options callback when httplib makes the listening socket, and read by
    // start() to raise its backlog.
    std::atomic<socket_t> listeningSocket{INVALID_SOCKET};

    // Guards options, both draw lists, pages, files, counts, targets, lastHeaders, lastRequests
    // and stopping.
    mutable std::mutex mutex;
    std::condition_variable released; // wakes hung and stalled answers at stop
    bool stopping = false;
    std::map<std::string, Canned> files;
    std::map<std::string, int> counts;
    static constexpr std::size_t kMaxTargets = 4096;
    // Request targets in arrival order; beyond kMaxTargets the oldest is dropped.
    std::deque<std::string> targets;
    std::map<std::string, std::map<std::string, std::string>> lastHeaders; // by path
    std::map<std::string, std::vector<std::string>> lastRequests;          // by path

    explicit Impl(Options o) : options(std::move(o)) {
        // Clamped so that the page arithmetic here and in publish() never divides by zero.
        if (options.perPage < 1)
            options.perPage = 1;
        newestFirst.assign(options.draws.rbegin(), options.draws.rend());
        dltNewestFirst.assign(options.dltDraws.rbegin(), options.dltDraws.rend());
        const int total = static_cast<int>(newestFirst.size());
        pages = (total + options.perPage - 1) / options.perPage;
    }

    // Blocks until the server stops, or for at most `ms` when ms >= 0.
    // Returns true when woken by the stop.
    bool waitForStop(int ms = -1) {
        // The predicate covers a stop that came before the wait and spurious wakeups. wait_for
        // returns the predicate's value, so with ms of 0 this is a check that does not block.
        std::unique_lock lock(mutex);
        if (ms < 0) {
            released.wait(lock, [this] { return stopping; });
            return true;
        }
        return released.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Holds the worker thread until stop, then answers 503.
    void answerHang(httplib::Response& res) {
        waitForStop();
        res.status = 503;
        res.set_content("server stopped\n", "text/plain");
    }

    // Sends the headers and the first half of the body, then nothing more until
    // the server stops, when the connection is dropped.
    void answerStall(httplib::Response& res, std::string body, const char* contentType) {
        // Shared so that the body outlives this call inside the provider, which httplib calls
        // later and may copy.
        auto shared = std::make_shared<std::string>(std::move(body));
        const std::size_t half = shared->size() / 2;
        res.set_content_provider(
            shared->size(), contentType,
            [this, shared, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The first call writes bytes [0, half); httplib calls again at offset half, which
                // blocks until stop and then returns false to drop the connection. A 1000-byte
                // body announces 1000 bytes and sends 500.
                if (offset < half)
                    return sink.write(shared->data() + offset, half - offset);
                waitForStop();
                return false;
            });
    }

    // Applies the first that is set of hang, dripMs, reset and endless; otherwise the body goes
    // out whole. Status and headers are set before any of these, except for hang.
    void answerCanned(const Canned& canned, httplib::Response& res) {
        if (canned.hang)
            return answerHang(res);
        res.status = canned.status;
        for (const auto& [name, value] : canned.headers)
            res.set_header(name, value);
        auto body = std::make_shared<std::string>(canned.body);
        const char* type = canned.contentType.c_str();
        if (canned.dripMs > 0) {
            const int ms = canned.dripMs;
            res.set_content_provider(
                body->size(), type,
                [this, body, ms](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Each call waits ms and then writes one byte, so a 10-byte body at 200 ms
                    // takes about 2 s; a stop during a wait ends the answer.
                    if (waitForStop(ms))
                        return false;
                    return sink.write(body->data() + offset, 1);
                });
        } else if (canned.reset) {
            // Sends the first half of the announced length, then breaks the connection.
            const std::size_t half = body->size() / 2;
            res.set_content_provider(
                body->size(), type,
                [body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Returning false drops the connection
                    // with the rest of the body unsent.
                    return offset < half && sink.write(body->data() + offset, half - offset);
                });
        } else if (canned.endless && !body->empty()) {
            // No length: the body ends only when the connection closes.
            res.set_content_provider(type, [this, body](std::size_t, httplib::DataSink& sink) {
                // Writes the whole body again on every call until stop. An empty body skips this
                // branch and goes out plainly, since repeating it would send nothing.
                return !waitForStop(0) && sink.write(body->data(), body->size());
            });
        } else {
            res.set_content(*body, type);
        }
    }

    // Copies the page's draws and totals under the lock and renders after it, so a hanging or
    // stalling page never holds the mutex.
    void answerListPage(int page, httplib::Response& res) {
        std::vector<draw::Draw> pageDraws;
        int pageTotal = 0, drawTotal = 0;
        PageFault fault;
        {
            std::lock_guard lock(mutex);
            // Pages past the last one, or all pages while listPages is off, answer as an unknown
            // path would.
            if (!options.listPages || page > pages) {
                res.status = 404;
                res.set_content(notFoundPage(listPagePathOf(page)), kHtml);
                return;
            }
            const auto faultIt = options.faults.find(page);
            fault = faultIt == options.faults.end() ? PageFault{} : faultIt->second;
            // Another page's draws: page numbers outside the pages give none.
            const int shown = fault.kind == PageFault::Kind::ContentOf ? fault.other : page;
            // With perPage 20 and shown 3, first is 40 and last is min(size, 60); a shown of 0 or
            // less counts as page 1, and one past the end gives first equal to size and no draws.
            const std::size_t first =
                std::min(newestFirst.size(), static_cast<std::size_t>(std::max(shown - 1, 0)) *
                                                 static_cast<std::size_t>(options.perPage));
            const std::size_t last =
                std::min(newestFirst.size(), first + static_cast<std::size_t>(options.perPage));
            pageDraws.assign(newestFirst.begin() + static_cast<std::ptrdiff_t>(first),
                             newestFirst.begin() + static_cast<std::ptrdiff_t>(last));
            pageTotal = pages;
            drawTotal = static_cast<int>(newestFirst.size());
        }
        // Hang and NotFound are answered after the draws were read, so a NotFound page still
        // counts against the page range checked above.
        if (fault.kind == PageFault::Kind::Hang)
            return answerHang(res);
        if (fault.kind == PageFault::Kind::NotFound) {
            res.status = 404;
            res.set_content(notFoundPage(listPagePathOf(page)), kHtml);
            return;
        }
        // The fault goes to the renderer too, so kinds not handled here can change the page's
        // markup.
        std::string body = renderListPage(pageDraws, page, pageTotal, drawTotal, fault);
        if (fault.kind == PageFault::Kind::Stall)
            return answerStall(res, std::move(body), kHtml);
        res.set_content(std::move(body), kHtml);
    }

    static std::string listPagePathOf(int page) {
        return kListPrefix + std::to_string(page) + kListSuffix;
    }

    // The draws with periods from..to, newest first.
    std::vector<draw::Draw> drawsBetween(std::int32_t from, std::int32_t to) {
        std::lock_guard lock(mutex);
        std::vector<draw::Draw> out;
        for (const draw::Draw& d : newestFirst)
            if (d.period >= from && d.period <= to)
                out.push_back(d);
        return out;
    }

    // A missing or malformed parameter gives fallback, which callers that require the parameter
    // set to 0 so their check below 1 rejects it.
    static int paramInt(const httplib::Request& req, const char* name, int fallback) {
        std::int64_t v = 0;
        return draw::readDigits(req.get_param_value(name), v, 6) ? static_cast<int>(v) : fallback;
    }

    // A seven-digit period parameter, or 0.
    static std::int32_t periodParam(const httplib::Request& req, const char* name) {
        std::int32_t period = 0;
        return draw::readPeriod(req.get_param_value(name), period) ? period : 0;
    }

    // Applies a data fault to the draws of an answer (newest first).
    static void spoil(std::vector<draw::Draw>& draws, SourceFault fault) {
        switch (fault) {
        case SourceFault::BadDraw:
            if (!draws.empty())
                draws.front().blues[draws.front().blues.size() - 1] = 17;
            break;
        case SourceFault::WrongGame:
            if (draws.empty())
                break;
            // A Dlt draw gets fixed numbers that fit the other game's six reds and one blue; any
            // other draw drops to five reds.
            if (draws.front().game == draw::GameId::Dlt) {
                draws.front().reds = {3, 8, 15, 21, 27, 32};
                draws.front().blues = {7};
            } else {
                draws.front().reds.resize(5);
            }
            break;
        case SourceFault::OffDay:
            if (!draws.empty())
                draws.front().date = dayBefore(draws.front().date);
            break;
        case SourceFault::PeriodBeyondYear:
            // Keeps the year part that draw::periodYear finds and sets the number within the year
            // to 200.
            if (!draws.empty())
                draws.front().period = draw::periodYear(draws.front().period) * 1000 + 200;
            break;
        case SourceFault::Gap:
            // Removes the second-newest draw, so the answer skips a period between its first two
            // entries.
            if (draws.size() >= 2)
                draws.erase(draws.begin() + 1);
            break;
        // Each draw appears twice in a row: [a, b] becomes [a, a, b, b].
        case SourceFault::Duplicates: {
            std::vector<draw::Draw> twice;
            for (const draw::Draw& d : draws) {
                twice.push_back(d);
                twice.push_back(d);
            }
            draws = std::move(twice);
            break;
        }
        case SourceFault::OutOfOrder:
            std::reverse(draws.begin(), draws.end());
            break;
        default:
            break;
        }
    }

    // The fault is read once under the lock, so a change made during the answer applies to the
    // next request. Hang, Forbidden and HtmlPage answer before any parameter is read.
    void answerLive(LiveSource source, const httplib::Request& req, httplib::Response& res) {
        SourceFault fault = SourceFault::None;
        {
            std::lock_guard lock(mutex);
            if (const auto it = options.sourceFaults.find(source); it != options.sourceFaults.end())
                fault = it->second;
        }
        switch (fault) {
        case SourceFault::Hang:
            return answerHang(res);
        case SourceFault::Forbidden:
            res.status = 403;
            res.set_content("<html><head><title>403 Forbidden</title></head><body><h1>403 "
                            "Forbidden</h1></body></html>\n",
                            kHtml);
            return;
        case SourceFault::HtmlPage:
            res.set_content("<!DOCTYPE html><html><head><title>安全验证</title></head><body>"
                            "请稍候……</body></html>\n",
                            kHtml);
            return;
        default:
            break;
        }
        std::string body;
        const char* type = "application/json;charset=UTF-8";
        if (source == LiveSource::Zhcw) {
            const std::int32_t start = periodParam(req, "startIssue");
            const std::int32_t end =
                fault == SourceFault::IgnoresRange ? 9999999 : periodParam(req, "endIssue");
            const int pageNum = paramInt(req, "pageNum", 0),
                      pageSize = paramInt(req, "pageSize", 0);
            // ErrorCode is checked before the parameters, so any request to this path gets the
            // error body.
            if (fault == SourceFault::ErrorCode)
                body = renderZhcwError("000014", "页码校验失败");
            else if (req.get_param_value("transactionType") != "10001001" ||
                     req.get_param_value("lotteryId") != "1" ||
                     req.get_param_value("type") != "1" || start == 0 || end == 0 || pageNum < 1 ||
                     pageSize < 1)
                body = renderZhcwError("9998", "缺少必要参数");
            else {
                std::vector<draw::Draw> all = drawsBetween(start, end);
                // Pages are counted from 1: pageNum 2 with pageSize 30 takes all[30..60), cut to
                // the draws there are; a page past the end is empty while the total still counts
                // all.
                const std::size_t from = static_cast<std::size_t>(pageNum - 1) * pageSize;
                std::vector<draw::Draw> page(
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())),
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(
                                      from + static_cast<std::size_t>(pageSize), all.size())));
                spoil(page, fault);
                body = renderZhcwPage(page, pageNum, pageSize, static_cast<int>(all.size()));
            }
        } else if (source == LiveSource::Cwl) {
            const std::int32_t start = periodParam(req, "issueStart");
            const std::int32_t end =
                fault == SourceFault::IgnoresRange ? 9999999 : periodParam(req, "issueEnd");
            // Unlike the first source, a missing pageNo or pageSize falls back to 1 and 30 here.
            const int pageNo = paramInt(req, "pageNo", 1), pageSize = paramInt(req, "pageSize", 30);
            if (fault == SourceFault::ErrorCode)
                body = renderCwlError("请求过于频繁");
            else if (req.get_param_value("name") != "ssq" || start == 0 || end == 0 || pageNo < 1 ||
                     pageSize < 1)
                body = renderCwlError("参数错误");
            else {
                std::vector<draw::Draw> all = drawsBetween(start, end);
                const std::size_t from = static_cast<std::size_t>(pageNo - 1) * pageSize;
                std::vector<draw::Draw> page(
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())),
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(
                                      from + static_cast<std::size_t>(pageSize), all.size())));
                spoil(page, fault);
                body = renderCwlPage(page, pageSize, static_cast<int>(all.size()));
            }
        } else if (source == LiveSource::Sporttery) {
            const int pageNo = paramInt(req, "pageNo", 0), pageSize = paramInt(req, "pageSize", 0);
            if (fault == SourceFault::ErrorCode)
                body = renderSportteryError("-1", "系统繁忙，请稍后再试");
            else if (req.get_param_value("gameNo") != "85" ||
                     req.get_param_value("provinceId") != "0" ||
                     req.get_param_value("isVerify") != "1" || pageNo < 1 || pageSize < 1)
                body = renderSportteryError("1001", "参数错误");
            else {
                // IgnoresRange serves the first page whatever pageNo asked for, and reports page
                // 1.
                const int shown = fault == SourceFault::IgnoresRange ? 1 : pageNo;
                std::vector<draw::Draw> page;
                int total = 0;
                {
                    std::lock_guard lock(mutex);
                    total = static_cast<int>(dltNewestFirst.size());
                    // Read under the lock because publish() can insert draws from another thread.
                    const std::size_t from = std::min(
                        dltNewestFirst.size(), static_cast<std::size_t>(shown - 1) * pageSize);
                    const std::size_t to =
                        std::min(dltNewestFirst.size(), from + static_cast<std::size_t>(pageSize));
                    page.assign(dltNewestFirst.begin() + static_cast<std::ptrdiff_t>(from),
                                dltNewestFirst.begin() + static_cast<std::ptrdiff_t>(to));
                }
                spoil(page, fault);
                body = renderSportteryPage(page, shown, pageSize, total);
            }
        } else {
            // Takes every SSQ draw; faults are applied while the list is newest first, as spoil()
            // expects.
            std::vector<draw::Draw> all = drawsBetween(0, 9999999);
            spoil(all, fault == SourceFault::OutOfOrder ? SourceFault::None : fault);
            // OutOfOrder is done by leaving the list newest first, which is the reverse of the
            // file's own order.
            if (fault != SourceFault::OutOfOrder)
                std::reverse(all.begin(), all.end()); // the file is oldest first
            body =
                fault == SourceFault::ErrorCode ? std::string("error\n") : renderTextHistory(all);
            type = "text/plain; charset=utf-8";
        }
        // Cuts the finished body to half its bytes, so JSON or text ends partway through.
        if (fault == SourceFault::Truncated)
            body.resize(body.size() / 2);
        // Oversized repeats the body until stop and Slow drips it one byte per kSlowByteMs, both
        // through the canned-answer paths.
        if (fault == SourceFault::Oversized)
            return answerCanned({.contentType = type, .body = std::move(body), .endless = true},
                                res);
        if (fault == SourceFault::Slow)
            return answerCanned(
                {.contentType = type, .body = std::move(body), .dripMs = kSlowByteMs}, res);
        res.set_content(std::move(body), type);
    }

    // Every request is recorded before the latency wait, the method check and dispatch, so
    // requests() also counts those answered 405, 503 or 404.
    void handle(const httplib::Request& req, httplib::Response& res) {
        // httplib hands over the path percent-decoded: "/澜舟号录.xml" in UTF-8.
        const std::string& path = req.path;
        std::optional<Canned> canned;
        {
            std::lock_guard lock(mutex);
            ++counts[path];
            targets.push_back(req.target);
            if (targets.size() > kMaxTargets)
                targets.pop_front();
            if (const auto it = files.find(path); it != files.end())
                canned = it->second;
            auto& headers = lastHeaders[path];
            headers.clear();
            auto& request = lastRequests[path];
            // The first line is the request line; the headers after it are sorted by line so the
            // record does not depend on the client's header order.
            request = {req.method + " " + req.target + " " + req.version};
            for (const auto& [name, value] : req.headers) {
                // Copied into a std::map, so a repeated header keeps only one value and later
                // lookups by name match case exactly.
                headers[name] = value;
                // httplib adds the peer's address and port itself.
                if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                    name != "LOCAL_PORT")
                    request.push_back(name + ": " + value);
            }
            std::sort(request.begin() + 1, request.end());
            // The log is opened per request and written under the mutex, so records of concurrent
            // requests never interleave; a blank line ends each record.
            if (!options.requestLog.empty()) {
                std::ofstream log(options.requestLog, std::ios::app | std::ios::binary);
                for (const std::string& line : request)
                    log << line << '\n';
                log << '\n';
            }
        }
        // A stop during the added latency ends the request with a bare 503.
        if (options.latencyMs > 0 && waitForStop(options.latencyMs)) {
            res.status = 503;
            return;
        }
        if (!options.rangeRequests || canned) {
            // httplib cuts the answer to the ranges it parsed from the
            // request; a server without Range support has none, and a canned
            // answer, which sets its own status, comes whole (it would
            // otherwise be cut under its 200).
            const_cast<httplib::Request&>(req).ranges.clear();
        }
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            return;
        }
        if (canned)
            return answerCanned(*canned, res);
        if (path == kZhcwPath)
            return answerLive(LiveSource::Zhcw, req, res);
        if (path == kCwlPath)
            return answerLive(LiveSource::Cwl, req, res);
        if (path == kTextPath)
            return answerLive(LiveSource::Text, req, res);
        if (path == kSportteryPath)
            return answerLive(LiveSource::Sporttery, req, res);
        // Any other path is tried as a list page; 0 means it is none and it gets the 404 page.
        const int page = listPageNumber(path);
        if (page >= 1)
            return answerListPage(page, res);
        res.status = 404;
        res.set_content(notFoundPage(path), kHtml);
    }
};

// Every request is handled in the pre-routing handler, so no routes are registered, and each
// connection's work runs in a GrowingPool.
Server::Server(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {
    Impl& impl = *m_impl;
    httplib::Server& http = impl.http;
    http.new_task_queue = [] { return new GrowingPool; };
    // TCP_NODELAY: the headers and the body of an answer go out as separate
    // writes, and without it the body of every answer on a reused connection
    // waits for the client's delayed acknowledgement (about 40 ms).
    http.set_socket_options([&impl](socket_t sock) {
        setListenOptions(sock);
        impl.listeningSocket = sock;
    });
    http.set_tcp_nodelay(true);
    // Short waits on idle and half-sent requests, so that stopping is prompt;
    // a kept-alive connection serves any number of requests meanwhile.
    http.set_keep_alive_timeout(1);
    http.set_keep_alive_max_count(1000);
    http.set_read_timeout(2, 0);
    http.set_write_timeout(5, 0);
    http.set_pre_routing_handler([&impl](const httplib::Request& req, httplib::Response& res) {
        impl.handle(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
}

Server::~Server() {
    stop();
}

// Fails when already listening, when the port is negative, after a stop, or when binding fails; a
// port of 0 binds whichever free port the system picks.
bool Server::start(int port) {
    Impl& impl = *m_impl;
    if (impl.listener.joinable() || port < 0)
        return false;
    {
        std::lock_guard lock(impl.mutex);
        if (impl.stopping)
            return false; // a stopped server stays stopped
    }
    int bound = port;
    if (port == 0)
        bound = impl.http.bind_to_any_port("127.0.0.1");
    else if (!impl.http.bind_to_port("127.0.0.1", port))
        bound = -1;
    if (bound <= 0)
        return false;
    // The library listens with a backlog of five, which drops the connects of
    // a client with more requests in flight; listen() again only raises it.
    if (impl.listeningSocket != INVALID_SOCKET)
        widenBacklog(impl.listeningSocket, kListenBacklog);
    impl.port = bound;
    {
        // The default update files embed baseUrl(), which needs the port set just above; entries
        // in options.files replace defaults at the same path.
        std::map<std::string, Canned> files =
            defaultUpdateFiles(baseUrl(), {impl.options.signingKey, impl.options.tamperedPackage,
                                           impl.options.updateProgram, impl.options.updatePackage});
        for (auto& [path, canned] : impl.options.files)
            files[path] = canned;
        std::lock_guard lock(impl.mutex);
        impl.files = std::move(files);
    }
    // listenerDone ends the wait below too when listen_after_bind() returns at once without
    // running the loop.
    impl.listener = std::thread([&impl] {
        impl.http.listen_after_bind();
        impl.listenerDone = true;
    });
    // httplib's stop() does nothing until the accept loop runs: wait for it, so
    // that a stop right after start cannot leave the loop running for ever.
    while (!impl.http.is_running() && !impl.listenerDone)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Safe to call more than once and before start(); the destructor calls it. Waiting answers are
// released only after the accept loop is told to stop.
void Server::stop() {
    Impl& impl = *m_impl;
    // Close the listening socket first, so that released connections see the
    // stop and are not kept alive for another request.
    impl.http.stop();
    {
        std::lock_guard lock(impl.mutex);
        impl.stopping = true;
    }
    impl.released.notify_all();
    if (impl.listener.joinable())
        impl.listener.join();
}

// 0 until start() has bound a port.
int Server::port() const {
    return m_impl->port;
}

std::string Server::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

int Server::pageCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->pages;
}

// Takes draws oldest first, since they are walked backwards: newer [p1, p2] of one game puts p2,
// then p1, before the draws already served. Each game's draws go to their own list, and the page
// count is recomputed for the SSQ list only.
void Server::publish(const std::vector<draw::Draw>& newer) {
    Impl& impl = *m_impl;
    std::lock_guard lock(impl.mutex);
    // Each game's newest first, before the draws it served.
    std::vector<draw::Draw> ssqNewer, dltNewer;
    for (auto d = newer.rbegin(); d != newer.rend(); ++d)
        (d->game == draw::GameId::Dlt ? dltNewer : ssqNewer).push_back(*d);
    impl.newestFirst.insert(impl.newestFirst.begin(), ssqNewer.begin(), ssqNewer.end());
    impl.dltNewestFirst.insert(impl.dltNewestFirst.begin(), dltNewer.begin(), dltNewer.end());
    const int total = static_cast<int>(impl.newestFirst.size());
    impl.pages = (total + impl.options.perPage - 1) / impl.options.perPage;
}

void Server::setListPages(bool served) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->options.listPages = served;
}

// Takes effect from the next request to that source; a fault of None turns the source back to
// normal answers.
void Server::setSourceFault(LiveSource source, SourceFault fault) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->options.sourceFaults[source] = fault;
}

// Empty when the path was never requested or its last request lacked the header; the name must
// match the recorded spelling exactly.
std::string Server::lastHeader(const std::string& path, const std::string& name) const {
    std::lock_guard lock(m_impl->mutex);
    const auto it = m_impl->lastHeaders.find(path);
    if (it == m_impl->lastHeaders.end())
        return {};
    const auto h = it->second.find(name);
    return h == it->second.end() ? std::string() : h->second;
}

// The request line followed by the sorted headers of the path's most recent request, or empty when
// there was none.
std::vector<std::string> Server::lastRequest(const std::string& path) const {
    std::lock_guard lock(m_impl->mutex);
    const auto it = m_impl->lastRequests.find(path);
    return it == m_impl->lastRequests.end() ? std::vector<std::string>() : it->second;
}

// Counts every request to the exact decoded path since construction, whatever its answer.
int Server::requests(const std::string& path) const {
    std::lock_guard lock(m_impl->mutex);
    const auto it = m_impl->counts.find(path);
    return it == m_impl->counts.end() ? 0 : it->second;
}

// Up to kMaxTargets raw request targets, oldest first, query strings included.
std::vector<std::string> Server::targets() const {
    std::lock_guard lock(m_impl->mutex);
    return {m_impl->targets.begin(), m_impl->targets.end()};
}

} // namespace ssq::demo
