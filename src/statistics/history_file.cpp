/*
 * Reads and writes the history CSV. readHistoryCsv parses the text with text::parseCsv and skips a
 * first record whose first cell does not start with a digit as a header. It turns each other
 * record into a draw, or into an error naming its record. historyCsv writes draws back with a
 * byte-order mark, a header row and two-digit balls.
 */
#include "statistics/history_file.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"
#include "text/csv.h"

namespace ssq::statistics {

HistoryFile readHistoryCsv(std::string_view text) {
    HistoryFile file;
    const std::vector<std::vector<std::string>> records = text::parseCsv(text);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<std::string>& f = records[i];
        // parseCsv never yields an empty record, so f[0] always exists; only the first record can
        // count as a header.
        const bool header = i == 0 && (f[0].empty() || f[0][0] < '0' || f[0][0] > '9');
        if (header)
            continue;
        // Records are counted from 1 with the header included, so blank lines or quoted line
        // breaks make this differ from the text line.
        const std::string where = "第 " + std::to_string(i + 1) + " 行：";
        if (f.size() < 9) {
            file.errors.push_back(where + "字段不足 9 个");
            continue;
        }
        std::int32_t period = 0;
        // makeDraw runs only when the period reads as 5 or 7 digits; columns after the ninth are
        // ignored.
        const bool periodOk = draw::readShortOrLongPeriod(f[0], period);
        std::optional<draw::Draw> draw =
            periodOk ? makeDraw(f[0], f[1], {f[2], f[3], f[4], f[5], f[6], f[7]}, f[8])
                     : std::nullopt;
        if (!periodOk)
            file.errors.push_back(where + "期号“" + f[0] + "”不是 5 或 7 位数字");
        else if (!draw)
            file.errors.push_back(where + "号码超出范围或重复");
        else if (const Result<> checked = draw::checkDraw(*draw); !checked)
            file.errors.push_back(where + "不是可信的开奖（" + checked.error() + "）");
        else
            file.draws.push_back(std::move(*draw));
    }
    return file;
}

std::string historyCsv(std::span<const draw::Draw> draws) {
    std::string out(text::kUtf8Bom);
    out += text::csvRecord(
        {"期号", "日期", "红球1", "红球2", "红球3", "红球4", "红球5", "红球6", "蓝球"});
    for (const draw::Draw& d : draws) {
        // The period is written as an unpadded number and each ball as two digits.
        std::vector<std::string> fields{std::to_string(d.period), d.date};
        for (int red : d.reds)
            fields.push_back(draw::twoDigits(red));
        fields.push_back(draw::twoDigits(d.blue));
        out += text::csvRecord(fields);
    }
    return out;
}

} // namespace ssq::statistics
