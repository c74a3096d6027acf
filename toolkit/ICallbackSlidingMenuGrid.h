// What a SlidingMenuGrid tells its owner: where it settled and which tile
// was tapped.
#pragma once

class ICallbackSlidingMenuGrid {
  public:
    virtual ~ICallbackSlidingMenuGrid() = default;
    // The grid has settled on `page` (0-based) of `pageCount`.
    virtual void OnChangePage(int page, int pageCount) = 0;
    // A tile was tapped; `tag` is the tile's tag.
    virtual void OnClickItem(int tag) = 0;
};
