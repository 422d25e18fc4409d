/*
 * Converts between a draw and the ten list-page cells after the serial, reaching each cell through
 * the draw_field indices. drawOf parses cell by cell with the draw number readers and returns
 * nothing at the first cell that does not read.
 */
#include "history/draw_rows.h"

#include "draw/number_text.h"
#include "history/draw_columns.h"

namespace ssq::history {
namespace {

// Keeps DrawFields exactly as long as the field list, so every draw_field index is in range.
static_assert(std::tuple_size_v<DrawFields> == draw_field::Count);

std::string& cell(DrawFields& f, int field) {
    return f[static_cast<std::size_t>(field)];
}
const std::string& cell(const DrawFields& f, int field) {
    return f[static_cast<std::size_t>(field)];
}

} // namespace

DrawFields fieldsOf(const draw::Draw& d) {
    DrawFields f;
    cell(f, draw_field::Date) = d.date;
    cell(f, draw_field::Period) = std::to_string(d.period);
    for (std::size_t i = 0; i < d.reds.size(); ++i)
        cell(f, draw_field::FirstRed + static_cast<int>(i)) = draw::twoDigits(d.reds[i]);
    // Only blues[0] is given a cell.
    cell(f, draw_field::Blue) = draw::twoDigits(d.blues[0]);
    cell(f, draw_field::Sales) = d.sales ? draw::groupThousands(*d.sales) : std::string();
    return f;
}

std::optional<draw::Draw> drawOf(const DrawFields& f) {
    draw::Draw d;
    d.date = cell(f, draw_field::Date);
    if (!draw::readPeriod(cell(f, draw_field::Period), d.period))
        return std::nullopt;
    for (std::size_t i = 0; i < d.reds.size(); ++i)
        if (!draw::readBall(cell(f, draw_field::FirstRed + static_cast<int>(i)), d.reds[i]))
            return std::nullopt;
    if (!draw::readBall(cell(f, draw_field::Blue), d.blues[0]))
        return std::nullopt;
    std::string sales;
    // Thousands separators are dropped before reading, so "344,932,190" reaches readAmount as
    // "344932190". An empty cell stays empty for readAmount to judge.
    for (char c : cell(f, draw_field::Sales))
        if (c != ',')
            sales.push_back(c);
    if (!draw::readAmount(sales, d.sales))
        return std::nullopt;
    return d;
}

} // namespace ssq::history
