#pragma once
// The program's own version and the window caption that shows it. Start-up
// sets the caption; the update check shows other captions while it works and
// puts this one back.

#include "build_config.h"

#include <string>
#include <string_view>

namespace ssq::update {

// Held by program_version.cpp alone: a build of the next version
// (ssq_tool_next) differs from the program in that one object.
extern const double kProgramVersion;

// A published version is newer only when it exceeds kProgramVersion by more
// than this.
inline constexpr double kNewerThreshold = 1e-7;

// The product title, 50 spaces, "版本号：", then the version as text ("3.2"), in
// code page 936.
const std::string& normalCaption();

bool isNewer(double publishedVersion);

// A version as the updater is given it (the manifest's 版本号 in UTF-8), read
// as the update check reads 版本号: like atof after full-width folding.
double versionNumber(std::string_view utf8Text);

} // namespace ssq::update
