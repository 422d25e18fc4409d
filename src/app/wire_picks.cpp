/*
 * Hands the pick controls, and a way to read the frequency table's cells, to a PickHandlers object
 * owned by the window.
 */
#include "app/main_window.h"

#include "frequency/ui/frequency_table.h"
#include "picks/ui/pick_handlers.h"

namespace ssq::app {

void MainWindow::wirePicks() {
    picks::PickControls controls;
    controls.window = this;
    controls.pane = m_pickPane;
    controls.timedCheck = m_timedCheck;
    controls.timeEdit = m_timeEdit;
    controls.randomCheck = m_randomCheck;
    controls.countEdit = m_countEdit;
    controls.highCheck = m_highCheck;
    controls.computeButton = m_computeButton;
    controls.timer = m_pickTimer;
    controls.copyAction = m_copyAction;
    controls.deleteAction = m_deleteAction;

    // The cell readers capture the table pointer and read the table whenever they are called, not
    // a copy taken here.
    frequency::FrequencyTable* table = m_frequencyTable;
    picks::FrequencyCells cells{[table] { return table->rows(); },
                                [table](int row, int column) { return table->cell(row, column); }};

    m_pickHandlers = new picks::PickHandlers(controls, std::move(cells), m_pump.callback(), this);
}

void MainWindow::setUpPickFormats() {
    // Must follow wirePicks, which creates m_pickHandlers.
    m_pickHandlers->setUpFormats();
}

} // namespace ssq::app
