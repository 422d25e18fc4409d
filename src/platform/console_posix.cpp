/*
 * On POSIX, the arguments are argv after the program name, and UTF-8 output needs no set-up.
 */
#include "platform/console.h"

namespace ssq::platform {

std::vector<std::string> commandArguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void useUtf8Output() {}

} // namespace ssq::platform
