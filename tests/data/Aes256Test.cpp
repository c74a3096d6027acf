/*
 * Holds an AES-256 implementation to published test vectors, one block at a time through Aes256
 * and several blocks at once through ownAes256Ecb. Where libcrypto is built in, both ciphers must
 * also give equal bytes on random input. Small helpers turn hex into bytes and return block
 * results as vectors, so that a failed comparison prints both sides.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/Aes256.h"
#include "data/LibcryptoAes.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    // The bound i + 1 < size drops an odd last digit: "abc" gives the single byte 0xab, and an
    // empty text gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes encrypted(const Aes256& aes, const Bytes& block) {
    // Sized to a full block first, because encryptBlock writes through a bare pointer and cannot
    // grow the vector.
    Bytes out(16);
    aes.encryptBlock(block.data(), out.data());
    return out;
}

Bytes decrypted(const Aes256& aes, const Bytes& block) {
    Bytes out(16);
    aes.decryptBlock(block.data(), out.data());
    return out;
}

TEST(Aes256, MatchesTheStandardsAes256ExampleBothWays) {
    // FIPS-197, appendix C.3.
    const Aes256 aes(fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f").data());
    const Bytes plain = fromHex("00112233445566778899aabbccddeeff");
    const Bytes cipher = fromHex("8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(encrypted(aes, plain), cipher);
    EXPECT_EQ(decrypted(aes, cipher), plain);
}

TEST(Aes256, MatchesTheEcbAes256VectorsBothWays) {
    // NIST SP 800-38A, F.1.5 and F.1.6: four blocks under one key.
    const Bytes key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes plain = fromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes cipher = fromHex(
        "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
        "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
    Bytes out(plain.size());
    ASSERT_TRUE(ownAes256Ecb(true, key.data(), plain.data(), plain.size(), out.data()));
    EXPECT_EQ(out, cipher);
    ASSERT_TRUE(ownAes256Ecb(false, key.data(), cipher.data(), cipher.size(), out.data()));
    EXPECT_EQ(out, plain);

    // In place, as a caller may hand the same buffer twice.
    Bytes inPlace = plain;
    ASSERT_TRUE(ownAes256Ecb(true, key.data(), inPlace.data(), inPlace.size(), inPlace.data()));
    EXPECT_EQ(inPlace, cipher);
}

TEST(Aes256, EcbRefusesAPartBlockAndTakesNothing) {
    const Bytes key(32, 7);
    // 17 bytes are one whole block and one byte over. Input and output are the same buffer, so a
    // cipher that handled the whole block before noticing the rest would change it and fail the
    // comparison with the copy.
    Bytes buffer(17, 1);
    const Bytes before = buffer;
    EXPECT_FALSE(ownAes256Ecb(true, key.data(), buffer.data(), buffer.size(), buffer.data()));
    EXPECT_EQ(buffer, before);
    // Length zero is a whole number of blocks, so it succeeds where 17 bytes do not.
    EXPECT_TRUE(ownAes256Ecb(false, key.data(), buffer.data(), 0, buffer.data()));
}

#if QZ_HAVE_LIBCRYPTO

TEST(Aes256, GivesLibcryptosBytesOnRandomKeysAndBlocks) {
    // The fixed seed repeats the same sequence on each run, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Lengths go from 16 to 80 bytes and start over: round 4 takes five blocks, round 5 one
        // block again.
        Bytes key(32), plain(16 * (1 + round % 5));
        for (auto& b : key) b = static_cast<std::uint8_t>(byte(random));
        for (auto& b : plain) b = static_cast<std::uint8_t>(byte(random));
        Bytes ours(plain.size()), theirs(plain.size());
        // A refused call must stop the test here: two output vectors left at their initial zeros
        // would compare equal.
        ASSERT_TRUE(ownAes256Ecb(true, key.data(), plain.data(), plain.size(), ours.data()));
        ASSERT_TRUE(libcryptoAes256Ecb(true, key.data(), plain.data(), plain.size(), theirs.data()));
        ASSERT_EQ(ours, theirs) << "round " << round;
        // Decrypting random blocks (not our own output) must agree as well.
        ASSERT_TRUE(ownAes256Ecb(false, key.data(), plain.data(), plain.size(), ours.data()));
        ASSERT_TRUE(libcryptoAes256Ecb(false, key.data(), plain.data(), plain.size(), theirs.data()));
        ASSERT_EQ(ours, theirs) << "round " << round;
    }
}

#endif

}  // namespace
}  // namespace qz
