#include "update/package_signature.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace ssq::update {
namespace {

void initSodium() {
    // Thread-safe and repeatable; fails only without a random source.
    if (sodium_init() < 0)
        std::abort();
}

std::string toBase64(const unsigned char* bytes, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1); // the terminating zero
    return out;
}

// Exactly N bytes from base64 text (white space around it ignored), or nothing.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> fromBase64(std::string_view text) {
    std::array<unsigned char, N> out{};
    std::size_t size = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &size, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        size != N || end != text.data() + text.size())
        return std::nullopt;
    return out;
}

// Names what is signed, so that a signature made for anything else with the
// same key never passes for a package's.
constexpr std::string_view kContext = "lanzhou-haolu update package, version 1";

void appendText(std::string& out, std::string_view text) {
    std::uint64_t size = text.size();
    for (int i = 0; i < 8; ++i, size >>= 8)
        out.push_back(static_cast<char>(size & 0xFF));
    out += text;
}

// The message a signature covers: the context, the version and the file name,
// each with its length in front (so no two identities give the same message),
// then SHA-512 of the package's bytes.
std::string signedMessage(const PackageIdentity& identity, std::string_view bytes) {
    initSodium();
    std::string message;
    appendText(message, kContext);
    appendText(message, identity.version);
    appendText(message, identity.fileName);
    std::array<unsigned char, crypto_hash_sha512_BYTES> hash{};
    crypto_hash_sha512(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
    message.append(reinterpret_cast<const char*>(hash.data()), hash.size());
    return message;
}

} // namespace

SigningKeys generateSigningKeys() {
    initSodium();
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
    crypto_sign_keypair(pk.data(), sk.data());
    SigningKeys keys{toBase64(pk.data(), pk.size()), toBase64(sk.data(), sk.size())};
    sodium_memzero(sk.data(), sk.size());
    return keys;
}

std::string signPackage(std::string_view secretKey, const PackageIdentity& identity,
                        std::string_view bytes) {
    initSodium();
    auto sk = fromBase64<crypto_sign_SECRETKEYBYTES>(secretKey);
    if (!sk)
        return {};
    const std::string message = signedMessage(identity, bytes);
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    crypto_sign_detached(sig.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         sk->data());
    sodium_memzero(sk->data(), sk->size());
    return toBase64(sig.data(), sig.size());
}

bool verifyPackage(std::string_view publicKey, const PackageIdentity& identity,
                   std::string_view bytes, std::string_view signature) {
    initSodium();
    const auto pk = fromBase64<crypto_sign_PUBLICKEYBYTES>(publicKey);
    const auto sig = fromBase64<crypto_sign_BYTES>(signature);
    if (!pk || !sig)
        return false;
    const std::string message = signedMessage(identity, bytes);
    return crypto_sign_verify_detached(sig->data(),
                                       reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), pk->data()) == 0;
}

} // namespace ssq::update
