// An atlas property list read into the sprite frame cache, against a 64 x 64
// texture "atlas.png" in the only search path. Every frame it takes must lie
// inside that texture, turned or not.
#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Director.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Ref.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kTextureSide = 64;

// The frame names of the seed corpus, and the names the game asks for.
const char* const kNames[] = {"ball_1", "ball_3", "turned", "outside", "cell_bg", "line_h", "btn_back", "a"};

// An absolute texture name is looked up as it stands, and a device file
// ("/dev/zero") would never finish reading: such inputs test the file
// system, not the parser. The check reads the texts as the cache does, and
// walks without recursion so that a deep nest cannot overflow the stack.
bool namesAnAbsolutePath(const tinyxml2::XMLElement* first) {
    std::vector<const tinyxml2::XMLElement*> todo;
    if (first != nullptr) {
        todo.push_back(first);
    }
    while (!todo.empty()) {
        const tinyxml2::XMLElement* e = todo.back();
        todo.pop_back();
        const char* text = e->GetText();
        if (text != nullptr && text[0] == '/') {
            return true;
        }
        if (const tinyxml2::XMLElement* next = e->NextSiblingElement()) {
            todo.push_back(next);
        }
        if (const tinyxml2::XMLElement* child = e->FirstChildElement()) {
            todo.push_back(child);
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QZ_FUZZ_CHECK(qz::Director::getInstance()->initHeadless({32, 32}));
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kTextureSide, kTextureSide, 32, SDL_PIXELFORMAT_RGBA32);
    QZ_FUZZ_CHECK(s != nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    QZ_FUZZ_CHECK(IMG_SavePNG(s, (qzfuzz::scratchDir() + "atlas.png").c_str()) == 0);
    SDL_FreeSurface(s);
    qz::FileUtils::getInstance()->setSearchPaths({qzfuzz::scratchDir()});
    qz::FileUtils::getInstance()->setWritablePath(qzfuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS ||
            namesAnAbsolutePath(doc.FirstChildElement())) {
            return 0;
        }
    }
    qz::SpriteFrameCache* cache = qz::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithContent(content, "");
    std::vector<qz::Rect> regions;
    for (const char* name : kNames) {
        if (const qz::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            regions.push_back(frame->getTextureRegion());
        }
    }
    cache->removeSpriteFrames();
    // What a frame of the game loop would release.
    qz::AutoreleasePool::getInstance().clear();

    for (const qz::Rect& region : regions) {
        // A "-nan" in a frame's numbers would pass every comparison of the
        // range test.
        QZ_FUZZ_CHECK(std::isfinite(region.getMinX()) && std::isfinite(region.getMinY()) &&
                      std::isfinite(region.getMaxX()) && std::isfinite(region.getMaxY()));
        QZ_FUZZ_CHECK(region.size.width > 0 && region.size.height > 0);
        QZ_FUZZ_CHECK(region.getMinX() >= 0 && region.getMinY() >= 0);
        QZ_FUZZ_CHECK(region.getMaxX() <= kTextureSide && region.getMaxY() <= kTextureSide);
    }
    return 0;
}
