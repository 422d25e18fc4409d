#pragma once
// StoredDraw: a draw as the store keeps it, with where it came from.

#include "draw/draw.h"

#include <string>

namespace ssq::store {

struct StoredDraw {
    draw::Draw draw;
    std::string source;   // which source gave it ("snapshot", "zhcw", ...)
    std::string storedAt; // when it was stored, UTC "YYYY-MM-DDTHH:MM:SSZ"
};

} // namespace ssq::store
