#include "app/main_window.h"

#include "history/ui/draw_table.h"
#include "sources/saved_file.h"
#include "statistics/ui/analysis_window.h"
#include "store/draw_store.h"
#include "text/qt/qt_text.h"
#include "tickets/ui/ticket_tab.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

namespace ssq::app {

void MainWindow::wireAnalysisWindow() {
    m_analysisAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_analysisAction->setShortcutContext(Qt::WindowShortcut);
    // Held by the window too, so Ctrl+T works while the menu is closed.
    addAction(m_analysisAction);
    connect(m_analysisAction, &QAction::triggered, this, &MainWindow::showAnalysisWindow);
}

void MainWindow::showAnalysisWindow() {
    if (!m_analysisWindow) {
        m_analysisWindow =
            std::make_unique<statistics::AnalysisWindow>([this] { return analysedDraws(); });
        // 我的号码 live in the local store.
        if (drawStore()) {
            tickets::TicketTab::MyTickets keeper;
            keeper.list = [this] {
                std::vector<std::pair<std::int64_t, std::string>> lines;
                for (const store::SavedTicket& t : drawStore()->tickets())
                    lines.emplace_back(t.id, t.line);
                return lines;
            };
            keeper.add = [this](const std::string& line) { return drawStore()->addTicket(line); };
            keeper.remove = [this](std::int64_t id) { return drawStore()->removeTicket(id); };
            m_analysisWindow->ticketTab()->setMyTickets(std::move(keeper));
            m_analysisWindow->setImporter(
                [this](const QStringList& paths) { return importSavedFiles(paths); });
        }
    }
    m_analysisWindow->present();
}

// The local store's history, the one history every source ends in: draws
// imported with 导入开奖数据… show whatever the draw table holds. Without a
// store, what the draw table shows.
std::vector<draw::Draw> MainWindow::analysedDraws() {
    if (const store::DrawStore* store = drawStore())
        return store->draws(store::Order::OldestFirst);
    return statistics::inPeriodOrder(m_drawTable->draws());
}

void MainWindow::closeAnalysisWindow() {
    if (m_analysisWindow)
        m_analysisWindow->close();
}

// Answer files a user saved, merged into the store as a live source's draws
// are; one that cannot be read or recognised changes nothing.
QString MainWindow::importSavedFiles(const QStringList& paths) {
    store::DrawStore* store = drawStore();
    if (!store)
        return QStringLiteral("没有本地开奖数据库，无法导入。");
    std::vector<sources::SavedFile> files;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("无法读取文件 %1；开奖数据未改动。").arg(path);
        const QByteArray bytes = file.readAll();
        Result<sources::SavedFile> saved =
            sources::readSavedFile(std::string_view(bytes.constData(), bytes.size()));
        if (!saved)
            return QStringLiteral("%1：%2；开奖数据未改动。")
                .arg(QFileInfo(path).fileName(), text::utf8ToQString(saved.error()));
        files.push_back(std::move(*saved));
    }
    QStringList said;
    bool allSaved = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Result<store::MergeReport> r = store->merge(files[i].draws, "import");
        const QString name = QFileInfo(paths[static_cast<qsizetype>(i)]).fileName();
        if (!r)
            return QStringLiteral("%1：未能存入（%2）").arg(name, text::utf8ToQString(r.error()));
        said << QStringLiteral("%1（%2）：新增 %3 期，补全 %4 期，奖金表补全 %5 期")
                    .arg(name, text::utf8ToQString(files[i].kind))
                    .arg(r->added)
                    .arg(r->filled)
                    .arg(r->prizeTablesFilled);
        allSaved = allSaved && r->notSaved.empty();
    }
    // The store went on in memory: the draws are shown for this run only.
    return QStringLiteral("已导入 ") + said.join(QStringLiteral("；")) +
           (allSaved ? QString() : QStringLiteral("；本次运行照常显示，新开奖数据未能保存到本地"));
}

} // namespace ssq::app
