// The sports-lottery interface's answers: the real ones recorded in 2023 and
// 2026 (tests/data/real/dlt), read to their numbers, dates, amounts and every
// prize row, and answers that must be refused.

#include "draw/prize_rules.h"
#include "sources/sporttery_json.h"

#include "file_fixture.h"

#include <gtest/gtest.h>

namespace ssq::sources {
namespace {

// Expected winners and amount of one prize row; nullopt stands for a field the answer lacks.
struct Row {
    std::optional<std::int64_t> winners;
    std::optional<std::int64_t> amount;
};
// Compares both fields of a level, naming the row in any failure.
void expectRow(const draw::PrizeLevel& level, Row row, const std::string& name) {
    EXPECT_EQ(level.winners, row.winners) << name;
    EXPECT_EQ(level.amount, row.amount) << name;
}

// The real answer must report 2441 pages while holding a single draw.
TEST(Sporttery, WholeAnswerOf23075) {
    const Result<SourceAnswer> answer =
        parseSportteryPage(test::readSourceFile("tests/data/real/dlt/sporttery-23075.json"));
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->pages, 2441);
    ASSERT_EQ(answer->draws.size(), 1u);
    const draw::Draw& d = answer->draws.front();
    EXPECT_EQ(d.game, draw::GameId::Dlt);
    EXPECT_EQ(d.period, 2023075);
    EXPECT_EQ(d.date, "2023-07-03");
    EXPECT_EQ(d.reds, (std::array<int, 5>{7, 17, 20, 23, 32}));
    EXPECT_EQ(d.blues, (std::array<int, 2>{5, 11}));
    EXPECT_EQ(d.sales, 291887672);
    // The pool's fraction is rounded to the nearest yuan, with halves rounded up (see
    // GroupedYuan), so .29 drops.
    EXPECT_EQ(d.pool, 917148171); // "917,148,171.29"
    const Row levels[] = {{9, 7321734}, {172, 57997}, {388, 10000},  {1659, 3000}, {30829, 300},
                          {39051, 200}, {59995, 100}, {1014657, 15}, {8590833, 5}};
    // Levels 1 to 9 match levels[0] to levels[8].
    for (int n = 1; n <= 9; ++n)
        expectRow(d.prizes.level(n), levels[n - 1], "level " + std::to_string(n));
    expectRow(d.prizes.additionalLevel(1), {3, 5857387}, "一等奖(追加)");
    expectRow(d.prizes.additionalLevel(2), {36, 46397}, "二等奖(追加)");
    // Only levels 1 and 2 have 追加 rows; every later additional level must be empty.
    for (int n = 3; n <= draw::MaxAdditionalLevels; ++n)
        expectRow(d.prizes.additionalLevel(n), {}, "no 追加 row");
    // Its table tells its era: nine levels, 追加 on levels 1 and 2.
    const int era = draw::eraOf(draw::dltGame(), d.prizes);
    ASSERT_GE(era, 0);
    EXPECT_EQ(draw::dltGame().era(era).levels, 9);
}

// Trimmed by its recorder: no sales, some rows left out, amounts in
// stakeAmountFormat, and "-1" for 一等奖(追加): nobody won it.
TEST(Sporttery, TrimmedAnswerOf26090) {
    const Result<SourceAnswer> answer = parseSportteryPage(
        test::readSourceFile("tests/data/real/dlt/sporttery-26090-trimmed.json"));
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->pages, 1);
    ASSERT_EQ(answer->draws.size(), 1u);
    const draw::Draw& d = answer->draws.front();
    EXPECT_EQ(d.period, 2026090);
    EXPECT_EQ(d.date, "2026-08-10");
    EXPECT_EQ(d.reds, (std::array<int, 5>{9, 14, 17, 19, 24}));
    EXPECT_EQ(d.blues, (std::array<int, 2>{2, 9}));
    EXPECT_EQ(d.sales, std::nullopt);
    EXPECT_EQ(d.pool, 825721619); // "825,721,619.33"
    // Level 1 has an amount but no winners field. Its 追加 row reads "-1" as 0 winners with no
    // amount.
    expectRow(d.prizes.level(1), {std::nullopt, 10000000}, "一等奖");
    expectRow(d.prizes.additionalLevel(1), {0, std::nullopt}, "一等奖(追加)");
    expectRow(d.prizes.level(2), {std::nullopt, 155846}, "二等奖");
    expectRow(d.prizes.additionalLevel(2), {std::nullopt, 124677}, "二等奖(追加)");
    expectRow(d.prizes.level(3), {std::nullopt, 6666}, "三等奖");
    // Rows absent from the trimmed answer stay empty, neither 0 nor an amount.
    for (int n : {4, 5, 6, 8, 9})
        expectRow(d.prizes.level(n), {}, "left out: level " + std::to_string(n));
    expectRow(d.prizes.level(7), {std::nullopt, 7}, "七等奖");
    // With rows only up to level 7, the era found must be the one with seven levels.
    const int era = draw::eraOf(draw::dltGame(), d.prizes);
    ASSERT_GE(era, 0);
    EXPECT_EQ(draw::dltGame().era(era).levels, 7);
}

