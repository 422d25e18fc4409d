#pragma once
// Reading the fields of the JSON services: every value is checked, and a
// missing or mistyped one refuses the answer instead of guessing.

#include "draw/balls.h"
#include "draw/game.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ssq::sources {

// How deep real answers nest arrays and objects, with room to spare: an answer
// nested deeper is refused before it is parsed.
inline constexpr int kMaxJsonDepth = 32;

// The answer parsed as JSON, or a discarded value when it is not JSON or
// nests deeper than kMaxJsonDepth. The depth is checked on the bytes first, so
// a hostile answer (megabytes of "[") costs no memory beyond its own size.
nlohmann::json parseAnswer(std::string_view body);

// The text of a string field, or of a non-negative integer field written as a
// number; nothing for a missing field, null, or any other type.
std::optional<std::string> fieldText(const nlohmann::json& object, const char* key);

// A whole number (string or JSON number), or `fallback` when the key is
// missing; nothing when present but not a non-negative whole number.
std::optional<std::int64_t> fieldCount(const nlohmann::json& object, const char* key,
                                       std::int64_t fallback);

// Exactly out.size() numbers separated by `separator` ("04 10 11 12 13 24"),
// each 1..2 digits (draw::readBall).
bool readDrawnReds(std::string_view text, char separator, draw::Balls<draw::MaxFrontDrawn>& out);

} // namespace ssq::sources
