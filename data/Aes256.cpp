/*
 * Implements AES-256 on single blocks and, on top of that, on runs of whole blocks. The S-box and
 * its inverse are computed at compile time, and the constructor expands the key into 15 round keys
 * that the block functions only read. Encryption walks the round keys from first to last;
 * decryption walks them backwards and undoes each step.
 */
#include "data/Aes256.h"

#include <cstring>

namespace qz {

namespace {

using Byte = std::uint8_t;
using Table = std::array<Byte, 256>;
constexpr std::size_t kBlock = Aes256::kBlockBytes;

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr Byte xtime(Byte b) {
    // When the top bit is set, the shift leaves eight bits and 0x1b reduces the result: 0x57 gives
    // 0xae, and 0xae gives 0x15c ^ 0x1b, cut to 0x47.
    return static_cast<Byte>((b << 1) ^ ((b & 0x80) != 0 ? 0x1b : 0x00));
}

constexpr Byte rotl8(Byte b, int n) {
    return static_cast<Byte>((b << n) | (b >> (8 - n)));
}

// The S-box: the multiplicative inverse (0 for 0) followed by the affine
// map. Inverses come from powers of the generator 3: 3^k has inverse 3^(255-k).
constexpr Table makeSbox() {
    Table power{};  // power[k] = 3^k
    Table log{};    // log[3^k] = k
    Byte p = 1;
    // Ends at 254 because 3^255 is 1 again. log[0] is never set, as 0 is no power of 3.
    for (int k = 0; k < 255; ++k) {
        power[k] = p;
        log[p] = static_cast<Byte>(k);
        p = static_cast<Byte>(p ^ xtime(p));  // p * 3
    }
    Table box{};
    for (int x = 0; x < 256; ++x) {
        // The remainder matters for x = 1: its log is 0, and 255 % 255 leads back to power[0] = 1.
        const Byte inv = x == 0 ? 0 : power[(255 - log[x]) % 255];
        box[x] =
            static_cast<Byte>(inv ^ rotl8(inv, 1) ^ rotl8(inv, 2) ^ rotl8(inv, 3) ^ rotl8(inv, 4) ^ 0x63);
    }
    return box;
}

// Works because the S-box is a permutation, so each entry is written exactly once.
constexpr Table makeInverse(const Table& box) {
    Table inv{};
    for (int x = 0; x < 256; ++x) {
        inv[box[x]] = static_cast<Byte>(x);
    }
    return inv;
}

constexpr Table kSbox = makeSbox();
constexpr Table kInvSbox = makeInverse(kSbox);
// Entries printed in the standard's S-box table.
static_assert(kSbox[0x00] == 0x63 && kSbox[0x01] == 0x7c && kSbox[0x53] == 0xed && kSbox[0xff] == 0x16);
static_assert(kInvSbox[0x63] == 0x00 && kInvSbox[0xed] == 0x53);

// A block is 16 bytes column by column: byte r + 4 c is row r of column c.
using State = std::array<Byte, kBlock>;

// XOR undoes itself, so both directions share this step.
void addRoundKey(State& s, const Byte* roundKey) {
    for (std::size_t i = 0; i < kBlock; ++i) s[i] ^= roundKey[i];
}

void subBytes(State& s, const Table& box) {
    for (Byte& b : s) b = box[b];
}

// Row r moves r columns to the left (to the right when undone).
void shiftRows(State& s, bool inverse) {
    // The copy is needed because a row is overwritten while its old bytes are still being read.
    const State in = s;
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Adding 4 keeps the index from going negative: undoing row 1, column 0 reads from (0
            // + 4 - 1) % 4 = 3.
            const int from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
            s[r + 4 * c] = in[r + 4 * from];
        }
    }
}

void mixColumns(State& s) {
    for (int c = 0; c < 4; ++c) {
        Byte* col = s.data() + 4 * c;
        // Saved first, since each new byte depends on all four old ones. For the column db 13 53
        // 45 the first result is xtime(c8) ^ 13 ^ 53 ^ 45 = 8e.
        const Byte a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        // {02}a ^ {03}b = xtime(a ^ b) ^ b.
        col[0] = static_cast<Byte>(xtime(a0 ^ a1) ^ a1 ^ a2 ^ a3);
        col[1] = static_cast<Byte>(a0 ^ xtime(a1 ^ a2) ^ a2 ^ a3);
        col[2] = static_cast<Byte>(a0 ^ a1 ^ xtime(a2 ^ a3) ^ a3);
        col[3] = static_cast<Byte>(xtime(a3 ^ a0) ^ a0 ^ a1 ^ a2);
    }
}

void invMixColumns(State& s) {
    for (int c = 0; c < 4; ++c) {
        Byte* col = s.data() + 4 * c;
        Byte m9[4], m11[4], m13[4], m14[4];
        for (int r = 0; r < 4; ++r) {
            // Doubling three times gives the factors 2, 4 and 8, from which the others are summed:
            // 9 = 8 + 1, 11 = 8 + 2 + 1, 13 = 8 + 4 + 1, 14 = 8 + 4 + 2. All products are ready
            // before the second loop overwrites the column.
            const Byte a = col[r], a2 = xtime(a), a4 = xtime(a2), a8 = xtime(a4);
            m9[r] = static_cast<Byte>(a8 ^ a);
            m11[r] = static_cast<Byte>(a8 ^ a2 ^ a);
            m13[r] = static_cast<Byte>(a8 ^ a4 ^ a);
            m14[r] = static_cast<Byte>(a8 ^ a4 ^ a2);
        }
        for (int r = 0; r < 4; ++r) {
            // Row r of the inverse matrix is 0e 0b 0d 09 turned r places right.
            col[r] = static_cast<Byte>(m14[r] ^ m11[(r + 1) % 4] ^ m13[(r + 2) % 4] ^ m9[(r + 3) % 4]);
        }
    }
}

}  // namespace

