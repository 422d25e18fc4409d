// A saved answer read as whichever format it is, and the reason shown when
// nothing can be taken from it (the import command and 导入开奖数据… show it
// as it stands).

#include "sources/saved_file.h"

#include "source_answers.h"

#include <gtest/gtest.h>

namespace ssq::sources {
namespace {

using test::cwl;
using test::kCwlRow;
using test::kZhcwRow;
using test::zhcw;

// One draw line: period, date, six reds, the blue, the six reds again in drawing order (07 02 03
// 25 01 10 here), then two amounts and no prize fields.
const std::string kTextLine = "2004001 2004-01-01 01 02 03 07 10 25 07 07 02 03 25 01 10 1 2";

// Each case is either read, with its kind named, or refused with its reason. The reason is
// compared as a prefix, so the last two cases, whose messages carry details after their leading
// words, need only those words. The future cwl case swaps the row's period code, which the later
// check refuses.
TEST(SavedFile, TellsTheKindOrWhyNothingCanBeTaken) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* kind;   // when read
        std::string reason; // the whole reason, or its start, when refused
    };
    const Case cases[] = {
        {"text history", kTextLine + "\n", "文本历史", ""},
        {"zhcw answer behind a byte-order mark", "\xEF\xBB\xBF" + zhcw(kZhcwRow), "中彩网JSON", ""},
        {"zhcw answer in a JSONP wrapper", "jQuery_1(" + zhcw(kZhcwRow) + ");", "中彩网JSON", ""},
        {"cwl answer", cwl(kCwlRow), "福彩中心JSON", ""},
        {"sports-lottery answer (大乐透)",
         R"({"success":true,"errorCode":"0","value":{"pages":1,"list":[{)"
         R"("lotteryDrawNum":"23075","lotteryDrawTime":"2023-07-03",)"
         R"("lotteryDrawResult":"07 17 20 23 32 05 11"}]}})",
         "体彩JSON", ""},
        {"blank file", " \r\n\t", nullptr, "文件是空的"},
        {"other JSON", R"({"ok":true})", nullptr,
         "不认识的 JSON：既不是中彩网的也不是福彩中心的开奖数据"},
        {"error page", "<html>502</html>", nullptr,
         "不认识的文件：不是开奖数据（也许是网页或错误提示）"},
        {"refused zhcw answer", zhcw(kZhcwRow, "100001", "系统繁忙"), nullptr,
         "中彩网JSON无法读取：resCode 100001 系统繁忙"},
        {"bad text line", "2004001 2004-01-01 01\n", nullptr,
         "文本历史无法读取：第 1 行：字段太少"},
        {"zhcw answer without rows", zhcw(""), nullptr, "中彩网JSON里没有开奖数据"},
        {"cwl draw of the future",
         cwl(std::string(kCwlRow).replace(kCwlRow.find("2023118"), 7, "2099120")), nullptr,
         "福彩中心JSON未通过检查："},
        {"CSV with a bad line", "期号,日期\nx\n", nullptr, "CSV 有误："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null kind marks a case that must be refused; a kind marks one that must be read.
        const Result<SavedFile> file = readSavedFile(c.bytes);
        if (c.kind) {
            ASSERT_TRUE(file.ok()) << file.error();
            EXPECT_EQ(file->kind, c.kind);
            EXPECT_FALSE(file->draws.empty());
            // The file's game must agree with the game of its first draw, so a file with a wrong
            // game field fails here.
            EXPECT_EQ(file->game, file->draws.front().game);
            continue;
        }
        ASSERT_FALSE(file.ok());
        // starts_with rather than equality: for the last two cases only the leading words are
        // fixed.
        EXPECT_TRUE(file.error().starts_with(c.reason)) << file.error();
    }
}

} // namespace
} // namespace ssq::sources
