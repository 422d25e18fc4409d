// ssq-demo-server: serves the results list pages of a draw-history file (and
// the update files) on 127.0.0.1 until interrupted.
//
//   ssq-demo-server [--port N] [--data FILE] [--dlt-data FILE] [--per-page N] [--latency-ms N]
//                   [--signing-key FILE] [--tampered-package] [--request-log FILE]
//                   [--update-program FILE | --update-package FILE]
//                   [--fault PAGE:KIND[:COUNT]]...
//
// The update package is signed with the secret key in FILE (by default the
// build folder's throw-away key, which the build's updater trusts); without a
// key the manifest carries no signature and the updater refuses the package.
// --tampered-package changes the package after signing (the updater must
// refuse it). The package carries a note and, with --update-program, that
// file as the program 澜舟号录.exe (without it the updater refuses the package:
// it would not update the program); --update-package serves a package made
// elsewhere (with Info-ZIP's zip, say) instead. --request-log appends every request (line and
// headers) to FILE.
//
// KIND is one of 404, hang, stall, copyright (a "©" in the footer), extra
// (COUNT stray dates after the draws), copy (the draws of page COUNT) and swap
// (this page and page COUNT each with the other's draws). --fault may be
// given several times.
// --no-list-pages answers 404 for every list page. --source-fault SOURCE:KIND
// makes a live source (zhcw, cwl, text, sporttery) misbehave: 403, html,
// error, truncated, bad-draw, gap, duplicates, out-of-order, hang,
// ignores-range, wrong-game, off-day, period-beyond-year, oversized, slow.
//
// The 大乐透 interface serves the bundled 大乐透 history, or the file of
// --dlt-data in the same form.

#include "demo_server.h"
#include "draw/number_text.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

using ssq::demo::PageFault;

bool parseInt(const std::string& s, int& out) {
    std::int64_t v = 0;
    if (!ssq::draw::readDigits(s, v, 9))
        return false;
    out = static_cast<int>(v);
    return true;
}

bool parseFault(const std::string& faultText, ssq::demo::Options& options) {
    const auto colon = faultText.find(':');
    if (colon == std::string::npos)
        return false;
    int page = 0;
    if (!parseInt(faultText.substr(0, colon), page) || page < 1)
        return false;
    std::string kind = faultText.substr(colon + 1);
    int count = 0;
    if (const auto second = kind.find(':'); second != std::string::npos) {
        if (!parseInt(kind.substr(second + 1), count))
            return false;
        kind.resize(second);
    }
    PageFault fault;
    if (kind == "404")
        fault.kind = PageFault::Kind::NotFound;
    else if (kind == "hang")
        fault.kind = PageFault::Kind::Hang;
    else if (kind == "stall")
        fault.kind = PageFault::Kind::Stall;
    else if (kind == "copyright")
        fault.kind = PageFault::Kind::NonGb2312Char;
    else if (kind == "extra") {
        fault.kind = PageFault::Kind::ExtraMatches;
        fault.extra = count > 0 ? count : 1;
    } else if ((kind == "copy" || kind == "swap") && count > 0) {
        fault.kind = PageFault::Kind::ContentOf;
        fault.other = count;
        if (kind == "swap")
            options.faults[count] = {PageFault::Kind::ContentOf, 0, page};
    } else
        return false;
    options.faults[page] = fault;
    return true;
}

bool parseSourceFault(const std::string& text, ssq::demo::Options& options) {
    using ssq::demo::LiveSource;
    using ssq::demo::SourceFault;
    static const std::map<std::string, LiveSource> sources = {{"zhcw", LiveSource::Zhcw},
                                                              {"cwl", LiveSource::Cwl},
                                                              {"text", LiveSource::Text},
                                                              {"sporttery", LiveSource::Sporttery}};
    static const std::map<std::string, SourceFault> kinds = {
        {"403", SourceFault::Forbidden},
        {"html", SourceFault::HtmlPage},
        {"error", SourceFault::ErrorCode},
        {"truncated", SourceFault::Truncated},
        {"bad-draw", SourceFault::BadDraw},
        {"gap", SourceFault::Gap},
        {"duplicates", SourceFault::Duplicates},
        {"out-of-order", SourceFault::OutOfOrder},
        {"hang", SourceFault::Hang},
        {"ignores-range", SourceFault::IgnoresRange},
        {"wrong-game", SourceFault::WrongGame},
        {"off-day", SourceFault::OffDay},
        {"period-beyond-year", SourceFault::PeriodBeyondYear},
        {"oversized", SourceFault::Oversized},
        {"slow", SourceFault::Slow}};
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const auto source = sources.find(text.substr(0, colon));
    const auto kind = kinds.find(text.substr(colon + 1));
    if (source == sources.end() || kind == kinds.end())
        return false;
    options.sourceFaults[source->second] = kind->second;
    return true;
}

