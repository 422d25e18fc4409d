// Windows: the marker is a named event of the user's session, named after the
// executable's file name as it stands, Chinese characters included.

#include "platform/ui/single_instance.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <windows.h>

using ssq::platform::SingleInstanceGuard;
using Result = SingleInstanceGuard::Result;

TEST(SingleInstanceGuard, MarkerIsTheNamedEventOfTheFileName) {
    const QString marker =
        QStringLiteral("澜舟号录-%1.exe").arg(QCoreApplication::applicationPid());
    const std::wstring name = marker.toStdWString();
    SingleInstanceGuard guard(marker);
    ASSERT_EQ(guard.claim(), Result::First);
    HANDLE event = OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(event, nullptr) << "no event named after the file name";
    CloseHandle(event);

    // An event another program made under the name counts as a running instance.
    const QString taken =
        QStringLiteral("澜舟号录-%1-taken.exe").arg(QCoreApplication::applicationPid());
    HANDLE other = CreateEventW(nullptr, FALSE, FALSE, taken.toStdWString().c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(SingleInstanceGuard(taken).claim(), Result::AlreadyRunning);
    CloseHandle(other);
    EXPECT_EQ(SingleInstanceGuard(taken).claim(), Result::First);
}
