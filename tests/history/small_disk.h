#pragma once
// A small disk of the test's own, where a full disk can be made: on Linux a
// tmpfs in a private mount namespace (made while the process still has one
// thread), on Windows none. Empty when there is none; the full-disk cases are
// then skipped.

#include <cstddef>
#include <string>

namespace ssq::test {

std::string mountSmallDisk();
void unmountSmallDisk(const std::string& folder);

// Writes zeros to `file` until the disk is full, then gives `roomBytes` back.
void fillDisk(const std::string& file, std::size_t roomBytes);

} // namespace ssq::test
