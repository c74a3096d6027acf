#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

#include "data/AESCrypt.h"
#include "data/Aes256.h"
#include "data/LibcryptoAes.h"
#include "qz_config.h"

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// NIST SP 800-38A, F.1.5 (ECB-AES256 encrypt), first two blocks. The key has
// no zero byte, so it passes through the passphrase rule unchanged.
const std::string kNistKey = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kNistPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
const std::string kNistCipher = "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870";

const std::string kPass = "Pass-phrase-14";

}  // namespace

TEST(AESCrypt, MatchesPublishedEcbVectorBothWays) {
    EXPECT_EQ(AESEncrypt(kNistPlain, kNistKey), kNistCipher);
    EXPECT_EQ(AESDecrypt(kNistCipher, kNistKey), kNistPlain);
    // Each block stands alone: the second block decrypts without the first.
    EXPECT_EQ(AESDecrypt(kNistCipher.substr(32), kNistKey), kNistPlain.substr(16));
}

TEST(AESCrypt, RoundTripsTextsOfEveryBlockBoundary) {
    for (std::size_t length : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('!' + (i * 7) % 90));
        const std::string hex = AESEncrypt(text, kPass);
        EXPECT_EQ(hex.size(), (length + 15) / 16 * 32) << length;
        EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](char c) {
            return std::isxdigit(c) && !std::isupper(c);
        })) << hex;
        EXPECT_EQ(AESDecrypt(hex, kPass), text) << length;
    }
}

TEST(AESCrypt, EmptyInputsGiveEmptyResults) {
    EXPECT_EQ(AESEncrypt("", kPass), "");
    EXPECT_EQ(AESDecrypt("", kPass), "");
    EXPECT_EQ(AESDecrypt("a", kPass), "");
}

TEST(AESCrypt, EncryptFillsLastBlockWithSpaces) {
    EXPECT_EQ(AESEncrypt("abc", kPass), AESEncrypt("abc" + std::string(13, ' '), kPass));
    // Trailing white space of the text is lost on the way back, by design.
    EXPECT_EQ(AESDecrypt(AESEncrypt("level \t ", kPass), kPass), "level");
}

TEST(AESCrypt, LevelTextFillsLastBlockWithZeroBytes) {
    EXPECT_EQ(AESEncryptZeroFilled("abc", kPass), AESEncrypt("abc" + std::string(13, '\0'), kPass));
    EXPECT_NE(AESEncryptZeroFilled("abc", kPass), AESEncrypt("abc", kPass));
    const std::string sixteen = "0123456789abcdef";  // a full block needs no fill
    EXPECT_EQ(AESEncryptZeroFilled(sixteen, kPass), AESEncrypt(sixteen, kPass));
    EXPECT_EQ(AESDecrypt(AESEncryptZeroFilled(sixteen + "ghij", kPass), kPass), sixteen + "ghij");
    EXPECT_EQ(AESEncryptZeroFilled("", kPass), "");
}

TEST(AESCrypt, DecryptKeepsEachBlockUpToItsFirstZeroByte) {
    // 20 characters stored as two blocks, the last filled with 12 zero bytes.
    const std::string twenty = "0123456789abcdefghij";
    const std::string zeroFilled = twenty + std::string(12, '\0');
    const std::string hex = AESEncrypt(zeroFilled, kPass);
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(AESDecrypt(hex, kPass), twenty);

    // A zero inside the first block drops the rest of that block only.
    const std::string cut = std::string("hello\0garbage!!!", 16) + "world" + std::string(11, '\0');
    EXPECT_EQ(AESDecrypt(AESEncrypt(cut, kPass), kPass), "helloworld");
}

