#pragma once
// The few POSIX C library calls the tests use, for their Windows build, where
// tests/CMakeLists.txt includes this ahead of every test source.

#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <sqlite3.h>
#include <string>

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

inline char* mkdtemp(char* pattern) {
    if (_mktemp_s(pattern, std::strlen(pattern) + 1) != 0 || _mkdir(pattern) != 0)
        return nullptr;
    return pattern;
}

// Tests hand file names to these as path::c_str(), which is wide on Windows.
inline int setenv(const char* name, const wchar_t* value, int overwrite) {
    if (!overwrite && std::getenv(name))
        return 0;
    const std::wstring wideName(name, name + std::strlen(name));
    return _wputenv_s(wideName.c_str(), value);
}

inline int sqlite3_open(const wchar_t* file, sqlite3** db) {
    return sqlite3_open16(file, db);
}

// SQLite takes UTF-8 names; a test's temporary paths are ASCII.
inline int sqlite3_open_v2(const wchar_t* file, sqlite3** db, int flags, const char* vfs) {
    const std::wstring wide(file);
    return sqlite3_open_v2(std::string(wide.begin(), wide.end()).c_str(), db, flags, vfs);
}
