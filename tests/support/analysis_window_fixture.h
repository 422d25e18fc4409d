#pragma once
// The 号码分析 window as the window tests reach it: opened from a main
// window's menu item, found among the top-level windows.

#include "app/main_window.h"
#include "statistics/ui/analysis_window.h"
#include "tickets/ui/ticket_tab.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include <vector>

namespace ssq::test {

// The 号码分析 windows on screen.
inline std::vector<statistics::AnalysisWindow*> analysisWindows() {
    std::vector<statistics::AnalysisWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<statistics::AnalysisWindow*>(w);
            window && window->isVisible())
            found.push_back(window);
    return found;
}

// Opens the 号码分析 window by `window`'s menu item: the one on screen, or
// nullptr when there is none or more than one.
inline statistics::AnalysisWindow* openAnalysisWindow(const app::MainWindow& window) {
    control<QAction>(window, "号码分析")->trigger();
    const std::vector<statistics::AnalysisWindow*> windows = analysisWindows();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// The lines 中奖查询's 我的号码 list shows, in order.
inline QStringList myTicketLines(const tickets::TicketTab& tab) {
    QStringList lines;
    for (int i = 0; i < tab.myTicketList()->count(); ++i)
        lines << tab.myTicketList()->item(i)->text();
    return lines;
}

} // namespace ssq::test
