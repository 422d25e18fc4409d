#include "history/ui/list_page_download.h"

#include "draw/draw_check.h"
#include "history/download_report.h"
#include "history/draw_rows.h"
#include "history/page_order.h"
#include "history/ui/draw_table.h"
#include "platform/ui/info_box.h"
#include "store/draw_store.h"
#include "store/merge_text.h"
#include "text/codec.h"
#include "text/qt/qt_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <deque>

namespace ssq::history {
namespace {

PageFailure failureOf(platform::FetchResult::Error error) {
    switch (error) {
    case platform::FetchResult::Error::TooLarge:
        return PageFailure::TooLarge;
    case platform::FetchResult::Error::Redirects:
        return PageFailure::Redirects;
    default:
        return PageFailure::NoAnswer;
    }
}

} // namespace

ListPageDownload::ListPageDownload(std::string resultsServer, platform::FetchOptions fetchOptions,
                                   platform::WindowFetch& fetch, HistoryControls controls,
                                   platform::LetEventsRun letEventsRun, const LocalHistory& local)
    : m_resultsServer(std::move(resultsServer)), m_fetchOptions(fetchOptions), m_fetch(fetch),
      m_controls(controls), m_letEventsRun(std::move(letEventsRun)), m_local(local) {}

std::int32_t ListPageDownload::probePageCount() {
    const platform::FetchResult probe =
        m_fetch.fetch(m_resultsServer + listPagePath(1), m_fetchOptions);
    return probedPageCount(decodePage(probe.answered ? probe.body : std::string()));
}

RunOutcome ListPageDownload::run(std::int32_t pages, std::int32_t& serial) {
    const DrawExtractor extractor; // the pattern is compiled once per run

    // A negative count reads no page; the bar still shows 0 of 0.
    m_controls.progress->setRange(0, std::max(pages, 0));
    m_controls.progress->setValue(0);

    DownloadReport report;
    PageOrder order;
    std::int32_t drawsThisRun = 0;
    Kept kept; // what the store made of the pages
    // Pages asked for ahead of the reading, oldest first; a run that ends
    // early calls off the rest.
    std::deque<platform::WindowFetch::Transfer> asked;
    std::int32_t lastAsked = 0;
    struct CallOff {
        platform::WindowFetch& fetch;
        std::deque<platform::WindowFetch::Transfer>& asked;
        ~CallOff() {
            for (const platform::WindowFetch::Transfer& transfer : asked)
                fetch.abort(transfer);
        }
    } callOff{m_fetch, asked};
    for (std::int32_t page = 1; page <= pages && !report.exhausted(); ++page) {
        for (const std::int32_t last = report.lastPageToAsk(page - 1, pages); lastAsked < last;)
            asked.push_back(
                m_fetch.start(m_resultsServer + listPagePath(++lastAsked), m_fetchOptions));
        const platform::FetchResult answer = m_fetch.wait(asked.front());
        asked.pop_front();
        if (answer.error == platform::FetchResult::Error::Aborted)
            return RunOutcome::Stopped;
        PageDraws read;
        if (answer.ok())
            read = extractor.read(decodePage(answer.body));
        // A run takes at most kMaxDrawsPerRun draws; a page beyond that is damaged.
        const std::size_t room = static_cast<std::size_t>(kMaxDrawsPerRun - drawsThisRun);
        if (read.rows.size() > room) {
            read.rows.resize(room);
            read.damaged = true;
        }
        // A page whose draws do not continue the pages before gives none: the
        // table holds each draw once, in order.
        const bool inOrder = order.continues(read.rows, !read.damaged);
        if (!inOrder)
            read.rows.clear();
        if (answer.error != platform::FetchResult::Error::None)
            report.pageFailed(page, 0, failureOf(answer.error));
        else if (!answer.ok())
            report.pageFailed(page, 0, PageFailure::Status, answer.status);
        else if (read.damaged)
            report.pageFailed(page, read.rows.size(), PageFailure::Damaged);
        else if (!inOrder)
            report.pageFailed(page, 0, PageFailure::OutOfOrder);
        else if (read.rows.empty())
            report.pageFailed(page, 0, PageFailure::NoDraws);
        else
            report.pageRead(read.rows.size());

        keep(read.rows, kept);
        for (const DrawFields& fields : read.rows) {
            ++drawsThisRun;
            ++serial;
            m_controls.table->appendDraw(std::to_string(serial), fields, drawOf(fields));
            if (!m_letEventsRun())
                return RunOutcome::Stopped;
        }
        m_controls.progress->setValue(m_controls.progress->value() + 1);
        // A page without rows lets events run too: the window stays usable,
        // and closable, however many pages give nothing.
        if (!m_letEventsRun())
            return RunOutcome::Stopped;
    }

    if (report.anyFailed()) {
        m_controls.hint->setText(text::toQString(report.hintText(serial)));
    } else {
        static const std::string before = text::gbk("提示：双色球数据共有 ");
        static const std::string after = text::gbk(" 期 提取完毕！");
        m_controls.hint->setText(text::toQString(before + std::to_string(serial) + after));
    }
    m_controls.analyseButton->setEnabled(true);
    // One box: the failed pages, then what the store made of the pages.
    QStringList box;
    if (report.anyFailed())
        box << text::toQString(report.failureList());
    if (const std::string notes = storeNotes(kept); !notes.empty())
        box << text::utf8ToQString(notes);
    if (!box.isEmpty())
        platform::infoBox(box.join(QLatin1Char('\n')));
    return RunOutcome::Finished;
}

std::string ListPageDownload::storeNotes(const Kept& kept) {
    // Appended piece by piece: GCC 12 at -O3 (the Windows build) warns falsely
    // about overlapping copies in `"\n" + std::string` here.
    std::vector<std::string> lines;
    // Draws the store file could not take are shown for this run only.
    if (!kept.notSaved.empty())
        lines.push_back("新开奖未能保存到本地（" + kept.notSaved + "），本次运行照常显示。");
    if (kept.corrected > 0)
        lines.push_back("列表页更正了本地保存的 " + std::to_string(kept.corrected) +
                        " 期（只由保存的文件或单一来源给出）。");
    if (kept.conflicts > 0)
        lines.push_back("列表页与本地保存的开奖不同 " + std::to_string(kept.conflicts) +
                        " 期：表格显示列表页的，号码分析与 ssq-numbers 用本地保存的。");
    for (const store::Disagreement& d : kept.disagreements)
        lines.push_back(store::drawDisagreementText(d, "列表页"));
    if (static_cast<int>(kept.disagreements.size()) < kept.conflicts + kept.corrected)
        lines.emplace_back("……");
    std::string notes;
    for (const std::string& line : lines)
        notes.append(notes.empty() ? "" : "\n").append(line);
    return notes;
}

// One list page is one answer: it is stored whole or, when a row is not a
// plausible draw, not at all. The table shows the rows either way.
void ListPageDownload::keep(const std::vector<DrawFields>& pageDraws, Kept& kept) {
    store::DrawStore* drawStore = m_local.store ? m_local.store() : nullptr;
    if (!drawStore || pageDraws.empty())
        return;
    std::vector<draw::Draw> draws;
    for (const DrawFields& fields : pageDraws) {
        std::optional<draw::Draw> parsed = drawOf(fields);
        if (!parsed || !draw::checkDraw(*parsed))
            return;
        draws.push_back(std::move(*parsed));
    }
    const std::int32_t before = drawStore->latestPeriod(draw::GameId::Ssq);
    const Result<store::MergeReport> merged = drawStore->merge(draws, "list pages");
    if (merged && merged->added > 0)
        m_local.tellNewDraws(*drawStore, before);
    // A merge that failed saved nothing; one kept in memory saved nothing new.
    if (const std::string why = store::whyNotSaved(merged);
        !why.empty() && (!merged || merged->added + merged->corrected > 0) && kept.notSaved.empty())
        kept.notSaved = why;
    if (!merged)
        return;
    kept.conflicts += merged->conflicts;
    kept.corrected += merged->corrected;
    for (const store::Disagreement& d : merged->disagreements)
        if (d.level == 0 && kept.disagreements.size() < store::MergeReport::kDisagreementsKept)
            kept.disagreements.push_back(d);
}

} // namespace ssq::history
