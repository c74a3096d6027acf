// AES-256 of our own, for builds where libcrypto is absent (the browser
// build): the block cipher of FIPS-197 with its key expansion, written for
// clarity rather than speed. Only the S-boxes are tables, and they are
// computed from their definition at compile time. Table look-ups by secret
// bytes are not constant-time; the cipher guards the game's own files on the
// player's own device, where that does not matter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qz {

class Aes256 {
  public:
    static constexpr std::size_t kBlockBytes = 16;
    static constexpr std::size_t kKeyBytes = 32;

    // key holds kKeyBytes bytes.
    explicit Aes256(const std::uint8_t* key);

    // One block of kBlockBytes; in and out may be the same buffer.
    void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

  private:
    static constexpr int kRounds = 14;
    // Round r's key is bytes [16 r, 16 r + 16), column by column like a block.
    std::array<std::uint8_t, kBlockBytes*(kRounds + 1)> roundKeys_{};
};

// AES-256-ECB over whole blocks without padding, in the shape AESCrypt asks
// of its block cipher. False when size is not a whole number of blocks.
bool ownAes256Ecb(bool encrypt, const unsigned char* key, const unsigned char* in, std::size_t size,
                  unsigned char* out);

}  // namespace qz
