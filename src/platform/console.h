#pragma once
// A command-line program's arguments and output, one source file per system
// (console_posix.cpp, console_win.cpp).

#include <string>
#include <vector>

namespace ssq::platform {

// The arguments after the program's own path, in UTF-8. On Windows they are
// read from the wide command line: the narrow argv holds them in the system's
// code page, which has no place for most Chinese texts outside China.
std::vector<std::string> commandArguments(int argc, char* argv[]);

// Standard output and error pass the program's UTF-8 bytes on unchanged: on
// Windows without the C runtime's "\n" to "\r\n" translation (so a file or
// pipe gets the same bytes as on Linux), and a console shows them as UTF-8.
// Nothing to do on POSIX systems.
void useUtf8Output();

} // namespace ssq::platform
