#!/usr/bin/env bash
# Fails when a C++ file turns a file name into narrow text or narrow text into
# a file name, the conversions that read it in Windows' code page (936 on a
# Chinese system) and garble every Chinese name there. File names are
# platform::FilePath (src/platform/file_path.h), which cannot be made from
# narrow text at all; what its type cannot stop is caught here:
#   - path::string() (and generic_string()): the name in the narrow code page;
#     FilePath::utf8() gives it as UTF-8;
#   - a narrow literal with Chinese characters made into a path or appended to
#     one (path / "升级文件"): u8"升级文件" is UTF-8 on every system;
#   - a QString's UTF-8 (toStdString()) handed to std::filesystem or a file
#     stream: platform::pathOfQString (platform/ui/qt_path.h) makes the name.
# Run by ctest on Linux (path_text_check) and by CI.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() { # what, then grep output
  [ -n "$2" ] || return 0
  echo "check-paths: $1:" >&2
  echo "$2" >&2
  status=1
}
files=$(git ls-files '*.cpp' '*.h' | grep -E '^(src|updater|tools|tests|bench|fuzz)/')
code() { # pattern: matches before any // comment on its line
  # shellcheck disable=SC2086
  grep -nP "^(?:(?!//).)*$1" $files || true
}
report "a path's narrow text (use FilePath::utf8())" "$(code '\.(generic_)?string\(\)')"
report "a narrow literal with Chinese characters as a path (write u8\"...\")" \
  "$(code '(/ |path\()"[^"]*[^\x00-\x7F]')"
report "a QString's UTF-8 as a path (use platform::pathOfQString)" \
  "$(code '(fs::|std::filesystem::|fstream)[^;]*toStdString\(\)')"
[ $status = 0 ] && echo "check-paths: file names cross only as FilePath or UTF-8"
exit $status
