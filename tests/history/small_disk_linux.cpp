/*
 * Makes, on Linux, the disk states the history tests need: a full disk, an immutable file and a
 * read-only folder. The tmpfs and the read-only bind mounts are made inside a private mount
 * namespace, so they stay out of the rest of the system, and each helper answers empty or false
 * when a step fails.
 */
#include "small_disk.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ssq::test {

std::string mountSmallDisk() {
    char folder[] = "/tmp/ssq-small-disk-XXXXXX";
    // Marking the whole tree private, recursively, keeps the tmpfs mounted below from propagating
    // back to the parent namespace.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !mkdtemp(folder))
        return {};
    if (mount("tmpfs", folder, "tmpfs", 0, "size=2m") != 0) {
        rmdir(folder);
        return {};
    }
    return folder;
}

void unmountSmallDisk(const std::string& folder) {
    umount(folder.c_str());
    rmdir(folder.c_str());
}

void fillDisk(const std::string& file, std::size_t roomBytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string chunk(64 << 10, '\0');
    off_t size = 0;
    // Writes 64 KiB chunks until a write returns zero or fails, as it does once the tmpfs is full.
    for (ssize_t n; (n = ::write(fd, chunk.data(), chunk.size())) > 0;)
        size += n;
    if (ftruncate(fd, std::max<off_t>(0, size - static_cast<off_t>(roomBytes))) != 0)
        qWarning("filler not truncated");
    ::close(fd);
}

bool setImmutable(const ssq::platform::FilePath& file, bool immutable) {
    const int fd = ::open(file.native().c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    return done;
}

bool setReadOnlyMount(const ssq::platform::FilePath& place, bool readOnly) {
    const char* folder = place.native().c_str();
    if (!readOnly)
        return umount(folder) == 0;
    if (mount(folder, folder, nullptr, MS_BIND, nullptr) != 0)
        return false;
    // A bind mount takes the read-only flag only through a remount, so the bind comes first; when
    // the remount fails, the bind is undone.
    if (mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    umount(folder);
    return false;
}

} // namespace ssq::test