// Commas must split the integer into groups of three after a first group of one to three digits.
// At most two decimals may follow and are rounded half up: 0.50 gives 1, 12.5 gives 13. Signs,
// spaces, empty text, three decimals and a trailing point are refused.
TEST(Sporttery, GroupedYuan) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> yuan; // nothing: refused
    };
    const Case cases[] = {
        {"291,887,672", 291887672},
        {"917,148,171.29", 917148171},
        {"0.50", 1},
        {"12.5", 13},
        {"10000000", 10000000},
        {"7", 7},
        {"1,000", 1000},
        {"1,23,456", std::nullopt},
        {",123", std::nullopt},
        {"123,", std::nullopt},
        {"1234,567", std::nullopt},
        {"1.234", std::nullopt},
        {"1.", std::nullopt},
        {"-1", std::nullopt},
        {"1 000", std::nullopt},
        {"", std::nullopt},
        {"1,000.5.0", std::nullopt},
    };
    for (const Case& c : cases) {
        std::int64_t yuan = -1;
        const bool read = readGroupedYuan(c.text, yuan);
        EXPECT_EQ(read, c.yuan.has_value()) << c.text;
        // The value is checked only when the text was read and a value is expected.
        if (read && c.yuan) {
            EXPECT_EQ(yuan, *c.yuan) << c.text;
        }
    }
}

// Answers of the wrong shape, or of the other game, are refused with their
// reason; nothing of them is read.
TEST(Sporttery, RefusesWhatIsNoDltAnswer) {
    // A one-row page with a fixed period and date; `fields` supplies the rest of the row.
    const auto item = [](const std::string& fields) {
        return R"({"success":true,"errorCode":"0","value":{"pages":1,"list":[{)"
               R"("lotteryDrawNum":"23075","lotteryDrawTime":"2023-07-03",)" +
               fields + "}]}}";
    };
    const std::string numbers = R"("lotteryDrawResult":"07 17 20 23 32 05 11")";
    // With only the numbers the row is accepted, so each refusal below comes from what its case
    // changes.
    ASSERT_TRUE(parseSportteryPage(item(numbers)));
    struct Case {
        std::string body;
        const char* reason;
    };
    // For the unsorted result "23 07 17 05 20 32 11", the set equals the sorted one, but its first
    // five hold 05, a back number. The zones must therefore match, not just the numbers. Amounts
    // with bad grouping, an unknown level, a 追加 row on a level without one, a level given twice,
    // and negative or non-text winner counts are each refused.
    const Case cases[] = {
        {"<html>", "不是 JSON"},
        {R"({"success":false,"errorMessage":"系统繁忙","value":{}})", "系统繁忙"},
        {R"({"errorCode":"1","value":{"list":[]}})", "errorCode"},
        {R"({"value":{"list":{}}})", "list"},
        // Too many numbers (双色球's 6 + 1 with a second blue), too few, unreadable.
        {item(R"("lotteryDrawResult":"01 02 03 04 05 06 07 08")"), "前区"},
        {item(R"("lotteryDrawResult":"01 02 03 04 05 06")"), "前区"},
        {item(R"("lotteryDrawResult":"01 02 03 x4 05 06 07")"), "前区"},
        // 双色球's six reds and a blue: seven numbers that fit its zones only.
        {item(R"("lotteryDrawResult":"03 08 15 21 27 32 07")"), "合双色球的 6 + 1 个号码"},
        // Another game of the interface, and a drawing order of other numbers.
        {item(numbers + R"(,"lotteryGameNum":"35")"), "lotteryGameNum 不是大乐透的 85"},
        {item(numbers + R"(,"lotteryUnsortDrawresult":"23 07 17 05 20 32 11")"), "不是同一组号码"},
        {item(numbers + R"(,"lotteryUnsortDrawresult":"23 07 17 32 20 05")"), "不是 7 个号码"},
        {item(numbers + R"(,"totalSaleAmount":"29,1887,672")"), "金额"},
        {item(numbers + R"(,"poolBalanceAfterdraw":"1.2.3")"), "金额"},
        {item(numbers + R"(,"prizeLevelList":[{"prizeLevel":"十等奖","stakeCount":"1"}])"),
         "十等奖"},
        {item(numbers + R"j(,"prizeLevelList":[{"prizeLevel":"六等奖(追加)","stakeCount":"1"}])j"),
         "六等奖(追加)"},
        {item(numbers + R"(,"prizeLevelList":[{"prizeLevel":"一等奖","stakeCount":"1"},)"
                        R"({"prizeLevel":"一等奖","stakeCount":"2"}])"),
         "两次"},
        {item(numbers + R"(,"prizeLevelList":[{"prizeLevel":"一等奖","stakeAmount":"1,0"}])"),
         "每注奖金"},
        {item(numbers + R"(,"prizeLevelList":[{"prizeLevel":"一等奖","stakeCount":"-3"}])"),
         "中奖注数"},
        {item(numbers + R"(,"prizeLevelList":[{"prizeLevel":"一等奖","stakeCount":[1]}])"),
         "中奖注数"},
    };
    // Every case must be refused, and its reason word may appear anywhere in the message.
    for (const Case& c : cases) {
        const Result<SourceAnswer> answer = parseSportteryPage(c.body);
        ASSERT_FALSE(answer) << c.body;
        EXPECT_NE(answer.error().find(c.reason), std::string::npos)
            << c.body << " -> " << answer.error();
    }
}

} // namespace
} // namespace ssq::sources
