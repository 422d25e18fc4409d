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

#include "platform/file_io.h"
#include "update/package_signature.h"
#include "update/program_version.h"

#include <fcntl.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

bool writeNew(const fs::path& file, const std::string& line, mode_t mode) {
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

int cannot(const char* what, const char* file) {
    std::cerr << "ssq-sign-package: cannot " << what << " " << file << "\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "keygen") == 0) {
        const ssq::update::SigningKeys keys = ssq::update::generateSigningKeys();
        if (!writeNew(argv[2], keys.secretKey + "\n", 0600))
            return cannot("write a new secret key file", argv[2]);
        std::error_code ec;
        fs::remove(argv[3], ec);
        if (!writeNew(argv[3], keys.publicKey + "\n", 0644))
            return cannot("write", argv[3]);
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "sign") == 0) {
        const ssq::update::PackageIdentity identity{argv[4], argv[5]};
        if (!(ssq::update::versionNumber(identity.version) > 0)) {
            std::cerr << "ssq-sign-package: " << argv[4] << " is no version number\n";
            return 2;
        }
        const auto secret = ssq::platform::readRegularFile(argv[2]);
        if (!secret)
            return cannot("read", argv[2]);
        const auto package = ssq::platform::readRegularFile(argv[3]);
        if (!package)
            return cannot("read", argv[3]);
        const std::string signature = ssq::update::signPackage(*secret, identity, *package);
        if (signature.empty()) {
            std::cerr << "ssq-sign-package: " << argv[2] << " holds no secret key\n";
            return 2;
        }
        std::cout << signature << "\n";
        return 0;
    }
    if (argc == 7 && std::strcmp(argv[1], "verify") == 0) {
        const auto publicKey = ssq::platform::readRegularFile(argv[2]);
        if (!publicKey)
            return cannot("read", argv[2]);
        const auto package = ssq::platform::readRegularFile(argv[3]);
        if (!package)
            return cannot("read", argv[3]);
        const bool good =
            ssq::update::verifyPackage(*publicKey, {argv[4], argv[5]}, *package, argv[6]);
        std::cout << (good ? "good signature\n" : "BAD signature\n");
        return good ? 0 : 1;
    }
    return usage();
}
