// `ssq-numbers import` of the whole text history (data/ssq_asc.txt, 3,493
// draws with their prize tables) as a user runs it: into a new store (which
// first takes the bundled history) and into a store that holds it all
// already. Beside them, in the same run, the anchor: the sqlite3 program
// importing the same file's rows into the same tables of a new file, the
// floor of any import that reads the file and writes those rows. And
// 大乐透's: its whole bundled history as the program exports it (2,911 draws,
// CSV) imported with --game dlt into a new store, beside sqlite3 importing
// that CSV's draws into a 大乐透 draws table. Each also reports the CPU time
// of the programs it ran (programs_cpu_ms, per iteration), which the shared
// machine's other load disturbs less than their wall time.

#include "platform/file_path.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kTextHistory =
    ssq::platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"data" / u8"ssq_asc.txt";

fs::path dltHistory() {
    return ssq::platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"data" / u8"dlt_history.csv";
}

fs::path benchFolder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / "ssq_bench_import";
        fs::remove_all(f);
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// CPU time (user and system) of the programs run and waited for so far, in
// milliseconds.
double programsCpuMs() {
    rusage used{};
    getrusage(RUSAGE_CHILDREN, &used);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(used.ru_utime) + ms(used.ru_stime);
}

// Reports the CPU time the programs run since `since` (programsCpuMs) took,
// per iteration, as the counter programs_cpu_ms.
void reportProgramsCpu(benchmark::State& state, double since) {
    state.counters["programs_cpu_ms"] =
        benchmark::Counter(programsCpuMs() - since, benchmark::Counter::kAvgIterations);
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string importCommand(const std::string& program, const fs::path& store) {
    return program + " --store '" + ssq::platform::FilePath(store).utf8() + "' import '" +
           ssq::platform::FilePath(kTextHistory).utf8() + "'";
}

// `program` (this build's ssq-numbers or an earlier one's) importing the text
// history into a new store; `name` tells the store files of each apart.
void importIntoNewStore(benchmark::State& state, const std::string& program,
                        const std::string& name) {
    const fs::path store = benchFolder() / (name + "-new.sqlite");
    const double cpu = programsCpuMs();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(ssq::platform::FilePath(store).withSuffix(suffix));
        state.ResumeTiming();
        if (!run(importCommand(program, store)))
            state.SkipWithError("import failed");
    }
    reportProgramsCpu(state, cpu);
}

// The same into a store that holds it all already (one of the program's own
// making: an earlier build may not write a newer build's store).
void importIntoFullStore(benchmark::State& state, const std::string& program,
                         const std::string& name) {
    const fs::path full = benchFolder() / (name + "-full.sqlite");
    if (!fs::exists(full) && !run(importCommand(program, full))) {
        state.SkipWithError("the full store could not be made");
        return;
    }
    const double cpu = programsCpuMs();
    for (auto _ : state)
        if (!run(importCommand(program, full)))
            state.SkipWithError("import failed");
    reportProgramsCpu(state, cpu);
}

