/*
 * Checks both SHA-256 hex functions against fixed digests and, where libcrypto is compiled in,
 * compares ownSha256Hex alone with EVP_Digest for message lengths 0 to 199.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Sha256.h"

#if QZ_HAVE_LIBCRYPTO
#include <openssl/evp.h>
#endif

namespace {

TEST(Sha256, GivesThePublishedDigests) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // The length printed on a failure tells which case broke: 0, 3, 56 or 1000000.
        EXPECT_EQ(qz::ownSha256Hex(c.message), c.digest) << c.message.size();
        EXPECT_EQ(qz::sha256Hex(c.message), c.digest) << c.message.size();
    }
}

#if QZ_HAVE_LIBCRYPTO
// Every length around the block and padding boundaries.
TEST(Sha256, AgreesWithLibcrypto) {
    std::string message;
    for (int length = 0; length < 200; ++length) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        ASSERT_EQ(EVP_Digest(message.data(), message.size(), digest, &size, EVP_sha256(), nullptr), 1);
        std::string hex;
        for (unsigned int i = 0; i < size; ++i) {
            char two[3];
            // Zero padding keeps two digits per byte, so 10 becomes 0a; the third char holds the
            // terminator.
            std::snprintf(two, sizeof two, "%02x", digest[i]);
            hex += two;
        }
        EXPECT_EQ(qz::ownSha256Hex(message), hex) << length;
        // Appending after the check keeps message.size() equal to length. The cast keeps the low
        // byte: length 7 gives 270, stored as 14.
        message += static_cast<char>(length * 37 + 11);
    }
}
#endif

}  // namespace
