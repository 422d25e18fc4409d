#pragma once
// The main window's controls that the window tests drive, found by the object
// names the window gives them: the one place the tests spell those names.

#include "history/ui/draw_table.h"
#include "window_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace ssq::test {

namespace object_name {
inline constexpr const char* DrawTable = "超级列表框开奖数据";
inline constexpr const char* Progress = "进度条1";
inline constexpr const char* Hint = "标签3提示";
inline constexpr const char* ReadButton = "读数据按钮";
inline constexpr const char* AnalyseButton = "按钮1分析";
} // namespace object_name

// Presses 读数据按钮 of the window.
inline void clickRead(const QObject& window) {
    QTest::mouseClick(control<QPushButton>(window, object_name::ReadButton), Qt::LeftButton);
}

struct WindowControls {
    history::DrawTable* table = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* hint = nullptr;
    QPushButton* readButton = nullptr;
    QPushButton* analyseButton = nullptr;

    // Finds them in `window` (again after the window is made anew).
    void findIn(const QObject& window) {
        table = control<history::DrawTable>(window, object_name::DrawTable);
        progress = control<QProgressBar>(window, object_name::Progress);
        hint = control<QLabel>(window, object_name::Hint);
        readButton = control<QPushButton>(window, object_name::ReadButton);
        analyseButton = control<QPushButton>(window, object_name::AnalyseButton);
    }
    void clickRead() const { QTest::mouseClick(readButton, Qt::LeftButton); }
};

} // namespace ssq::test
