// The updater's work without its window: unpacking refuses hostile archives
// before writing anything, reads entry names as the archive marks them,
// installing leaves the program's files as they were unless every file could
// be written, a failed download changes nothing, a package whose signature is
// not the publisher's is never opened, and one without the program's own file
// installs nothing.

#include "demo_server.h"
#include "file_fixture.h"
#include "temp_folder.h"
#include "text/codec.h"
#include "text/gbk_text.h"
#include "update/manifest_reader.h"
#include "update/package_signature.h"
#include "update/program_version.h"
#include "update/updater_command_line.h"
#include "updater/updater_core.h"
#include "zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

using demo::makeZip;
using demo::ZipEntry;

using ssq::test::readFile;
using ssq::test::snapshot;
using ssq::test::writeFile;

// The modes an archive made on a POSIX system records (st_mode).
constexpr std::uint32_t kFolderMode = 0040755;
constexpr std::uint32_t kFileMode = 0100644;
constexpr std::uint32_t kProgramMode = 0100755;
constexpr std::uint32_t kLinkMode = 0120777;
constexpr std::uint32_t kFifoMode = 0010644;

// <tmp>/outer/program/升级文件: the updater's place inside a program folder,
// with a sibling of the program folder to catch writes that escape.
class UpdaterFolders : public testing::Test {
protected:
    void SetUp() override {
        folders = foldersFor(root / u8"outer" / u8"program" / u8"升级文件");
        fs::create_directories(folders.updaterDir);
        writeFile(folders.programDir / u8"澜舟号录.exe", "#!/bin/sh\nold\n", fs::perms(0755));
        writeFile(folders.programDir / u8"data" / u8"keep.txt", "old data");
        writeFile(root / u8"outer" / u8"neighbour.txt", "neighbour");
    }

    void writeArchive(const std::string& bytes) { writeFile(folders.archive, bytes); }

    test::TempFolder temp{"updater"};
    const platform::FilePath& root = temp.path();
    Folders folders;
};

struct HostileCase {
    const char* name;
    std::vector<ZipEntry> entries;
    StepFailure failure;
};

class HostileArchive : public UpdaterFolders, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArchive, RefusedBeforeAnythingIsWritten) {
    const std::string archive = makeZip(GetParam().entries);
    const auto before = snapshot(root);
    const StepResult r = unpackArchive(archive, folders.unpackDir);
    EXPECT_EQ(r.failure, GetParam().failure) << r.detail;
    auto after = snapshot(root);
    after.erase("outer/program/升级文件/e_update/"); // emptied and left, or never made
    EXPECT_EQ(after, before);
}

