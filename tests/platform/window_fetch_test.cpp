// The window's fetch against the real loopback demo server: events run while
// an answer drips, and closing calls off every transfer at once.

#include "demo_server.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/window_fetch.h"

#include <QTimer>
#include <QtTest/QTest>

using ssq::platform::EventPump;
using ssq::platform::FetchOptions;
using ssq::platform::FetchResult;
using ssq::platform::WindowFetch;

namespace {

std::unique_ptr<ssq::demo::Server> serve() {
    ssq::demo::Options options;
    ssq::demo::Canned drip{200, "text/plain", std::string(20, 'x'), false};
    drip.dripMs = 25; // half a second for the body
    options.files["/drip"] = drip;
    options.files["/hang"] = ssq::demo::Canned{200, "text/plain", "", true};
    auto server = std::make_unique<ssq::demo::Server>(std::move(options));
    if (!server->start(0))
        throw std::runtime_error("demo server did not start");
    return server;
}

// Slow but above no limit: 40 bytes a second, no overall limit.
FetchOptions patient() {
    FetchOptions options{5000, 60};
    options.minBytesPerSecond = 1;
    return options;
}

} // namespace

class WindowFetchTest : public QObject {
    Q_OBJECT
private slots:
    void eventsRunWhileAnAnswerDrips() {
        auto server = serve();
        EventPump pump;
        WindowFetch fetch(pump);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        const FetchResult result = fetch.fetch(server->baseUrl() + "/drip", patient());
        QVERIFY(result.ok());
        QCOMPARE(result.body, std::string(20, 'x'));
        QVERIFY(ticks > 0);
        QCOMPARE(fetch.transfers(), std::size_t{0});
    }

    void closingCallsOffEveryTransfer() {
        auto server = serve();
        EventPump pump;
        WindowFetch fetch(pump);
        std::vector<WindowFetch::Transfer> transfers;
        for (int i = 0; i < 3; ++i)
            transfers.push_back(fetch.start(server->baseUrl() + "/hang", patient()));
        transfers.push_back(fetch.start(server->baseUrl() + "/drip", patient()));
        // The window closes once the server holds all four requests.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (server->requests("/hang") == 3 && server->requests("/drip") == 1)
                pump.markClosing();
        });
        closer.start(1);
        QCOMPARE(fetch.wait(transfers.front()).error, FetchResult::Error::Aborted);
        QCOMPARE(fetch.transfers(), std::size_t{0});
        for (const auto& transfer : transfers) {
            QVERIFY(transfer->ended);
            QCOMPARE(transfer->result.error, FetchResult::Error::Aborted);
        }
        // Nothing more starts once the window is closing.
        QCOMPARE(fetch.fetch(server->baseUrl() + "/drip", patient()).error,
                 FetchResult::Error::Aborted);
        QCOMPARE(server->requests("/drip"), 1);
    }
};

QTEST_MAIN(WindowFetchTest)
#include "window_fetch_test.moc"
