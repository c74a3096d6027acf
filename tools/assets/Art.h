// The builders of every picture the game ships. Frames go into the common
// sprite sheet; whole pictures are written as their own files.
#pragma once

#include <string>

#include "tools/assets/Atlas.h"
#include "tools/assets/Raster.h"

namespace qzart {

// Board pieces: balls, line, bridge, touch marker, marks.
Image ballFrame(int colourIndex);
// A ball drawn in any colour.
Image ballFrameIn(Rgba base);
Image barDotFrame();
void addBoardFrames(Atlas& atlas);
// Picture buttons and their glyphs.
void addButtonFrames(Atlas& atlas);
// Titles, switches, panels, boxes, icons.
void addInterfaceFrames(Atlas& atlas);

// The splash screen and the three how-to-play pictures.
bool writePictures(const std::string& resourcesDir);
// The background particle effect: its property list and texture.
bool writeParticles(const std::string& resourcesDir);

// The game logo (also the "img_title_qz" frame).
Image logoImage();

// The application icon, square, at one of kIconSizes; writeIcons puts
// every size into <resources dir>/icon/bridgeline_<size>.png, from where the
// install copies them into the desktop's icon theme.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
Image iconImage(int size);
bool writeIcons(const std::string& resourcesDir);
// The browser build's icons in <resources dir>/icon/web/: the installable
// page's 192 and 512 px icons, a maskable 512 px one (the tile's colour to
// every edge, the picture inside the middle 80 % a launcher's mask keeps),
// the 180 px touch icon (opaque: a phone rounds it itself) and a 32 px
// favicon.
Image maskableIconImage(int size);
bool writeWebIcons(const std::string& resourcesDir);

// The game's backdrop, shared by the splash and the how-to pictures.
void paintBackdrop(Image& img);

}  // namespace qzart
