/*
 * Builds the 中奖查询 tab: a text input whose lines are parsed as tickets of the current game, a cost
 * label redone on each edit, a period box filled from the history, and a result page, level table
 * and summary filled by a check. setHistory keeps the draws and their checked forms in two
 * parallel vectors, and the period box's item data are indices into both. check narrows them to
 * one index or takes them all, runs checkTickets into m_report, and showReport renders that
 * report, which exportCsv later writes out. 我的号码 go through per-game MyTickets callbacks; a game
 * without a list callback leaves the three keep, load and remove buttons disabled.
 */
#include "tickets/ui/ticket_tab.h"

#include "draw/number_text.h"
#include "platform/ui/save_file.h"
#include "text/qt/qt_text.h"
#include "tickets/prize_text.h"
#include "tickets/ticket_cost.h"
#include "tickets/ticket_csv.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace ssq::tickets {
namespace {

// -1 can never equal a history index, which runs from 0 to size - 1; check treats any data outside
// that range as the whole history.
constexpr int kWholeHistory = -1; // item data of "全部历史"
// Lines written out on the result page; the rest are counted in a closing
// line and are all in the CSV export. Keeps a paste of thousands of tickets
// quick to show.
constexpr std::size_t kShownLines = 1000;

// The item data of a 我的号码 row: its line as kept.
constexpr int kLineRole = Qt::UserRole + 1;

// The ticket's numbers, those the draw holds on a coloured ball; a zone's 胆
// in brackets before the others, a 倍数 after them.
QString markedNumbers(const draw::Ticket& ticket, const draw::Draw* draw) {
    // With no draw the bits stay all zero, so no ball is marked as drawn; the whole-history view
    // shows every number plain.
    const DrawBits bits = draw ? checkedDraw(*draw).bits : DrawBits{};
    // A drawn number gets a filled background in the zone's colour and a plain one only coloured
    // text; both end in a space so the next ball follows with a gap.
    auto ball = [](int n, bool hit, const char* colour) {
        const QString number = text::utf8ToQString(draw::twoDigits(n));
        return hit ? QStringLiteral("<b style=\"background:%1;color:white\">&nbsp;%2&nbsp;</b> ")
                         .arg(QLatin1String(colour), number)
                   : QStringLiteral("<span style=\"color:%1\">%2</span> ")
                         .arg(QLatin1String(colour), number);
    };
    QString html;
    // drawnBits is a mask where bit n set means number n was drawn: for n = 7, (drawnBits >> 7) &
    // 1 tests that number; bankers are written in brackets before the other numbers.
    auto zone = [&](const std::vector<int>& bankers, const std::vector<int>& others, auto drawnBits,
                    const char* colour) {
        if (!bankers.empty()) {
            html += QStringLiteral("(");
            for (int n : bankers)
                html += ball(n, (drawnBits >> n) & 1, colour);
            // Without this chop the bracket would close after a space, as "(01 04 )" instead of
            // "(01 04)".
            html.chop(1); // the last ball's space
            html += QStringLiteral(") ");
        }
        for (int n : others)
            html += ball(n, (drawnBits >> n) & 1, colour);
    };
    zone(ticket.redBankers, ticket.reds, bits.reds, "#d01c1c");
    html += QStringLiteral("+ ");
    zone(ticket.blueBankers, ticket.blues, bits.blues, "#1c4fc8");
    if (ticket.additional)
        html += QStringLiteral("追加 ");
    if (ticket.multiple > 1)
        html += QStringLiteral("×%1 ").arg(ticket.multiple);
    return html;
}

// Rows of the level table: the slots a check can fill, and the total.
int levelRows(draw::GameId game) {
    // The extra row is the 奖金合计 total that showReport writes last.
    return static_cast<int>(countedSlots(game).size()) + 1;
}

// How to type a ticket of each game: the input's accessible name and its
// placeholder, by GameId.
struct InputHelp {
    const char* accessible;
    const char* placeholder;
};
// Indexed by static_cast of GameId, so the entries must stand in the order of draw::kGames; the
// static_assert below checks only their count.
constexpr InputHelp kInputHelp[] = {
    {"彩票号码，每行一注，例如 01 02 03 04 05 06 + 07；复式用 + 分开红球和蓝球；"
     "胆拖把胆码放在括号里写在前面；倍投在最后写 ×3",
     "每行一注，例如：\n01 02 03 04 05 06 + 07\n"
     "01 02 03 04 05 06 07\n复式：01 02 03 04 05 06 07 08 + 01 02\n"
     "胆拖：(01 04) 16 22 26 31 33 + 04\n倍投：01 02 03 04 05 06 + 07 ×3"},
    {"大乐透号码，每行一注，例如 01 02 03 04 05 + 06 07；末尾写“追加”为追加投注；"
     "复式用 + 分开前区和后区；胆拖把胆码放在括号里写在前面；倍投在最后写 ×3",
     "每行一注，例如：\n01 02 03 04 05 + 06 07\n追加：01 02 03 04 05 + 06 07 追加\n"
     "复式：01 02 03 04 05 06 + 01 02 03\n胆拖：(01 04) 16 22 26 31 + (05) 02 11\n"
     "倍投：01 02 03 04 05 + 06 07 追加 ×3"},
};
static_assert(std::size(kInputHelp) == std::size(draw::kGames));

// The draw's own prize table, or a line saying it is not known.
QString prizeTableHtml(const draw::Draw& drawn) {
    const draw::PrizeTable& table = drawn.prizes;
    // Without a known table only a note is returned, and its wording depends on the game: 双色球
    // still prices the fixed levels, others list matches only.
    if (!prizeTerms(table, drawn.game).tableKnown)
        return drawn.game == draw::GameId::Ssq
                   ? QStringLiteral("<p>本期奖金表未知：只按三至六等奖的标准固定奖金计算，"
                                    "一、二等奖不计。</p>")
                   : QStringLiteral("<p>本期奖金表未知：本期所属的奖级规则不能确定，"
                                    "只按对中的号码个数列出，奖金未知。</p>");
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                  "<tr><th>奖级</th><th>中奖注数</th><th>每注奖金（元）</th></tr>");
    // Only the amount is HTML-escaped; level and winner texts go into the cells as they are.
    for (const PrizeRowText& row : prizeTableRows(table, drawn.period, drawn.game))
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td>"
                               "<td align=\"right\">%3</td></tr>")
                    .arg(text::utf8ToQString(row.level), text::utf8ToQString(row.winners),
                         text::utf8ToQString(row.amount).toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

} // namespace

