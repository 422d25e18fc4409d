#pragma once
// The loopback demo server: the results list pages generated from a draw
// history, the live sources of both games (双色球's three from the same
// history, 大乐透's interface from its own), the version manifest and a small
// update package, with options to misbehave for tests and benchmarks. It
// binds to 127.0.0.1 only.

#include "draw/draw.h"
#include "store/bundled_history.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ssq::demo {

// A history file of the game in the bundled history's form, read whole or
// not at all (store::readBundledHistory).
Result<std::vector<draw::Draw>> readHistoryFile(const std::string& csvPath,
                                                draw::GameId game = draw::GameId::Ssq);

// How one list page misbehaves.
struct PageFault {
    enum class Kind {
        None,
        NotFound,      // 404 with an HTML body
        Hang,          // no answer until the server stops, then 503 "server stopped"
        Stall,         // headers and half the body, then nothing; cut off at stop
        NonGb2312Char, // a "©" in the footer
        ExtraMatches,  // `extra` stray matches (dates) after the draws
        ContentOf,     // the draws of page `other` under this page's pager
    };
    Kind kind = Kind::None;
    int extra = 0;
    int other = 0;
};

// The live sources the server also answers as, each from the same draws.
enum class LiveSource {
    Zhcw, // /port/client_json.php
    Cwl,  // /cwl_admin/front/cwlkj/search/kjxx/findDrawNotice
    Text, // /ssq_asc.txt
    // 大乐透: /gateway/lottery/getHistoryPageListV1.qpn, the sports-lottery
    // results interface, from Options::dltDraws
    Sporttery,
};

// How a live source misbehaves.
enum class SourceFault {
    None,
    Forbidden,  // 403 with an HTML body, as to a robot
    HtmlPage,   // 200 with an HTML page instead of the data
    ErrorCode,  // the service's own error (resCode "000014", state 1)
    Truncated,  // the first half of the body
    BadDraw,    // the newest draw has blue (its last back number) 17
    Gap,        // the second-newest draw of the answer left out
    Duplicates, // every draw twice
    OutOfOrder, // draws oldest first instead of newest first (the text file: newest first)
    Hang,       // no answer until the server stops
    // The JSON services: every draw from the first period asked for on,
    // whatever the last one asked for (a service that ignores endIssue); the
    // sports-lottery interface: page 1 whatever page was asked for.
    IgnoresRange,
    // The newest draw with the other game's count of numbers: 6 + 1 in a
    // 大乐透 answer; 5 front numbers in a 双色球 one.
    WrongGame,
    OffDay,           // the newest draw dated a day before, a day its game does not draw
    PeriodBeyondYear, // the newest draw numbered 200, beyond any year's count
    Oversized,        // a body without end: larger than any bound on an answer
    Slow,             // the body one byte every 200 ms, slower than any fetch waits for
};

// A fixed answer for one path (the path as requested, after percent-decoding, UTF-8).
struct Canned {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    bool hang = false;
    std::map<std::string, std::string> headers{}; // extra answer headers, e.g. "Location"
    // How the body travels (at most one of these):
    int dripMs = 0;       // one byte every dripMs milliseconds
    bool reset = false;   // half the body, then the connection is dropped
    bool endless = false; // the body over and over, no length, until the client hangs up
};

struct Options {
    std::vector<draw::Draw> draws; // oldest first, as readHistoryFile gives them
    // 大乐透's draws, oldest first, for its interface (none: it answers an
    // empty history).
    std::vector<draw::Draw> dltDraws;
    int perPage = 20;
    std::map<int, PageFault> faults;     // by page number (1 = newest draws)
    std::map<std::string, Canned> files; // extra paths, or replacements of the default ones
    int latencyMs = 0;                   // wait before every answer (a slow link for benchmarks)
    bool listPages = true;               // false: every list page answers 404
    bool rangeRequests = true;           // false: a Range header is ignored, answers come whole
    std::map<LiveSource, SourceFault> sourceFaults;
    // Secret key (base64, update/package_signature.h) the update package is
    // signed with; empty: the manifest carries no signature.
    std::string signingKey;
    // true: the update package is changed after it was signed, as a package
    // tampered with on its way; its signature no longer fits.
    bool tamperedPackage = false;
    // The program file (its bytes) the update package carries as 澜舟号录.exe
    // beside its note; empty: only the note, which the updater refuses as no
    // update of the program.
    std::string updateProgram;
    // A whole update package made elsewhere (by Info-ZIP's zip, say), served
    // and signed in place of the one made here; empty: the one made here.
    std::string updatePackage;
    // A file each request is appended to as it arrived: its request line and
    // headers as lastRequest gives them, then an empty line. None when empty.
    std::string requestLog;
};

