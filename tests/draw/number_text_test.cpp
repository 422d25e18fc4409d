// The texts of draw numbers: how they are written, and which digit fields the
// strict readers take.

#include "draw/number_text.h"

#include <gtest/gtest.h>

namespace ssq::draw {
namespace {

// groupThousands puts a comma every three digits from the right and keeps the sign in front:
// -1234567 becomes "-1,234,567".
TEST(NumberText, WritesBallsAndAmounts) {
    EXPECT_EQ(twoDigits(1), "01");
    EXPECT_EQ(twoDigits(9), "09");
    EXPECT_EQ(twoDigits(10), "10");
    EXPECT_EQ(twoDigits(33), "33");
    EXPECT_EQ(groupThousands(0), "0");
    EXPECT_EQ(groupThousands(999), "999");
    EXPECT_EQ(groupThousands(3493), "3,493");
    EXPECT_EQ(groupThousands(344932190), "344,932,190");
    EXPECT_EQ(groupThousands(-1234567), "-1,234,567");
}

TEST(NumberText, ReadsOnlyWholeDigitFields) {
    struct Case {
        const char* text;
        bool digits;  // readDigits with the default limit
        bool ball;    // readBall: one or two digits
        bool period;  // readPeriod: seven digits
        bool anyForm; // readShortOrLongPeriod: five or seven digits
        std::int32_t widened;
    };
    // "007" is digits but too long for a ball; "03001" is the five-digit form and widens to
    // 2003001; eight digits suit neither period form; sixteen digits exceed readDigits' default
    // limit.
    const Case cases[] = {
        {"", false, false, false, false, 0},
        {"7", true, true, false, false, 0},
        {"07", true, true, false, false, 0},
        {"007", true, false, false, false, 0},
        {"03001", true, false, false, true, 2003001},
        {"2026096", true, false, true, true, 2026096},
        {"20260960", true, false, false, false, 0},
        {" 7", false, false, false, false, 0},
        {"+7", false, false, false, false, 0},
        {"-7", false, false, false, false, 0},
        {"7a", false, false, false, false, 0},
        {"2026 96", false, false, false, false, 0},
        {"\xA3\xB7", false, false, false, false, 0}, // a full-width digit is no digit
        {"1234567890123456", false, false, false, false, 0},
    };
    // Outputs are reset for each case, so no reader sees a value left by the previous text.
    for (const Case& c : cases) {
        std::int64_t digits = 0;
        int ball = 0;
        std::int32_t period = 0, widened = 0;
        EXPECT_EQ(readDigits(c.text, digits), c.digits) << c.text;
        EXPECT_EQ(readBall(c.text, ball), c.ball) << c.text;
        EXPECT_EQ(readPeriod(c.text, period), c.period) << c.text;
        EXPECT_EQ(readShortOrLongPeriod(c.text, widened), c.anyForm) << c.text;
        // Widened is compared only when the text was accepted, since the test expects nothing of
        // it on refusal.
        if (c.anyForm) {
            EXPECT_EQ(widened, c.widened) << c.text;
        }
    }
}

TEST(NumberText, AmountsMayBeMissingButNotDamaged) {
    std::optional<std::int64_t> amount = 5;
    for (const char* missing : {"", "-", "_"}) {
        // Refilled with 5 each time, so each missing form is seen to clear a value that was
        // present.
        amount = 5;
        EXPECT_TRUE(readAmount(missing, amount)) << missing;
        EXPECT_FALSE(amount.has_value()) << missing;
    }
    EXPECT_TRUE(readAmount("344932190", amount));
    EXPECT_EQ(amount, 344932190);
    // Thousands separators, a double sign, decimals, letters and a leading space are all refused.
    for (const char* bad : {"1,000", "--", "12.5", "abc", " 1"})
        EXPECT_FALSE(readAmount(bad, amount)) << bad;
}

} // namespace
} // namespace ssq::draw