Aes256::Aes256(const std::uint8_t* key) {
    constexpr int kKeyWords = static_cast<int>(kKeyBytes / 4);
    constexpr int kWords = 4 * (kRounds + 1);
    std::memcpy(roundKeys_.data(), key, kKeyBytes);
    Byte rcon = 0x01;
    // Words 0 to 7 are the key itself. Words 8, 16 and so on up to 56 take the rotating branch,
    // and 12, 20 and so on up to 52 only the substitution.
    for (int i = kKeyWords; i < kWords; ++i) {
        Byte t[4];
        std::memcpy(t, roundKeys_.data() + 4 * (i - 1), 4);
        if (i % kKeyWords == 0) {
            // RotWord, SubWord, then the round constant on the first byte.
            const Byte first = t[0];
            t[0] = static_cast<Byte>(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[first];
            // Doubles at each use, so the seven uses take 0x01 to 0x40.
            rcon = xtime(rcon);
        } else if (i % kKeyWords == 4) {
            for (Byte& b : t) b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j) {
            roundKeys_[4 * i + j] = static_cast<Byte>(roundKeys_[4 * (i - kKeyWords) + j] ^ t[j]);
        }
    }
}

void Aes256::encryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    State s;
    std::memcpy(s.data(), in, kBlock);
    addRoundKey(s, roundKeys_.data());
    for (int round = 1; round < kRounds; ++round) {
        subBytes(s, kSbox);
        shiftRows(s, false);
        mixColumns(s);
        addRoundKey(s, roundKeys_.data() + kBlock * round);
    }
    // The last round has no mixColumns, which is why decryptBlock starts without its inverse.
    subBytes(s, kSbox);
    shiftRows(s, false);
    addRoundKey(s, roundKeys_.data() + kBlock * kRounds);
    std::memcpy(out, s.data(), kBlock);
}

void Aes256::decryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    State s;
    std::memcpy(s.data(), in, kBlock);
    addRoundKey(s, roundKeys_.data() + kBlock * kRounds);
    for (int round = kRounds - 1; round > 0; --round) {
        shiftRows(s, true);
        subBytes(s, kInvSbox);
        // The key comes off before the columns are unmixed, because encryption mixed first and
        // added the key afterwards. shiftRows and subBytes may swap places, since one only moves
        // bytes and the other only replaces them.
        addRoundKey(s, roundKeys_.data() + kBlock * round);
        invMixColumns(s);
    }
    shiftRows(s, true);
    subBytes(s, kInvSbox);
    addRoundKey(s, roundKeys_.data());
    std::memcpy(out, s.data(), kBlock);
}

bool ownAes256Ecb(bool encrypt, const unsigned char* key, const unsigned char* in, std::size_t size,
                  unsigned char* out) {
    // Refused before out is touched. A size of 0 passes and returns true with nothing written.
    if (size % kBlock != 0) {
        return false;
    }
    // Expands the key once for all blocks of the call.
    const Aes256 cipher(key);
    for (std::size_t at = 0; at < size; at += kBlock) {
        if (encrypt) {
            cipher.encryptBlock(in + at, out + at);
        } else {
            cipher.decryptBlock(in + at, out + at);
        }
    }
    return true;
}

}  // namespace qz
