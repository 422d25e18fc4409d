#pragma once
// The system's part of chinese_toolkit.h, one source file per system
// (chinese_toolkit_posix.cpp, chinese_toolkit_win.cpp): which installed faces
// stand for "宋体", and where Qt's own Chinese texts come from.

#include <QStringList>

class QTranslator;

namespace ssq::platform::detail {

// The faces "宋体" resolves to, the first installed one taken.
QStringList songTiFaces();

// Loads Qt's zh_CN texts into translator; false when there are none.
bool loadQtChinese(QTranslator& translator);

} // namespace ssq::platform::detail
