#pragma once
// ssq-numbers run in the test's own process: its exit code and what it wrote.

#include "numbers_cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace ssq::test {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

inline CommandRun runWith(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = numbers_cli::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

// As the program runs: on the user's own store unless told otherwise.
inline CommandRun runForUser(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = numbers_cli::runForUser(std::move(args), in, out, err);
    return {code, out.str(), err.str()};
}

} // namespace ssq::test
