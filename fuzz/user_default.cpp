// The settings file "UserDefault.xml". Whatever it holds, the store reads it
// without harm, a flush keeps a file it could not read aside byte for byte,
// and every value it did read comes back after the flush and a new start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/AESCrypt.h"
#include "engine/platform/UserDefault.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The keys the game stores, plain and in the encrypted form it writes them.
const std::vector<std::string>& gameKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> plain = {"sound.bgm",       "sound.eff_normal", "sound.eff_game",
                                          "sound.vib_touch", "sound.vib_miss",   "gamecenter.login_try",
                                          "fb_login_succ",   "saved.user.key"};
        std::vector<std::string> all = plain;
        for (const std::string& k : plain) {
            all.push_back(AESEncrypt(k, appPassphrase()));
        }
        return all;
    }();
    return keys;
}

constexpr const char* kAbsent = "\x01(absent)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = qzfuzz::scratchDir() + qz::UserDefault::kFileName;
    const std::string input(reinterpret_cast<const char*>(data), size);
    QZ_FUZZ_CHECK(qzfuzz::writeFile(path, data, size));

    std::vector<std::string> before;
    bool unreadable = false;
    {
        qz::UserDefault store(path);
        for (const std::string& key : gameKeys()) {
            before.push_back(store.getStringForKey(key, kAbsent));
            // Typed reads of whatever text is there must not misbehave.
            store.getBoolForKey(key);
            store.getIntegerForKey(key);
            store.getFloatForKey(key);
            store.getDoubleForKey(key);
        }
        store.setStringForKey("fuzz.written", "0123abcd");
        unreadable = store.isUnreadable();
        // A file that could not be read is never written over: the store
        // plays on from memory and says the flush did not land.
        QZ_FUZZ_CHECK(store.flush() != unreadable);
    }
    if (unreadable) {
        QZ_FUZZ_CHECK(qzfuzz::readFile(path) == input);
        return 0;
    }

    qz::UserDefault restarted(path);
    QZ_FUZZ_CHECK(restarted.getStringForKey("fuzz.written") == "0123abcd");
    for (std::size_t i = 0; i < gameKeys().size(); ++i) {
        QZ_FUZZ_CHECK(restarted.getStringForKey(gameKeys()[i], kAbsent) == before[i]);
    }
    return 0;
}
