#include "store/merge_text.h"

#include "draw/number_text.h"

namespace ssq::store {

std::string drawText(const draw::Draw& d) {
    // Appended piece by piece: GCC 12 at -O3 (the Windows build) warns falsely
    // about overlapping copies in `" " + std::string` here.
    std::string text = d.date;
    for (const int red : d.reds)
        text.append(" ").append(draw::twoDigits(red));
    text.append(" + ").append(draw::twoDigits(d.blues[0]));
    if (d.sales)
        text.append(" 销售额 ").append(std::to_string(*d.sales));
    if (d.pool)
        text.append(" 奖池 ").append(std::to_string(*d.pool));
    return text;
}

std::string drawDisagreementText(const Disagreement& d, std::string_view givenBy) {
    std::string text = "第 " + std::to_string(d.period) + " 期：";
    text.append(givenBy).append("为 ").append(drawText(d.givenDraw));
    text.append(d.corrected ? "，已更正原先存的 " : "，已存为 ").append(drawText(d.storedDraw));
    return text;
}

} // namespace ssq::store