// The level table is created with 双色球's row count because m_game starts as Ssq; setGame resizes it
// for another game.
TicketTab::TicketTab(QWidget* parent)
    : QWidget(parent), m_input(new QPlainTextEdit(this)), m_cost(new QLabel(this)),
      m_period(new QComboBox(this)), m_checkButton(new QPushButton(QStringLiteral("查询"), this)),
      m_csvButton(new QPushButton(QStringLiteral("导出CSV"), this)),
      m_result(new QTextBrowser(this)),
      m_levels(new QTableWidget(levelRows(draw::GameId::Ssq), 3, this)),
      m_summary(new QLabel(this)), m_mine(new QListWidget(this)),
      m_keepButton(new QPushButton(QStringLiteral("存为我的号码"), this)),
      m_removeButton(new QPushButton(QStringLiteral("删除所选"), this)),
      m_loadButton(new QPushButton(QStringLiteral("载入我的号码"), this)) {
    m_input->setObjectName(QStringLiteral("彩票号码"));
    // Uses m_game, which still holds its default value here.
    showInputHelp();
    m_cost->setObjectName(QStringLiteral("投注金额"));
    m_cost->setWordWrap(true);
    m_period->setObjectName(QStringLiteral("开奖期号"));
    m_period->setAccessibleName(QStringLiteral("对照的开奖期号，或全部历史"));
    m_checkButton->setObjectName(QStringLiteral("查询"));
    m_checkButton->setAccessibleName(QStringLiteral("查询中奖情况"));
    m_csvButton->setObjectName(QStringLiteral("导出查询CSV"));
    m_csvButton->setAccessibleName(QStringLiteral("把查询结果导出为CSV文件"));
    m_result->setObjectName(QStringLiteral("查询结果"));
    m_result->setAccessibleName(QStringLiteral("每注的中奖情况，开出的号码加底色"));
    m_levels->setObjectName(QStringLiteral("奖级统计"));
    m_levels->setAccessibleName(QStringLiteral("各奖级的注数与奖金"));
    m_levels->setHorizontalHeaderLabels(
        {QStringLiteral("奖级"), QStringLiteral("注数"), QStringLiteral("奖金（元）")});
    m_levels->verticalHeader()->hide();
    m_levels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_levels->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // This 22 px row height and the 22 in setFixedHeight below must change together, or the seven
    // 双色球 rows no longer fit exactly.
    m_levels->verticalHeader()->setDefaultSectionSize(22);
    // All seven rows of 双色球 in sight, without a scroll bar; 大乐透's
    // (nine levels, or the matches of draws whose era is not known) scroll.
    m_levels->setFixedHeight(22 * levelRows(draw::GameId::Ssq) +
                             m_levels->horizontalHeader()->sizeHint().height() +
                             2 * m_levels->frameWidth());
    m_summary->setObjectName(QStringLiteral("查询合计"));
    m_summary->setWordWrap(true);

    auto* controls = new QHBoxLayout;
    auto* periodLabel = new QLabel(QStringLiteral("对照："), this);
    periodLabel->setBuddy(m_period);
    controls->addWidget(periodLabel);
    controls->addWidget(m_period, 1);
    controls->addWidget(m_checkButton);
    controls->addWidget(m_csvButton);
    auto* left = new QVBoxLayout;
    left->addWidget(m_input, 1);
    left->addWidget(m_cost);
    left->addLayout(controls);
    left->addWidget(m_levels);
    left->addWidget(m_summary);
    auto* mineButtons = new QHBoxLayout;
    auto* mineLabel = new QLabel(QStringLiteral("我的号码："), this);
    mineLabel->setBuddy(m_mine);
    mineButtons->addWidget(mineLabel);
    mineButtons->addStretch();
    mineButtons->addWidget(m_keepButton);
    mineButtons->addWidget(m_loadButton);
    mineButtons->addWidget(m_removeButton);
    left->addLayout(mineButtons);
    left->addWidget(m_mine);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(m_result, 3);

    m_mine->setObjectName(QStringLiteral("我的号码"));
    m_mine->setAccessibleName(QStringLiteral("我的号码：保存在本机，新开奖后自动对照"));
    m_mine->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_mine->setMaximumHeight(90);
    m_keepButton->setObjectName(QStringLiteral("存为我的号码"));
    m_keepButton->setAccessibleName(QStringLiteral("把输入的号码存为我的号码"));
    m_loadButton->setObjectName(QStringLiteral("载入我的号码"));
    m_loadButton->setAccessibleName(QStringLiteral("把我的号码放进输入框查询"));
    m_removeButton->setObjectName(QStringLiteral("删除我的号码"));
    m_removeButton->setAccessibleName(QStringLiteral("删除选中的我的号码"));
    // The buttons start disabled; showMyTickets enables them only once the shown game has a keeper
    // with a list callback.
    for (QPushButton* b : {m_keepButton, m_loadButton, m_removeButton})
        b->setEnabled(false);
    connect(m_keepButton, &QPushButton::clicked, this, &TicketTab::keepTypedTickets);
    connect(m_removeButton, &QPushButton::clicked, this, &TicketTab::removeChosenTickets);
    connect(m_loadButton, &QPushButton::clicked, this, &TicketTab::loadMyTickets);
    connect(m_checkButton, &QPushButton::clicked, this, &TicketTab::check);
    // Connected before the first showCost call, so the label is filled once now and then on every
    // edit.
    connect(m_input, &QPlainTextEdit::textChanged, this, &TicketTab::showCost);
    showCost();
    connect(m_csvButton, &QPushButton::clicked, this, [this] {
        // exportWithDialog asks for a path and calls exportCsv with it; only a non-empty outcome
        // text is passed on through reported.
        const QString outcome = platform::exportWithDialog(
            this, QStringLiteral("导出中奖查询"), QStringLiteral("中奖查询.csv"),
            [this](const QString& path) { return exportCsv(path); });
        if (!outcome.isEmpty())
            emit reported(outcome);
    });
}

