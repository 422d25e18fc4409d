#include "platform/file_kind.h"

#include <cerrno>
#include <sys/stat.h>

namespace ssq::platform {

EntryKind entryKindAt(const std::string& name) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0)
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Unreadable;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::NotAFile;
}

bool heldByAnotherProgram(const std::string&) {
    return false;
}

} // namespace ssq::platform
