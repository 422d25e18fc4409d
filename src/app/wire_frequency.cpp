/*
 * Connects the frequency table to the draw table, through a timer that prunes blank rows and a
 * count handler that the analyse button starts.
 */
#include "app/main_window.h"

#include "frequency/ui/frequency_count_handler.h"
#include "frequency/ui/frequency_table.h"
#include "history/ui/draw_table.h"
#include "history/ui/history_downloader.h"
#include "platform/ui/period_timer.h"

#include <QPushButton>

namespace ssq::app {

void MainWindow::wireFrequency() {
    connect(m_blankRowTimer, &QTimer::timeout, this, [this] {
        // A true answer from removeBlankRows stops the timer; a false one leaves it ticking, to
        // try again.
        if (m_frequencyTable->removeBlankRows())
            m_blankRowTimer->setPeriod(0);
    });

    // The lambdas capture these pointers, not the window; the last one runs the downloader and
    // counts only a Finished outcome as success.
    history::DrawTable* draws = m_drawTable;
    history::HistoryDownloader* downloader = m_downloader;
    auto* count = new frequency::FrequencyCountHandler(
        {m_frequencyTable, m_analyseButton, m_computeButton},
        {[draws] { return draws->rows(); },
         [draws](int row, int column) { return draws->cell(row, column); },
         [downloader] { return downloader->run() == history::RunOutcome::Finished; }},
        m_pump.callback(), this);
    connect(m_analyseButton, &QPushButton::clicked, count, &frequency::FrequencyCountHandler::run);
}

void MainWindow::fillFrequencyTable() {
    m_frequencyTable->fill();
}

} // namespace ssq::app
