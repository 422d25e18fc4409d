/*
 * Builds the demo server's update files, keyed by URL path: a manifest XML and a ZIP package. The
 * package is either the bytes handed in, or a new zip holding the note and, when given, the
 * program. It is signed under the version and file name, and the manifest carries that signature
 * as 签名 only when a key was given. With tampering on, one bit of the package is flipped after
 * signing, so the served bytes no longer match the signature in the manifest.
 */
#include "demo_server.h"

#include "build_config.h"
#include "update/package_signature.h"
#include "zip_archive.h"

namespace ssq::demo {
namespace {

const char kVersion[] = "3.3";
const char kFileName[] = "ssq-update-3.3.zip";
const char kNoteName[] = "update-3.3.txt";
const char kNote[] = "澜舟号录分析工具 3.3\n这是演示服务器的升级包。\n";

Canned file(std::string body, const char* contentType) {
    Canned c;
    c.body = std::move(body);
    c.contentType = contentType;
    return c;
}

} // namespace

// The manifest announces 3.3, one step above the program's 3.2.
std::map<std::string, Canned> defaultUpdateFiles(const std::string& baseUrl,
                                                 const UpdateOffer& offer) {
    std::map<std::string, Canned> files;
    const std::string packagePath = std::string("/update/") + kFileName;
    // The note gets no Unix mode. A given program is added stored, not compressed, with mode
    // 0100755: a regular file, executable.
    std::vector<ZipEntry> entries{{kNoteName, kNote, std::nullopt}};
    if (!offer.program.empty())
        entries.push_back({SSQ_PROGRAM_FILE, offer.program, 0100755, false, /*stored=*/true});
    std::string package = offer.package.empty() ? makeZip(entries) : offer.package;
    const std::string signature =
        offer.signingKey.empty()
            ? std::string()
            : update::signPackage(offer.signingKey, {kVersion, kFileName}, package);
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<最新版本>\n"
        "  <版本信息 版本号=\"" +
        std::string(kVersion) +
        "\" 升级说明=\"修正若干问题，提高读取速度。\"\n"
        "          下载地址=\"" +
        baseUrl + packagePath +
        "\"\n"
        "          文件标题=\"澜舟号录分析工具3.3\" 文件名=\"" +
        kFileName + "\"" +
        (signature.empty() ? std::string() : "\n          签名=\"" + signature + "\"") +
        "/>\n"
        "</最新版本>\n";
    // The bit is flipped only after signing and after the manifest is built: for a 1000-byte
    // package, the low bit of byte 500 changes.
    if (offer.tampered)
        package[package.size() / 2] ^= 0x01;
    files["/澜舟号录.xml"] = file(manifest, "text/xml; charset=utf-8");
    files[packagePath] = file(std::move(package), "application/zip");
    return files;
}

} // namespace ssq::demo