int usage() {
    std::cerr << "usage: ssq-demo-server [--port N] [--data FILE] [--dlt-data FILE] [--per-page N] "
                 "[--latency-ms N] [--signing-key FILE] [--tampered-package] "
                 "[--update-program FILE | --update-package FILE] "
                 "[--request-log FILE] [--fault "
                 "PAGE:404|hang|stall|copyright|extra[:COUNT]|copy:N|swap:N]... "
                 "[--no-list-pages] [--source-fault zhcw|cwl|text|sporttery:KIND]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = 18080;
    std::string data = "data/ssq_history.csv";
    std::string dltData; // empty: the bundled 大乐透 history
    std::string signingKeyFile;
    ssq::demo::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            if (!parseInt(argv[++i], port) || port < 1 || port > 65535)
                return usage();
        } else if (arg == "--data" && hasValue) {
            data = argv[++i];
        } else if (arg == "--dlt-data" && hasValue) {
            dltData = argv[++i];
        } else if (arg == "--per-page" && hasValue) {
            if (!parseInt(argv[++i], options.perPage) || options.perPage < 1)
                return usage();
        } else if (arg == "--latency-ms" && hasValue) {
            if (!parseInt(argv[++i], options.latencyMs))
                return usage();
        } else if (arg == "--no-list-pages") {
            options.listPages = false;
        } else if (arg == "--source-fault" && hasValue) {
            if (!parseSourceFault(argv[++i], options))
                return usage();
        } else if (arg == "--tampered-package") {
            options.tamperedPackage = true;
        } else if ((arg == "--update-program" || arg == "--update-package") && hasValue) {
            std::ifstream file(argv[++i], std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            if (!file || bytes.str().empty()) {
                std::cerr << "ssq-demo-server: cannot read " << argv[i] << "\n";
                return 1;
            }
            (arg == "--update-program" ? options.updateProgram : options.updatePackage) =
                bytes.str();
        } else if (arg == "--request-log" && hasValue) {
            options.requestLog = argv[++i];
        } else if (arg == "--signing-key" && hasValue) {
            signingKeyFile = argv[++i];
        } else if (arg == "--fault" && hasValue) {
            if (!parseFault(argv[++i], options))
                return usage();
        } else {
            return usage();
        }
    }

    if (!signingKeyFile.empty()) {
        std::ifstream key(signingKeyFile);
        if (!std::getline(key, options.signingKey)) {
            std::cerr << "ssq-demo-server: cannot read the signing key " << signingKeyFile << "\n";
            return 1;
        }
    } else if (std::ifstream key(SSQ_DEMO_SIGNING_KEY_FILE);
               !std::getline(key, options.signingKey)) {
        std::cerr << "ssq-demo-server: no signing key, the update package is unsigned\n";
    }
    ssq::Result<std::vector<ssq::draw::Draw>> history = ssq::demo::readHistoryFile(data);
    if (!history || history->empty()) {
        std::cerr << "ssq-demo-server: no draws in " << data
                  << (history ? "" : ": " + history.error()) << "\n";
        return 1;
    }
    options.draws = std::move(*history);
    ssq::Result<std::vector<ssq::draw::Draw>> dltHistory =
        dltData.empty() ? ssq::store::bundledHistory(ssq::draw::GameId::Dlt)
                        : ssq::demo::readHistoryFile(dltData, ssq::draw::GameId::Dlt);
    if (!dltHistory) {
        std::cerr << "ssq-demo-server: no 大乐透 draws in "
                  << (dltData.empty() ? "the bundled history" : dltData) << ": "
                  << dltHistory.error() << "\n";
        return 1;
    }
    options.dltDraws = std::move(*dltHistory);

    // Wait for the end signal on this thread; the server's threads never see it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const std::size_t drawCount = options.draws.size();
    const std::size_t dltCount = options.dltDraws.size();
    ssq::demo::Server server(std::move(options));
    if (!server.start(port)) {
        std::cerr << "ssq-demo-server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "ssq-demo-server: " << drawCount << " draws in " << server.pageCount()
              << " pages at " << server.baseUrl() << "/zhcw/html/ssq/list_1.html" << std::endl;
    std::cout << "ssq-demo-server: 大乐透 " << dltCount << " draws at " << server.baseUrl()
              << "/gateway/lottery/getHistoryPageListV1.qpn" << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
