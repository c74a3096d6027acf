#include "data/PlayerStateFile.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "data/PlayerCrypto.h"
#include "engine/platform/AtomicFile.h"

std::string readPlayerStateFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string hex((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The line feed (or a CR LF from an editor) is no part of the cipher text.
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) {
        hex.pop_back();
    }
    if (hex.empty()) {
        return {};
    }
    return AESDecryptWithDevice(hex);
}

bool writePlayerStateFile(const std::string& path, const std::string& json) {
    return qz::writeFileAtomically(path, AESEncryptWithDevice(json) + "\n");
}