void TicketTab::setGame(draw::GameId game) {
    // Setting the same game again returns early, so the current report and result page stay.
    if (game == m_game)
        return;
    m_game = game;
    showInputHelp();
    // What was checked was of the other game.
    m_report = {};
    m_result->clear();
    m_summary->clear();
    m_summary->setAccessibleName(QString());
    m_levels->clearContents();
    // clearContents keeps the rows; setRowCount then fits them to the new game's counted slots.
    m_levels->setRowCount(levelRows(m_game));
    showCost();
    showMyTickets();
}

void TicketTab::showInputHelp() {
    const InputHelp& help = kInputHelp[static_cast<std::size_t>(m_game)];
    m_input->setAccessibleName(text::utf8ToQString(help.accessible));
    m_input->setPlaceholderText(text::utf8ToQString(help.placeholder));
}

void TicketTab::setHistory(const std::vector<draw::Draw>& history) {
    // m_history and m_checked are kept the same length and order, and check relies on index i
    // meaning the same draw in both.
    m_history = history;
    m_checked.clear();
    m_checked.reserve(history.size());
    for (const draw::Draw& d : history)
        m_checked.push_back(checkedDraw(d));
    // The old choice is re-found by its data, an index, so after a changed history it may point at
    // a different period.
    const QVariant chosen = m_period->currentData();
    m_period->clear();
    // Items are the whole history first, then newest to oldest: with three draws the data read -1,
    // 2, 1, 0.
    m_period->addItem(QStringLiteral("全部历史（%1 期）").arg(history.size()), kWholeHistory);
    for (std::size_t i = history.size(); i-- > 0;)
        m_period->addItem(
            text::utf8ToQString(draw::publishedPeriod(draw::game(m_game), history[i].period) +
                                "  " + history[i].date),
            static_cast<int>(i));
    // The newest period is what a ticket is most often checked against.
    const int again = chosen.isValid() ? m_period->findData(chosen) : -1;
    // Without an earlier choice, index 1 is the newest period; an empty history leaves one item,
    // so min picks 0, the whole history.
    m_period->setCurrentIndex(again >= 0 ? again : std::min(1, m_period->count() - 1));
}

