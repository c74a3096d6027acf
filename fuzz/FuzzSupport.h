// Shared pieces of the fuzz targets: a private scratch folder per process,
// a reader that hands out the input bit by bit, and the check that turns a
// broken promise into a crash libFuzzer keeps.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A promise of the code under test that the input broke. abort() is what
// libFuzzer reports as a crash and saves the input for.
#define QZ_FUZZ_CHECK(cond)                                                                     \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

// A promise the code does not keep yet: the fault is reported, and a file in
// fuzz/crashes/ reproduces it. Runs skip such inputs, so that a short run
// looks for new faults, unless QZ_FUZZ_KNOWN=1 asks for the old ones too.
// Once the fault is fixed, the check becomes a QZ_FUZZ_CHECK. Only for the
// body of LLVMFuzzerTestOneInput: it returns from it.
#define QZ_FUZZ_KNOWN_FAULT(cond)                                                             \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            if (qzfuzz::knownFaultsFail()) {                                                  \
                std::fprintf(stderr, "known fault: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
                std::abort();                                                                 \
            }                                                                                 \
            return 0;                                                                         \
        }                                                                                     \
    } while (0)

namespace qzfuzz {

inline bool knownFaultsFail() {
    static const bool fail = [] {
        const char* env = std::getenv("QZ_FUZZ_KNOWN");
        return env != nullptr && std::string_view(env) == "1";
    }();
    return fail;
}

// A folder of this process only, removed at exit. Targets that run in
// parallel jobs never see each other's files.
inline const std::string& scratchDir() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string* dir = [] {
        // The stores force every write to the disk; on tmpfs that costs
        // nothing, and the targets run thousands of writes a second.
        std::error_code ec;
        const std::filesystem::path base = access("/dev/shm", W_OK) == 0
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path(ec);
        std::string pattern = (base / "qz_fuzz_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("qz_fuzz: mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return new std::string(pattern + "/");
    }();
    return *dir;
}

inline bool writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Consumes the input from the front; once it runs dry every read gives 0 or
// an empty string, so a short input is still a whole test case.
class Input {
  public:
    Input(const uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    std::size_t size() const { return rest_.size(); }

    uint8_t byte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto b = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // The text up to the next `sep` (not included), or all that is left.
    std::string until(char sep) {
        const std::size_t at = rest_.find(sep);
        std::string out(rest_.substr(0, at));
        rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
        return out;
    }
    std::string remaining() {
        std::string out(rest_);
        rest_ = {};
        return out;
    }

  private:
    std::string_view rest_;
};

}  // namespace qzfuzz
