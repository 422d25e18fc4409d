// Comma-separated records as spreadsheet programs read and write them.
#include "text/csv.h"

#include <gtest/gtest.h>

namespace ssq::text {
namespace {

TEST(Csv, QuotedFieldsAndByteOrderMarkReadBack) {
    const std::vector<std::string> fields{"a,b", "say \"hi\"", "two\r\nlines", "", "期号"};
    const std::string text = std::string(kUtf8Bom) + csvRecord(fields) + csvRecord({"x"}) + "\n";
    const auto records = parseCsv(text);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], fields);
    EXPECT_EQ(records[1], std::vector<std::string>{"x"});
    EXPECT_EQ(parseCsv("a,b\nc,d"),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
}

// A cell a spreadsheet would evaluate is written as text behind a "'"; plain
// values and negative numbers are written as they are.
TEST(Csv, FormulaCellsAreWrittenAsText) {
    const struct {
        std::string field, written;
    } cases[] = {
        {"=1+1", "\"'=1+1\""},
        {"+01 02 03 04 05 06 + 07", "\"'+01 02 03 04 05 06 + 07\""},
        {"-2+3+cmd|' /C calc'!A0", "\"'-2+3+cmd|' /C calc'!A0\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"-", "\"'-\""},
        {"-12", "-12"},
        {"-0.25", "-0.25"},
        {"2026-01-01", "2026-01-01"},
        {"01 02 03 04 05 06 + 07", "01 02 03 04 05 06 + 07"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvRecord({c.field}), c.written + "\r\n") << c.field;
        EXPECT_EQ(parseCsv(csvRecord({c.field, "x"}))[0][0],
                  startsLikeFormula(c.field) ? "'" + c.field : c.field)
            << c.field;
    }
}

} // namespace
} // namespace ssq::text
