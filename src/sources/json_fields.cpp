/*
 * Reads the JSON services' answers defensively. parseAnswer counts bracket depth on the raw bytes
 * before parsing and gives a discarded value when it is too deep or not JSON. fieldText accepts
 * strings and non-negative integers as text, and fieldCount builds on it with a fallback for a
 * missing key. readDrawnReds splits a separated list of balls into a fixed-size array.
 */
#include "sources/json_fields.h"

#include "draw/number_text.h"

#include <algorithm>

namespace ssq::sources {
namespace {

// The deepest nesting of arrays and objects in `body`, counting brackets
// outside strings; stops counting once `limit` is passed.
int nestingDepth(std::string_view body, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    // The scan stops as soon as `deepest` exceeds `limit`. With limit 32, a body of 33 "[" returns
    // 33 without reading further.
    for (std::size_t i = 0; i < body.size() && deepest <= limit; ++i) {
        const char c = body[i];
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stray closers only lower `depth`; rejecting unbalanced text is left to the parser.
            --depth;
        }
    }
    return deepest;
}

} // namespace

nlohmann::json parseAnswer(std::string_view body) {
    if (nestingDepth(body, kMaxJsonDepth) > kMaxJsonDepth)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    // Exceptions are turned off, so bad JSON comes back as a discarded value instead of throwing.
    return nlohmann::json::parse(body, nullptr, false);
}

std::optional<std::string> fieldText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // Negative and fractional numbers are not unsigned, so they give nothing.
    if (it->is_number_unsigned())
        return std::to_string(it->get<std::uint64_t>());
    return std::nullopt;
}

std::optional<std::int64_t> fieldCount(const nlohmann::json& object, const char* key,
                                       std::int64_t fallback) {
    // contains() separates a missing key, which takes the fallback, from a null or mistyped one,
    // which gives nothing.
    if (!object.contains(key))
        return fallback;
    const auto text = fieldText(object, key);
    std::int64_t v = 0;
    if (!text || !draw::readDigits(*text, v, 9))
        return std::nullopt;
    return v;
}

bool readDrawnReds(std::string_view text, char separator, draw::Balls<draw::MaxFrontDrawn>& out) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t end = text.find(separator, at);
        // A separator must follow every number but the last, and none may follow the last. For six
        // numbers, "… 24 30" finds a separator after the sixth number, and five numbers find none
        // after the fifth, so both fail.
        if ((i + 1 < out.size()) != (end != std::string_view::npos))
            return false;
        // For the last number `end` is npos, and substr takes the rest of the text.
        if (!draw::readBall(text.substr(at, end - at), out[i]))
            return false;
        at = end + 1;
    }
    return true;
}

} // namespace ssq::sources
