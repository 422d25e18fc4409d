// Drives the real main window as a user would and saves what the screen
// shows: after the full history download, after the count, after a random
// run of five tickets stopped by hand, the 号码分析 window over the
// downloaded history with each of its tabs (tickets checked and kept as
// 我的号码 in 中奖查询), an import of a saved answer, each tab again with
// 大乐透 chosen as 彩种 (dlt-*.png) and an import of its answer, and the 菜单
// menu. The demo server runs in this process on a free loopback port and the
// draw store is a new one in OUT_DIR/store, so the pictures never depend on
// anything else.
//   ssq-window-screens OUT_DIR

#include "app/main_window.h"
#include "demo_server.h"
#include "platform/ui/qt_path.h"
#include "statistics/ui/analysis_window.h"
#include "store/bundled_history.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <class Control> Control* control(const QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromUtf8(name));
    if (!found)
        std::fprintf(stderr, "no control %s\n", name);
    return found;
}

void click(const QWidget& window, const char* name) {
    if (auto* button = control<QAbstractButton>(window, name))
        button->click();
}

// Tickets typed into 中奖查询, checked and kept as 我的号码.
void checkAndKeep(const QWidget& analysis, const QString& lines) {
    if (auto* input = control<QPlainTextEdit>(analysis, "彩票号码"))
        input->setPlainText(lines);
    click(analysis, "查询");
    click(analysis, "存为我的号码");
}

bool save(const QWidget& window, const QString& file) {
    waitMs(300); // let the last repaint reach the screen
    // The whole screen, so the window frame and anything around it show too.
    const QPixmap shot = window.screen()->grabWindow(0);
    const bool saved = shot.save(file);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ssq-window-screens OUT_DIR\n");
        return 2;
    }
    // Qt reads the wide command line on Windows: a folder named in any script.
    const QString out = QCoreApplication::arguments().at(1);
    QDir().mkpath(out);

    ssq::demo::Options options;
    options.draws = *ssq::store::bundledHistory();
    ssq::demo::Server server(std::move(options));
    if (!server.start(0)) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    ssq::app::AppConfig config;
    config.resultsServer = server.baseUrl();
    config.updateServer = server.baseUrl();
    const QString store = out + QStringLiteral("/store");
    QDir(store).removeRecursively();
    QDir().mkpath(store);
    config.storePath = ssq::platform::pathOfQString(store + QStringLiteral("/draws.sqlite"));
    ssq::app::MainWindow window(config);
    if (!window.create())
        return 1;
    window.show();
    waitMs(1000); // the blank rows of the count list go

    bool ok = save(window, out + QStringLiteral("/1-start.png"));
    click(window, "读数据按钮"); // returns when the download has ended
    ok = save(window, out + QStringLiteral("/2-downloaded.png")) && ok;
    click(window, "按钮1分析");
    click(window, "选择框1随机");
    click(window, "按钮1计算");
    waitMs(1500);
    click(window, "按钮1计算"); // 停止: the last five tickets stay
    ok = save(window, out + QStringLiteral("/3-random-run.png")) && ok;
    if (auto* numbers = window.findChild<QAction*>(QStringLiteral("号码分析")))
        numbers->trigger();
    else
        std::fprintf(stderr, "no action 号码分析\n");
    ok = save(window, out + QStringLiteral("/4-number-analysis.png")) && ok;

    ssq::statistics::AnalysisWindow* analysis = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ssq::statistics::AnalysisWindow*>(top);
            found && found->isVisible())
            analysis = found;
    auto* tabs = analysis ? control<QTabWidget>(*analysis, "分析页") : nullptr;
    if (!tabs)
        return 1;
    tabs->setCurrentIndex(1);
    ok = save(window, out + QStringLiteral("/5-hot-cold.png")) && ok;
    tabs->setCurrentIndex(2);
    ok = save(window, out + QStringLiteral("/6-fairness.png")) && ok;
    tabs->setCurrentIndex(3);
    checkAndKeep(*analysis, QStringLiteral("01 04 16 22 27 33 + 04\n"
                                           "03 09 12 16 26 31 + 11\n"
                                           "01 04 08 16 22 26 30 + 04 09\n"
                                           "(01 04) 16 22 26 31 33 + 04 ×3"));
    ok = save(window, out + QStringLiteral("/7-tickets.png")) && ok;

    // A saved answer (the tests' copy of a real one, where it can be found)
    // imported into the game shown as 导入开奖数据… does, and the window
    // then saved as `picture`.
    const auto importAndSave = [&](const char* answer, const QString& picture) {
        const QString saved =
            QStringLiteral(SSQ_SOURCE_DIR "/tests/data/real/") + QString::fromUtf8(answer);
        if (!QFileInfo::exists(saved))
            return;
        QEventLoop imported;
        QObject::connect(analysis, &ssq::statistics::AnalysisWindow::imported, &imported,
                         &QEventLoop::quit);
        QTimer::singleShot(30000, &imported, &QEventLoop::quit);
        analysis->importFiles({saved});
        imported.exec();
        ok = save(window, out + picture) && ok;
    };
    // The welfare-lottery centre's service.
    importAndSave("cwl-page-2026-01-20.json", QStringLiteral("/8-import.png"));

    // 大乐透: every tab follows the 彩种 box; 中奖查询 with a 胆拖 of 追加 and
    // 倍数 checked against the newest draw, whose prize era is not known.
    auto* game = control<QComboBox>(*analysis, "彩种");
    if (!game)
        return 1;
    game->setCurrentIndex(game->findText(QStringLiteral("大乐透")));
    const char* const dltShots[] = {"dlt-1-trend", "dlt-2-hot-cold", "dlt-3-fairness"};
    for (int tab = 0; tab < 3; ++tab) {
        tabs->setCurrentIndex(tab);
        ok = save(window, out + QStringLiteral("/%1.png").arg(QString::fromUtf8(dltShots[tab]))) &&
             ok;
    }
    tabs->setCurrentIndex(3);
    checkAndKeep(*analysis, QStringLiteral("08 10 22 26 29 + 03 10\n"
                                           "08 10 22 26 30 + 03 11 追加\n"
                                           "01 08 10 22 26 29 + 03 10 11\n"
                                           "(08 10) 22 26 30 33 + (03) 10 11 追加 ×2"));
    ok = save(window, out + QStringLiteral("/dlt-4-tickets.png")) && ok;
    // The sports-lottery interface's answer of 23075, its prize table filled.
    importAndSave("dlt/sporttery-23075.json", QStringLiteral("/dlt-5-import.png"));
    analysis->close();

    // The window's own menu, which opens with a right click on its background.
    if (auto* menu = control<QMenu>(window, "菜单")) {
        menu->popup(window.mapToGlobal(QPoint(window.width() / 2, window.height() / 3)));
        ok = save(window, out + QStringLiteral("/9-menu.png")) && ok;
        menu->hide();
    }
    return ok ? 0 : 1;
}
