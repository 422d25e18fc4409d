// ssq-numbers: see numbers_cli.h.
#include "numbers_cli.h"

#include "platform/console.h"

#include <iostream>

// Switches output to UTF-8, then passes the UTF-8 arguments and standard streams to runForUser,
// whose result becomes the exit code.
int main(int argc, char* argv[]) {
    ssq::platform::useUtf8Output();
    return ssq::numbers_cli::runForUser(ssq::platform::commandArguments(argc, argv), std::cin,
                                        std::cout, std::cerr);
}
