#include "data/AESCrypt.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cstring>
#include <memory>

#include "qz_config.h"

namespace {

constexpr std::size_t kBlock = 16;
constexpr std::size_t kKeyBytes = 32;

using Key = std::array<unsigned char, kKeyBytes>;

Key makeKey(const std::string& passphrase) {
    Key key{};
    // Stops at an embedded zero byte, as a C string would.
    for (std::size_t i = 0; i < passphrase.size() && i < kKeyBytes && passphrase[i] != '\0'; ++i) {
        key[i] = static_cast<unsigned char>(passphrase[i]);
    }
    return key;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Runs AES-256-ECB over whole blocks without padding. ECB treats every block
// on its own, so one pass over the buffer equals block-by-block work.
bool runCipher(bool encrypt, const Key& key, const unsigned char* in, std::size_t size, unsigned char* out) {
    if (size == 0)
        return true;
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return false;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        return false;
    }
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        return false;
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written, in, static_cast<int>(size)) != 1)
        return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &tail) != 1)
        return false;
    return static_cast<std::size_t>(written + tail) == size;
}

}  // namespace

std::string AESDecrypt(const std::string& hexText, const std::string& passphrase) {
    std::string bytes;
    bytes.reserve(hexText.size() / 2 + kBlock);
    for (std::size_t i = 0; i + 1 < hexText.size(); i += 2) {
        bytes.push_back(static_cast<char>(hexValue(hexText[i]) * 16 + hexValue(hexText[i + 1])));
    }
    if (bytes.empty())
        return {};
    bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, '\0');

    std::string plain(bytes.size(), '\0');
    const Key key = makeKey(passphrase);
    if (!runCipher(false, key, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   reinterpret_cast<unsigned char*>(plain.data()))) {
        return {};
    }

    std::string result;
    result.reserve(plain.size());
    for (std::size_t at = 0; at < plain.size(); at += kBlock) {
        const char* block = plain.data() + at;
        const void* zero = std::memchr(block, '\0', kBlock);
        const std::size_t length =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - block) : kBlock;
        result.append(block, length);
    }
    while (!result.empty() && std::isspace(static_cast<unsigned char>(result.back()))) {
        result.pop_back();
    }
    return result;
}

namespace {

std::string encryptFilled(const std::string& text, const std::string& passphrase, char fill) {
    if (text.empty())
        return {};
    std::string padded = text;
    padded.resize((text.size() + kBlock - 1) / kBlock * kBlock, fill);

    std::string cipher(padded.size(), '\0');
    const Key key = makeKey(passphrase);
    if (!runCipher(true, key, reinterpret_cast<const unsigned char*>(padded.data()), padded.size(),
                   reinterpret_cast<unsigned char*>(cipher.data()))) {
        return {};
    }

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(cipher.size() * 2);
    for (unsigned char byte : cipher) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

}  // namespace

std::string AESEncrypt(const std::string& text, const std::string& passphrase) {
    return encryptFilled(text, passphrase, ' ');
}

std::string AESEncryptZeroFilled(const std::string& text, const std::string& passphrase) {
    return encryptFilled(text, passphrase, '\0');
}

std::string appPassphrase() {
    return qz::config::kAppPassphrase;
}