class Server {
public:
    explicit Server(Options options);
    ~Server(); // stops the server and releases hung requests
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts listening on 127.0.0.1:port (0 = any free port); false when the
    // port is taken or the server was stopped before. Requests are served on
    // their own threads, so hung ones never hold up the others.
    bool start(int port = 0);
    // Stops for good: closes the port, releases hung and stalled answers and
    // waits for every connection thread. Safe to call more than once.
    void stop();
    int port() const;
    std::string baseUrl() const; // "http://127.0.0.1:<port>"

    // Adds draws (oldest first, newer than the served ones of their game) to
    // every format of their game, as when a new draw is published.
    void publish(const std::vector<draw::Draw>& newer);
    void setListPages(bool served);
    void setSourceFault(LiveSource source, SourceFault fault);
    // A header of the latest request for a path ("" when none).
    std::string lastHeader(const std::string& path, const std::string& name) const;
    // The latest request for a path as it arrived: "GET /target HTTP/1.0" and
    // every header, "Name: value", sorted by name (empty when none came).
    std::vector<std::string> lastRequest(const std::string& path) const;

    int pageCount() const;                       // list pages the draws make
    int requests(const std::string& path) const; // how often a path was asked for
    // The request targets as they arrived, before percent-decoding, oldest
    // first (the latest few thousand).
    std::vector<std::string> targets() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One list page in the results server's markup (UTF-8): draws newest first.
// Every draw gives exactly ten matches of the draw-extraction pattern and the
// pager states pageCount between "共<strong>" and "</strong> 页".
std::string renderListPage(const std::vector<draw::Draw>& pageDraws, int page, int pageCount,
                           int totalDraws);

// The same page with one of the body faults of PageFault (NonGb2312Char, ExtraMatches).
std::string renderListPage(const std::vector<draw::Draw>& pageDraws, int page, int pageCount,
                           int totalDraws, const PageFault& fault);

// The live formats (UTF-8). Draws newest first for the JSON pages, a page of
// at most pageSize draws out of `total`; the text file oldest first.
std::string renderZhcwPage(const std::vector<draw::Draw>& pageDraws, int pageNum, int pageSize,
                           int total);
std::string renderZhcwError(const std::string& code, const std::string& message);
std::string renderCwlPage(const std::vector<draw::Draw>& pageDraws, int pageSize, int total);
std::string renderCwlError(const std::string& message);
std::string renderTextHistory(const std::vector<draw::Draw>& oldestFirst);
// The sports-lottery interface (大乐透): page `pageNo` of `total` draws in
// the real answers' shape (value.list, pageNo, pageSize, pages, total), the
// prize rows a draw's table holds (stakeCount, stakeAmount with thousands
// commas, "---" for a level nobody won), and its error answer.
std::string renderSportteryPage(const std::vector<draw::Draw>& pageDraws, int pageNo, int pageSize,
                                int total);
std::string renderSportteryError(const std::string& code, const std::string& message);

// What the update server publishes of version 3.3.
struct UpdateOffer {
    std::string signingKey; // signs the package (manifest's 签名); none when empty
    bool tampered = false;  // one byte of the package flipped after signing
    std::string program;    // Options::updateProgram
    std::string package;    // Options::updatePackage
};

// The files the update server publishes (version manifest, update package),
// with addresses inside them pointing at baseUrl. Server::start merges them
// under Options::files, which win.
std::map<std::string, Canned> defaultUpdateFiles(const std::string& baseUrl,
                                                 const UpdateOffer& offer = {});

} // namespace ssq::demo
