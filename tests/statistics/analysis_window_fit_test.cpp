// The 号码分析 window on the small screens many people use (1366 × 768 and
// 1280 × 720, set up by the offscreen platform's screen file), showing either
// game: it opens inside the screen, every button of every tab is in sight,
// and the trend chart scrolls instead of pushing the window off the screen.
#include "statistics/ui/analysis_window.h"
#include "statistics/ui/trend_tab.h"
#include "store/bundled_history.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using ssq::statistics::AnalysisWindow;

class AnalysisWindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void opensInsideEachSmallScreen() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        for (QScreen* screen : screens)
            for (ssq::draw::GameId game : ssq::draw::kGames) {
                const QRect area = screen->availableGeometry();
                const QString where = QStringLiteral("%1 (%2×%3) %4")
                                          .arg(screen->name())
                                          .arg(area.width())
                                          .arg(area.height())
                                          .arg(QString::fromUtf8(ssq::draw::game(game).name));
                AnalysisWindow window(
                    [](ssq::draw::GameId shown) { return *ssq::store::bundledHistory(shown); });
                window.setGame(game);
                // A long import outcome, as five disagreements with stored draws
                // and a store that cannot be written make it: the status wraps
                // instead of widening the window past the screen (it used to
                // push the buttons off a 1280-px screen).
                QString longOutcome = QStringLiteral("已导入 开奖历史-从另一台电脑保存的.txt：");
                for (int i = 0; i < 5; ++i)
                    longOutcome +=
                        QStringLiteral("第 202609%1 期：文件为 2026-08-2%1 01 02 03 04 05 06 "
                                       "+ 07 销售额 350000000 奖池 700000000，已存为 "
                                       "2026-08-2%1 01 04 16 22 26 31 + 04；")
                            .arg(i);
                window.setImporter([longOutcome](const QStringList&, ssq::draw::GameId) {
                    return [longOutcome] { return longOutcome; };
                });
                window.setScreen(screen);
                window.present();
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                window.importFiles({QStringLiteral("x.txt")});
                QTRY_COMPARE(window.statusText(), longOutcome);
                QApplication::processEvents();

                QVERIFY2(area.contains(window.frameGeometry()), qPrintable(where));
                QVERIFY2(window.minimumSizeHint().width() <= area.width() &&
                             window.minimumSizeHint().height() <= area.height(),
                         qPrintable(where));

                // Every button of every tab lies wholly inside the window.
                for (int tab = 0; tab < window.tabs()->count(); ++tab) {
                    window.tabs()->setCurrentIndex(tab);
                    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
                        if (!button->isVisible() || button->text().isEmpty())
                            continue;
                        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
                        QVERIFY2(window.rect().contains(inWindow),
                                 qPrintable(where + QStringLiteral(": ") + button->text()));
                    }
                }

                // The chart is wider and longer than the window: it scrolls.
                window.tabs()->setCurrentIndex(0);
                auto* chart = window.trendTab()->findChild<QTableView*>(QStringLiteral("走势图表"));
                QVERIFY(chart);
                QTRY_VERIFY2(chart->horizontalScrollBar()->maximum() > 0, qPrintable(where));
                QVERIFY(chart->verticalScrollBar()->maximum() > 0);
                window.close();
            }
    }
};

QTEST_MAIN(AnalysisWindowFitTest)
#include "analysis_window_fit_test.moc"
