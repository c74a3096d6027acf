/*
 * Looks texts up in LocalizeManager by key, fills their fields through fillFields, and builds pack
 * names, pack titles and title picture names on that. Nothing is kept here: each call asks the
 * manager again.
 */
#include "scenes/LocalizedText.h"

#include "CommonSrc3/_common/LocalizeManager.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "game/catalog/GameInfo.h"

std::string localizedText(const char* key) {
    return LocalizeManager::getInstance()->getString(key, nullptr);
}

std::string localizedFill(const char* key, std::initializer_list<std::string> values) {
    return fillFields(localizedText(key), values);
}

std::string localizedPackName(int pack) {
    if (pack < 0 || pack >= kPackCount) {
        return {};
    }
    return localizedText(gGameInfo[pack].name);
}

std::string localizedPackTitle(int pack) {
    if (pack < 0 || pack >= kPackCount) {
        return {};
    }
    return localizedFill("%s Pack", {localizedPackName(pack)});
}

std::string localizedFrameName(const char* frame) {
    LocalizeManager* lm = LocalizeManager::getInstance();
    const std::string code = lm->getLanguageIso(static_cast<TavrixLanguageType>(lm->getEffectiveLanguage()));
    // Null has to be caught here, since a std::string cannot be built from it below; it gives an
    // empty name.
    if (frame == nullptr || code == "en") {
        return frame != nullptr ? frame : "";
    }
    const std::string own = std::string(frame) + "_" + code;
    return qz::SpriteFrameCache::getInstance()->getSpriteFrameByName(own) != nullptr ? own : frame;
}
