#pragma once
// Signatures of update packages: Ed25519 (libsodium), detached, over a message
// that binds the package to what the manifest announces for it: a fixed
// context, the version (版本号) and the file name (文件名) as UTF-8 text, and
// the SHA-512 of the package file's exact bytes. So a genuine package can be
// offered only as the version and under the name it was signed for: an old
// package announced as a newer version, or replayed under another name, does
// not verify.
//
// Keys and signatures travel as base64 text (the standard alphabet with
// padding): the public key is built into the updater, the signature stands in
// the manifest's 签名 attribute, and the secret key lies in a file only the
// publisher holds.

#include <string>
#include <string_view>

namespace ssq::update {

struct SigningKeys {
    std::string publicKey; // 32 bytes, base64
    std::string secretKey; // 64 bytes, base64; keep it secret
};

// A fresh random key pair.
SigningKeys generateSigningKeys();

// What a package is announced as (UTF-8, exactly as the manifest gives it).
struct PackageIdentity {
    std::string version;  // 版本号, "3.3"
    std::string fileName; // 文件名, "ssq-update-3.3.zip"
};

// The signature of the package, base64; empty when secretKey is not a secret key.
std::string signPackage(std::string_view secretKey, const PackageIdentity& identity,
                        std::string_view bytes);

// True only when signature is the holder of publicKey's signature of exactly
// these bytes as exactly this version and file name. An empty, malformed or
// wrong-length key or signature is false, never an error.
bool verifyPackage(std::string_view publicKey, const PackageIdentity& identity,
                   std::string_view bytes, std::string_view signature);

} // namespace ssq::update
