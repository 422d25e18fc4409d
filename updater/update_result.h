#pragma once
// What each step of an update reports: success, or which kind of failure and
// the file, entry or transfer error it concerns.

#include <string>

namespace ssq::updater {

enum class StepFailure {
    None,
    Download,    // no connection, an error status, a broken transfer
    Signature,   // no signature, or not the publisher's for these bytes as this version and name
    NotNewer,    // a genuine package, but of a version not newer than the running program
    Damaged,     // not a ZIP archive, or an entry that does not read back intact
    UnsafeEntry, // an absolute path, a ".." component, a link or another special file
    UnknownNameEncoding, // an entry's name neither marked as UTF-8 nor valid UTF-8
    NoProgram,           // the package does not hold the program's own file
    TooLarge,            // more than kMaxUnpackedBytes unpacked
    Install,             // a program file could not be written or replaced
};

struct StepResult {
    StepFailure failure = StepFailure::None;
    std::string detail; // the entry or file concerned, or the transfer error (UTF-8)
    explicit operator bool() const { return failure == StepFailure::None; }
};

inline StepResult failStep(StepFailure failure, std::string detail = {}) {
    return StepResult{failure, std::move(detail)};
}

} // namespace ssq::updater
