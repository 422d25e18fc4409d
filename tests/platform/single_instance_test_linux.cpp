// Linux: any user can bind any abstract socket name, so a listener another
// user put on this user's marker name first must not keep the program from
// starting.

#include "platform/ui/single_instance.h"

#include <QLocalServer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using ssq::platform::SingleInstanceGuard;
using Result = SingleInstanceGuard::Result;

TEST(SingleInstanceGuard, NameTakenByAnotherUserDoesNotRefuse) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    const QString marker = QStringLiteral("guard-test-%1-squatted.exe").arg(::getpid());
    const QString name = SingleInstanceGuard::address(marker); // this user's name
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t squatter = ::fork();
    ASSERT_GE(squatter, 0);
    if (squatter == 0) {
        // Another local user ("nobody") binds this user's marker name first.
        char ok = 0;
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            QLocalServer server;
            server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
            ok = server.listen(name) ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            if (ok)
                ::pause();
        } else {
            (void)!::write(ready[1], &ok, 1);
        }
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);

    SingleInstanceGuard guard(marker);
    const Result result = guard.claim();
    ::kill(squatter, SIGKILL);
    ::waitpid(squatter, nullptr, 0);
    ASSERT_EQ(ok, 1) << "the other user could not take the name";
    EXPECT_EQ(result, Result::Unguarded);
}
