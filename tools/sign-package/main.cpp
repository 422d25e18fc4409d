// ssq-sign-package: makes the publisher's key pair and signs update packages.
//
//   ssq-sign-package keygen SECRET_FILE PUBLIC_FILE
//       writes a new key pair: the secret key (mode 0600; never overwrites a
//       file) and the public key, each as one line of base64. The public key
//       is what a build is given as SSQ_UPDATE_PUBLIC_KEY.
//   ssq-sign-package sign SECRET_FILE PACKAGE VERSION FILE_NAME
//       prints the package's signature as VERSION under FILE_NAME, the value
//       of the manifest's 签名; the manifest must announce exactly this
//       版本号 and 文件名 (the updater checks all three together). VERSION
//       must be a version number ("3.3").
//   ssq-sign-package verify PUBLIC_FILE PACKAGE VERSION FILE_NAME SIGNATURE
//       exit code 0 when SIGNATURE is the key's signature of PACKAGE as
//       VERSION under FILE_NAME.
//
// Exit codes: 0 done, 1 a signature that does not verify, 2 wrong use or a
// file that cannot be read or written.

#include "platform/console.h"
#include "platform/file_io.h"
#include "update/package_signature.h"
#include "update/program_version.h"

#include <fcntl.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ssq::platform::FilePath;

bool writeNew(const FilePath& file, const std::string& line, mode_t mode) {
    ssq::platform::FileDescriptor fd = ssq::platform::createFile(file, mode, /*exclusive=*/true);
    return fd.isOpen() && ssq::platform::writeAll(fd.get(), line.data(), line.size()) &&
           ssq::platform::finishFile(fd, mode);
}

int usage() {
    std::cerr << "usage: ssq-sign-package keygen SECRET_FILE PUBLIC_FILE\n"
                 "       ssq-sign-package sign SECRET_FILE PACKAGE VERSION FILE_NAME\n"
                 "       ssq-sign-package verify PUBLIC_FILE PACKAGE VERSION FILE_NAME "
                 "SIGNATURE\n";
    return 2;
}

int cannot(const char* what, const std::string& file) {
    std::cerr << "ssq-sign-package: cannot " << what << " " << file << "\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    ssq::platform::useUtf8Output();
    // UTF-8, also on Windows: a file name in any script is found.
    const std::vector<std::string> args = ssq::platform::commandArguments(argc, argv);
    const auto file = [&](std::size_t i) { return FilePath::fromUtf8(args[i]); };
    if (args.size() == 3 && args[0] == "keygen") {
        const ssq::update::SigningKeys keys = ssq::update::generateSigningKeys();
        if (!writeNew(file(1), keys.secretKey + "\n", 0600))
            return cannot("write a new secret key file", args[1]);
        std::error_code ec;
        fs::remove(file(2), ec);
        if (!writeNew(file(2), keys.publicKey + "\n", 0644))
            return cannot("write", args[2]);
        return 0;
    }
    if (args.size() == 5 && args[0] == "sign") {
        const ssq::update::PackageIdentity identity{args[3], args[4]};
        if (!(ssq::update::versionNumber(identity.version) > 0)) {
            std::cerr << "ssq-sign-package: " << args[3] << " is no version number\n";
            return 2;
        }
        const auto secret = ssq::platform::readRegularFile(file(1));
        if (!secret)
            return cannot("read", args[1]);
        const auto package = ssq::platform::readRegularFile(file(2));
        if (!package)
            return cannot("read", args[2]);
        const std::string signature = ssq::update::signPackage(*secret, identity, *package);
        if (signature.empty()) {
            std::cerr << "ssq-sign-package: " << args[1] << " holds no secret key\n";
            return 2;
        }
        std::cout << signature << "\n";
        return 0;
    }
    if (args.size() == 6 && args[0] == "verify") {
        const auto publicKey = ssq::platform::readRegularFile(file(1));
        if (!publicKey)
            return cannot("read", args[1]);
        const auto package = ssq::platform::readRegularFile(file(2));
        if (!package)
            return cannot("read", args[2]);
        const bool good =
            ssq::update::verifyPackage(*publicKey, {args[3], args[4]}, *package, args[5]);
        std::cout << (good ? "good signature\n" : "BAD signature\n");
        return good ? 0 : 1;
    }
    return usage();
}
