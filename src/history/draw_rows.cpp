#include "history/draw_rows.h"

#include "draw/number_text.h"

namespace ssq::history {

DrawFields fieldsOf(const draw::Draw& d) {
    DrawFields f;
    f[0] = d.date;
    f[1] = std::to_string(d.period);
    for (std::size_t i = 0; i < d.reds.size(); ++i)
        f[2 + i] = draw::twoDigits(d.reds[i]);
    f[8] = draw::twoDigits(d.blue);
    f[9] = d.sales ? draw::groupThousands(*d.sales) : std::string();
    return f;
}

std::optional<draw::Draw> drawOf(const DrawFields& f) {
    draw::Draw d;
    d.date = f[0];
    if (!draw::readPeriod(f[1], d.period))
        return std::nullopt;
    for (std::size_t i = 0; i < d.reds.size(); ++i)
        if (!draw::readBall(f[2 + i], d.reds[i]))
            return std::nullopt;
    if (!draw::readBall(f[8], d.blue))
        return std::nullopt;
    std::string sales;
    for (char c : f[9])
        if (c != ',')
            sales.push_back(c);
    if (!draw::readAmount(sales, d.sales))
        return std::nullopt;
    return d;
}

} // namespace ssq::history
