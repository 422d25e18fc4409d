#pragma once
// The widget boundary: the two crossings into QString, one for each kind of
// byte text the cores hold (see ARCHITECTURE.md, Text).

#include <QString>
#include <string>
#include <string_view>

namespace ssq::text {

// Code page 936 text: the window's cells, list pages, the manifest.
QString toQString(std::string_view gbkText);
std::string fromQString(const QString& text);

// UTF-8 text: what the analysis, tickets, sources and store say, number
// texts, file paths and build-time names.
QString utf8ToQString(std::string_view utf8Text);

} // namespace ssq::text
