#include "app/main_window.h"

#include "history/ui/draw_table.h"
#include "statistics/ui/numbers_window.h"
#include "statistics/ui/ticket_tab.h"
#include "store/draw_store.h"

#include <QAction>

namespace ssq::app {
namespace {

// The draws the draw table holds (newest on top), oldest first. A row whose
// cells are not a whole draw (still being filled, or odd text from a page) is
// left out.
std::vector<draw::Draw> drawsOf(const history::DrawTable& table) {
    using namespace history::draw_column;
    std::vector<draw::Draw> draws;
    draws.reserve(static_cast<std::size_t>(table.rows()));
    for (int row = 0; row < table.rows(); ++row) {
        std::array<std::string, draw::RedsPerDraw> reds;
        for (int i = 0; i < draw::RedsPerDraw; ++i)
            reds[i] = table.cell(row, FirstRed + i);
        const std::optional<draw::Draw> made = statistics::makeDraw(
            table.cell(row, Period), table.cell(row, Date),
            {reds[0], reds[1], reds[2], reds[3], reds[4], reds[5]}, table.cell(row, Blue));
        if (made)
            draws.push_back(*made);
    }
    return statistics::inPeriodOrder(std::move(draws));
}

} // namespace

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
    std::vector<draw::Draw> shown = drawsOf(*m_drawTable);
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
