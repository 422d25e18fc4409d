// Ticket lines as people type them, 复式 tickets counted as their single
// tickets, and a check report over several draws.
#include "tickets/ticket_check.h"
#include "tickets/ticket_csv.h"
#include "tickets/ticket_line.h"

#include "made_draw.h"

#include <gtest/gtest.h>

namespace ssq::tickets {
namespace {

using test::madeDraw;

draw::Ticket ticketOf(std::string_view line) {
    const Result<draw::Ticket> parsed = parseTicket(line);
    EXPECT_TRUE(parsed.ok()) << line << ": " << parsed.error();
    return parsed ? *parsed : draw::Ticket{};
}

// One line checked against one draw that has no prize table.
TicketResult checkedLine(std::string_view line, const draw::Draw& drawn) {
    const CheckedDraw checked = checkedDraw(drawn);
    return checkTickets(parseTickets(line), std::span(&checked, 1)).results.at(0);
}

TEST(Ticket, CompoundTicketsCountTheirSingleTickets) {
    const draw::Draw drawn = madeDraw({1, 2, 3, 4, 5, 6}, 7);
    // Seven reds holding all six drawn, with the blue: 7 single tickets, the
    // first prize's amount unknown without a table.
    EXPECT_EQ(TicketChecker(ticketOf("01 02 03 04 05 06 09 + 07")).singleTickets(), 7);
    const TicketResult seven = checkedLine("01 02 03 04 05 06 09 + 07", drawn);
    EXPECT_EQ(seven.counts, (LevelCounts{0, 1, 0, 6, 0, 0, 0}));
    EXPECT_EQ(seven.money.totalYuan(), 18000);
    EXPECT_EQ(seven.money.unpricedBets(), 1);

    // Eight reds with five drawn, two blues with the drawn one: 56 tickets.
    const TicketResult eight = checkedLine("01 02 03 04 05 10 11 12 + 07 08", drawn);
    EXPECT_EQ(eight.counts, (LevelCounts{10, 0, 0, 3, 18, 25, 0}));
    EXPECT_EQ(eight.money.totalYuan(), 12850);
    EXPECT_EQ(TicketChecker(ticketOf("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 "
                                     "+ 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16"))
                  .singleTickets(),
              38760 * 16);
}

TEST(Ticket, LinesPeopleTypeAndThePickPaneWrites) {
    struct Case {
        const char* line;
        std::vector<int> reds;
        std::vector<int> blues;
    };
    const Case cases[] = {
        {"01 02 03 04 05 06 + 07", {1, 2, 3, 4, 5, 6}, {7}},
        {"01 02 03 04 05 06 07", {1, 2, 3, 4, 5, 6}, {7}},
        {"05 06 11 13 20 31 8\r", {5, 6, 11, 13, 20, 31}, {8}}, // a random pick line
        {"1 3 8 11 17 21 16", {1, 3, 8, 11, 17, 21}, {16}},     // a high-count line
        {"33,1,2,3,4,5＋7", {1, 2, 3, 4, 5, 33}, {7}},
        {"01、02、03、04、05、06 | 07", {1, 2, 3, 4, 5, 6}, {7}},
        {"\t01 02 03 04 05 06 07 + 16 01", {1, 2, 3, 4, 5, 6, 7}, {1, 16}},
        // Typed with a Chinese input method: full-width digits and separators.
        {"０１　０２，０３ ０４ ０５ ０６＋０７", {1, 2, 3, 4, 5, 6}, {7}},
        {"１０、２０、３３、１、２、３｜１６", {1, 2, 3, 10, 20, 33}, {16}},
    };
    for (const Case& c : cases) {
        const Result<draw::Ticket> t = parseTicket(c.line);
        ASSERT_TRUE(t.ok()) << c.line << ": " << t.error();
        EXPECT_EQ(t->reds, c.reds) << c.line;
        EXPECT_EQ(t->blues, c.blues) << c.line;
    }
    EXPECT_EQ(ticketText(ticketOf("6 5 4 3 2 1 7")), "01 02 03 04 05 06 + 07");
}

TEST(Ticket, BadLinesNameTheirFault) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"01 02 03 04 05 + 07", "红球不足 6 个"},
        {"01 02 03 04 05 06 34 + 01", "红球 34 超出 1–33"},
        {"00 02 03 04 05 06 + 01", "红球 00 超出 1–33"},
        {"01 01 02 03 04 05 + 07", "红球 01 重复"},
        {"01 02 03 04 05 06 + 17", "蓝球 17 超出 1–16"},
        {"01 02 03 04 05 06 + 07 07", "蓝球 07 重复"},
        {"01 02 03 04 05 06 + 07 + 08", "“+”只能有一个"},
        {"01 02 03 04 05 06 07 08", "没有“+”时须是 6 个红球加 1 个蓝球"},
        {"01 02 03 04 05 06 +", "缺少蓝球"},
        {"01 02 03 04 05 06 + 07a", "无法识别的字符“a”"},
        {"一 02 03 04 05 06 + 07", "无法识别的字符“一”"},
        {"０1 ０2 ０3 ０4 ０5 ３4 + 01", "红球 34 超出 1–33"},
        {"０００１ 02 03 04 05 06 + 07", "“0001”不是一两位数字"},
        {"001 02 03 04 05 06 + 07", "“001”不是一两位数字"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 + 1", "红球超过 20 个"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
         "31 32 33 + 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 1",
         "号码过多"},
    };
    for (const Case& c : cases) {
        const Result<draw::Ticket> t = parseTicket(c.line);
        EXPECT_NE(t.error().find(c.reason), std::string::npos) << c.line << " gave: " << t.error();
        EXPECT_FALSE(t.ok()) << c.line << ": no ticket";
    }
}

