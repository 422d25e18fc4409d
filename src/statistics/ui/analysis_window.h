#pragma once
// AnalysisWindow: the 号码分析 window: trend chart, hot and cold numbers with
// their omissions, a randomness check and a ticket checker, over the draws of
// the game chosen in its 彩种 box (双色球 or 大乐透) that its source gives.
// It reads them each time it is reloaded or another game is chosen.

#include "statistics/draw_list.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ssq::tickets {
class TicketTab;
}

namespace ssq::statistics {

class FairnessTab;
class HotColdTab;
class TrendTab;

// Where the window's draws of a game come from, oldest first.
using DrawSource = std::function<std::vector<draw::Draw>(draw::GameId)>;

// Reads answer files a user saved, for the draws of the game given. It runs off the window's
// thread, so it touches no widget and nothing the window's thread uses; it gives back the step that
// keeps what was read, run on the window's thread, which says what it did (or why nothing changed).
using ImportStep = std::function<QString()>;
using Importer = std::function<ImportStep(const QStringList& paths, draw::GameId game)>;

class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisWindow(DrawSource source, QWidget* parent = nullptr);

    // The game every tab shows (双色球 until another is chosen): the 彩种
    // box shows it, the draws are read again and gameChosen() is emitted.
    void setGame(draw::GameId game);
    draw::GameId game() const { return m_game; }

    // Gives the window its 导入开奖数据… button's work; without it the button
    // is disabled.
    void setImporter(Importer importer);
    // Imports the files into the draws of the game shown, off the window's
    // thread; when done, says the outcome, reads the draws again and emits
    // imported(). Ignored while one runs.
    void importFiles(const QStringList& paths);

    // Reads the draws again and refreshes every tab.
    void reload();

    // Shows the window, reloaded and in front; the first time within the
    // screen's available area.
    void present();

    const std::vector<draw::Draw>& history() const { return m_history; }
    QComboBox* gameBox() const { return m_gameBox; }
    QComboBox* rangeBox() const { return m_range; }
    QTabWidget* tabs() const { return m_tabs; }
    TrendTab* trendTab() const { return m_trend; }
    HotColdTab* hotColdTab() const { return m_hotCold; }
    FairnessTab* fairnessTab() const { return m_fairness; }
    tickets::TicketTab* ticketTab() const { return m_tickets; }
    QString statusText() const;

    // The whole history of the game shown as CSV (UTF-8 with a byte-order mark).
    bool exportHistory(const QString& path) const;

signals:
    void imported(const QString& outcome);
    // Another game was chosen (in the 彩种 box or by setGame).
    void gameChosen(draw::GameId game);

private:
    void showRange();
    void showGame();
    void report(const QString& text);

    DrawSource m_source;
    draw::GameId m_game = draw::GameId::Ssq;
    std::vector<draw::Draw> m_history;
    QComboBox* m_gameBox = nullptr;
    QComboBox* m_range = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QPushButton* m_historyButton = nullptr;
    QPushButton* m_importButton = nullptr;
    Importer m_importer;
    bool m_importing = false;
    QLabel* m_status = nullptr;
    QTabWidget* m_tabs = nullptr;
    TrendTab* m_trend = nullptr;
    HotColdTab* m_hotCold = nullptr;
    FairnessTab* m_fairness = nullptr;
    tickets::TicketTab* m_tickets = nullptr;
    bool m_placed = false; // given its size and place on the screen
};

} // namespace ssq::statistics