void BM_ImportTextHistoryIntoNewStore(benchmark::State& state) {
    importIntoNewStore(state, SSQ_NUMBERS, "this");
}
BENCHMARK(BM_ImportTextHistoryIntoNewStore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportTextHistoryIntoFullStore(benchmark::State& state) {
    importIntoFullStore(state, SSQ_NUMBERS, "this");
}
BENCHMARK(BM_ImportTextHistoryIntoFullStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the sqlite3 program reads the file as space-separated fields
// into a staging table and fills the draws and prize_tables tables from it,
// in one transaction, into a new file with the store's journal settings.
// Times sqlite3 running `script` into a new `file` each iteration, with the
// program's own CPU reported.
void timePlainSqlite(benchmark::State& state, const fs::path& file, const fs::path& script) {
    const double cpu = programsCpuMs();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(ssq::platform::FilePath(file).withSuffix(suffix));
        state.ResumeTiming();
        if (!run(std::string(SSQ_SQLITE3) + " '" + ssq::platform::FilePath(file).utf8() + "' < '" +
                 ssq::platform::FilePath(script).utf8() + "'"))
            state.SkipWithError("sqlite3 failed");
    }
    reportProgramsCpu(state, cpu);
}

void BM_PlainSqliteImport(benchmark::State& state) {
    const fs::path script = benchFolder() / "import.sql";
    {
        std::string columns = "period, date, r1, r2, r3, r4, r5, r6, blue, "
                              "o1, o2, o3, o4, o5, o6, sales, pool";
        std::string prizes;
        for (int level = 1; level <= 7; ++level) {
            const std::string n = std::to_string(level);
            columns += ", n" + n + ", m" + n;
            prizes += ", NULLIF(n" + n + ", '-'), NULLIF(m" + n + ", '-')";
        }
        std::ofstream(script)
            << "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\nBEGIN;\n"
            << "CREATE TEMP TABLE raw (" << columns << ");\n"
            << ".mode list\n.separator \" \"\n.import '"
            << ssq::platform::FilePath(kTextHistory).utf8() << "' raw\n"
            << "CREATE TABLE draws (period INTEGER PRIMARY KEY, date TEXT NOT NULL,"
               " red1 INTEGER NOT NULL, red2 INTEGER NOT NULL, red3 INTEGER NOT NULL,"
               " red4 INTEGER NOT NULL, red5 INTEGER NOT NULL, red6 INTEGER NOT NULL,"
               " blue INTEGER NOT NULL, sales INTEGER, pool INTEGER, source TEXT NOT NULL,"
               " stored_at TEXT NOT NULL);\n"
            << "CREATE TABLE prize_tables (period INTEGER PRIMARY KEY,"
               " winners1 INTEGER, amount1 INTEGER, winners2 INTEGER, amount2 INTEGER,"
               " winners3 INTEGER, amount3 INTEGER, winners4 INTEGER, amount4 INTEGER,"
               " winners5 INTEGER, amount5 INTEGER, winners6 INTEGER, amount6 INTEGER,"
               " winners7 INTEGER, amount7 INTEGER, note1 TEXT, note2 TEXT, note3 TEXT,"
               " note4 TEXT, note5 TEXT, note6 TEXT, note7 TEXT, source TEXT NOT NULL,"
               " stored_at TEXT NOT NULL);\n"
            << "INSERT INTO draws SELECT period, date, r1, r2, r3, r4, r5, r6, blue,"
               " NULLIF(sales, '-'), NULLIF(pool, '-'), 'import', datetime('now') FROM raw;\n"
            << "INSERT INTO prize_tables SELECT period" << prizes
            << ", '', '', '', '', '', '', '', 'import', datetime('now') FROM raw;\n"
            << "COMMIT;\n";
    }
    const fs::path file = benchFolder() / "plain.sqlite";
    std::int64_t rows = 0;
    timePlainSqlite(state, file, script);
    std::ifstream lines(kTextHistory);
    for (std::string line; std::getline(lines, line);)
        ++rows;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PlainSqliteImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// 大乐透's bundled history as `ssq-numbers --game dlt export` writes it.
fs::path dltCsv() {
    static const fs::path csv = [] {
        const fs::path file = benchFolder() / "dlt.csv";
        run(std::string(SSQ_NUMBERS) + " --game dlt --data '" +
            ssq::platform::FilePath(dltHistory()).utf8() + "' export --csv '" +
            ssq::platform::FilePath(file).utf8() + "'");
        return file;
    }();
    return csv;
}

void BM_ImportDltCsvIntoNewStore(benchmark::State& state) {
    const fs::path store = benchFolder() / "dlt-new.sqlite";
    const std::string command = std::string(SSQ_NUMBERS) + " --game dlt --store '" +
                                ssq::platform::FilePath(store).utf8() + "' import '" +
                                ssq::platform::FilePath(dltCsv()).utf8() + "'";
    const double cpu = programsCpuMs();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(ssq::platform::FilePath(store).withSuffix(suffix));
        state.ResumeTiming();
        if (!run(command))
            state.SkipWithError("import failed");
    }
    reportProgramsCpu(state, cpu);
}
BENCHMARK(BM_ImportDltCsvIntoNewStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its anchor: sqlite3 reads the same CSV into a staging table and fills a
// draws table of 大乐透's columns from it, in one transaction, into a new
// file with the store's journal settings.
void BM_PlainSqliteDltImport(benchmark::State& state) {
    const fs::path script = benchFolder() / "dlt-import.sql";
    std::ofstream(script)
        << "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\nBEGIN;\n"
        << ".mode csv\n.import '" << ssq::platform::FilePath(dltCsv()).utf8() << "' raw\n"
        << "CREATE TABLE dlt_draws (period INTEGER PRIMARY KEY, date TEXT NOT NULL,"
           " front1 INTEGER NOT NULL, front2 INTEGER NOT NULL, front3 INTEGER NOT NULL,"
           " front4 INTEGER NOT NULL, front5 INTEGER NOT NULL, back1 INTEGER NOT NULL,"
           " back2 INTEGER NOT NULL, sales INTEGER, pool INTEGER, source TEXT NOT NULL,"
           " stored_at TEXT NOT NULL);\n"
        << "INSERT INTO dlt_draws SELECT 期号, 日期, 前区1, 前区2, 前区3, 前区4, 前区5, 后区1,"
           " 后区2, NULLIF(销售额, ''), NULLIF(奖池, ''), 'import', datetime('now') FROM raw;\n"
        << "COMMIT;\n";
    const fs::path file = benchFolder() / "dlt-plain.sqlite";
    timePlainSqlite(state, file, script);
}
BENCHMARK(BM_PlainSqliteDltImport)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// With $SSQ_BENCH_NUMBERS naming an earlier build's ssq-numbers, its imports
// of 双色球's history are timed too (…Before), beside the same anchor in the
// same run; --benchmark_enable_random_interleaving=true alternates them.
int main(int argc, char** argv) {
    if (const char* before = std::getenv("SSQ_BENCH_NUMBERS"); before && *before) {
        const std::string program = before;
        benchmark::RegisterBenchmark(
            "BM_ImportTextHistoryIntoNewStoreBefore",
            [program](benchmark::State& state) { importIntoNewStore(state, program, "before"); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            "BM_ImportTextHistoryIntoFullStoreBefore",
            [program](benchmark::State& state) { importIntoFullStore(state, program, "before"); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
