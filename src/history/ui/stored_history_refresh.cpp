/*
 * Runs when the results server gave no list pages. It asks the live sources for Ssq draws after
 * the store's, merges them, and redraws the table from the whole stored history in blocks. It then
 * sets a label naming where the rows came from. The Dlt source is asked last, and its draws only
 * go into the store. Either step returns Stopped when a fetch is called off or the event pump
 * reports that the window is closing.
 */
#include "history/ui/stored_history_refresh.h"

#include "draw/number_text.h"
#include "history/draw_rows.h"
#include "history/ui/draw_table.h"
#include "platform/ui/info_box.h"
#include "store/draw_store.h"
#include "text/qt/qt_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtGlobal>

#include <algorithm>
#include <span>

namespace ssq::history {

StoredHistoryRefresh::StoredHistoryRefresh(platform::FetchOptions fetchOptions,
                                           platform::WindowFetch& fetch, HistoryControls controls,
                                           platform::LetEventsRun letEventsRun,
                                           const LocalHistory& local)
    : m_fetchOptions(fetchOptions), m_fetch(fetch), m_controls(controls),
      m_letEventsRun(std::move(letEventsRun)), m_local(local) {}

RunOutcome StoredHistoryRefresh::run(std::int32_t& serial) {
    // The store must exist here, because the pointer is dereferenced below without a check.
    store::DrawStore* drawStore = m_local.store();
    // Without a currentYear function, year 0 is passed to the sources.
    const int year = m_local.currentYear ? m_local.currentYear() : 0;
    // Draws only a saved file gave are asked for again: a source corrects them.
    const sources::Refresh refresh = sources::askSources(
        m_local.sources, m_fetchOptions, drawStore->latestPeriodToAskAfter(draw::GameId::Ssq), year,
        m_fetch.fetcher());
    // A called-off request means the window is closing, so no control is touched.
    if (refresh.calledOff)
        return RunOutcome::Stopped;
    int added = 0;
    int corrected = 0;
    std::string notSaved; // why the source's draws did not reach the store file
    bool failed = false;  // the store took none of them, not even for this run
    // The latest period before the merge lets tellNewDraws hand over only the draws this merge
    // added.
    const std::int32_t before = drawStore->latestPeriod(draw::GameId::Ssq);
    if (!refresh.draws.empty()) {
        const Result<store::MergeReport> merged =
            drawStore->merge(refresh.draws, sources::sourceTag(refresh.from));
        // A failed merge counts nothing as added or corrected.
        added = merged ? merged->added : 0;
        corrected = merged ? merged->corrected : 0;
        failed = !merged;
        // The reason is kept only when the merge failed or changed something; a merge that changed
        // nothing had nothing new to save.
        if (failed || added + corrected > 0)
            notSaved = store::whyNotSaved(merged);
    }

    // The whole stored history replaces what an earlier such run showed.
    const std::vector<draw::Draw> draws =
        drawStore->draws(draw::GameId::Ssq, store::Order::NewestFirst);
    m_controls.table->clear();
    // The table was just cleared, so rows are numbered 1..N over the stored history, newest first.
    serial = 0;
    m_controls.progress->setRange(0, static_cast<int>(draws.size()));
    m_controls.progress->setValue(0);
    // Block by block: one insertion each, events after each.
    for (std::size_t first = 0; first < draws.size(); first += kRowsPerBlock) {
        // For example, 2500 stored draws give blocks at offsets 0, 1024 and 2048, holding 1024,
        // 1024 and 452 rows. The bar ends at 2500.
        const std::span<const draw::Draw> block =
            std::span(draws).subspan(first, std::min(kRowsPerBlock, draws.size() - first));
        // The block is numbered from serial+1, and serial then grows by the block size, so after
        // the loop it equals the row count.
        m_controls.table->appendDraws(serial + 1, block);
        serial += static_cast<std::int32_t>(block.size());
        m_controls.progress->setValue(serial);
        if (!m_letEventsRun())
            return RunOutcome::Stopped;
    }

    const QString total = text::utf8ToQString(draw::groupThousands(serial));
    // Draws are newest first, so front() is the latest stored period; an empty store shows "-".
    const QString latest =
        draws.empty() ? QStringLiteral("-") : QString::number(draws.front().period);
    QString text;
    if (!refresh.anyAnswered) {
        text = QStringLiteral("提示：无法连接开奖服务器，显示本地历史 %1 期，截至 %2 期")
                   .arg(total, latest);
    } else {
        const QString name = text::utf8ToQString(sources::sourceName(refresh.from));
        // The source clause is picked in this order: added, then corrected only, then failed
        // merge, else no new draws. With 3 added and 2 corrected, the added clause is used and the
        // correction is appended just below.
        QString from = added > 0 ? QStringLiteral("本地历史 + %1 %2 期").arg(name).arg(added)
                       : corrected > 0
                           ? QStringLiteral("本地历史，%1更正 %2 期").arg(name).arg(corrected)
                       : failed ? QStringLiteral("本地历史；%1的 %2 期开奖未能存入")
                                      .arg(name)
                                      .arg(refresh.draws.size())
                                : QStringLiteral("本地历史，服务器无新开奖");
        if (added > 0 && corrected > 0)
            from += QStringLiteral("，更正 %1 期").arg(corrected);
        // New draws the store file could not take are shown for this run.
        if (!notSaved.empty() && !failed)
            from += QStringLiteral("，新开奖未能保存到本地");
        text = QStringLiteral("提示：共 %1 期，最新 %2 期（来源：%3）").arg(total, latest, from);
    }
    // These texts are longer than the completion text: two lines in the same place.
    m_controls.hint->setWordWrap(true);
    m_controls.hint->setText(text);
    m_controls.analyseButton->setEnabled(true);
    // The no-server box follows the label and appears only when a callback is given.
    if (!refresh.anyAnswered && m_local.noServerBox)
        m_local.noServerBox();
    // Why the store took none of the new draws, whole in a box.
    if (failed)
        platform::infoBox(QStringLiteral("%1的 %2 期开奖未能存入本地：%3")
                              .arg(text::utf8ToQString(sources::sourceName(refresh.from)))
                              .arg(refresh.draws.size())
                              .arg(text::utf8ToQString(notSaved)));
    // New Ssq draws are reported after every control has been updated.
    if (added > 0)
        m_local.tellNewDraws(*drawStore, before);
    // The Dlt refresh's outcome becomes the run's outcome, since Stopped can still come from its
    // fetch.
    return refreshDlt(*drawStore);
}

RunOutcome StoredHistoryRefresh::refreshDlt(store::DrawStore& drawStore) {
    const sources::Refresh refresh = sources::askDltSource(
        m_local.sources, m_fetchOptions, drawStore.latestPeriodToAskAfter(draw::GameId::Dlt),
        m_fetch.fetcher());
    if (refresh.calledOff)
        return RunOutcome::Stopped;
    const QString name = text::utf8ToQString(sources::sourceName(refresh.from));
    // Attempts whose answers were not used are only logged as warnings, never shown in a box.
    for (const sources::SourceAttempt& attempt : refresh.attempts)
        if (!attempt.answered)
            qWarning("%s", qUtf8Printable(QStringLiteral("大乐透：%1的回答未被采用：%2")
                                              .arg(name, text::utf8ToQString(attempt.error))));
    // With no new Dlt draws, nothing is merged and the run is finished.
    if (refresh.draws.empty())
        return RunOutcome::Finished;
    const std::int32_t before = drawStore.latestPeriod(draw::GameId::Dlt);
    const Result<store::MergeReport> merged =
        drawStore.merge(refresh.draws, sources::sourceTag(refresh.from));
    // A failed merge gets a box with its reason; a successful one only reports the draws it added.
    if (!merged)
        platform::infoBox(QStringLiteral("%1的 %2 期大乐透开奖未能存入本地：%3")
                              .arg(name)
                              .arg(refresh.draws.size())
                              .arg(text::utf8ToQString(store::whyNotSaved(merged))));
    else if (merged->added > 0)
        m_local.tellNewDraws(drawStore, before, draw::GameId::Dlt);
    return RunOutcome::Finished;
}

} // namespace ssq::history
