/*
 * Turns a property list into emitter settings in stages: load finds and reads the file, then parse
 * sorts the entries by value type, lays them over the defaults and has clampToLimits bound the
 * numbers. The caller's config is assigned in one go as the last step, so a failed load leaves it
 * as it was.
 */
#include "engine/media/ParticleConfig.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

// std::clamp hands a NaN straight through, so values pass through here before they are bounded.
float finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

constexpr int kParticleLimit = 10000;

// Limits that keep every particle's position, speed and size finite for its
// whole life: with speeds, gravity and spreads up to kReach and a life of up
// to kLongestLife seconds a particle travels at most about kReach × life²,
// far below the largest float. They are well beyond any effect worth
// drawing on a screen a few thousand units across.
constexpr float kReach = 100000.f;
// At both limits 100000 × 3600² is about 1.3e12, against a largest float of about 3.4e38.
constexpr float kLongestLife = 3600.f;
constexpr float kLargestSize = 4096.f;

float within(float v, float limit, float fallback) {
    return std::clamp(finite(v, fallback), -limit, limit);
}

// A spread reaches to either side, so its sign is dropped: -20 becomes 20. An infinite one becomes
// 0, not the limit.
float spread(float v, float limit) {
    return std::min(std::fabs(finite(v, 0.f)), limit);
}

}  // namespace

// Leaves duration, where a negative value means no end, and the colours untouched. A second call
// changes nothing more.
void ParticleConfig::clampToLimits() {
    maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
    emissionRate = std::clamp(finite(emissionRate, 0.f), 0.f, 10000.f);
    prewarm = std::clamp(finite(prewarm, 0.f), 0.f, 60.f);
    // The lower bound keeps the base life off zero, since a particle's progress is its age divided
    // by its life.
    life = std::clamp(finite(life, 1.f), 0.001f, kLongestLife);
    lifeVariance = spread(lifeVariance, kLongestLife);
    // An angle turned by whole turns points the same way; a spread past a
    // whole turn covers no more directions.
    angle = std::fmod(finite(angle, 90.f), 360.f);
    angleVariance = spread(angleVariance, 360.f);
    speed = within(speed, kReach, 0.f);
    speedVariance = spread(speedVariance, kReach);
    gravityX = within(gravityX, kReach, 0.f);
    gravityY = within(gravityY, kReach, 0.f);
    sourcePositionVarianceX = spread(sourcePositionVarianceX, kReach);
    sourcePositionVarianceY = spread(sourcePositionVarianceY, kReach);
    startSize = within(startSize, kLargestSize, 16.f);
    startSizeVariance = spread(startSizeVariance, kLargestSize);
    endSize = within(endSize, kLargestSize, 16.f);
    endSizeVariance = spread(endSizeVariance, kLargestSize);
}

bool ParticleConfig::load(const std::string& plistPath, ParticleConfig& out) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(plistPath);
    if (full.empty())
        return false;
    std::string text = fu->getStringFromFile(full);
    if (text.empty())
        return false;
    // The folder keeps its final slash so that a texture name can be appended directly:
    // "fx/star.plist" gives "fx/".
    std::string::size_type slash = full.find_last_of('/');
    return parse(text, slash == std::string::npos ? std::string() : full.substr(0, slash + 1), out);
}

bool ParticleConfig::parse(const std::string& xml, const std::string& folder, ParticleConfig& out) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist != nullptr ? plist->FirstChildElement("dict") : nullptr;
    if (dict == nullptr)
        return false;

    std::map<std::string, float> numbers;
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> flags;
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key != nullptr;
         key = key->NextSiblingElement("key")) {
        // The value is the element right after the key. If that is another key, no branch below
        // matches and the first key is passed over. A name given twice with the same kind of value
        // keeps the later one.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (value == nullptr || key->GetText() == nullptr)
            continue;
        std::string name = key->GetText(), type = value->Name();
        // GetText returns null for an empty element, which neither strtof nor std::string accepts.
        const char* text = value->GetText() != nullptr ? value->GetText() : "";
        if (type == "real" || type == "integer") {
            // A value that is not finite is ignored: the key keeps its default.
            const float v = std::strtof(text, nullptr);
            if (std::isfinite(v))
                numbers[name] = v;
        } else if (type == "string") {
            strings[name] = text;
        } else if (type == "true" || type == "false") {
            flags[name] = type == "true";
        }
    }

    ParticleConfig c;
    // Writes v only when the key was present, so an absent key leaves the default in place.
    auto num = [&numbers](const char* k, float& v) {
        auto it = numbers.find(k);
        if (it != numbers.end())
            v = finite(it->second, v);
    };
    auto colour = [&num](const std::string& prefix, ParticleColor& col) {
        num((prefix + "Red").c_str(), col.r);
        num((prefix + "Green").c_str(), col.g);
        num((prefix + "Blue").c_str(), col.b);
        num((prefix + "Alpha").c_str(), col.a);
    };
    // The map holds floats, so the count is clamped as one before the cast; converting a float
    // beyond int's range is undefined. 1e12 becomes 10000 and 12.7 becomes 12.
    float maxParticles = static_cast<float>(c.maxParticles);
    num("maxParticles", maxParticles);
    c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.f, static_cast<float>(kParticleLimit)));
    num("duration", c.duration);
    num("emissionRate", c.emissionRate);
    num("prewarm", c.prewarm);
    num("life", c.life);
    num("lifeVariance", c.lifeVariance);
    num("angle", c.angle);
    num("angleVariance", c.angleVariance);
    num("speed", c.speed);
    num("speedVariance", c.speedVariance);
    num("gravityX", c.gravityX);
    num("gravityY", c.gravityY);
    num("sourcePositionVarianceX", c.sourcePositionVarianceX);
    num("sourcePositionVarianceY", c.sourcePositionVarianceY);
    num("startSize", c.startSize);
    num("startSizeVariance", c.startSizeVariance);
    num("endSize", c.endSize);
    num("endSizeVariance", c.endSizeVariance);
    colour("startColor", c.startColor);
    colour("startColorVariance", c.startColorVariance);
    colour("endColor", c.endColor);
    colour("endColorVariance", c.endColorVariance);
    c.clampToLimits();
    if (auto it = flags.find("blendAdditive"); it != flags.end())
        c.blendAdditive = it->second;
    if (auto it = strings.find("textureFileName"); it != strings.end()) {
        // The name is kept even when the test below refuses it, and texturePath then stays empty.
        // Two dots anywhere are enough for that, so "a..b.png" is refused too, while "star.png" in
        // "fx/" becomes "fx/star.png".
        c.textureFile = it->second;
        // A texture outside the effect's folder is refused.
        if (!c.textureFile.empty() && c.textureFile.find("..") == std::string::npos &&
            c.textureFile[0] != '/')
            c.texturePath = folder + c.textureFile;
    }
    out = c;
    return true;
}

}  // namespace qz
