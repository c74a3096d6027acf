// A picture from the network shown in a box of fixed size: the first load
// fetches it through the engine's HTTP client and keeps the bytes in a file
// cache under the writable directory, later loads (in this run or the next)
// read the file. The picture is scaled to fit the box, centred; until it is
// there the box is empty, or shows a turning mark when asked to.
//
// A failed fetch leaves the box empty and caches nothing; a cached file that
// no longer decodes is dropped and fetched again. A sprite destroyed while
// its fetch runs simply never hears of it.
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/Node.h"

namespace qz {
class HttpClient;
class Sprite;
}  // namespace qz

class AsyncImageSprite : public qz::Node {
  public:
    enum class State { Empty, Loading, Shown, Failed };

    static AsyncImageSprite* create(const qz::Size& box, bool loadingMark);
    using qz::Node::init;
    bool init(const qz::Size& box, bool loadingMark);
    ~AsyncImageSprite() override;

    // Shows the picture at `url` (http or https); an empty one clears the
    // box. A load replaces the one before it, whose answer is then ignored.
    void loadImage(const std::string& url);

    State getState() const { return state_; }
    // The picture shown, or null.
    qz::Sprite* getPicture() const { return picture_; }

    // Where the bytes of `url` are kept. The name is a hash of the address,
    // so no part of the address ever becomes part of a path.
    static std::string cachePathFor(const std::string& url);
    static std::string cacheFolder();

  private:
    // False when the bytes are not a picture.
    bool show(const std::vector<unsigned char>& bytes);
    void clear();
    void setLoadingMark(bool on);

    State state_ = State::Empty;
    std::string url_;
    qz::Size box_;
    qz::Sprite* picture_ = nullptr;
    qz::Node* mark_ = nullptr;
    bool wantsMark_ = false;
    // Held by the pending fetches; emptied when the sprite goes, so that a
    // late answer finds no one to tell.
    std::shared_ptr<AsyncImageSprite*> alive_;
};
