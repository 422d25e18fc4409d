// The single-instance marker: a second guard of the same user is refused and
// the marker goes with its holder (single_instance_test_linux.cpp: a listener
// another user put on the name first does not keep the program from starting).

#include "platform/ui/single_instance.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using ssq::platform::SingleInstanceGuard;
using Result = SingleInstanceGuard::Result;

namespace {

QString uniqueMarker(const char* what) {
    return QStringLiteral("guard-test-%1-%2.exe")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(what));
}

} // namespace

TEST(SingleInstanceGuard, SecondClaimOfTheSameUserIsRefusedUntilTheFirstEnds) {
    const QString marker = uniqueMarker("same");
    auto first = std::make_unique<SingleInstanceGuard>(marker);
    ASSERT_EQ(first->claim(), Result::First);
    EXPECT_TRUE(first->holds());

    SingleInstanceGuard second(marker);
    EXPECT_EQ(second.claim(), Result::AlreadyRunning);
    EXPECT_FALSE(second.holds());
    EXPECT_EQ(SingleInstanceGuard(uniqueMarker("other name")).claim(), Result::First);

    first.reset();
    EXPECT_EQ(second.claim(), Result::First);
}
