#pragma once
// How a long loop of core code lets pending window events run without
// knowing of any window.

#include <functional>

namespace ssq::platform {

// Runs the events already queued and answers whether the loop that asked may
// go on: the window's pump answers false once the window is closing.
using LetEventsRun = std::function<bool()>;

} // namespace ssq::platform
