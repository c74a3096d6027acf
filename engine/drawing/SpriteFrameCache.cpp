/*
 * Turns a property-list atlas into named, reference-counted sprite frames. Loading by file reads
 * the text, derives the texture folder from the path and hands both to the content parser, which
 * loads the texture first because each rectangle is checked against its size. Accepted frames
 * gather in a local map and reach the shared one through addSpriteFrame, so a later atlas replaces
 * frames of the same name. A broken entry is skipped, while a broken document or texture fails the
 * whole load before any frame is added.
 */
#include "engine/drawing/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Director.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/Texture2D.h"
#include "engine/drawing/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

// Every number in a "{{x,y},{w,h}}"-style string, in order.
std::vector<float> numbers(const char* text) {
    // Punctuation is skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50 and the nesting is not
    // checked; callers test the count instead. A sign or dot that starts no number is stepped
    // over, which keeps the loop moving.
    std::vector<float> out;
    if (text == nullptr) {
        return out;
    }
    const char* p = text;
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            // A "nan" or "inf" would pass every range test that follows:
            // the whole string is unreadable.
            if (!std::isfinite(v)) {
                return {};
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value element that follows <key>name</key> in a <dict>.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name) {
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k != nullptr;
         k = k->NextSiblingElement("key")) {
        const char* text = k->GetText();
        if (text != nullptr && std::string(text) == name) {
            // Keys and values are siblings in a property list, so the value is whatever element
            // comes next; it is null when the key is last.
            return k->NextSiblingElement();
        }
    }
    return nullptr;
}

const tinyxml2::XMLElement* firstOf(const tinyxml2::XMLElement* dict,
                                    std::initializer_list<const char*> names) {
    // Atlases spell the same field differently; the earlier name in the list wins when both are
    // present.
    for (const char* n : names) {
        if (const tinyxml2::XMLElement* v = dictValue(dict, n)) {
            return v;
        }
    }
    return nullptr;
}

bool isTrue(const tinyxml2::XMLElement* e) {
    // Property-list booleans are the elements <true/> and <false/>, so the tag name is the value.
    // An absent flag counts as false.
    return e != nullptr && std::string(e->Name()) == "true";
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // and "menu.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static auto* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedFiles_.count(plist) != 0) {
        return true;
    }
    const std::string content = FileUtils::getInstance()->getStringFromFile(plist);
    if (content.empty()) {
        return false;
    }
    if (!addSpriteFramesWithContent(content, directoryOf(plist))) {
        return false;
    }
    // Recorded only after success, so a failed load can be tried again.
    loadedFiles_[plist] = true;
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& content, const std::string& textureDir) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* root = plist != nullptr ? plist->FirstChildElement("dict") : nullptr;
    if (root == nullptr) {
        return false;
    }
    const tinyxml2::XMLElement* frames = dictValue(root, "frames");
    const tinyxml2::XMLElement* meta = dictValue(root, "metadata");
    if (frames == nullptr || meta == nullptr || std::string(frames->Name()) != "dict") {
        return false;
    }
    const tinyxml2::XMLElement* texName = dictValue(meta, "textureFileName");
    if (texName == nullptr || texName->GetText() == nullptr) {
        return false;
    }
    Texture2D* texture =
        Director::getInstance()->getTextureCache()->addImage(textureDir + texName->GetText());
    if (texture == nullptr) {
        return false;
    }
    std::map<std::string, SpriteFrame*> parsed;
    for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k != nullptr;
         k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* entry = k->NextSiblingElement();
        if (k->GetText() == nullptr || entry == nullptr || std::string(entry->Name()) != "dict") {
            continue;
        }
        const tinyxml2::XMLElement* frameEl = firstOf(entry, {"frame", "textureRect"});
        const std::vector<float> r = numbers(frameEl != nullptr ? frameEl->GetText() : nullptr);
        if (r.size() != 4 || r[2] <= 0 || r[3] <= 0) {
            continue;  // a broken entry; the rest of the atlas still loads
        }
        // Anything but exactly two numbers means no offset. The source size below falls back to
        // the rectangle's size in the same way.
        const std::vector<float> o = numbers(firstOf(entry, {"offset", "spriteOffset"})
                                                 ? firstOf(entry, {"offset", "spriteOffset"})->GetText()
                                                 : nullptr);
        const tinyxml2::XMLElement* srcEl = firstOf(entry, {"sourceSize", "spriteSourceSize"});
        const std::vector<float> s = numbers(srcEl != nullptr ? srcEl->GetText() : nullptr);
        const bool rotated = isTrue(firstOf(entry, {"rotated", "textureRotated"}));
        const Rect rect(r[0], r[1], r[2], r[3]);
        // Frames must lie inside the texture; the turned region when rotated.
        const float needW = rotated ? r[0] + r[3] : r[0] + r[2];
        const float needH = rotated ? r[1] + r[2] : r[1] + r[3];
        if (r[0] < 0 || r[1] < 0 || needW > static_cast<float>(texture->getPixelsWide()) ||
            needH > static_cast<float>(texture->getPixelsHigh())) {
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, rect, rotated, o.size() == 2 ? Vec2(o[0], o[1]) : Vec2(),
                                           s.size() == 2 ? Size(s[0], s[1]) : rect.size);
        if (frame != nullptr) {
            // The new frame is autoreleased, so the map takes a reference of its own. When a name
            // occurs twice in the atlas, the later entry replaces the earlier one, whose reference
            // is given back.
            frame->retain();
            auto [it, inserted] = parsed.emplace(k->GetText(), frame);
            if (!inserted) {
                it->second->release();
                it->second = frame;
            }
        }
    }
    // addSpriteFrame takes the cache's reference before the local one is dropped, so the frame
    // survives the handover. The result is true even if every entry was skipped.
    for (auto& [name, frame] : parsed) {
        addSpriteFrame(frame, name);
        frame->release();
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        return;
    }
    // Retaining before releasing the old entry matters when the same frame is added again under
    // its name: the other order could free it while it is being stored.
    frame->retain();
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The caller gets no reference of its own and must retain the frame to keep it past its
    // removal or replacement here.
    return it != frames_.end() ? it->second : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        frames_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) {
        frame->release();
    }
    frames_.clear();
    // Forgetting the file names lets the same atlases be parsed again after a purge.
    loadedFiles_.clear();
}

}  // namespace qz
