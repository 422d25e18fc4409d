/*
 * On Windows, the arguments are read again from the wide command line and converted to UTF-8, and
 * the narrow argv is ignored. Console output is switched to UTF-8 bytes.
 */
#include "platform/console.h"

#include "platform/windows_text.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace ssq::platform {

std::vector<std::string> commandArguments(int, char*[]) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program name. When parsing fails, argv is null and there are no arguments.
    for (int i = 1; argv && i < count; ++i)
        arguments.push_back(utf8OfWide(argv[i]));
    LocalFree(argv);
    return arguments;
}

void useUtf8Output() {
    SetConsoleOutputCP(CP_UTF8);
    std::fflush(stdout);
    std::fflush(stderr);
    // Binary mode stops the C runtime from translating "\n" into "\r\n" in the UTF-8 bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace ssq::platform
