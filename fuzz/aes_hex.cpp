// The cipher and its hexadecimal text. The input is read three ways: as the
// hex text of a level row or state file (any bytes, decrypted with the level
// file's key), as the passphrase of a round trip, and as the plain text of
// that round trip, which must come back as it went in. Where libcrypto is
// built in, our own cipher must give its bytes on all of it.
#include <cctype>
#include <cstddef>
#include <cstdint>

#include "data/AESCrypt.h"
#include "data/Aes256.h"
#include "data/LibcryptoAes.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool isLowerHex(const std::string& s) {
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// What a round trip promises to give back: the text up to trailing white
// space, for text without zero bytes (a zero byte ends its block's text).
std::string expectedBack(const std::string& text) {
    std::string out = text;
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) {
        out.pop_back();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    const std::string plain = AESDecrypt(whole, appPassphrase());
    // Two hex digits make one byte, so nothing longer can come out.
    QZ_FUZZ_CHECK(plain.size() <= (whole.size() / 2 + 15) / 16 * 16);
#if QZ_HAVE_LIBCRYPTO
    QZ_FUZZ_CHECK(AESDecryptWith(&qz::ownAes256Ecb, whole, appPassphrase()) ==
                  AESDecryptWith(&qz::libcryptoAes256Ecb, whole, appPassphrase()));
#endif

    qzfuzz::Input in(data, size);
    const std::string passphrase = in.until('\n');
    const std::string text = in.remaining();
    for (const bool zeroFilled : {false, true}) {
        const std::string hex =
            zeroFilled ? AESEncryptZeroFilled(text, passphrase) : AESEncrypt(text, passphrase);
        QZ_FUZZ_CHECK(hex.size() == (text.size() + 15) / 16 * 32);
        QZ_FUZZ_CHECK(isLowerHex(hex));
#if QZ_HAVE_LIBCRYPTO
        QZ_FUZZ_CHECK(AESEncryptWith(&qz::ownAes256Ecb, text, passphrase, zeroFilled) ==
                      AESEncryptWith(&qz::libcryptoAes256Ecb, text, passphrase, zeroFilled));
#endif
        if (text.find('\0') == std::string::npos) {
            QZ_FUZZ_CHECK(AESDecrypt(hex, passphrase) == expectedBack(text));
        }
    }
    return 0;
}
