#pragma once
// Shared set-up of the window tests: a real loopback demo server and a real
// MainWindow pointed at it; what the tests know of the bundled history is in
// bundled_facts.h.

#include "app/main_window.h"
#include "bundled_facts.h"
#include "demo_server.h"
#include "draw/number_text.h"
#include "platform/ui/qt_path.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ssq::test {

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

// The window's settings for a results and update server at `url`, with short
// client time-outs.
inline app::AppConfig windowConfig(const std::string& url) {
    app::AppConfig config;
    config.resultsServer = url;
    config.updateServer = url;
    config.fetch.connectTimeoutMs = 2000;
    config.fetch.stallSeconds = 1;
    return config;
}

// The same for that server.
inline app::AppConfig windowConfig(const demo::Server& server) {
    return windowConfig(server.baseUrl());
}

// The same with the user's draw store at `storePath`, and the server answering
// as every live source too.
inline app::AppConfig windowConfig(const demo::Server& server,
                                   const platform::FilePath& storePath) {
    app::AppConfig config = windowConfig(server);
    config.sources = {server.baseUrl(), server.baseUrl(), server.baseUrl(), server.baseUrl()};
    config.storePath = storePath;
    return config;
}

// The window with these settings, after the window-creation sequence
// (page-count probe, frequency table fill, ...).
inline std::unique_ptr<app::MainWindow> openWindow(const app::AppConfig& config) {
    auto window = std::make_unique<app::MainWindow>(config);
    if (!window->create())
        throw std::runtime_error("window refused to open");
    return window;
}

// The window against that server with short client time-outs.
inline std::unique_ptr<app::MainWindow> openWindow(const demo::Server& server) {
    return openWindow(windowConfig(server));
}

// The hint shown when every source is down and the stored history is shown.
inline QString offlineHint() {
    return QStringLiteral("提示：无法连接开奖服务器，显示本地历史 %1 期，截至 %2 期")
        .arg(QString::fromStdString(draw::groupThousands(bundledCount())))
        .arg(bundledLastPeriod());
}

template <typename T> T* control(const QObject& window, const QString& objectName) {
    T* found = window.findChild<T*>(objectName);
    if (!found)
        throw std::runtime_error("no control " + objectName.toStdString());
    return found;
}

template <typename T> T* control(const QObject& window, const char* objectName) {
    return control<T>(window, QString::fromUtf8(objectName));
}

} // namespace ssq::test
