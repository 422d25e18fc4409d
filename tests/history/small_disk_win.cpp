#include "small_disk.h"

namespace ssq::test {

// Making a small volume needs administrator rights on Windows.
std::string mountSmallDisk() {
    return {};
}

void unmountSmallDisk(const std::string&) {}

void fillDisk(const std::string&, std::size_t) {}

} // namespace ssq::test
