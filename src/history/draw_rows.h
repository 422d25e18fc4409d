#pragma once
// Between the rows of the draw table and draws: a stored draw shows with the
// cell texts a list page gives, and a list-page row becomes a draw.

#include "draw/draw.h"
#include "history/results_page.h"

#include <optional>

namespace ssq::history {

// Date, period, six zero-padded reds, zero-padded blue and the sales amount
// with thousands separators ("344,932,190"; empty when unknown): the ten
// cells after the serial, as a list page shows them.
DrawFields fieldsOf(const draw::Draw& draw);

// The draw of a list-page row, or nothing when a field is not as the pages
// write it. The pages give no pool amount.
std::optional<draw::Draw> drawOf(const DrawFields& fields);

} // namespace ssq::history
