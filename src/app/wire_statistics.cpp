#include "app/main_window.h"

#include "history/ui/draw_table.h"
#include "import/saved_import.h"
#include "platform/ui/qt_path.h"
#include "statistics/ui/analysis_window.h"
#include "store/bundled_history.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"
#include "text/qt/qt_text.h"
#include "tickets/ui/ticket_tab.h"

#include <QAction>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace ssq::app {
namespace {

// The 彩种 the 号码分析 window showed last, by its short name, in the
// settings file (AppConfig::settingsPath); 双色球 where none is kept.
const QString kGameKey = QStringLiteral("analysis/game");

draw::GameId rememberedGame(const platform::FilePath& file) {
    if (file.empty())
        return draw::GameId::Ssq;
    const QSettings settings(platform::qStringOfPath(file), QSettings::IniFormat);
    return draw::gameNamed(settings.value(kGameKey).toString().toStdString())
        .value_or(draw::GameId::Ssq);
}

void rememberGame(const platform::FilePath& file, draw::GameId game) {
    if (file.empty())
        return;
    QSettings settings(platform::qStringOfPath(file), QSettings::IniFormat);
    settings.setValue(kGameKey, text::utf8ToQString(draw::game(game).shortName));
    settings.sync();
}

} // namespace

void MainWindow::wireAnalysisWindow() {
    m_analysisAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_analysisAction->setShortcutContext(Qt::WindowShortcut);
    // Held by the window too, so Ctrl+T works while the menu is closed.
    addAction(m_analysisAction);
    connect(m_analysisAction, &QAction::triggered, this, &MainWindow::showAnalysisWindow);
}

void MainWindow::showAnalysisWindow() {
    if (!m_analysisWindow) {
        m_analysisWindow = std::make_unique<statistics::AnalysisWindow>(
            [this](draw::GameId game) { return analysedDraws(game); });
        m_analysisWindow->setGame(rememberedGame(m_config.settingsPath));
        connect(m_analysisWindow.get(), &statistics::AnalysisWindow::gameChosen, this,
                [this](draw::GameId game) { rememberGame(m_config.settingsPath, game); });
        // 我的号码 live in the local store.
        if (drawStore()) {
            for (const draw::GameId game : draw::kGames) {
                tickets::TicketTab::MyTickets keeper;
                keeper.list = [this, game] {
                    std::vector<std::pair<std::int64_t, std::string>> lines;
                    for (const store::SavedTicket& t : store::MyTickets(*drawStore(), game).list())
                        lines.emplace_back(t.id, t.line);
                    return lines;
                };
                keeper.add = [this, game](const std::string& line) {
                    return store::MyTickets(*drawStore(), game).add(line);
                };
                keeper.remove = [this, game](std::int64_t id) {
                    return store::MyTickets(*drawStore(), game).remove(id);
                };
                m_analysisWindow->ticketTab()->setMyTickets(game, std::move(keeper));
            }
            m_analysisWindow->setImporter([this](const QStringList& paths, draw::GameId game) {
                return importSavedFiles(paths, game);
            });
        }
    }
    m_analysisWindow->present();
}

// The local store's history of the game, the one history every source ends
// in (each game's bundled history is seeded into it): draws imported with
// 导入开奖数据… show whatever the draw table holds. Without a store, what the
// draw table shows (双色球) or the bundled history (大乐透).
std::vector<draw::Draw> MainWindow::analysedDraws(draw::GameId game) {
    if (const store::DrawStore* store = drawStore())
        return store->draws(game, store::Order::OldestFirst);
    if (game != draw::GameId::Ssq) {
        const Result<std::vector<draw::Draw>>& bundled = store::bundledHistory(game);
        return bundled ? *bundled : std::vector<draw::Draw>{};
    }
    return statistics::inPeriodOrder(m_drawTable->draws());
}

void MainWindow::closeAnalysisWindow() {
    if (m_analysisWindow)
        m_analysisWindow->close();
}

// Answer files a user saved (import/saved_import.h): read here off the
// window's thread, then merged into the store's draws of `game` on it, all
// or nothing.
std::function<QString()> MainWindow::importSavedFiles(const QStringList& paths, draw::GameId game) {
    std::vector<platform::FilePath> names;
    for (const QString& path : paths)
        names.push_back(platform::pathOfQString(path));
    auto files =
        std::make_shared<Result<std::vector<import::ReadFile>>>(import::readSavedFiles(names));
    return [this, files, game]() -> QString {
        if (!*files)
            return text::utf8ToQString((*files).error()) + QStringLiteral("；开奖数据未改动。");
        store::DrawStore* store = drawStore();
        if (!store)
            return QStringLiteral("没有本地开奖数据库，无法导入。");
        QStringList read;
        for (const import::ReadFile& file : **files)
            read << QStringLiteral("%1（%2）")
                        .arg(platform::qStringOfPath(file.path.fileName()),
                             text::utf8ToQString(import::fileSummary(file)));
        const Result<store::MergeReport> merged = import::importSavedFiles(*store, **files, game);
        if (!merged)
            return read.join(QStringLiteral("；")) + QStringLiteral("：") +
                   text::utf8ToQString(merged.error()) + QStringLiteral("；开奖数据未改动。");
        return QStringLiteral("已导入 ") + read.join(QStringLiteral("；")) + QStringLiteral("：") +
               text::utf8ToQString(import::outcomeText(*merged, game));
    };
}

} // namespace ssq::app
