#pragma once
// The few POSIX C library calls the tests use, for their Windows build, where
// tests/CMakeLists.txt includes this ahead of every test source. File names
// never pass through here: tests hand them on as platform::FilePath, or as
// UTF-8 text where a call takes text (SQLite).

#include <cstdlib>
#include <cstring>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name))
        return 0;
    return _putenv_s(name, value);
}

// An empty value removes the variable from a Windows environment.
inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}

// Windows has no FIFOs: the test that makes one is skipped there.
inline int mkfifo(const char*, int) {
    return -1;
}
