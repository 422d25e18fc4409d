#include "updater/archive.h"

#include "platform/file_io.h"

#include <zip.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

struct Entry {
    zip_uint64_t index = 0;
    std::string name; // UTF-8, as the archive holds it
    platform::FilePath relative;
    bool directory = false;
    bool executable = false;
    std::uint64_t size = 0;
};

// The place of an entry below the unpack folder, or nothing when its name
// could reach outside it. Backslashes count as separators, as archives made on
// Windows use them.
std::optional<platform::FilePath> safeRelativePath(std::string name, bool& directory) {
    for (char& c : name)
        if (c == '\\')
            c = '/';
    directory = !name.empty() && name.back() == '/';
    if (name.empty() || name[0] == '/')
        return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') // a drive ("C:...")
        return std::nullopt;
    fs::path relative;
    std::size_t pos = 0;
    while (pos <= name.size()) {
        const auto slash = std::min(name.find('/', pos), name.size());
        const std::string part = name.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        relative /= platform::FilePath::fromUtf8(part).native();
    }
    if (relative.empty() && !directory)
        return std::nullopt;
    return relative;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80           ? 1
                              : (b >> 5) == 0x6  ? 2
                              : (b >> 4) == 0xE  ? 3
                              : (b >> 3) == 0x1E ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size() || (n == 2 && b < 0xC2))
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// The entry's name in UTF-8 when it can be read for sure. A ZIP name is
// UTF-8 when the entry says so: by its UTF-8 flag (libzip refuses the archive
// when such a name is not UTF-8), or by a Unicode-path extra field whose
// checksum matches the name (libzip then gives that field's UTF-8 name as the
// raw one). Without either mark a name is in some code page the archive does
// not name: an ASCII one is the same in all of them, a valid UTF-8 one is
// taken as UTF-8 (what Info-ZIP's zip writes on a UTF-8 system; a Chinese
// name in a legacy code page is almost never valid UTF-8), and any other (code
// page 936 or 437 from a Windows tool) cannot be read for sure: nothing.
std::optional<std::string> entryName(zip_t* archive, zip_uint64_t index) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw || !isValidUtf8(raw))
        return std::nullopt;
    return std::string(raw);
}

// A name's bytes for a message: ASCII as it is, every other byte as \xNN.
std::string bytesShown(const char* bytes) {
    std::string shown;
    if (!bytes)
        return shown;
    for (const char c : std::string_view(bytes)) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            shown += escaped;
        }
    }
    return shown;
}

StepResult readEntries(zip_t* archive, std::vector<Entry>& entries) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return failStep(StepFailure::Damaged);
    if (count > kMaxEntries)
        return failStep(StepFailure::TooLarge, std::to_string(count) + " entries");
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return failStep(StepFailure::Damaged);
        const std::optional<std::string> read = entryName(archive, index);
        if (!read)
            return failStep(StepFailure::UnknownNameEncoding,
                            bytesShown(zip_get_name(archive, index, ZIP_FL_ENC_RAW)));
        const std::string& name = *read;
        Entry e;
        e.index = index;
        e.name = name;
        e.size = st.size;
        auto relative = safeRelativePath(name, e.directory);
        if (!relative)
            return failStep(StepFailure::UnsafeEntry, name);
        if (static_cast<std::size_t>(std::distance(relative->native().begin(),
                                                   relative->native().end())) > kMaxFolderDepth + 1)
            return failStep(StepFailure::UnsafeEntry, name);
        e.relative = *relative;

        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
            return failStep(StepFailure::Damaged, name);
        if (opsys == ZIP_OPSYS_UNIX) {
            const auto mode = static_cast<mode_t>(attributes >> 16);
            const mode_t type = mode & S_IFMT;
            // Only plain files and folders: a link could point anywhere, and
            // writing "through" it would leave the unpack folder.
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                return failStep(StepFailure::UnsafeEntry, name);
            if (type == S_IFDIR)
                e.directory = true;
            e.executable = (mode & 0111) != 0;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return failStep(StepFailure::Damaged, name);
        if (e.directory && e.relative.empty())
            continue; // "./": the unpack folder itself
        total += e.size;
        if (e.size > kMaxUnpackedBytes || total > kMaxUnpackedBytes)
            return failStep(StepFailure::TooLarge, name);
        entries.push_back(std::move(e));
    }
    return {};
}

StepResult extractEntry(zip_t* archive, const Entry& e, const platform::FilePath& dir) {
    const platform::FilePath target = dir / e.relative;
    std::error_code ec;
    if (e.directory) {
        fs::create_directories(target, ec);
        return ec ? failStep(StepFailure::Damaged, e.name) : StepResult{};
    }
    fs::create_directories(target.parent(), ec);
    if (ec)
        return failStep(StepFailure::Damaged, e.name);
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive, e.index, 0));
    if (!in)
        return failStep(StepFailure::Damaged, e.name);
    // Exclusive: two entries of the same name are a damaged archive, not a silent overwrite.
    platform::FileDescriptor out =
        platform::createFile(target, e.executable ? 0755 : 0644, /*exclusive=*/true);
    if (!out.isOpen())
        return failStep(StepFailure::Damaged, e.name);
    std::uint64_t written = 0;
    char buffer[64 * 1024];
    while (true) {
        // libzip checks the size and the CRC as the data is read and reports
        // a mismatch as a read error.
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0)
            return failStep(StepFailure::Damaged, e.name);
        if (n == 0)
            break;
        written += static_cast<std::uint64_t>(n);
        if (written > e.size || !platform::writeAll(out.get(), buffer, static_cast<std::size_t>(n)))
            return failStep(StepFailure::Damaged, e.name);
    }
    if (written != e.size || !out.close())
        return failStep(StepFailure::Damaged, e.name);
    return {};
}

} // namespace

StepResult unpackArchive(std::string_view bytes, const platform::FilePath& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (ec)
        return failStep(StepFailure::Damaged, dir.utf8());
    // libzip takes no bytes at all for an empty archive; a download of nothing is none.
    if (bytes.empty())
        return failStep(StepFailure::Damaged);
    // libzip reads the bytes where they lie (no copy, freed by nobody but the caller).
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return failStep(StepFailure::Damaged);
    zip_error_init(&error);
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source); // an archive that opened would own it
        return failStep(StepFailure::Damaged);
    }

    std::vector<Entry> entries;
    if (StepResult r = readEntries(archive.get(), entries); !r)
        return r;
    fs::create_directories(dir, ec);
    if (ec)
        return failStep(StepFailure::Damaged, dir.utf8());
    for (const Entry& e : entries) {
        if (StepResult r = extractEntry(archive.get(), e, dir); !r) {
            fs::remove_all(dir, ec);
            return r;
        }
    }
    return {};
}

} // namespace ssq::updater
