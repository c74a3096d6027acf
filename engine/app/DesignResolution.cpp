/*
 * Fits the design area to the frame's aspect ratio, working in portrait and swapping the sides for
 * landscape frames.
 */
#include "engine/app/DesignResolution.h"

#include <algorithm>

namespace qz {

Size designSizeForFrame(const Size& frame, const Size& base, const Size& limit) {
    const float longSide = std::max(frame.width, frame.height);
    const float shortSide = std::min(frame.width, frame.height);
    if (shortSide <= 0 || base.width <= 0 || base.height <= 0) {
        return base;
    }
    const float aspect = longSide / shortSide;
    // With the defaults, 1080x1920 has aspect 1.78, above 1.5: the height 1137.8 is capped to
    // 1136. A 768x1024 frame falls through and gets 720x960.
    if (aspect > base.height / base.width) {
        return {base.width, std::min(base.width * aspect, limit.height)};
    }
    return {std::min(base.height / aspect, limit.width), base.height};
}

Size orientedDesignSizeForFrame(const Size& frame, const Size& base, const Size& limit) {
    const Size portrait = designSizeForFrame(frame, base, limit);
    if (frame.width > frame.height && frame.height > 0) {
        return {portrait.height, portrait.width};
    }
    return portrait;
}

}  // namespace qz
