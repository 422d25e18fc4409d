#include "sources/live_sources.h"

#include "draw/draw_check.h"
#include "sources/cwl_json.h"
#include "sources/sporttery_json.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"

#include <algorithm>
#include <functional>
#include <random>

namespace ssq::sources {
namespace {

constexpr const char* kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) "
                                      "AppleWebKit/537.36 (KHTML, like Gecko) "
                                      "Chrome/124.0.0.0 Safari/537.36";

std::string randomTt() {
    std::mt19937 engine{std::random_device{}()};
    return "0." + std::to_string(std::uniform_int_distribution<long>(100000000, 999999999)(engine));
}

// The draws a source gave over all its pages, or why it gave none.
using SourceDraws = Result<std::vector<draw::Draw>>;

// One GET of a source: a 200 answer parsed, or the reason it is refused.
Result<SourceAnswer> askPage(const std::string& url, const platform::FetchOptions& options,
                             const std::function<Result<SourceAnswer>(std::string_view)>& parse,
                             const platform::Fetcher& fetcher, SourceAttempt& attempt) {
    ++attempt.requests;
    const platform::FetchResult result = fetcher(url, options);
    if (result.error == platform::FetchResult::Error::Aborted)
        attempt.calledOff = true;
    if (result.error == platform::FetchResult::Error::TooLarge)
        return fail("answer over " + std::to_string(options.maxBytes) + " bytes");
    if (!result.answered)
        return fail(attempt.calledOff ? "called off" : "no answer");
    if (result.status != 200)
        return fail("HTTP status " + std::to_string(result.status));
    return parse(result.body);
}

// The text history holds every draw since 2003, oldest first: its tail is
// asked for first (a Range request for the last kTextTailBytes), and the whole
// file only when the tail does not reach back to `after`. A server that
// ignores Range sends the whole file at once, which is read as it is.
Result<SourceAnswer> askTextHistory(const std::string& url, const platform::FetchOptions& options,
                                    std::int32_t after, const platform::Fetcher& fetcher,
                                    SourceAttempt& attempt) {
    platform::FetchOptions tailOptions = options;
    tailOptions.headers.push_back("Range: bytes=-" + std::to_string(kTextTailBytes));
    ++attempt.requests;
    const platform::FetchResult tail = fetcher(url, tailOptions);
    if (tail.error == platform::FetchResult::Error::Aborted) {
        attempt.calledOff = true;
        return fail("called off");
    }
    if (!tail.answered)
        return fail("no answer");
    if (tail.status == 200)
        return parseTextHistory(tail.body);
    if (tail.status != 206)
        return fail("HTTP status " + std::to_string(tail.status));
    std::string_view lines = tail.body;
    // A tail as long as asked for begins inside a line: that line is left out.
    if (lines.size() >= kTextTailBytes) {
        const std::size_t firstEnd = lines.find('\n');
        lines.remove_prefix(firstEnd == std::string_view::npos ? lines.size() : firstEnd + 1);
    }
    Result<SourceAnswer> answer = parseTextHistory(lines);
    if (!answer || (!answer->draws.empty() && answer->draws.front().period <= after))
        return answer;
    return askPage(url, options, parseTextHistory, fetcher, attempt);
}

// Pages 1.. of a paged JSON source, at most kMaxPagesPerSource of them.
SourceDraws askPaged(const std::function<std::string(int page)>& urlOf,
                     const platform::FetchOptions& options,
                     const std::function<Result<SourceAnswer>(std::string_view)>& parse,
                     const platform::Fetcher& fetcher, SourceAttempt& attempt) {
    std::vector<draw::Draw> draws;
    for (int page = 1;; ++page) {
        const Result<SourceAnswer> answer = askPage(urlOf(page), options, parse, fetcher, attempt);
        if (!answer)
            return fail(answer.error());
        draws.insert(draws.end(), answer->draws.begin(), answer->draws.end());
        if (page >= answer->pages || answer->draws.empty())
            break;
        if (page >= kMaxPagesPerSource)
            return fail("more than " + std::to_string(kMaxPagesPerSource) + " pages");
    }
    return draws;
}

// The sports-lottery interface's pages, newest first, until one reaches
// back to `after` (0: the first page only) or is the last, at most
// kMaxPagesPerSource of them; the draws after `after`.
SourceDraws askSportteryPages(const std::string& base, const platform::FetchOptions& options,
                              std::int32_t after, const platform::Fetcher& fetcher,
                              SourceAttempt& attempt) {
    std::vector<draw::Draw> draws;
    for (int page = 1;; ++page) {
        const Result<SourceAnswer> answer = askPage(base + sportteryPageQuery(page, kPageSize),
                                                    options, parseSportteryPage, fetcher, attempt);
        if (!answer)
            return fail(answer.error());
        bool reachedStored = after == 0;
        for (const draw::Draw& d : answer->draws) {
            if (d.period > after)
                draws.push_back(d);
            else
                reachedStored = true;
        }
        if (reachedStored || page >= answer->pages || answer->draws.empty())
            break;
        if (page >= kMaxPagesPerSource)
            return fail("more than " + std::to_string(kMaxPagesPerSource) + " pages");
    }
    return draws;
}

SourceDraws askOne(SourceId id, const SourceServers& servers, const platform::FetchOptions& base,
                   std::int32_t after, std::int32_t until, const platform::Fetcher& fetcher,
                   SourceAttempt& attempt) {
    const platform::FetchOptions options = sourceFetchOptions(id, base);
    // Numerically after the stored period: the next draw of the same year, or
    // any draw of a later year.
    const std::int32_t first = after + 1;
    switch (id) {
    case SourceId::Zhcw: {
        const std::string tt = randomTt();
        return askPaged(
            [&](int page) {
                return servers.zhcw + zhcwPageQuery(first, until, page, kPageSize, tt);
            },
            options, parseZhcwPage, fetcher, attempt);
    }
    case SourceId::Cwl:
        return askPaged(
            [&](int page) { return servers.cwl + cwlPageQuery(first, until, page, kPageSize); },
            options, parseCwlPage, fetcher, attempt);
    case SourceId::Text: {
        Result<SourceAnswer> answer =
            askTextHistory(servers.text + kTextHistoryPath, options, after, fetcher, attempt);
        if (!answer)
            return fail(answer.error());
        return std::move(answer->draws);
    }
    case SourceId::Sporttery:
        return askSportteryPages(servers.sporttery, options, after, fetcher, attempt);
    }
    return fail("unknown source");
}

// Asks one source and records in `refresh` how it fared, taking its draws
// after `after` when they pass checkAnswer as a whole. True when the asking
// ends here: the source brought new draws, or a request was called off.
bool askInto(Refresh& refresh, SourceId id, const SourceServers& servers,
             const platform::FetchOptions& fetch, std::int32_t after, std::int32_t until,
             const platform::Fetcher& fetcher) {
    SourceAttempt attempt;
    attempt.id = id;
    SourceDraws outcome = askOne(id, servers, fetch, after, until, fetcher, attempt);
    if (outcome) {
        // Only what lies after the stored history counts; the text file
        // always holds all of it.
        std::erase_if(*outcome, [after](const draw::Draw& d) { return d.period <= after; });
        if (const Result<> checked = draw::checkAnswer(*outcome, after); !checked)
            outcome = fail(checked.error());
    }
    attempt.answered = outcome.ok();
    attempt.error = outcome.error();
    attempt.newDraws = outcome ? static_cast<int>(outcome->size()) : 0;
    refresh.attempts.push_back(attempt);
    refresh.anyAnswered = refresh.anyAnswered || outcome.ok();
    if (attempt.calledOff) {
        refresh.calledOff = true;
        return true;
    }
    if (outcome && !outcome->empty()) {
        refresh.draws = std::move(*outcome);
        refresh.from = id;
        return true;
    }
    return false;
}

} // namespace

