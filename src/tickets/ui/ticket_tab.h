#pragma once
// TicketTab: the 中奖查询 tab: tickets typed or pasted one a line (单式, 复式,
// 胆拖, with a 倍数), what they cost shown as they are typed, checked against
// one period or against every draw of the history.

#include "tickets/ticket_check.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QListWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace ssq::tickets {

class TicketTab : public QWidget {
    Q_OBJECT
public:
    explicit TicketTab(QWidget* parent = nullptr);

    // The game of the tickets typed, checked and kept (双色球 until another is
    // set): what was checked before is cleared, 我的号码 of the game listed.
    void setGame(draw::GameId game);
    draw::GameId game() const { return m_game; }

    // Where 我的号码 of a game are kept (the local store): listed with their
    // ids, added as one ticket line each, removed by id. Without one for the
    // game shown the tab keeps none (its buttons are disabled).
    struct MyTickets {
        std::function<std::vector<std::pair<std::int64_t, std::string>>()> list;
        std::function<bool(const std::string&)> add;
        std::function<bool(std::int64_t)> remove;
    };
    void setMyTickets(draw::GameId game, MyTickets keeper);

    // Saves the good lines typed in the input as 我的号码.
    void keepTypedTickets();
    // Removes the 我的号码 chosen in the list.
    void removeChosenTickets();
    // Puts 我的号码 into the input, to be checked.
    void loadMyTickets();
    QListWidget* myTicketList() const { return m_mine; }

    // The draws to check against, oldest first; the period list is rebuilt.
    void setHistory(const std::vector<draw::Draw>& history);

    // Checks the typed lines against the chosen period (or every draw).
    void check();

    QPlainTextEdit* input() const { return m_input; }
    // What the typed lines cost: "共 5 注，30 元".
    QLabel* costLabel() const { return m_cost; }
    QComboBox* periodBox() const { return m_period; }
    const TicketReport& report() const { return m_report; }
    QString resultHtml() const;
    bool exportCsv(const QString& path) const;

signals:
    void reported(const QString& text);

private:
    void showInputHelp();
    void showMyTickets();
    void showCost();
    void showReport(const std::vector<const draw::Draw*>& draws);

    QPlainTextEdit* m_input = nullptr;
    QLabel* m_cost = nullptr;
    QComboBox* m_period = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_csvButton = nullptr;
    QTextBrowser* m_result = nullptr;
    QTableWidget* m_levels = nullptr;
    QLabel* m_summary = nullptr;
    QListWidget* m_mine = nullptr;
    QPushButton* m_keepButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_loadButton = nullptr;
    std::array<MyTickets, std::size(draw::kGames)> m_keepers; // by GameId
    std::vector<draw::Draw> m_history;
    std::vector<CheckedDraw> m_checked; // m_history made ready for checking
    TicketReport m_report;
    bool m_levelsKnown = true; // a draw of the last check has a known prize era
    draw::GameId m_game = draw::GameId::Ssq;
};

} // namespace ssq::tickets