void TicketTab::setMyTickets(draw::GameId game, MyTickets keeper) {
    // Stored by game even when another is shown; showMyTickets then relists the shown game's
    // tickets only.
    m_keepers[static_cast<std::size_t>(game)] = std::move(keeper);
    showMyTickets();
}

void TicketTab::showMyTickets() {
    m_mine->clear();
    const MyTickets& keeper = m_keepers[static_cast<std::size_t>(m_game)];
    for (QPushButton* b : {m_keepButton, m_loadButton, m_removeButton})
        b->setEnabled(static_cast<bool>(keeper.list));
    if (!keeper.list)
        return;
    for (const auto& [id, line] : keeper.list()) {
        // A line this program cannot read (a newer one kept it) is shown as it is.
        const Result<draw::Ticket> ticket = parseTicket(line, m_game);
        // A parsed line is shown with its cost in brackets; a line that fails to parse is shown
        // bare.
        const std::string shown = ticket ? line + "（" + costText(*ticket) + "）" : line;
        auto* item = new QListWidgetItem(text::utf8ToQString(shown), m_mine);
        // Qt::UserRole holds the store id used for removal; kLineRole holds the kept line, so
        // loading takes the stored text without the cost suffix.
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
        item->setData(kLineRole, text::utf8ToQString(line));
    }
}

