// libcrypto's AES-256-ECB, in the shape AESCrypt asks of its block cipher.
// Built where libcrypto is found (QZ_HAVE_LIBCRYPTO): the desktop, where it
// does the work and where the tests hold our own cipher to its bytes.
#pragma once

#include <cstddef>

namespace qz {

#if QZ_HAVE_LIBCRYPTO
// Whole blocks without padding; false when libcrypto fails or size is not a
// whole number of blocks.
bool libcryptoAes256Ecb(bool encrypt, const unsigned char* key, const unsigned char* in, std::size_t size,
                        unsigned char* out);
#endif

}  // namespace qz
