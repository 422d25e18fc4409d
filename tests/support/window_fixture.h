#pragma once
// Shared set-up of the window tests: a real loopback demo server and a real
// MainWindow pointed at it, plus what the rows of the draw table must hold.

#include "app/main_window.h"
#include "demo_server.h"
#include "draw/number_text.h"
#include "store/bundled_history.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ssq::testing {

inline std::vector<draw::Draw> realHistory() {
    return store::bundledHistory().draws;
}

// The draws of the bundled history read here, apart from its reader: date,
// period, six reds, blue and sales as the draw table shows them (columns
// 1 .. 10), oldest first.
inline std::vector<std::vector<std::string>> historyRows() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in{std::string(store::bundledHistoryText())};
    std::string line;
    std::getline(in, line); // the column names
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            f.push_back(cell);
        std::int32_t period = 0;
        std::int64_t sales = 0;
        if (f.size() < 10 || !draw::readShortOrLongPeriod(f[0], period) ||
            !draw::readDigits(f[9], sales))
            continue;
        std::vector<std::string> row{f[1], std::to_string(period)};
        for (int i = 2; i <= 8; ++i)
            row.push_back((f[i].size() == 1 ? "0" : "") + f[i]);
        row.push_back(draw::groupThousands(sales));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first `count` draws of the real history (oldest first).
inline std::vector<draw::Draw> oldestDraws(std::size_t count) {
    std::vector<draw::Draw> all = realHistory();
    all.resize(std::min(count, all.size()));
    return all;
}

// A demo server on a free loopback port.
inline std::unique_ptr<demo::Server> startServer(demo::Options options) {
    auto server = std::make_unique<demo::Server>(std::move(options));
    if (!server->start(0))
        throw std::runtime_error("demo server did not start");
    return server;
}

// A demo server serving the first `count` draws of the real history.
inline std::unique_ptr<demo::Server> startServerOfOldest(std::size_t count) {
    demo::Options options;
    options.draws = oldestDraws(count);
    return startServer(std::move(options));
}

// The window's settings for that server, as results and update server, with
// short client time-outs.
inline app::AppConfig windowConfig(const demo::Server& server) {
    app::AppConfig config;
    config.resultsServer = server.baseUrl();
    config.updateServer = server.baseUrl();
    config.fetch.connectTimeoutMs = 2000;
    config.fetch.stallSeconds = 1;
    return config;
}

// The window against that server with short client time-outs, after the
// window-creation sequence (page-count probe, frequency table fill, ...).
inline std::unique_ptr<app::MainWindow> openWindow(const demo::Server& server) {
    auto window = std::make_unique<app::MainWindow>(windowConfig(server));
    window->create();
    return window;
}

template <typename T> T* control(const QObject& window, const char* objectName) {
    T* found = window.findChild<T*>(QString::fromUtf8(objectName));
    if (!found)
        throw std::runtime_error(std::string("no control ") + objectName);
    return found;
}

} // namespace ssq::testing