void TicketTab::showCost() {
    std::int64_t bets = 0, yuan = 0;
    int bad = 0;
    // The whole input is parsed again on every text change; lines that fail are counted but add
    // nothing to bets or yuan.
    for (const TicketLine& line : parseTickets(m_input->toPlainText().toStdString(), m_game)) {
        if (line.ticket) {
            bets += betsOf(*line.ticket);
            yuan += priceOf(*line.ticket);
        } else {
            ++bad;
        }
    }
    QString text = QStringLiteral("共 %1 注，%2 元").arg(bets).arg(yuan);
    if (bad > 0)
        text += QStringLiteral("（%1 行有误，未计）").arg(bad);
    m_cost->setText(text);
    m_cost->setAccessibleName(text);
}

void TicketTab::keepTypedTickets() {
    const MyTickets& keeper = m_keepers[static_cast<std::size_t>(m_game)];
    if (!keeper.add)
        return;
    int kept = 0;
    // Each good line is kept as ticketText of its parsed ticket, not as typed; kept counts only
    // lines whose add returned true, and bad lines are skipped without notice.
    for (const TicketLine& line : parseTickets(m_input->toPlainText().toStdString(), m_game))
        if (line.ticket && keeper.add(ticketText(*line.ticket)))
            ++kept;
    showMyTickets();
    emit reported(QStringLiteral("已存为我的号码 %1 注；新开奖后会自动对照。").arg(kept));
}

void TicketTab::removeChosenTickets() {
    const MyTickets& keeper = m_keepers[static_cast<std::size_t>(m_game)];
    if (!keeper.remove)
        return;
    for (const QListWidgetItem* item : m_mine->selectedItems())
        keeper.remove(item->data(Qt::UserRole).toLongLong());
    showMyTickets();
}

void TicketTab::loadMyTickets() {
    QStringList lines;
    // Takes every listed ticket, not only the selected ones, and replaces the input; that change
    // fires textChanged and so updates the cost.
    for (int i = 0; i < m_mine->count(); ++i)
        lines << m_mine->item(i)->data(kLineRole).toString();
    m_input->setPlainText(lines.join(QLatin1Char('\n')));
}

void TicketTab::check() {
    // The whole-history item yields -1; any value outside the history's index range also leaves
    // draws empty and checked covering every draw.
    const int chosen = m_period->currentData().toInt();
    std::vector<const draw::Draw*> draws;
    std::span<const CheckedDraw> checked = m_checked;
    if (chosen != kWholeHistory && chosen >= 0 && chosen < static_cast<int>(m_history.size())) {
        draws.push_back(&m_history[static_cast<std::size_t>(chosen)]);
        // The matching single checked draw at the same index, since m_checked is parallel to
        // m_history.
        checked = checked.subspan(static_cast<std::size_t>(chosen), 1);
    }
    m_report = checkTickets(parseTickets(m_input->toPlainText().toStdString(), m_game), checked);
    // True when nothing was checked or at least one checked draw has a known era (era >= 0);
    // showReport hides the non-match levels when this is false.
    m_levelsKnown = checked.empty() || std::ranges::any_of(checked, [](const CheckedDraw& d) {
                        return d.terms.era >= 0;
                    });
    showReport(draws);
}

