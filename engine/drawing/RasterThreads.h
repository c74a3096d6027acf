// How many threads Mesa's software rasteriser (a machine without a GPU, or a
// virtual display) may start for the game's window.
//
// By default it starts one per core and wakes every one of them for each
// frame. A frame of this game is a window of flat pictures: one thread draws
// a phone-sized window in a few milliseconds, and waking fifteen costs more
// than the drawing (an idle menu with the drifting background: about 19 % of
// a core with a thread per core, 10 % with one). A larger window gets one
// more thread per 1.5 million pixels, at most four, so that a full screen
// still draws a frame within its 16 ms.
#pragma once

namespace qz {

int softwareRasterThreads(long long windowPixels);

// Puts the count in LP_NUM_THREADS before the window's renderer is made. A
// count the player has set stays as it is; other drivers never read it.
void adviseSoftwareRasterThreads(long long windowPixels);

}  // namespace qz
