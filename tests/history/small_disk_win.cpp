#include "small_disk.h"

namespace ssq::test {

// Making a small volume needs administrator rights on Windows.
std::string mountSmallDisk() {
    return {};
}

void unmountSmallDisk(const std::string&) {}

void fillDisk(const std::string&, std::size_t) {}

// Windows keeps a file that is open and mapped writable; there is no such state to make.
bool setImmutable(const ssq::platform::FilePath&, bool) {
    return false;
}

bool setReadOnlyMount(const ssq::platform::FilePath&, bool) {
    return false;
}

} // namespace ssq::test
