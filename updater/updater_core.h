#pragma once
// The updater's work without its window: reading the call, then the three
// steps in their own files (download.h, archive.h, install.h) run in order.
// The window in main.cpp only shows what these functions report.
//
// The downloaded package is read once into memory; its signature is checked
// over those bytes with the version and file name of the call, the version
// must be newer than this program's, and the archive is unpacked from the
// same bytes. The file is never opened again, so a file changed on disk after
// the check cannot be installed.
//
// Folders: the updater lives in <program folder>/升级文件/. It downloads the
// package beside itself, unpacks it into the folder "e_update" there and
// copies the unpacked files into the program's folder (the folder above its
// own). The program's files change only when every step before has worked,
// and each file is replaced by a rename, so the program is never left with a
// half-written file.

#include "updater/archive.h"
#include "updater/download.h"
#include "updater/install.h"
#include "updater/system.h"
#include "updater/update_result.h"

#include "platform/file_path.h"
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ssq::updater {

// The arguments the updater acts on (UTF-8, as the program passes them).
struct Call {
    std::string downloadUrl; // argument 2
    std::string title;       // argument 3
    std::string programFile; // argument 5: started from the program's folder at the end
    std::string signature;   // argument 8 (base64); missing: empty, and nothing is installed
    std::string fileName;    // argument 6: the package's file name, as signed
    std::string version;     // argument 9: the package's version, as signed; missing: empty
};

// argv[1..]. Fewer than six arguments, or a first argument other than
// "验证参数", is a call the updater refuses ("程序调用参数错误！").
std::optional<Call> readArguments(const std::vector<std::string>& arguments);

struct Folders {
    platform::FilePath updaterDir; // where the updater's own file lies
    platform::FilePath programDir; // the folder above it
    platform::FilePath archive;    // the downloaded package
    platform::FilePath unpackDir;  // "e_update"
};
Folders foldersFor(const platform::FilePath& updaterDir);

// The program file to start at the end: a plain file name inside the program's
// folder. Empty when argument 5 is not one (a path, "..", empty), so that a
// wrong call never starts something outside the program's folder.
platform::FilePath programToStart(const Folders& folders, const std::string& programFile);

// The program to start again whatever the call, even a refused one: argument 5
// when it names (as programToStart allows) a file that is there, else
// programFile, the program's own file name; empty when neither file is there.
platform::FilePath programToRestart(const Folders& folders,
                                    const std::vector<std::string>& arguments,
                                    const std::string& programFile);

// StepFailure::NoProgram unless the unpacked package holds the program's own
// file (argument 5, as programToStart allows it) at the top of its folder: a
// package that would not replace the program is no update of it.
StepResult holdsProgram(const Folders& folders, const std::string& programFile);

// Removes the downloaded archive and the unpack folder; never fails.
void cleanUp(const Folders& folders);

enum class Stage { Downloading, Unpacking, Installing };

// StepFailure::Signature unless call.signature is publicKey's signature (base64)
// of these bytes as call.version and call.fileName; then StepFailure::NotNewer
// unless that version is newer than this program's.
StepResult checkPackage(const Call& call, std::string_view bytes, std::string_view publicKey);

// Download, reading the package once, its check, unpack, the program's file
// in it (holdsProgram), install and clean up, in this order; the first failure stops the run, and
// the clean-up always happens. publicKey: the key packages must be signed with (base64).
// stageStarted(Stage::Unpacking) comes after the check, before the unpack.
StepResult runUpdate(const Call& call, const Folders& folders, std::string_view publicKey,
                     const Progress& progress, const std::function<void(Stage)>& stageStarted = {});

} // namespace ssq::updater
