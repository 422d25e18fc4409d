/*
 * Builds the history downloader and opens the local store only when it is first needed, telling
 * the user once how it opened. The downloader gets local-store hooks only when a store path is
 * configured. Draws it reports as new are matched against the user's saved tickets of the same
 * game. Any wins are shown in a box whose form depends on how long the report is.
 */
#include "app/main_window.h"

#include "history/ui/history_downloader.h"
#include "platform/ui/info_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_path.h"
#include "store/my_tickets.h"
#include "store/user_store.h"
#include "text/qt/qt_text.h"
#include "tickets/ticket_check.h"

#include <QDate>
#include <QPushButton>
#include <QtGlobal>

namespace ssq::app {

void MainWindow::wireHistory() {
    history::HistoryDownloader::LocalHistory local;
    // With no store path the downloader gets an empty LocalHistory, so none of these hooks exist.
    if (!m_config.storePath.empty()) {
        // The store is opened through drawStore only when the downloader first asks for it.
        local.store = [this] { return drawStore(); };
        local.sources = m_config.sources;
        // Read at each call, not once here.
        local.currentYear = [] { return QDate::currentDate().year(); };
        local.noServerBox = [] {
            platform::infoBox(
                QStringLiteral("无法连接开奖服务器，显示的是本地保存的历史开奖数据。"));
        };
        local.newDraws = [this](const std::vector<draw::Draw>& added) { tellMyTickets(added); };
    }
    m_downloader =
        new history::HistoryDownloader(m_config.resultsServer, m_config.fetch, *m_windowFetch,
                                       {m_drawTable, m_progress, m_hintLabel, m_analyseButton},
                                       m_pump.callback(), std::move(local), this);
    connect(m_readButton, &QPushButton::clicked, m_downloader, [this] { m_downloader->run(); });
}

namespace {
// The rows of the new-draw report a box shows in full; a longer report is summarised.
constexpr int kTicketRowsInBox = 10;
} // namespace

// What the user's own tickets won in the draws a click brought, in a box.
void MainWindow::tellMyTickets(const std::vector<draw::Draw>& added) {
    store::DrawStore* store = drawStore();
    if (!store || added.empty())
        return;
    std::vector<std::string> lines;
    // Only tickets of the first added draw's game are listed, and a user with no saved tickets
    // gets no box.
    for (const store::SavedTicket& t : store::MyTickets(*store, added.front().game).list())
        lines.push_back(t.line);
    if (lines.empty())
        return;
    const QString report = text::utf8ToQString(tickets::newDrawsReport(lines, added)).trimmed();
    // Rows are counted after trimming, so a trailing newline adds no empty row.
    const QStringList rows = report.split(QLatin1Char('\n'));
    // Example: a 14-row report is more than kTicketRowsInBox (10), so the summary shows rows 1 to
    // 10 with the counts 14 and the ticket total, and the full report goes behind the details.
    if (rows.size() <= kTicketRowsInBox) {
        platform::infoBox(report);
        return;
    }
    // Too many to read in a box that closes itself: the first rows and a
    // count, the whole report behind the box's details, and the box waits.
    platform::modalBox(
        QStringLiteral("提示信息"),
        QStringLiteral("新开奖中，我的号码（共 %1 注）有 %2 条中奖记录，前 %3 条：\n%4\n"
                       "……\n全部记录见“显示详细信息”。")
            .arg(lines.size())
            .arg(rows.size())
            .arg(kTicketRowsInBox)
            .arg(rows.mid(0, kTicketRowsInBox).join(QLatin1Char('\n'))),
        QMessageBox::NoIcon, QMessageBox::Ok, report);
}

store::DrawStore* MainWindow::drawStore() {
    // The store is cached after the first open; with no store path this returns null every time
    // and opens nothing.
    if (m_drawStore || m_config.storePath.empty())
        return m_drawStore.get();
    // Each warning raised while opening goes to Qt's warning log, one line at a time.
    store::UserStore opened = store::openUserStore(
        m_config.storePath, [](const std::string& line) { qWarning("%s", line.c_str()); });
    m_drawStore = std::move(opened.store);
    const QString file = platform::qStringOfPath(m_config.storePath);
    // Said once, when the store is first opened.
    switch (m_drawStore->opened()) {
    case store::DrawStore::Opened::Normally:
        break;
    case store::DrawStore::Opened::Rebuilt:
        // Damaged, or changed by another program (a table, a view, a trigger).
        platform::infoBox(QStringLiteral("保存的开奖历史文件已损坏或被其他程序改动，已另存为 %1"
                                         "（原文件保留不动），并重新建立。")
                              .arg(platform::qStringOfPath(m_drawStore->setAsideAs())));
        break;
    case store::DrawStore::Opened::ReadOnly:
        switch (m_drawStore->problem()) {
        case store::DrawStore::Problem::Busy:
            platform::infoBox(
                QStringLiteral("开奖历史文件 %1 正被其他程序使用，本次运行只读取其中的数据，"
                               "新开奖数据不会保存。")
                    .arg(file));
            break;
        case store::DrawStore::Problem::Newer:
            platform::infoBox(
                QStringLiteral("开奖历史文件 %1 由更新版本的程序写入，本版本只读取其中的数据，"
                               "文件保持原样，新开奖数据不会保存。")
                    .arg(file));
            break;
        case store::DrawStore::Problem::Full:
            platform::infoBox(QStringLiteral("开奖历史文件 %1 现在无法写入（磁盘已满），"
                                             "文件保持原样，本次运行的新开奖数据不会保存。")
                                  .arg(file));
            break;
        // Any other problem gets the general message, which names both a full disk and missing
        // write permission.
        default:
            platform::infoBox(
                QStringLiteral("开奖历史文件 %1 现在无法写入（磁盘已满或没有写入权限），"
                               "文件保持原样，本次运行的新开奖数据不会保存。")
                    .arg(file));
            break;
        }
        break;
    case store::DrawStore::Opened::InMemory:
        platform::infoBox(
            QStringLiteral("开奖历史文件 %1 无法写入，本次运行的数据不会保存。").arg(file));
        break;
    }
    // This is reported apart from the open outcome, so a first open can bring up two boxes.
    if (opened.seedNotSaved)
        platform::infoBox(QStringLiteral("程序自带的历史开奖数据未能存入开奖历史文件 %1"
                                         "（磁盘已满或无法写入），本次运行照常显示，"
                                         "下次启动时再存。")
                              .arg(file));
    return m_drawStore.get();
}

} // namespace ssq::app
