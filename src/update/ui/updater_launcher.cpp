#include "update/ui/updater_launcher.h"

#include "platform/file_io.h"
#include "update/ui/updater_image.h"
#include "update/ui/updater_start.h"
#include "update/updater_command_line.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace ssq::update {
namespace {

bool nothingAt(const fs::path& path) {
    std::error_code ec;
    // Nothing there, or a path that cannot lead anywhere (a file in the way).
    return fs::symlink_status(path, ec).type() == fs::file_type::not_found || ec;
}

// A regular file (not a link) its owner may run, with exactly these bytes.
bool holdsExactly(const platform::FilePath& file, std::span<const char> bytes) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::is_regular_file(status) ||
        (status.permissions() & fs::perms::owner_exec) == fs::perms::none ||
        fs::file_size(file, ec) != bytes.size() || ec)
        return false;
    std::ifstream in(file.native(), std::ios::binary);
    std::vector<char> chunk(64 * 1024);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::min(chunk.size(), bytes.size() - done);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(n)) ||
            !std::equal(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n),
                        bytes.begin() + static_cast<std::ptrdiff_t>(done)))
            return false;
        done += n;
    }
    return true;
}

} // namespace

void ensureUpdaterFile(const platform::FilePath& root, std::span<const char> image) {
    const platform::FilePath folder = updaterFolder(root);
    const platform::FilePath file = updaterFile(root);
    std::error_code ec;
    if (nothingAt(folder))
        fs::create_directory(folder, ec);
    else if (!fs::is_directory(fs::symlink_status(folder, ec)))
        return;
    if (!holdsExactly(file, image))
        platform::writeFileWhole(file, image, 0755);
}

UpdaterLauncher::UpdaterLauncher(platform::FilePath runDirectory, EndProgram endProgram)
    : m_runDirectory(std::move(runDirectory)), m_endProgram(std::move(endProgram)) {}

void UpdaterLauncher::ensureUpdaterFile() const {
    update::ensureUpdaterFile(m_runDirectory, updaterImage());
}

std::vector<std::string> UpdaterLauncher::arguments(const ManifestReader& manifest) const {
    return updaterArguments(updaterValues(manifest));
}

UpdaterLauncher::HandOff UpdaterLauncher::launchUpdater(const ManifestReader& manifest) const {
    const platform::FilePath exe = updaterFile(m_runDirectory);
    std::error_code ec;
    if (!fs::is_regular_file(exe, ec))
        return HandOff::NoUpdaterFile;
    if (!startUpdater(exe, this->arguments(manifest)))
        return HandOff::NotStarted;
    if (m_endProgram)
        m_endProgram(0);
    return HandOff::Started;
}

} // namespace ssq::update
