// The number an edit box keeps when it loses the focus.

#include "platform/ui/number_edit.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs the typed text with the text the box keeps after it passes through
// leadingInteger and then numberText.
struct Case {
    const char* text;
    const char* kept;
};

class NumberEditTest : public testing::TestWithParam<Case> {};

TEST_P(NumberEditTest, LeadingWholeNumberClampedToInt32) {
    const Case& c = GetParam();
    EXPECT_EQ(ssq::platform::numberText(ssq::platform::leadingInteger(QString::fromUtf8(c.text))),
              QString::fromUtf8(c.kept));
}

// Only digits at the start, after at most one '-', are read. Zero is kept as empty text, and
// values beyond int32 clamp to its bounds, so 2147483648 becomes 2147483647. A '+', a leading
// space or a second '-' leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberEditTest,
    testing::Values(Case{"", ""}, Case{"-", ""}, Case{"0", ""}, Case{"00", ""}, Case{"-0", ""},
                    Case{"007", "7"}, Case{"5", "5"}, Case{"-12", "-12"}, Case{"12ab", "12"},
                    Case{"1-2", "1"}, Case{"--5", ""}, Case{"+5", ""}, Case{" 5", ""},
                    Case{"ab12", ""}, Case{"２3", ""}, // full-width digits are no digits
                    Case{"2147483647", "2147483647"}, Case{"2147483648", "2147483647"},
                    Case{"-2147483648", "-2147483648"}, Case{"-2147483649", "-2147483648"},
                    Case{"99999999999999999999999", "2147483647"},
                    Case{"-99999999999999999999999", "-2147483648"}));

} // namespace
