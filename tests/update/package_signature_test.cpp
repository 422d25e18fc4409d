// Package signatures: only the publisher's signature of exactly these bytes,
// as exactly this version and file name, verifies; everything else is a plain
// "no", never a crash.

#include "update/package_signature.h"

#include <gtest/gtest.h>

#include <string>

namespace ssq::update {
namespace {

// Signs one package with a fresh publisher key and checks that it verifies. Then every row of the
// refused table must fail verifyPackage, and each row's name is streamed into its failure message
// so a failing case names itself.
TEST(PackageSignature, OnlyThePublishersSignatureOfTheseBytesVerifies) {
    const SigningKeys publisher = generateSigningKeys();
    const SigningKeys other = generateSigningKeys();
    // The package is 23 bytes of text followed by 5000 bytes of 0x7f, so size()/2 = 5023/2 = 2511
    // falls inside the 0x7f run.
    const std::string package = "PK\x03\x04 the update package" + std::string(5000, '\x7f');
    const PackageIdentity id{"3.3", "ssq-update-3.3.zip"};
    const std::string signature = signPackage(publisher.secretKey, id, package);
    ASSERT_FALSE(signature.empty());
    EXPECT_TRUE(verifyPackage(publisher.publicKey, id, package, signature));

    std::string flipped = package;
    flipped[flipped.size() / 2] ^= 0x01;
    std::string badSignature = signature;
    // Swapping the fourth character between two base64 letters keeps the length and alphabet
    // valid, so only the signature check itself can reject it.
    badSignature[3] = badSignature[3] == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        std::string key;
        PackageIdentity id;
        std::string bytes, signature;
    } refused[] = {
        {"a flipped byte", publisher.publicKey, id, flipped, signature},
        {"a byte more", publisher.publicKey, id, package + '\0', signature},
        {"another key's signature", publisher.publicKey, id, package,
         signPackage(other.secretKey, id, package)},
        {"checked with another key", other.publicKey, id, package, signature},
        {"the signature of another package", publisher.publicKey, id, package,
         signPackage(publisher.secretKey, id, "other")},
        // The version and the file name are signed with the bytes.
        {"another version", publisher.publicKey, {"9.9", id.fileName}, package, signature},
        {"another file name",
         publisher.publicKey,
         {id.version, "ssq-update-9.9.zip"},
         package,
         signature},
        {"no version or file name", publisher.publicKey, {}, package, signature},
        {"text moved between version and file name",
         publisher.publicKey,
         {"3.3ssq", "-update-3.3.zip"},
         package,
         signature},
        {"signed without version or file name", publisher.publicKey, id, package,
         signPackage(publisher.secretKey, {}, package)},
        {"no signature", publisher.publicKey, id, package, ""},
        {"an altered signature", publisher.publicKey, id, package, badSignature},
        {"a shortened signature", publisher.publicKey, id, package, signature.substr(0, 40)},
        {"not base64", publisher.publicKey, id, package, std::string(88, '!')},
        {"no key", "", id, package, signature},
        {"the secret key as public key", publisher.secretKey, id, package, signature},
    };
    // EXPECT rather than ASSERT, so one accepted row does not hide the rows after it.
    for (const auto& r : refused)
        EXPECT_FALSE(verifyPackage(r.key, r.id, r.bytes, r.signature)) << r.name;
}

TEST(PackageSignature, KeysAndSignaturesAreBase64Text) {
    const SigningKeys keys = generateSigningKeys();
    // Four base64 characters carry three bytes: ceil(32/3) = 11 groups make 44 characters, the
    // last one padded.
    EXPECT_EQ(keys.publicKey.size(), 44u); // 32 bytes
    // ceil(64/3) = 22 groups make 88 characters.
    EXPECT_EQ(keys.secretKey.size(), 88u); // 64 bytes
    // Two generations give different public keys, so keys are not fixed.
    EXPECT_NE(keys.publicKey, generateSigningKeys().publicKey);
    const PackageIdentity id{"3.3", "p.zip"};
    // An empty package still yields a full 88-character signature.
    const std::string signature = signPackage(keys.secretKey, id, "");
    EXPECT_EQ(signature.size(), 88u); // 64 bytes
    EXPECT_TRUE(verifyPackage(keys.publicKey, id, "", signature));
    // A key file's line break and surrounding blanks do not matter.
    EXPECT_EQ(signPackage(keys.secretKey + "\n", id, "x"), signPackage(keys.secretKey, id, "x"));
    // Blanks and a line break around the public key are ignored too, not only around the secret
    // key.
    EXPECT_TRUE(
        verifyPackage(" " + keys.publicKey + "\n", id, "x", signPackage(keys.secretKey, id, "x")));
    // An unusable secret key gives an empty string rather than an exception.
    EXPECT_EQ(signPackage("not a key", id, "x"), "");
}

} // namespace
} // namespace ssq::update
