// The player state file as it lies on the disk: hex text of the encrypted
// JSON, a line feed after it. Read as the game reads it at start, then saved
// and read again as a restart would: what was taken in must survive.
#include <cstddef>
#include <cstdint>

#include "data/AESCrypt.h"
#include "data/PlayerCrypto.h"
#include "data/PlayerStateFile.h"
#include "data/privateInfo.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The seed corpus is encrypted under this installation id.
constexpr const char* kFuzzInstallation = "1700000000.123456.00042";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::FileUtils::getInstance()->setWritablePath(qzfuzz::scratchDir());
    qz::UserDefault* store = qz::UserDefault::getInstance();
    store->setFilePath(qzfuzz::scratchDir() + qz::UserDefault::kFileName);
    // The settings entry the game keeps its installation id under.
    const std::string passphrase = appPassphrase();
    store->setStringForKey(AESEncrypt("saved.user.key", passphrase),
                           AESEncrypt(kFuzzInstallation, passphrase));
    forgetInstalledUID();
    QZ_FUZZ_CHECK(getInstalledUID() == kFuzzInstallation);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = privateInfo::filePath();
    QZ_FUZZ_CHECK(qzfuzz::writeFile(path, data, size));

    std::string json;
    readPlayerStateFile(path, json);
    privateInfo info(privateInfo::kNoLoad);
    if (json.empty() || !info.resetData(json, false)) {
        return 0;
    }
    QZ_FUZZ_CHECK(info.save());
    privateInfo restarted;  // loads the file just saved
    QZ_FUZZ_CHECK(restarted.toJson() == info.toJson());
    std::string saved;
    QZ_FUZZ_CHECK(readPlayerStateFile(path, saved) == PlayerStateRead::kRead);
    QZ_FUZZ_CHECK(saved == info.toJson());
    return 0;
}
