#include "sources/draw_csv.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"
#include "text/csv.h"

#include <algorithm>

namespace ssq::sources {
namespace {

// A draw from its field texts, or nullopt when the period is not five or
// seven digits, a number is not a decimal of 1..RedNumbers (reds) or
// 1..BlueNumbers (blue) or a red repeats. A five-digit period gains the
// century. Reds come back ascending.
std::optional<draw::Draw> makeDraw(std::string_view period, std::string_view date,
                                   const std::array<std::string_view, draw::RedsPerDraw>& reds,
                                   std::string_view blue) {
    draw::Draw made;
    if (!draw::readShortOrLongPeriod(period, made.period))
        return std::nullopt;
    made.date = std::string(date);
    for (std::size_t i = 0; i < reds.size(); ++i)
        if (!draw::readBall(reds[i], made.reds[i]) || made.reds[i] < 1 ||
            made.reds[i] > draw::RedNumbers)
            return std::nullopt;
    std::sort(made.reds.begin(), made.reds.end());
    if (std::adjacent_find(made.reds.begin(), made.reds.end()) != made.reds.end())
        return std::nullopt;
    if (!draw::readBall(blue, made.blue) || made.blue < 1 || made.blue > draw::BlueNumbers)
        return std::nullopt;
    return made;
}

} // namespace

HistoryFile readHistoryCsv(std::string_view text) {
    HistoryFile file;
    const std::vector<std::vector<std::string>> records = text::parseCsv(text);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<std::string>& f = records[i];
        const bool header = i == 0 && (f[0].empty() || f[0][0] < '0' || f[0][0] > '9');
        if (header)
            continue;
        const std::string where = "第 " + std::to_string(i + 1) + " 行：";
        if (f.size() < 9) {
            file.errors.push_back(where + "字段不足 9 个");
            continue;
        }
        std::int32_t period = 0;
        const bool periodOk = draw::readShortOrLongPeriod(f[0], period);
        std::optional<draw::Draw> draw =
            periodOk ? makeDraw(f[0], f[1], {f[2], f[3], f[4], f[5], f[6], f[7]}, f[8])
                     : std::nullopt;
        if (!periodOk)
            file.errors.push_back(where + "期号“" + f[0] + "”不是 5 或 7 位数字");
        else if (!draw)
            file.errors.push_back(where + "号码超出范围或重复");
        else if (f.size() >= 11 &&
                 (!draw::readAmount(f[9], draw->sales) || !draw::readAmount(f[10], draw->pool)))
            file.errors.push_back(where + "销售额或奖池不是金额");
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
        std::vector<std::string> fields{std::to_string(d.period), d.date};
        for (int red : d.reds)
            fields.push_back(draw::twoDigits(red));
        fields.push_back(draw::twoDigits(d.blue));
        out += text::csvRecord(fields);
    }
    return out;
}

} // namespace ssq::sources
