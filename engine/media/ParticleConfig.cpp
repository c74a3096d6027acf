/*
 * Turns a property list into the settings of a particle emitter. load() finds and reads the file,
 * then gives its text and folder to parse(), which first sorts the entries by value type into
 * three maps and then copies the known keys over the defaults. clampToLimits() brings the numbers
 * that govern cost and lifetime into range, and is public because configurations can also be built
 * in code. The caller's object is written only when parsing succeeds.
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

float finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

constexpr int kParticleLimit = 10000;

}  // namespace

// Infinities and NaN are replaced before clamping, since a comparison with NaN would let it
// through. The lower bound on life keeps it positive. The sign of a variance has no meaning, as it
// is multiplied by a draw from both sides of zero, so -0.5 becomes 0.5.
void ParticleConfig::clampToLimits() {
    maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
    emissionRate = std::clamp(finite(emissionRate, 0.f), 0.f, 10000.f);
    prewarm = std::clamp(finite(prewarm, 0.f), 0.f, 60.f);
    life = std::max(finite(life, 1.f), 0.001f);
    lifeVariance = std::fabs(finite(lifeVariance, 0.f));
}

bool ParticleConfig::load(const std::string& plistPath, ParticleConfig& out) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(plistPath);
    if (full.empty())
        return false;
    std::string text = fu->getStringFromFile(full);
    if (text.empty())
        return false;
    // The slash stays in the folder so that a file name can be appended directly: "fx/snow.plist"
    // gives "fx/". A path without a slash gives an empty folder.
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

    // Values are kept apart by element type, so a key written with the wrong type is not found
    // later and its default stands: blendAdditive given as an integer has no effect. A repeated
    // key of the same type takes its last value.
    std::map<std::string, float> numbers;
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> flags;
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key != nullptr;
         key = key->NextSiblingElement("key")) {
        // The value is whatever element follows the key. A key directly followed by another key
        // sees an element named "key", which matches no type below, and is passed over.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (value == nullptr || key->GetText() == nullptr)
            continue;
        std::string name = key->GetText(), type = value->Name();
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
    // Leaves the variable untouched when the key is absent, which is how the defaults of
    // ParticleConfig survive.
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
    // Read as a float and clamped before the cast, because converting a float beyond the range of
    // int is undefined. 250.7 becomes 250, -5 becomes 0 and 1e12 becomes the limit.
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
    // A refused name does not fail the parse: textureFile keeps it as written while texturePath
    // stays empty, and the particle system then draws plain squares. Any ".." in the name is
    // enough for refusal, even inside a file name such as "a..b.png".
    if (auto it = strings.find("textureFileName"); it != strings.end()) {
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