void TicketTab::showReport(const std::vector<const draw::Draw*>& draws) {
    // A null draw makes markedNumbers mark no number as drawn.
    const draw::Draw* one = draws.empty() ? nullptr : draws.front();
    QString html;
    if (m_history.empty())
        html += QStringLiteral("<p>没有开奖数据可供对照。</p>");
    else if (one)
        html +=
            QStringLiteral("<p>第 %1 期（%2）开奖：%3</p>")
                .arg(text::utf8ToQString(draw::publishedPeriod(draw::game(one->game), one->period)),
                     text::utf8ToQString(one->date), markedNumbers(draw::ticketOf(*one), one)) +
            prizeTableHtml(*one);
    else
        html += QStringLiteral("<p>对照全部 %1 期开奖。</p>").arg(m_history.size());
    // At most kShownLines results are written out; the level table and summary still come from the
    // whole report.
    const std::size_t shown = std::min(kShownLines, m_report.results.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const TicketResult& r = m_report.results[i];
        html += QStringLiteral("<p>第 %1 行：").arg(r.line.lineNumber);
        if (!r.line.ticket) {
            // A line that failed to parse shows its text and error, both escaped, in red.
            html += QStringLiteral("<span style=\"color:#b00000\">“%1” —— %2</span></p>")
                        .arg(text::utf8ToQString(r.line.text).toHtmlEscaped(),
                             text::utf8ToQString(r.line.ticket.error()).toHtmlEscaped());
            continue;
        }
        html += markedNumbers(*r.line.ticket, one);
        html += QStringLiteral("（%1）").arg(text::utf8ToQString(costText(*r.line.ticket)));
        html +=
            QStringLiteral(" → <b>%1</b>").arg(text::utf8ToQString(levelsText(r.counts, m_game)));
        // The winnings text is added only when the line won at least one bet.
        if (winningBets(r.counts) > 0)
            html += QStringLiteral("，%1").arg(
                text::utf8ToQString(winningsText(r.money, m_game)).toHtmlEscaped());
        html += QStringLiteral("</p>");
    }
    if (shown < m_report.results.size()) {
        int badLeft = 0;
        // Counts the bad lines among those left out, for the closing line.
        for (std::size_t i = shown; i < m_report.results.size(); ++i)
            badLeft += m_report.results[i].line.ticket ? 0 : 1;
        html += QStringLiteral("<p>其余 %1 行（其中 %2 行有误）未在此列出，已计入合计；"
                               "导出 CSV 可查看每一行。</p>")
                    .arg(m_report.results.size() - shown)
                    .arg(badLeft);
    }
    m_result->setHtml(html);

    const Winnings& money = m_report.money;
    const std::vector<std::size_t> counted = countedSlots(m_game);
    m_levels->setRowCount(static_cast<int>(counted.size()) + 1);
    for (std::size_t row = 0; row <= counted.size(); ++row) {
        const bool total = row == counted.size();
        // For the total row slot 0 is only a placeholder: its count is 0 and its amounts come from
        // the totals.
        const std::size_t slot = total ? 0 : counted[row];
        const std::int64_t count = total ? 0 : m_report.counts[slot];
        QString amount = QString::number(total ? money.totalYuan() : money.yuan[slot]);
        const std::int64_t unpriced = total ? money.unpricedBets() : money.unpriced[slot];
        // Bets at a level with no known amount are noted after the sum, as "（2 注未知）".
        if (unpriced > 0)
            amount += QStringLiteral("（%1 注未知）").arg(unpriced);
        const int at = static_cast<int>(row);
        m_levels->setItem(at, 0,
                          new QTableWidgetItem(total
                                                   ? QStringLiteral("奖金合计")
                                                   : text::utf8ToQString(slotName(slot, m_game))));
        m_levels->setItem(at, 1, new QTableWidgetItem(total ? QString() : QString::number(count)));
        m_levels->setItem(at, 2, new QTableWidgetItem(amount));
        // The levels where no draw checked has a known era, and matches no
        // ticket made, are no rows of this check.
        m_levels->setRowHidden(at, !total && (isMatchSlot(slot) ? count == 0 : !m_levelsKnown));
    }
    QString summary =
        QStringLiteral("有效 %1 行，共 %2 注，%3 元；%4。")
            .arg(m_report.results.size() - static_cast<std::size_t>(m_report.badLines))
            .arg(m_report.singleTickets)
            .arg(m_report.price)
            .arg(text::utf8ToQString(winningsText(money, m_game)).toHtmlEscaped());
    if (m_report.badLines > 0)
        summary +=
            QStringLiteral("<span style=\"color:#b00000\">%1 行有误，见右侧标红说明。</span>")
                .arg(m_report.badLines);
    m_summary->setText(summary);
    m_summary->setAccessibleName(m_summary->text());
}

QString TicketTab::resultHtml() const {
    // Returns the browser's own HTML serialisation of the page, not the string built in
    // showReport.
    return m_result->toHtml();
}

bool TicketTab::exportCsv(const QString& path) const {
    // Writes the last report kept in m_report, for the game now set.
    return platform::saveBytes(path, ticketReportCsv(m_report, m_game));
}

} // namespace ssq::tickets
