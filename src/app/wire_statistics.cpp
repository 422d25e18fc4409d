#include "app/main_window.h"

#include "history/ui/draw_table.h"
#include "statistics/ui/numbers_window.h"
#include "statistics/ui/ticket_tab.h"
#include "store/draw_store.h"

#include <QAction>

namespace ssq::app {

void MainWindow::wireNumbers() {
    m_numbersAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_numbersAction->setShortcutContext(Qt::WindowShortcut);
    // Held by the window too, so Ctrl+T works while the menu is closed.
    addAction(m_numbersAction);
    connect(m_numbersAction, &QAction::triggered, this, &MainWindow::showNumbersWindow);
}

void MainWindow::showNumbersWindow() {
    if (!m_numbersWindow) {
        m_numbersWindow =
            std::make_unique<statistics::NumbersWindow>([this] { return analysedDraws(); });
        // 我的号码 live in the local store.
        if (drawStore()) {
            statistics::TicketTab::MyTickets keeper;
            keeper.list = [this] {
                std::vector<std::pair<std::int64_t, std::string>> lines;
                for (const store::SavedTicket& t : drawStore()->tickets())
                    lines.emplace_back(t.id, t.line);
                return lines;
            };
            keeper.add = [this](const std::string& line) { return drawStore()->addTicket(line); };
            keeper.remove = [this](std::int64_t id) { return drawStore()->removeTicket(id); };
            m_numbersWindow->ticketTab()->setMyTickets(std::move(keeper));
        }
    }
    m_numbersWindow->present();
}

// What the draw table shows, with the prize tables the local store keeps
// (the list pages have none); before anything is shown there, the local
// store's history, so the analysis works from the first start.
std::vector<draw::Draw> MainWindow::analysedDraws() {
    std::vector<draw::Draw> shown = statistics::inPeriodOrder(m_drawTable->draws());
    const store::DrawStore* store = drawStore();
    if (shown.empty())
        return store ? store->draws(store::Order::OldestFirst) : shown;
    if (store) {
        const auto tables = store->prizeTables();
        for (draw::Draw& d : shown)
            if (const auto found = tables.find(d.period); found != tables.end())
                d.prizes = found->second;
    }
    return shown;
}

void MainWindow::closeNumbersWindow() {
    if (m_numbersWindow)
        m_numbersWindow->close();
}

} // namespace ssq::app
