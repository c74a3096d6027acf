/*
 * Turns text into hexadecimal cipher text and back, using a block cipher passed in as a function
 * pointer. The short public calls fetch that cipher from buildAesEcbCipher and hand over to
 * AESDecryptWith or AESEncryptWith, which fill up the last block, derive the key and convert the
 * hex. Nothing is kept between calls. An empty result stands for empty input as well as for a
 * cipher that failed.
 */
#include "data/AESCrypt.h"

#include <array>
#include <cctype>
#include <cstring>

#include "data/Aes256.h"
#include "data/LibcryptoAes.h"
#include "qz_config.h"

#if !QZ_OWN_AES && !QZ_HAVE_LIBCRYPTO
#error "AESCrypt needs libcrypto or QZ_OWN_AES"
#endif

namespace {

constexpr std::size_t kBlock = 16;
constexpr std::size_t kKeyBytes = 32;

using Key = std::array<unsigned char, kKeyBytes>;

Key makeKey(const std::string& passphrase) {
    // Zeroed first, which is what fills the key behind a short passphrase.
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
    // Decoding therefore never fails: "G1" becomes 0 * 16 + 1 = 1.
    return 0;
}

}  // namespace

AesEcbCipher buildAesEcbCipher() {
#if QZ_OWN_AES
    return &qz::ownAes256Ecb;
#else
    return &qz::libcryptoAes256Ecb;
#endif
}

std::string AESDecryptWith(AesEcbCipher cipher, const std::string& hexText, const std::string& passphrase) {
    std::string bytes;
    bytes.reserve(hexText.size() / 2 + kBlock);
    // Testing i + 1 leaves out a lone last digit: "4a7" gives the single byte 0x4a.
    for (std::size_t i = 0; i + 1 < hexText.size(); i += 2) {
        bytes.push_back(static_cast<char>(hexValue(hexText[i]) * 16 + hexValue(hexText[i + 1])));
    }
    if (bytes.empty())
        return {};
    // Rounds up to whole blocks, the only sizes the cipher takes: 17 bytes become (17 + 15) / 16 *
    // 16 = 32, while 16 stay 16.
    bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, '\0');

    std::string plain(bytes.size(), '\0');
    const Key key = makeKey(passphrase);
    if (!cipher(false, key.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                reinterpret_cast<unsigned char*>(plain.data()))) {
        return {};
    }

    std::string result;
    result.reserve(plain.size());
    for (std::size_t at = 0; at < plain.size(); at += kBlock) {
        const char* block = plain.data() + at;
        // Searched block by block, so that zero fill inside one block does not cut off the blocks
        // after it.
        const void* zero = std::memchr(block, '\0', kBlock);
        const std::size_t length =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - block) : kBlock;
        result.append(block, length);
    }
    // Removes the space fill of AESEncrypt. The cast is needed because isspace is undefined for
    // negative char values.
    while (!result.empty() && std::isspace(static_cast<unsigned char>(result.back()))) {
        result.pop_back();
    }
    return result;
}

std::string AESEncryptWith(AesEcbCipher cipher, const std::string& text, const std::string& passphrase,
                           bool zeroFilled) {
    if (text.empty())
        return {};
    std::string padded = text;
    // 20 bytes grow to 32 with 12 fill bytes; a text that already ends on a block boundary gets
    // none.
    padded.resize((text.size() + kBlock - 1) / kBlock * kBlock, zeroFilled ? '\0' : ' ');

    std::string out(padded.size(), '\0');
    const Key key = makeKey(passphrase);
    if (!cipher(true, key.data(), reinterpret_cast<const unsigned char*>(padded.data()), padded.size(),
                reinterpret_cast<unsigned char*>(out.data()))) {
        return {};
    }

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(out.size() * 2);
    for (unsigned char byte : out) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

std::string AESDecrypt(const std::string& hexText, const std::string& passphrase) {
    return AESDecryptWith(buildAesEcbCipher(), hexText, passphrase);
}

std::string AESEncrypt(const std::string& text, const std::string& passphrase) {
    return AESEncryptWith(buildAesEcbCipher(), text, passphrase, false);
}

std::string AESEncryptZeroFilled(const std::string& text, const std::string& passphrase) {
    return AESEncryptWith(buildAesEcbCipher(), text, passphrase, true);
}

std::string appPassphrase() {
    return qz::config::kAppPassphrase;
}