TEST(AESCrypt, HexDecodingRules) {
    const std::string hex = AESEncrypt("sixteen-chars-ok", kPass);
    ASSERT_EQ(hex.size(), 32u);
    const std::string plain = AESDecrypt(hex, kPass);
    EXPECT_EQ(plain, "sixteen-chars-ok");
    // 33 characters decode to 16 bytes: the odd last one is ignored.
    EXPECT_EQ(AESDecrypt(hex + "7", kPass), plain);
    EXPECT_EQ(AESDecrypt(upper(hex), kPass), plain);

    // Any non-hex character reads as the digit 0.
    std::string withZeros = kNistCipher.substr(0, 32);
    ASSERT_NE(withZeros.find('0'), std::string::npos);
    std::string withJunk = withZeros;
    std::replace(withJunk.begin(), withJunk.end(), '0', 'x');
    EXPECT_EQ(AESDecrypt(withJunk, kNistKey), AESDecrypt(withZeros, kNistKey));
}

TEST(AESCrypt, KeyIsFirst32BytesUpToAZero) {
    const std::string key32(32, 'k');
    EXPECT_EQ(AESEncrypt("text", key32 + "ignored"), AESEncrypt("text", key32));
    EXPECT_EQ(AESEncrypt("text", std::string("abc\0def", 7)), AESEncrypt("text", "abc"));
    EXPECT_NE(AESEncrypt("text", "abc"), AESEncrypt("text", "abd"));
    EXPECT_NE(AESDecrypt(AESEncrypt("text", "abc"), "abd"), "text");
}

TEST(AESCrypt, AppPassphraseIsTheBuildSetting) {
    EXPECT_EQ(appPassphrase(), std::string(qz::config::kAppPassphrase));
    EXPECT_FALSE(appPassphrase().empty());
}

TEST(AESCrypt, RunsOnTheCipherTheBuildNames) {
#if QZ_OWN_AES
    EXPECT_EQ(buildAesEcbCipher(), &qz::ownAes256Ecb);
#else
    EXPECT_EQ(buildAesEcbCipher(), &qz::libcryptoAes256Ecb);
#endif
    EXPECT_EQ(AESEncrypt("abc", "pass"), AESEncryptWith(&qz::ownAes256Ecb, "abc", "pass", false));
}

// The format around the cipher is the same code for both; these inputs walk
// its edges (fill, zero bytes, odd hex, the key rule) through each cipher.
#if QZ_HAVE_LIBCRYPTO

TEST(AESCrypt, GivesTheSameTextsOnEitherCipher) {
    const std::string nul(1, '\0');
    const struct {
        std::string text;
        std::string passphrase;
    } encryptions[] = {
        {"", "pass"},
        {"a", "pass"},
        {"fifteen-chars..", "pass"},
        {"sixteen-chars-ok", "pass"},
        {"seventeen-chars-!", "pass"},
        {"trailing spaces   ", ""},
        {"zero" + nul + "inside" + nul, "pass"},
        {std::string(100, 'x'), std::string(40, 'k')},
        {"\xea\xb8\xb8 \xe6\xa9\x8b", "abc" + nul + "def"},
    };
    for (const auto& c : encryptions) {
        for (const bool zeroFilled : {false, true}) {
            const std::string ours = AESEncryptWith(&qz::ownAes256Ecb, c.text, c.passphrase, zeroFilled);
            EXPECT_EQ(ours, AESEncryptWith(&qz::libcryptoAes256Ecb, c.text, c.passphrase, zeroFilled))
                << c.text;
            EXPECT_EQ(AESDecryptWith(&qz::ownAes256Ecb, ours, c.passphrase),
                      AESDecryptWith(&qz::libcryptoAes256Ecb, ours, c.passphrase))
                << c.text;
        }
    }

    // Hex texts that no encryption wrote: odd lengths, a part block, capitals,
    // characters that are not hex digits, random bytes.
    std::string noise;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) noise.push_back(static_cast<char>(random() % 256));
    const std::string hexTexts[] = {
        "",
        "a",
        "abc",
        "0123456789abcdef",
        "0123456789ABCDEF0123456789ABCDEF",
        "0123456789abcdef0123456789abcdef7",
        "zz12xx34--56..78 0123456789abcdefg",
        std::string(96, 'f'),
        noise,
    };
    for (const std::string& hex : hexTexts) {
        EXPECT_EQ(AESDecryptWith(&qz::ownAes256Ecb, hex, "pass"),
                  AESDecryptWith(&qz::libcryptoAes256Ecb, hex, "pass"))
            << hex;
    }
}

#endif
