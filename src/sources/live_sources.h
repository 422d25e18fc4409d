#pragma once
// The live sources of newer draws. 双色球's are asked in a fixed order: the
// zhcw JSON service, the welfare-lottery centre's JSON service, the
// plain-text history file; 大乐透's one, the sports-lottery results
// interface, after them. Each is asked only for the draws after its game's
// latest stored period, with the headers its pages send, and a handful of
// requests at most.

#include "draw/draw.h"
#include "platform/http_fetch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ssq::sources {

enum class SourceId { Zhcw, Cwl, Text, Sporttery };

struct SourceServers {
    std::string zhcw; // base addresses, "https://jc.zhcw.com"
    std::string cwl;
    std::string text;
    std::string sporttery; // 大乐透's: "https://webapi.sporttery.cn"
};

// How one source fared.
struct SourceAttempt {
    SourceId id = SourceId::Zhcw;
    bool answered = false; // a valid answer arrived (possibly with nothing new)
    std::string error;     // why not, when !answered
    int requests = 0;
    int newDraws = 0;
    bool calledOff = false; // a request was called off (the window is closing)
};

struct Refresh {
    std::vector<draw::Draw> draws;       // checked, oldest first, after `after`
    bool anyAnswered = false;            // at least one source gave a valid answer
    SourceId from = SourceId::Zhcw;      // the source of `draws`, when not empty
    std::vector<SourceAttempt> attempts; // in asking order
    bool calledOff = false;              // the asking was called off before its end
};

// Most pages asked of one source in one refresh.
inline constexpr int kMaxPagesPerSource = 3;
// Draws asked for per page of the paged JSON sources.
inline constexpr int kPageSize = 100;
// The tail of the text history asked for first: about fifty draws.
inline constexpr std::size_t kTextTailBytes = 8192;

// The headers a source's own pages send (browser User-Agent, Referer, ...).
platform::FetchOptions sourceFetchOptions(SourceId id, platform::FetchOptions base);

// Asks the sources in order for the draws after `after` (a stored period)
// up to the end of `untilYear`, and stops at the first one that brings new
// draws that pass the checks as a whole (no gap after `after`). A source that
// answers with an error, a refused status, a malformed body or draws failing
// the checks gives nothing, and the next one is asked; the text history only
// when neither JSON service gave a valid answer. One request at a time, made
// by `fetcher`; a request called off ends the asking.
Refresh askSources(const SourceServers& servers, const platform::FetchOptions& fetch,
                   std::int32_t after, int untilYear,
                   const platform::Fetcher& fetcher = platform::fetchWithStatus);

// The 大乐透 source: the sports-lottery results interface (sporttery_json.h)
// for the draws after `after` (a stored 大乐透 period; 0: none is stored).
// Its pages hold the whole history, newest first, kPageSize draws a page:
// pages 1.. are asked until one reaches back to `after` or is the last, at
// most kMaxPagesPerSource of them. The draws after `after` are taken only
// when every page was read and they pass checkAnswer as a whole; otherwise
// none is, and the one attempt says why (an error status or answer, a body
// that is no answer or over the size limit, a draw that is no 大乐透 draw:
// 6 + 1 numbers, a day it does not draw, a period beyond its yearly count).
// One request at a time, made by `fetcher`; a request called off ends it.
Refresh askDltSource(const SourceServers& servers, const platform::FetchOptions& fetch,
                     std::int32_t after,
                     const platform::Fetcher& fetcher = platform::fetchWithStatus);

// Short name of a source for the window ("中彩网"), UTF-8.
const char* sourceName(SourceId id);

// The name the draw store records as a draw's source ("zhcw", "cwl", "text",
// "sporttery").
const char* sourceTag(SourceId id);

} // namespace ssq::sources
