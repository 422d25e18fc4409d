#pragma once
// The few POSIX C library calls the tests use, for their Windows build, where
// tests/CMakeLists.txt includes this ahead of every test source.

#include <cstdlib>
#include <cstring>
#include <direct.h>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name))
        return 0;
    return _putenv_s(name, value);
}

// An empty value removes the variable from a Windows environment.
inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}

inline char* mkdtemp(char* pattern) {
    if (_mktemp_s(pattern, std::strlen(pattern) + 1) != 0 || _mkdir(pattern) != 0)
        return nullptr;
    return pattern;
}