platform::FetchOptions sourceFetchOptions(SourceId id, platform::FetchOptions base) {
    base.userAgent = kBrowserAgent;
    switch (id) {
    case SourceId::Zhcw:
        base.headers.push_back("Referer: https://www.zhcw.com/kjxx/ssq/");
        break;
    case SourceId::Cwl:
        base.headers.push_back("Referer: https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/");
        base.headers.push_back("X-Requested-With: XMLHttpRequest");
        break;
    case SourceId::Text:
        break;
    case SourceId::Sporttery:
        base.headers.push_back("Referer: https://www.lottery.gov.cn/kj/kjlb.html?dlt");
        break;
    }
    return base;
}

Refresh askSources(const SourceServers& servers, const platform::FetchOptions& fetch,
                   std::int32_t after, int untilYear, const platform::Fetcher& fetcher) {
    Refresh refresh;
    const std::int32_t until = std::max(untilYear, draw::periodYear(after)) * 1000 + 999;
    for (SourceId id : {SourceId::Zhcw, SourceId::Cwl, SourceId::Text}) {
        // The text history is the fallback: asked only when neither JSON
        // service gave a valid answer.
        if (id == SourceId::Text && refresh.anyAnswered)
            break;
        if (askInto(refresh, id, servers, fetch, after, until, fetcher))
            break;
    }
    return refresh;
}

Refresh askDltSource(const SourceServers& servers, const platform::FetchOptions& fetch,
                     std::int32_t after, const platform::Fetcher& fetcher) {
    Refresh refresh;
    refresh.from = SourceId::Sporttery;
    askInto(refresh, SourceId::Sporttery, servers, fetch, after, 0, fetcher);
    return refresh;
}

const char* sourceName(SourceId id) {
    switch (id) {
    case SourceId::Zhcw:
        return "中彩网";
    case SourceId::Cwl:
        return "中国福利彩票网";
    case SourceId::Text:
        return "开奖历史文本";
    case SourceId::Sporttery:
        return "中国体彩网";
    }
    return "";
}

const char* sourceTag(SourceId id) {
    switch (id) {
    case SourceId::Zhcw:
        return "zhcw";
    case SourceId::Cwl:
        return "cwl";
    case SourceId::Text:
        return "text";
    case SourceId::Sporttery:
        return "sporttery";
    }
    return "";
}

} // namespace ssq::sources