const ZipEntry kGood{"readme.txt", "fine", std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Table, HostileArchive,
    testing::Values(
        HostileCase{"parent_components",
                    {kGood, {"../../../escaped.txt", "x", std::nullopt}},
                    StepFailure::UnsafeEntry},
        HostileCase{"parent_inside",
                    {{"a/../../b.txt", "x", std::nullopt}, kGood},
                    StepFailure::UnsafeEntry},
        HostileCase{"backslash_parent",
                    {kGood, {"..\\..\\escaped.txt", "x", std::nullopt}},
                    StepFailure::UnsafeEntry},
        HostileCase{"absolute",
                    {kGood, {"/tmp/ssq-escaped.txt", "x", std::nullopt}},
                    StepFailure::UnsafeEntry},
        HostileCase{
            "drive", {kGood, {"C:/escaped.txt", "x", std::nullopt}}, StepFailure::UnsafeEntry},
        HostileCase{"symlink",
                    {{"link", "../../..", kLinkMode}, {"link/escaped.txt", "x", std::nullopt}},
                    StepFailure::UnsafeEntry},
        HostileCase{"fifo", {kGood, {"pipe", "", kFifoMode}}, StepFailure::UnsafeEntry},
        HostileCase{"file_over_folder",
                    {{"a", "file", std::nullopt}, {"a/b", "x", std::nullopt}},
                    StepFailure::Damaged},
        HostileCase{"too_deep",
                    {kGood,
                     {[] {
                          std::string deep;
                          for (std::size_t i = 0; i <= kMaxFolderDepth; ++i)
                              deep += "d/";
                          return deep + "x.txt";
                      }(),
                      "x", std::nullopt}},
                    StepFailure::UnsafeEntry},
        HostileCase{
            "too_many_entries",
            [] {
                std::vector<ZipEntry> many;
                for (std::int64_t i = 0; i <= kMaxEntries; ++i)
                    many.push_back({std::string("f").append(std::to_string(i)), "", std::nullopt});
                return many;
            }(),
            StepFailure::TooLarge}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UpdaterFolders, DamagedArchives) {
    std::string noise(5000, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : noise) { // xorshift: does not compress away
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    const std::string good = makeZip({{"readme.txt", noise, std::nullopt}});
    std::string corrupted = good;
    corrupted[2000] = static_cast<char>(corrupted[2000] ^ 0x55); // inside the data: CRC mismatch
    // Two entries of one name (libzip will not write that, so the second is renamed afterwards).
    std::string duplicate =
        makeZip({{"readme.txt", "one", std::nullopt}, {"readme.tx2", "two", std::nullopt}});
    for (auto at = duplicate.find("readme.tx2"); at != std::string::npos;
         at = duplicate.find("readme.tx2"))
        duplicate[at + 9] = 't';
    for (const std::string& bytes :
         {good.substr(0, good.size() / 2), std::string("PK\x03\x04 not a zip"),
          std::string("<html>404</html>"), std::string(), corrupted, duplicate}) {
        const StepResult r = unpackArchive(bytes, folders.unpackDir);
        EXPECT_EQ(r.failure, StepFailure::Damaged);
        EXPECT_FALSE(fs::exists(folders.unpackDir / u8"readme.txt"));
        if (bytes == corrupted) {
            EXPECT_EQ(r.detail, "readme.txt"); // found while reading the data back
        }
    }
}

TEST_F(UpdaterFolders, UnpackAndInstall) {
    ASSERT_TRUE(unpackArchive(
        makeZip({{"澜舟号录.exe", "#!/bin/sh\nnew\n", std::nullopt}, // made on Windows: no mode
                 {"data/", "", kFolderMode},
                 {"data/new.txt", "new data", kFileMode},
                 {"tools/run.sh", "#!/bin/sh\n", kProgramMode},
                 {"./docs\\guide.txt", "guide", std::nullopt},
                 {"说明 文档/使用说明.txt", "notes", std::nullopt}}),
        folders.unpackDir));
    ASSERT_TRUE(installFiles(folders.unpackDir, folders.programDir));

    const platform::FilePath& p = folders.programDir;
    EXPECT_EQ(readFile(p / u8"澜舟号录.exe"), "#!/bin/sh\nnew\n");
    EXPECT_EQ(readFile(p / u8"data" / u8"keep.txt"), "old data");
    EXPECT_EQ(readFile(p / u8"data" / u8"new.txt"), "new data");
    EXPECT_EQ(readFile(p / u8"docs" / u8"guide.txt"), "guide");
    EXPECT_EQ(readFile(p / u8"说明 文档" / u8"使用说明.txt"), "notes");
#ifndef _WIN32
    // The program stays runnable though the archive recorded no mode for it;
    // the archive's run bits are kept. (Windows files have no run bits.)
    EXPECT_NE(fs::status(p / u8"澜舟号录.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_NE(fs::status(p / u8"tools" / u8"run.sh").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(fs::status(p / u8"data" / u8"new.txt").permissions() & fs::perms::owner_exec,
              fs::perms::none);
#endif
    for (const auto& [name, content] : snapshot(p))
        EXPECT_TRUE(name.find(".update-new") == std::string::npos &&
                    name.find(".update-old") == std::string::npos)
            << name;
}

// A stored (uncompressed) archive of one entry written byte by byte, for
// what libzip will not write: a name in some code page beside a Unicode-path
// extra field (0x7075: version 1, the CRC-32 of the name, the UTF-8 name).
std::uint32_t crc32Of(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
std::string withUnicodePath(const std::string& rawName, const std::string& unicodeName,
                            const std::string& data, std::uint32_t nameCrc) {
    auto le = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string extra;
    le(extra, 0x7075, 2);
    le(extra, static_cast<std::uint32_t>(5 + unicodeName.size()), 2);
    extra += '\x01';
    le(extra, nameCrc, 4);
    extra += unicodeName;
    const std::uint32_t crc = crc32Of(data);
    auto header = [&](bool central) {
        std::string h;
        le(h, central ? 0x02014b50 : 0x04034b50, 4);
        if (central)
            le(h, 20, 2); // made by
        le(h, 20, 2);     // needed to extract
        le(h, 0, 2);      // flags: no UTF-8 flag
        le(h, 0, 2);      // stored
        le(h, 0, 4);      // time and date
        le(h, crc, 4);
        le(h, static_cast<std::uint32_t>(data.size()), 4);
        le(h, static_cast<std::uint32_t>(data.size()), 4);
        le(h, static_cast<std::uint32_t>(rawName.size()), 2);
        le(h, static_cast<std::uint32_t>(extra.size()), 2);
        if (central) {
            le(h, 0, 2); // comment
            le(h, 0, 2); // disk
            le(h, 0, 2); // internal attributes
            le(h, 0, 4); // external attributes
            le(h, 0, 4); // offset of the local header
        }
        return h + rawName + extra;
    };
    const std::string local = header(false) + data;
    const std::string central = header(true);
    std::string end;
    le(end, 0x06054b50, 4);
    le(end, 0, 4);
    le(end, 1, 2);
    le(end, 1, 2);
    le(end, static_cast<std::uint32_t>(central.size()), 4);
    le(end, static_cast<std::uint32_t>(local.size()), 4);
    le(end, 0, 2);
    return local + central + end;
}

// Entry names are read as the archive marks them: UTF-8 by the UTF-8 flag or
// a Unicode-path extra field that fits the name; without a mark, a valid
// UTF-8 name is UTF-8 (Info-ZIP's zip marks none); any other name cannot be
// read for sure and refuses the package before anything is written, with the
// name's bytes as the reason. A UTF-8 name taken through the system's narrow
// code page installed 澜舟号录.exe as "æ¾…å½.exe" on Windows.
TEST_F(UpdaterFolders, EntryNamesAreReadAsTheArchiveMarksThem) {
    const std::string gbkName = ssq::text::gbk("说明.txt");
    struct Case {
        const char* name;
        std::string archive;
        const char8_t* installed; // nothing: refused
    } cases[] = {
        {"UTF-8 flag", makeZip({{"澜舟号录.exe", "new", std::nullopt}}), u8"澜舟号录.exe"},
        {"UTF-8 without the flag (zip)",
         makeZip({{"澜舟号录.exe", "new", std::nullopt, /*legacyName=*/true}}), u8"澜舟号录.exe"},
        {"ASCII without the flag", makeZip({{"readme.txt", "new", std::nullopt, true}}),
         u8"readme.txt"},
        {"code page 936 with a Unicode-path field",
         withUnicodePath(gbkName, "说明.txt", "new", crc32Of(gbkName)), u8"说明.txt"},
        {"code page 936 with a field for another name",
         withUnicodePath(gbkName, "说明.txt", "new", crc32Of("other.txt")), nullptr},
        {"code page 936 unmarked", makeZip({{gbkName, "new", std::nullopt, true}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepResult r = unpackArchive(c.archive, folders.unpackDir);
        if (c.installed) {
            ASSERT_TRUE(r) << r.detail;
            EXPECT_EQ(readFile(folders.unpackDir / c.installed), "new");
        } else {
            EXPECT_EQ(r.failure, StepFailure::UnknownNameEncoding);
            EXPECT_EQ(r.detail, "\\xCB\\xB5\\xC3\\xF7.txt"); // 说明 in code page 936
            EXPECT_FALSE(fs::exists(folders.unpackDir) && !fs::is_empty(folders.unpackDir));
        }
    }
}

TEST_F(UpdaterFolders, InstallChangesNothingUnlessAllFilesCanBeWritten) {
    ASSERT_TRUE(unpackArchive(
        makeZip({{"澜舟号录.exe", "new", std::nullopt}, {"zz/blocked/x.txt", "x", std::nullopt}}),
        folders.unpackDir));
    writeFile(folders.programDir / u8"zz" / u8"blocked", "a file where the package needs a folder");
    const auto before = snapshot(folders.programDir);
    EXPECT_EQ(installFiles(folders.unpackDir, folders.programDir).failure, StepFailure::Install);
    EXPECT_EQ(snapshot(folders.programDir), before);
}

TEST_F(UpdaterFolders, InstallDoesNotFollowLinkedFolders) {
    fs::create_directories(root / u8"elsewhere");
    std::error_code ec;
    fs::create_directory_symlink(root / u8"elsewhere", folders.programDir / u8"linked", ec);
    if (ec)
        GTEST_SKIP() << "no link made (libstdc++ makes none on Windows)";
    ASSERT_TRUE(unpackArchive(makeZip({{"linked/x.txt", "x", std::nullopt}}), folders.unpackDir));
    EXPECT_EQ(installFiles(folders.unpackDir, folders.programDir).failure, StepFailure::Install);
    EXPECT_TRUE(fs::is_empty(root / u8"elsewhere"));
}

// The publisher's key pair, made once for all tests.
const update::SigningKeys& publisher() {
    static const update::SigningKeys keys = update::generateSigningKeys();
    return keys;
}

class UpdaterDownload : public UpdaterFolders {
protected:
    void serve(std::map<std::string, demo::Canned> files, std::string updateProgram = {}) {
        demo::Options options;
        options.files = std::move(files);
        options.updateProgram = std::move(updateProgram);
        options.signingKey = publisher().secretKey;
        server = std::make_unique<demo::Server>(std::move(options));
        ASSERT_TRUE(server->start(0));
    }
    // A call for the package at path as version under fileName, with the
    // publisher's signature of bytes as signedVersion (the same by default).
    Call call(const std::string& path, const std::string& bytes,
              const std::string& version = newer(), const std::string& fileName = "p.zip") {
        return signedCall(path,
                          update::signPackage(publisher().secretKey, {version, fileName}, bytes),
                          version, fileName);
    }
    Call signedCall(const std::string& path, std::string signature,
                    const std::string& version = newer(), const std::string& fileName = "p.zip") {
        return Call{server->baseUrl() + path, "title",  "澜舟号录.exe",
                    std::move(signature),     fileName, version};
    }
    // Versions above and below the running program's.
    static std::string newer() { return text::formatReal(update::kProgramVersion + 0.1); }
    static std::string older() { return text::formatReal(update::kProgramVersion - 0.1); }
    StepResult run(const Call& call, const Progress& progress = {},
                   const std::function<void(Stage)>& stageStarted = {}) {
        return runUpdate(call, folders, publisher().publicKey, progress, stageStarted);
    }
    std::unique_ptr<demo::Server> server;
};

TEST_F(UpdaterDownload, FailuresLeaveTheProgramAsItWas) {
    demo::Canned truncated;
    truncated.body = makeZip({{"澜舟号录.exe", std::string(4000, 'n'), std::nullopt}});
    truncated.body.resize(truncated.body.size() - 30);
    demo::Canned slip;
    slip.body =
        makeZip({{"澜舟号录.exe", "new", std::nullopt}, {"../../outside.txt", "x", std::nullopt}});
    serve({{"/truncated.zip", truncated}, {"/slip.zip", slip}});

    const auto before = snapshot(root);
    // Signed by the publisher: each fails at its own step, past the signature.
    const struct {
        const char* path;
        std::string body;
        StepFailure failure;
    } cases[] = {{"/missing.zip", "", StepFailure::Download},
                 {"/truncated.zip", truncated.body, StepFailure::Damaged},
                 {"/slip.zip", slip.body, StepFailure::UnsafeEntry}};
    for (const auto& [path, body, failure] : cases) {
        const StepResult r = run(call(path, body));
        EXPECT_EQ(r.failure, failure) << path << " " << r.detail;
        EXPECT_EQ(snapshot(root), before)
            << path; // archive and e_update gone, nothing else changed
    }
}

TEST_F(UpdaterDownload, DemoPackageInstalls) {
    const std::string program = "#!/bin/sh\nnew\n";
    serve({}, program);
    // The call the program makes from the demo server's manifest, signature and all.
    const auto files =
        demo::defaultUpdateFiles(server->baseUrl(), {publisher().secretKey, false, program, {}});
    update::ManifestReader manifest;
    ASSERT_TRUE(manifest.load(update::manifestText(files.at("/澜舟号录.xml").body)));
    const std::optional<Call> demoCall =
        readArguments(update::updaterArguments(update::updaterValues(manifest)));
    ASSERT_TRUE(demoCall);
    EXPECT_EQ(demoCall->version, "3.3");
    EXPECT_EQ(demoCall->fileName, "ssq-update-3.3.zip");
    std::uint64_t lastReceived = 0;
    std::vector<Stage> stages;
    const StepResult r = run(
        *demoCall,
        [&](std::uint64_t received, std::uint64_t) {
            lastReceived = received;
            return true;
        },
        [&](Stage s) { stages.push_back(s); });
    ASSERT_TRUE(r) << r.detail;
    EXPECT_GT(lastReceived, 0u);
    EXPECT_EQ(stages,
              (std::vector<Stage>{Stage::Downloading, Stage::Unpacking, Stage::Installing}));
    EXPECT_NE(readFile(folders.programDir / u8"update-3.3.txt").find("3.3"), std::string::npos);
    EXPECT_EQ(readFile(folders.programDir / u8"澜舟号录.exe"), program);
    EXPECT_FALSE(fs::exists(folders.archive));
    EXPECT_FALSE(fs::exists(folders.unpackDir));
}

// An update that would not replace the program is refused before anything is
// installed: a package without the program's own file at its top (only a
// note, the program in a folder, the program under another name), whose
// install would leave the old version to offer the same update for ever.
TEST_F(UpdaterDownload, PackagesWithoutTheProgramInstallNothing) {
    const struct {
        const char* path;
        std::string body;
    } cases[] = {
        {"/note.zip", makeZip({{"update-3.3.txt", "3.3", std::nullopt}})},
        {"/in-a-folder.zip", makeZip({{"bin/澜舟号录.exe", "new", std::nullopt}})},
        {"/renamed.zip", makeZip({{"澜舟号录.exe.new", "new", std::nullopt}})},
    };
    std::map<std::string, demo::Canned> files;
    for (const auto& c : cases)
        files[c.path].body = c.body;
    serve(files);
    const auto before = snapshot(root);
    for (const auto& c : cases) {
        const StepResult r = run(call(c.path, c.body));
        EXPECT_EQ(r.failure, StepFailure::NoProgram) << c.path;
        EXPECT_EQ(r.detail, "澜舟号录.exe");
        EXPECT_EQ(snapshot(root), before) << c.path;
    }
}

// The signature is checked over the downloaded bytes, as the version and file
// name of the call, before the archive is opened: each wrong one refuses the
// package and changes nothing. So does a genuine package that is not newer
// than the running program: no update goes back.
TEST_F(UpdaterDownload, PackagesWithoutThePublishersSignatureAreRefused) {
    const std::string package =
        makeZip({{"澜舟号录.exe", "new", std::nullopt}, {"docs/a.txt", "a", std::nullopt}});
    std::string flipped = package;
    flipped[flipped.size() / 2] ^= 0x01;
    demo::Canned served;
    served.body = package;
    demo::Canned servedFlipped;
    servedFlipped.body = flipped;
    serve({{"/p.zip", served}, {"/flipped.zip", servedFlipped}});
    auto sign = [&](const std::string& version, const std::string& fileName) {
        return update::signPackage(publisher().secretKey, {version, fileName}, package);
    };
    const std::string good = sign(newer(), "p.zip");
    const update::SigningKeys other = update::generateSigningKeys();

    const struct {
        const char* name;
        Call call;
        StepFailure failure;
    } refused[] = {
        {"a flipped byte", signedCall("/flipped.zip", good), StepFailure::Signature},
        {"another key",
         signedCall("/p.zip", update::signPackage(other.secretKey, {newer(), "p.zip"}, package)),
         StepFailure::Signature},
        {"no signature", signedCall("/p.zip", ""), StepFailure::Signature},
        {"another package's signature",
         call("/p.zip", makeZip({{"澜舟号录.exe", "old", std::nullopt}})), StepFailure::Signature},
        {"not a signature", signedCall("/p.zip", "not base64"), StepFailure::Signature},
        // An older package, genuinely signed, announced as a newer version.
        {"a downgrade announced as newer", signedCall("/p.zip", sign(older(), "p.zip"), "9.9"),
         StepFailure::Signature},
        // A genuine package replayed as a later version under another name.
        {"a replay as another version", signedCall("/p.zip", good, "99.9", "ssq-update-99.9.zip"),
         StepFailure::Signature},
        {"a replay under another name", signedCall("/p.zip", good, newer(), "q.zip"),
         StepFailure::Signature},
        {"the version's text changed", signedCall("/p.zip", good, newer() + "0"),
         StepFailure::Signature},
        // Genuine packages announced as they were signed, but not newer.
        {"an older version", call("/p.zip", package, older()), StepFailure::NotNewer},
        {"the running version", call("/p.zip", package, text::formatReal(update::kProgramVersion)),
         StepFailure::NotNewer},
        {"no version", call("/p.zip", package, ""), StepFailure::NotNewer},
    };
    const auto before = snapshot(root);
    for (const auto& r : refused) {
        std::vector<Stage> stages;
        const StepResult result = run(r.call, {}, [&](Stage s) { stages.push_back(s); });
        EXPECT_EQ(result.failure, r.failure) << r.name;
        EXPECT_EQ(stages, std::vector<Stage>{Stage::Downloading}) << r.name; // never unpacked
        EXPECT_EQ(snapshot(root), before) << r.name;
    }
    EXPECT_TRUE(run(signedCall("/p.zip", good))) << "the publisher's signature installs";
    EXPECT_EQ(readFile(folders.programDir / u8"docs" / u8"a.txt"), "a");
}

// The package file is swapped for an unsigned one right after its signature
// was checked: what is installed is still the package that was checked.
TEST_F(UpdaterDownload, UnpacksTheBytesItChecked) {
    demo::Canned served;
    served.body = makeZip({{"澜舟号录.exe", "#!/bin/sh\nsigned\n", std::nullopt}});
    serve({{"/p.zip", served}});
    const std::string unsigned_ = makeZip({{"澜舟号录.exe", "#!/bin/sh\nunsigned\n", std::nullopt},
                                           {"planted.txt", "x", std::nullopt}});
    bool swapped = false;
    const StepResult r = run(call("/p.zip", served.body), {}, [&](Stage s) {
        if (s == Stage::Unpacking) {
            writeArchive(unsigned_);
            swapped = true;
        }
    });
    ASSERT_TRUE(r) << r.detail;
    ASSERT_TRUE(swapped);
    EXPECT_EQ(readFile(folders.programDir / u8"澜舟号录.exe"), "#!/bin/sh\nsigned\n");
    EXPECT_FALSE(fs::exists(folders.programDir / u8"planted.txt"));
}

TEST_F(UpdaterDownload, SilentServerAndCancelGiveUp) {
    demo::Canned hang;
    hang.hang = true;
    serve({{"/hang.zip", hang}});
    EXPECT_EQ(download(server->baseUrl() + "/hang.zip", folders.archive, {}, 2000, 1).failure,
              StepFailure::Download);
    EXPECT_FALSE(fs::exists(folders.archive));
    const StepResult cancelled =
        download(server->baseUrl() + "/update/ssq-update-3.3.zip", folders.archive,
                 [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_EQ(cancelled.failure, StepFailure::Download);
    EXPECT_FALSE(fs::exists(folders.archive));
    // A byte every 0.9 s is too slow, and a steady trickle meets the overall limit.
    demo::Canned drip;
    drip.body = std::string(4000, 'x');
    drip.dripMs = 900;
    demo::Canned trickle = drip;
    trickle.dripMs = 1; // about 1000 bytes a second
    serve({{"/drip.zip", drip}, {"/trickle.zip", trickle}});
    EXPECT_EQ(download(server->baseUrl() + "/drip.zip", folders.archive, {}, 2000, 1).failure,
              StepFailure::Download);
    EXPECT_EQ(
        download(server->baseUrl() + "/trickle.zip", folders.archive, {}, 2000, 30, 500).failure,
        StepFailure::Download);
    EXPECT_FALSE(fs::exists(folders.archive));
    // Only HTTP: a manifest cannot make the updater read local files.
    EXPECT_EQ(download("file:///etc/hostname", folders.archive, {}).failure, StepFailure::Download);
}

} // namespace
} // namespace ssq::updater
