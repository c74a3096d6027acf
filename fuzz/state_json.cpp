// The JSON text of the player state files, as the loaders take it after
// decryption. What privateInfo takes in it must write out again so that a
// second load gives the same values, and page numbers stay two digits.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "data/privateInfo.h"
#include "data/publicInfo.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/catalog/GameInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loaders never write with save = false; the folder only keeps a
    // stray write off the player's own data.
    qz::FileUtils::getInstance()->setWritablePath(qzfuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string json(reinterpret_cast<const char*>(data), size);

    std::string forPublic = json;
    publicInfo pub;
    pub.resetData(forPublic, false);

    privateInfo info(privateInfo::kNoLoad);
    if (!info.resetData(json, false)) {
        return 0;
    }
    const std::string written = info.toJson();
    std::string again = written;
    privateInfo reread(privateInfo::kNoLoad);
    QZ_FUZZ_CHECK(reread.resetData(again, false));
    QZ_FUZZ_CHECK(reread.toJson() == written);

    for (int pack = -1; pack <= 16; ++pack) {
        const int page = info.getPageNoWithGameNo(pack);
        QZ_FUZZ_CHECK(page >= 0 && page <= 99);
    }
    // A remembered page stays within its pack; a pack outside the catalogue
    // remembers nothing.
    const int pack = static_cast<int>(size % kPackCount);
    const int page = static_cast<int>(size * 7 % 130) - 10;
    info.updatePageNoWithGameNo(pack, page, false);
    QZ_FUZZ_CHECK(info.getPageNoWithGameNo(pack) == std::clamp(page, 0, gGameInfo[pack].pageCount - 1));
    return 0;
}
