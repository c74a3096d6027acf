/*
 * Passes the whole buffer through libcrypto's EVP cipher interface in one init, update and final
 * sequence, with one code path for both directions.
 */
#include "data/LibcryptoAes.h"

#if QZ_HAVE_LIBCRYPTO

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace qz {

namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

}  // namespace

// ECB treats every block on its own, so one pass over the buffer equals
// block-by-block work.
bool libcryptoAes256Ecb(bool encrypt, const unsigned char* key, const unsigned char* in, std::size_t size,
                        unsigned char* out) {
    // EVP takes the length as an int, so a larger size is refused before the cast below. A size of
    // 40 fails too, since 40 % 16 is 8.
    if (size % 16 != 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    if (size == 0)
        return true;
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return false;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1) {
        return false;
    }
    // EVP pads by default. Left on, encrypting 32 bytes would give 48, and decrypting would hold
    // back the last block to check its padding.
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

}  // namespace qz

#endif
