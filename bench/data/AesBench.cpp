// Run: bench_aes. AES-256-ECB over a 4 KiB buffer (a state file's size) by
// our own cipher and, where it is built in, by libcrypto; items are blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/Aes256.h"
#include "data/LibcryptoAes.h"

namespace {

constexpr std::size_t kBytes = 4096;

template <bool (*Cipher)(bool, const unsigned char*, const unsigned char*, std::size_t, unsigned char*)>
void runCipher(benchmark::State& state, bool encrypt) {
    std::vector<unsigned char> key(32), buffer(kBytes);
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 37 + 1);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<unsigned char>(i * 11);
    for (auto _ : state) {
        // Key expansion included: AESCrypt expands the key on every call.
        const bool ok = Cipher(encrypt, key.data(), buffer.data(), buffer.size(), buffer.data());
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (kBytes / 16)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void BM_OwnAesEncrypt(benchmark::State& state) {
    runCipher<&qz::ownAes256Ecb>(state, true);
}
void BM_OwnAesDecrypt(benchmark::State& state) {
    runCipher<&qz::ownAes256Ecb>(state, false);
}
BENCHMARK(BM_OwnAesEncrypt);
BENCHMARK(BM_OwnAesDecrypt);

#if QZ_HAVE_LIBCRYPTO
void BM_LibcryptoAesEncrypt(benchmark::State& state) {
    runCipher<&qz::libcryptoAes256Ecb>(state, true);
}
void BM_LibcryptoAesDecrypt(benchmark::State& state) {
    runCipher<&qz::libcryptoAes256Ecb>(state, false);
}
BENCHMARK(BM_LibcryptoAesEncrypt);
BENCHMARK(BM_LibcryptoAesDecrypt);
#endif

}  // namespace
