// 我的号码 through the real window and the real demo server: tickets the store
// keeps are still there at the next start, and after a click on
// 读取双色球数据 brings a new draw, a message says what they won in it (or
// that none won).
#include "box_answerer.h"
#include "store/draw_store.h"
#include "window_fixture.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ssq;

namespace {

draw::Draw newDraw(std::int32_t period, std::array<int, 6> reds, int blue) {
    draw::Draw d;
    d.period = period;
    d.date = "2026-08-23";
    d.reds = reds;
    d.blue = blue;
    d.sales = 350000000;
    d.pool = 700000000;
    return d;
}

} // namespace

class MyTicketsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ticketsKeptAndToldAfterNewDraws() {
        demo::Options options;
        options.draws = testing::realHistory();
        options.listPages = false; // the stored history and the live sources
        auto server = testing::startServer(std::move(options));
        QTemporaryDir folder;
        app::AppConfig config;
        config.resultsServer = server->baseUrl();
        config.updateServer = server->baseUrl();
        config.sources = {server->baseUrl(), server->baseUrl(), server->baseUrl()};
        config.storePath = folder.filePath(QStringLiteral("draws.sqlite")).toStdString();
        config.fetch.connectTimeoutMs = 2000;
        config.fetch.stallSeconds = 1;
        {
            app::MainWindow first(config);
            first.create();
            QVERIFY(first.drawStore()->addTicket("02 07 13 28 01 03 + 16"));
            QVERIFY(first.drawStore()->addTicket("11 12 14 15 16 17 + 01"));
        }
        auto window = std::make_unique<app::MainWindow>(config);
        window->create();
        QCOMPARE(window->drawStore()->tickets().size(), std::size_t{2}); // kept across a restart
        auto* read = testing::control<QPushButton>(*window, "读数据按钮");
        {
            testing::BoxAnswerer boxes;
            QTest::mouseClick(read, Qt::LeftButton);
            QVERIFY(boxes.seen.empty()); // nothing new: nothing to tell
        }

        server->publish({newDraw(2026097, {2, 7, 13, 20, 28, 31}, 9)});
        {
            testing::BoxAnswerer boxes;
            QTest::mouseClick(read, Qt::LeftButton);
            QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
            const QString text = boxes.seen[0].text;
            QVERIFY2(text.contains(QStringLiteral("第 2026097 期：我的号码 01 02 03 07 13 28 + 16 "
                                                  "中 五等奖 1 注")),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("11 12 14")), qPrintable(text));
        }

        server->publish({newDraw(2026098, {4, 5, 6, 8, 9, 10}, 2)});
        {
            testing::BoxAnswerer boxes;
            QTest::mouseClick(read, Qt::LeftButton);
            QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
            QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("都未中奖")),
                     qPrintable(boxes.seen[0].text));
        }
    }
};

QTEST_MAIN(MyTicketsWindowTest)
#include "my_tickets_window_test.moc"
