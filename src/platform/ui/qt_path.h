#pragma once
// File names across the widget boundary: Qt's paths are QStrings, ours are
// platform::FilePath; each crosses by this one pair (through UTF-8, which
// both hold every name in).

#include "platform/file_path.h"
#include "text/qt/qt_text.h"

#include <QString>

namespace ssq::platform {

inline FilePath pathOfQString(const QString& name) {
    return FilePath::fromUtf8(name.toStdString());
}

inline QString qStringOfPath(const FilePath& name) {
    return text::utf8ToQString(name.utf8());
}

} // namespace ssq::platform
