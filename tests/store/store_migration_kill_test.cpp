// A store whose opening is killed (kill -9) at any moment, while its schema
// is brought up to date, its unbelievable draws set aside or the bundled
// histories seeded, opens again with every row it had: each step is one
// transaction, so the file is at one version or the next, never between.
// Release 3.2's store (tests/data/draws-3.2.sqlite, the whole 双色球 history
// of that release, schema 0) is opened by a child process that is killed
// after delays spread over the time a whole opening takes.

#include "store/bundled_history.h"
#include "store/draw_store.h"
#include "store/user_store.h"
#include "stored_rows.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ssq::store {
namespace {

namespace fs = std::filesystem;

// The draws of release 3.2's store, whether set aside since or not, as text
// rows read with SQLite alone; and the file's schema version.
std::vector<std::string> drawRows(const platform::FilePath& file, int& version) {
    test::storedRows(file, "SELECT 1", &version);
    // The 3.2 rows: those its snapshot stored, in the draws table or set aside.
    return test::storedRows(
        file, version < 2 ? "SELECT * FROM draws WHERE source = 'snapshot' AND"
                            " stored_at = '2026-12-12T14:47:07Z' ORDER BY period"
                          : "SELECT * FROM (SELECT * FROM draws UNION ALL SELECT period,"
                            " date, red1, red2, red3, red4, red5, red6, blue, sales, pool,"
                            " source, stored_at FROM draws_set_aside) WHERE source ="
                            " 'snapshot' AND stored_at = '2026-12-12T14:47:07Z'"
                            " ORDER BY period");
}

// Opens the user's store at `file` in a child process, killed after `delay`
// (never, when it is negative). How long the child lived.
std::chrono::microseconds openInChild(const platform::FilePath& file,
                                      std::chrono::microseconds delay) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const UserStore user = openUserStore(file, [](const std::string&) {});
        _exit(user.store && user.store->saving() ? 0 : 3);
    }
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (delay.count() < 0) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

TEST(StoreMigrationKill, KilledOpeningLeavesEveryRow) {
    const test::TempFolder folder("kill");
    const platform::FilePath original =
        platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"tests" / u8"data" / u8"draws-3.2.sqlite";
    // Read from a copy: the file in the tree is never opened.
    const platform::FilePath file = folder.path() / u8"draws.sqlite";
    fs::copy_file(original, file);
    int version = -1;
    const std::vector<std::string> rows = drawRows(file, version);
    ASSERT_EQ(version, 0);
    ASSERT_GT(rows.size(), 3000u);
    fs::remove(file.withSuffix("-wal"));
    fs::remove(file.withSuffix("-shm"));
    const std::chrono::microseconds whole = openInChild(file, std::chrono::microseconds(-1));
    fs::remove(file);
    fs::remove(file.withSuffix("-wal"));
    fs::remove(file.withSuffix("-shm"));

    // Half the kills within the first tenth of an opening (the file opened,
    // checked and migrated), half spread over all of it (set-aside, seeding).
    constexpr int kRuns = 16;
    const auto delayOf = [whole](int run) {
        return run < kRuns / 2 ? whole * run / (10 * kRuns / 2)
                               : whole * (run - kRuns / 2) / (kRuns / 2);
    };
    int migrated = 0;
    for (int run = 0; run < kRuns; ++run) {
        fs::copy_file(original, file, fs::copy_options::overwrite_existing);
        fs::remove(file.withSuffix("-wal"));
        fs::remove(file.withSuffix("-shm"));
        openInChild(file, delayOf(run));
        // As the kill left it, read by SQLite alone: every row of release 3.2,
        // at schema 0 or 3.
        EXPECT_EQ(drawRows(file, version), rows) << "run " << run;
        EXPECT_TRUE(version == 0 || version == 3) << version;
        migrated += version == 3;
        // And opened again by the program: every row, every bundled draw.
        const UserStore user = openUserStore(file, [](const std::string&) {});
        ASSERT_TRUE(user.store);
        EXPECT_EQ(user.store->opened(), DrawStore::Opened::Normally) << "run " << run;
        EXPECT_EQ(user.store->schemaVersion(), 3);
        EXPECT_EQ(user.store->count(draw::GameId::Ssq),
                  static_cast<int>(bundledHistory(draw::GameId::Ssq)->size()));
        EXPECT_EQ(user.store->count(draw::GameId::Dlt),
                  static_cast<int>(bundledHistory(draw::GameId::Dlt)->size()));
        EXPECT_EQ(drawRows(file, version), rows);
    }
    RecordProperty("killed after the migration", migrated);
}

} // namespace
} // namespace ssq::store
