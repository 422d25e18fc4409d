#pragma once
// A small disk of the test's own, where a full disk can be made: on Linux a
// tmpfs in a private mount namespace (made while the process still has one
// thread), on Windows none. Empty when there is none; the full-disk cases are
// then skipped. The other hostile file-system states a test makes live here
// too, one file per system.

#include "platform/file_path.h"

#include <cstddef>
#include <string>

namespace ssq::test {

std::string mountSmallDisk();
void unmountSmallDisk(const std::string& folder);

// Writes zeros to `file` until the disk is full, then gives `roomBytes` back.
void fillDisk(const std::string& file, std::size_t roomBytes);

// Makes `file` immutable (or writable again) as an administrator can while
// the program has it open (Linux: chattr +i, as root on a file system that
// keeps the flag). False when it cannot be done here; the cases are then
// skipped.
bool setImmutable(const ssq::platform::FilePath& file, bool immutable);

// A read-only view of `folder` at the same place in the test's private mount
// namespace (a backup disc, a share, a snapshot), or the folder writable
// again. False when it cannot be done (not root, or Windows).
bool setReadOnlyMount(const ssq::platform::FilePath& folder, bool readOnly);

} // namespace ssq::test
