/*
 * Installs unpacked files into the program's folder as a transaction. stage collects the regular
 * files and copies each beside its target. keepOld gives existing targets a backup name, and
 * commit renames staged files over their targets. Each File record carries paths and flags through
 * the phases. rollBack reads those flags, and the destructor runs it until commit has finished.
 */
#include "updater/install.h"

#include "platform/file_io.h"
#include "updater/replace_files.h"

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

// Every existing folder on the way from programDir to target's folder must be
// a real folder, not a link that leads elsewhere. Missing ones are listed.
bool checkParents(const fs::path& programDir, const fs::path& relative,
                  std::vector<fs::path>& missing) {
    // Walks relative's folders one by one from programDir: for "lib/x/a.so" it checks
    // programDir/lib, then programDir/lib/x. Once one folder is missing, every deeper one is
    // listed as missing too.
    fs::path p = programDir;
    for (const auto& part : relative.parent_path()) {
        p /= part;
        std::error_code ec;
        // symlink_status, not status: a link to a folder is not followed and so refuses the file.
        const auto st = fs::symlink_status(p, ec);
        if (st.type() == fs::file_type::not_found) {
            missing.push_back(p);
            continue;
        }
        if (ec || st.type() != fs::file_type::directory)
            return false;
    }
    return true;
}

} // namespace

InstallTransaction::InstallTransaction(platform::FilePath programDir)
    : m_programDir(std::move(programDir)) {}

InstallTransaction::~InstallTransaction() {
    if (!m_committed)
        rollBack();
}

StepResult InstallTransaction::stage(const platform::FilePath& from) {
    std::error_code ec;
    // Only regular files are collected, so links and other entries are skipped; folders enter only
    // as parents of their files' targets.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->symlink_status().type() != fs::file_type::regular)
            continue;
        File file;
        file.source = it->path();
        file.target = m_programDir / it->path().lexically_relative(from);
        file.staged = platform::hiddenBeside(file.target, ".update-new");
        m_files.push_back(std::move(file));
    }
    if (ec)
        return failStep(StepFailure::Install, from.utf8());
    // Staging starts only after the whole list is built, so rollBack sees every file of the
    // transaction.
    for (const File& file : m_files)
        if (StepResult r = stageFile(file); !r)
            return r;
    return {};
}

StepResult InstallTransaction::stageFile(const File& file) {
    std::vector<fs::path> missing;
    if (!checkParents(m_programDir, file.target.lexically_relative(m_programDir), missing))
        return failStep(StepFailure::Install, platform::FilePath(file.target).utf8());
    for (const fs::path& dir : missing) {
        std::error_code ec;
        // create_directory returns false for a folder that already exists, which is treated as a
        // failure. Folders are recorded in creation order so rollBack can remove them deepest
        // first.
        if (!fs::create_directory(dir, ec) || ec)
            return failStep(StepFailure::Install, platform::FilePath(dir).utf8());
        m_createdDirs.push_back(dir);
    }
    return stageCopy(file.source, file.target, file.staged);
}

StepResult InstallTransaction::keepOld() {
    for (File& file : m_files) {
        const fs::path backup = platform::hiddenBeside(file.target, ".update-old");
        switch (keepAside(file.target, backup)) {
        case Aside::NoTarget:
            continue; // a new file: nothing to keep
        case Aside::Failed:
            return failStep(StepFailure::Install, platform::FilePath(file.target).utf8());
        case Aside::Moved:
            // The target now exists only at backup, so rollBack must move it back even though
            // replaced is still false.
            file.movedAside = true;
            break;
        case Aside::Kept:
            break;
        }
        // Set only for Kept and Moved. For a new file it stays empty, which tells rollBack to
        // delete the target rather than restore it.
        file.backup = backup;
    }
    return {};
}

StepResult InstallTransaction::commit() {
    for (File& file : m_files) {
        // Returning here leaves m_committed false, so the destructor rolls back the files already
        // replaced.
        if (!putInPlace(file.staged, file.target))
            return failStep(StepFailure::Install, platform::FilePath(file.target).utf8());
        file.replaced = true;
    }
    // Backups are dropped only after every rename has succeeded.
    dropBackups();
    m_committed = true;
    return {};
}

void InstallTransaction::rollBack() {
    std::error_code ignored;
    for (File& file : m_files) {
        // A file neither replaced nor moved aside still has its old content at target.
        if (!file.replaced && !file.movedAside)
            continue;
        if (file.backup.empty())
            fs::remove(file.target, ignored);
        else if (putInPlace(file.backup, file.target))
            file.backup.clear();
    }
    dropBackups();
    for (const File& file : m_files)
        platform::removeFile(file.staged);
    // Removed in reverse order, children before parents; fs::remove fails on a non-empty folder,
    // so folders holding other files stay.
    for (auto it = m_createdDirs.rbegin(); it != m_createdDirs.rend(); ++it)
        fs::remove(*it, ignored); // only while still empty
}

void InstallTransaction::dropBackups() {
    for (File& file : m_files) {
        if (!file.backup.empty())
            platform::removeFile(file.backup);
        file.backup.clear();
    }
}

StepResult installFiles(const platform::FilePath& from, const platform::FilePath& programDir) {
    // An early return destroys install uncommitted, and its destructor rolls back.
    InstallTransaction install(programDir);
    if (StepResult r = install.stage(from); !r)
        return r;
    if (StepResult r = install.keepOld(); !r)
        return r;
    return install.commit();
}

} // namespace ssq::updater
