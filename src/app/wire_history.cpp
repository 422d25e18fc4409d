#include "app/main_window.h"

#include "draw/prize_rules.h"
#include "history/ui/history_downloader.h"
#include "platform/ui/info_box.h"
#include "statistics/ticket_check.h"
#include "store/draw_store.h"
#include "store/snapshot_csv.h"

#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QtGlobal>

namespace ssq::app {

void MainWindow::wireHistory() {
    history::HistoryDownloader::LocalHistory local;
    if (!m_config.storePath.empty()) {
        local.store = [this] { return drawStore(); };
        local.sources = m_config.sources;
        local.currentYear = [] { return QDate::currentDate().year(); };
        local.noServerBox = [] {
            platform::infoBox(
                QStringLiteral("无法连接开奖服务器，显示的是本地保存的历史开奖数据。"));
        };
        local.newDraws = [this](const std::vector<draw::Draw>& added) { tellMyTickets(added); };
    }
    m_downloader =
        new history::HistoryDownloader(m_config.resultsServer, m_config.fetch,
                                       {m_drawTable, m_progress, m_hintLabel, m_analyseButton},
                                       m_pump.callback(), std::move(local), this);
    connect(m_readButton, &QPushButton::clicked, m_downloader, [this] { m_downloader->run(); });
}

// What the user's own tickets won in the draws a click brought, in a box.
void MainWindow::tellMyTickets(const std::vector<draw::Draw>& added) {
    const store::DrawStore* store = drawStore();
    if (!store || added.empty())
        return;
    std::vector<std::string> lines;
    for (const store::SavedTicket& t : store->tickets())
        lines.push_back(t.line);
    if (!lines.empty())
        platform::infoBox(
            QString::fromStdString(statistics::newDrawsReport(lines, added)).trimmed());
}

store::DrawStore* MainWindow::drawStore() {
    if (m_drawStore || m_config.storePath.empty())
        return m_drawStore.get();
    m_drawStore = std::make_unique<store::DrawStore>(
        m_config.storePath, [](const std::string& line) { qWarning("%s", line.c_str()); });
    const QString file = QString::fromStdString(m_config.storePath);
    // Said once, when the store is first opened.
    switch (m_drawStore->opened()) {
    case store::DrawStore::Opened::Normally:
        break;
    case store::DrawStore::Opened::Rebuilt:
        platform::infoBox(QStringLiteral("保存的开奖历史文件已损坏，已另存为 %1，并重新建立。")
                              .arg(QString::fromStdString(m_drawStore->setAsideAs())));
        break;
    case store::DrawStore::Opened::ReadOnly:
        platform::infoBox(
            m_drawStore->problem() == store::DrawStore::Problem::Busy
                ? QStringLiteral("开奖历史文件 %1 正被其他程序使用，本次运行只读取其中的数据，"
                                 "新开奖数据不会保存。")
                      .arg(file)
                : QStringLiteral("开奖历史文件 %1 现在无法写入（磁盘已满或没有写入权限），"
                                 "文件保持原样，本次运行的新开奖数据不会保存。")
                      .arg(file));
        break;
    case store::DrawStore::Opened::InMemory:
        platform::infoBox(
            QStringLiteral("开奖历史文件 %1 无法写入，本次运行的数据不会保存。").arg(file));
        break;
    }
    seedDrawStore();
    return m_drawStore.get();
}

// The history built into the program goes into the store whenever part of it
// (a draw or a prize table) is missing there, in one transaction: a first start whose seeding could
// not be written (a full disk) tries again at the next start.
void MainWindow::seedDrawStore() {
    QFile snapshot(QStringLiteral(":/data/ssq_history.csv"));
    if (!snapshot.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = snapshot.readAll();
    const store::SnapshotRead read =
        store::readSnapshotCsv(std::string_view(bytes.constData(), bytes.size()));
    if (!read.error.empty()) {
        qWarning("bundled draw history unreadable: %s", read.error.c_str());
        return;
    }
    if (read.draws.empty())
        return;
    // Also when the store lacks prize tables the bundled history has (a store
    // of an earlier release): only what is missing is filled.
    std::size_t tables = 0;
    for (const draw::Draw& d : read.draws)
        tables += draw::anyKnown(d.prizes) ? 1 : 0;
    if (m_drawStore->countThrough(read.draws.back().period) >=
            static_cast<int>(read.draws.size()) &&
        m_drawStore->prizeTables().size() >= tables)
        return;
    const bool saving = m_drawStore->saving();
    const store::MergeResult seeded = m_drawStore->merge(read.draws, "snapshot");
    // A store that was not saving has said so already.
    if (saving && !seeded.notSaved.empty())
        platform::infoBox(QStringLiteral("程序自带的历史开奖数据未能存入开奖历史文件 %1"
                                         "（磁盘已满或无法写入），本次运行照常显示，"
                                         "下次启动时再存。")
                              .arg(QString::fromStdString(m_config.storePath)));
}

} // namespace ssq::app
