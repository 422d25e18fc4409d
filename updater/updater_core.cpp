/*
 * Turns the updater's command line into a Call, derives the folders from the updater's own
 * location, and runs download, signature and version check, unpack, program check and install in
 * order on a single in-memory copy of the package. Each step returns a StepResult, and the first
 * failure skips every later step; the downloaded archive and unpack folder are removed whatever
 * the outcome. Program names from the call go through programToStart, which keeps any file to
 * start inside the program's folder.
 */
#include "updater/updater_core.h"

#include "platform/file_io.h"
#include "update/package_signature.h"
#include "update/program_version.h"
#include "update/updater_command_line.h"

#include <type_traits>

namespace fs = std::filesystem;

namespace ssq::updater {

std::optional<Call> readArguments(const std::vector<std::string>& arguments) {
    // Index 0 is the marker, so six elements means five real arguments.
    if (arguments.size() < 6 || arguments[0] != update::UpdaterMarker)
        return std::nullopt;
    auto optional = [&](std::size_t i) {
        return arguments.size() > i ? arguments[i] : std::string();
    };
    // Zero-based indices: 1 url, 2 title, 4 program file, 5 file name, 7 signature, 8 version;
    // index 3 is unused. With only six elements, signature and version stay empty and checkPackage
    // then refuses the package.
    return Call{arguments[1], arguments[2], arguments[4], optional(7), arguments[5], optional(8)};
}

Folders foldersFor(const platform::FilePath& updaterDir) {
    fs::path dir = updaterDir.native().lexically_normal();
    // A trailing separator leaves an empty file name: "/opt/app/up/" becomes "/opt/app/up", so
    // programDir is "/opt/app" and not "/opt/app/up".
    if (!dir.has_filename() && dir.has_parent_path())
        dir = dir.parent_path();
    Folders f;
    f.updaterDir = dir;
    f.programDir = dir.parent_path();
    f.archive = dir / u8"update-package.zip";
    f.unpackDir = dir / u8"e_update";
    return f;
}

platform::FilePath programToStart(const Folders& folders, const std::string& programFile) {
    // Any name that could leave the program's folder, or that is no name at all, yields an empty
    // path.
    if (programFile.empty() || programFile == "." || programFile == ".." ||
        programFile.find('/') != std::string::npos || programFile.find('\0') != std::string::npos)
        return {};
    const platform::FilePath name = platform::FilePath::fromUtf8(programFile);
    // Windows also separates folders with a backslash and names a drive or a
    // file's data stream with a colon.
    if constexpr (std::is_same_v<fs::path::value_type, wchar_t>)
        if (programFile.find_first_of("\\:") != std::string::npos)
            return {};
    return folders.programDir / name;
}

platform::FilePath programToRestart(const Folders& folders,
                                    const std::vector<std::string>& arguments,
                                    const std::string& programFile) {
    std::vector<std::string> names;
    // Index 4 (argument 5) is tried before the fallback name; each must be an existing regular
    // file.
    if (arguments.size() >= 5)
        names.push_back(arguments[4]);
    names.push_back(programFile);
    for (const std::string& name : names) {
        const platform::FilePath program = programToStart(folders, name);
        std::error_code ec;
        if (!program.empty() && fs::is_regular_file(program, ec))
            return program;
    }
    return {};
}

StepResult holdsProgram(const Folders& folders, const std::string& programFile) {
    const platform::FilePath program = programToStart(folders, programFile);
    std::error_code ec;
    // Only the top of the unpack folder is checked, under the program's plain file name.
    if (program.empty() || !fs::is_regular_file(folders.unpackDir / program.fileName(), ec))
        return failStep(StepFailure::NoProgram, programFile);
    return {};
}

void cleanUp(const Folders& folders) {
    std::error_code ec;
    // Errors go into ec and are ignored; remove_all also deletes the folder's contents.
    fs::remove(folders.archive, ec);
    fs::remove_all(folders.unpackDir, ec);
}

StepResult checkPackage(const Call& call, std::string_view bytes, std::string_view publicKey) {
    if (call.signature.empty())
        return failStep(StepFailure::Signature, "未签名");
    if (!update::verifyPackage(publicKey, {call.version, call.fileName}, bytes, call.signature))
        return failStep(StepFailure::Signature, "签名不符");
    // The NotNewer detail is the version string as given in the call.
    if (!update::isNewer(update::versionNumber(call.version)))
        return failStep(StepFailure::NotNewer, call.version);
    return {};
}

StepResult runUpdate(const Call& call, const Folders& folders, std::string_view publicKey,
                     const Progress& progress, const std::function<void(Stage)>& stageStarted) {
    auto stage = [&](Stage s) {
        if (stageStarted)
            stageStarted(s);
    };
    StepResult result;
    stage(Stage::Downloading);
    result = download(call.downloadUrl, folders.archive, progress);
    std::string package;
    if (result) {
        // The archive is read exactly once; the unpack works from these same bytes, never from the
        // file again.
        std::optional<std::string> bytes = platform::readRegularFile(folders.archive);
        if (bytes)
            package = std::move(*bytes);
        else
            result = failStep(StepFailure::Download, folders.archive.fileName().utf8());
    }
    if (result)
        result = checkPackage(call, package, publicKey);
    if (result) {
        stage(Stage::Unpacking);
        result = unpackArchive(package, folders.unpackDir);
    }
    if (result)
        result = holdsProgram(folders, call.programFile);
    if (result) {
        stage(Stage::Installing);
        result = installFiles(folders.unpackDir, folders.programDir);
    }
    // Runs on success and on every failure, including a failed install.
    cleanUp(folders);
    return result;
}

} // namespace ssq::updater
