// The cipher of the level file and the player's state files: AES-256 in ECB
// mode, every 16-byte block on its own, written as hexadecimal text. The key
// is the passphrase's first 32 bytes (up to a zero byte), zero-filled to 32.
#pragma once

#include <cstddef>
#include <string>

// Decodes hexText (either case; a lone trailing digit is ignored and any
// non-hex character counts as 0), decrypts it block by block, keeps each
// block's text up to its first zero byte and strips trailing white space.
// Returns "" when the cipher cannot run.
std::string AESDecrypt(const std::string& hexText, const std::string& passphrase);

// Encrypts text in blocks of 16 bytes, the last one filled with spaces, each
// block written as 32 lower-case hex digits. Empty text gives "". Trailing
// spaces of the text therefore do not survive a round trip.
std::string AESEncrypt(const std::string& text, const std::string& passphrase);
// The same with the last block filled with zero bytes, as the level file
// stores its rows. Decrypts with AESDecrypt like the other.
std::string AESEncryptZeroFilled(const std::string& text, const std::string& passphrase);

// The block cipher under these: AES-256-ECB over whole blocks, no padding,
// false when it cannot run. The build picks libcrypto's (LibcryptoAes.h) or,
// with QZ_OWN_AES, ours (Aes256.h); the bytes are the same either way.
using AesEcbCipher = bool (*)(bool encrypt, const unsigned char* key, const unsigned char* in,
                              std::size_t size, unsigned char* out);
AesEcbCipher buildAesEcbCipher();
// AESDecrypt and the two encryptions on a given cipher, so that tests hold
// both implementations to the same output.
std::string AESDecryptWith(AesEcbCipher cipher, const std::string& hexText, const std::string& passphrase);
std::string AESEncryptWith(AesEcbCipher cipher, const std::string& text, const std::string& passphrase,
                           bool zeroFilled);

// The passphrase of the level file, a build setting.
std::string appPassphrase();