TEST(Ticket, CheckReportKeepsBadLinesAndAddsUpGoodOnes) {
    const std::vector<draw::Draw> history = test::smallHistory();
    std::vector<CheckedDraw> draws;
    for (const draw::Draw& d : history)
        draws.push_back(checkedDraw(d));
    const TicketReport report = checkTickets(
        parseTickets("01 02 03 04 05 06 + 01\r\n\r\nbad line\n01 02 03 04 05 06 07 + 03"), draws);
    ASSERT_EQ(report.results.size(), 3u);
    EXPECT_EQ(report.results[1].line.lineNumber, 3u);
    EXPECT_FALSE(report.results[1].line.ticket.ok());
    EXPECT_EQ(report.badLines, 1);
    // The single ticket: 6+blue in draw 1, 5+blue in draw 2, 1+no blue, 1+blue, 1+no blue.
    EXPECT_EQ(report.results[0].counts, (LevelCounts{2, 1, 0, 1, 0, 0, 1}));
    // No prize tables: the standard amounts of levels 3 and 6, the first prize unknown.
    EXPECT_EQ(report.results[0].money.totalYuan(), 3005);
    EXPECT_EQ(report.results[0].money.standardBets, 2);
    EXPECT_EQ(report.results[0].money.unpricedBets(), 1);
    EXPECT_EQ(report.singleTickets, 1 + 7);
    std::int64_t all = 0;
    for (std::int64_t n : report.counts)
        all += n;
    EXPECT_EQ(all, 8 * 5); // every single ticket against every draw
}

TEST(Ticket, CsvRowsSayWhatEachLineCosts) {
    const std::vector<draw::Draw> history = test::smallHistory();
    const CheckedDraw checked = checkedDraw(history.back());
    const TicketReport report = checkTickets(
        parseTickets("01 02 03 04 05 06 07 + 03 ×3\nbad line\n(01 02) 03 04 05 06 07 + 01 02"),
        std::span(&checked, 1));
    const std::string csv = ticketReportCsv(report);
    // Each row opens with its line, fault, 注数, 倍数 and 金额; the totals
    // row with the bets and what all the good lines cost.
    const auto rowStart = [&](std::string_view start) {
        return csv.find("\r\n" + std::string(start)) != std::string::npos;
    };
    EXPECT_NE(csv.find("行,号码,错误,注数,倍数,投注金额（元）,"), std::string::npos) << csv;
    EXPECT_TRUE(rowStart("1,01 02 03 04 05 06 07 + 03 ×3,,7,3,42,")) << csv;
    EXPECT_TRUE(rowStart("2,bad line,")) << csv;
    EXPECT_TRUE(rowStart("3,(01 02) 03 04 05 06 07 + 01 02,,10,1,20,")) << csv;
    EXPECT_TRUE(rowStart("合计,,,17,,62,")) << csv;
}

} // namespace
} // namespace ssq::tickets
