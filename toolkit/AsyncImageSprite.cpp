/*
 * Shows a picture from the file cache or, failing that, from an HTTP fetch. loadImage first offers
 * the cached bytes to show, which decodes, scales and places them; if that fails it sends a
 * request whose answer goes through show as well and is written to the cache only after it
 * decoded. Each load makes a new alive_ token, and the request holds only a weak reference to it,
 * so an answer to a replaced load or a destroyed sprite is dropped.
 */
#include "toolkit/AsyncImageSprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/actions/Action.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/drawing/Texture2D.h"
#include "engine/media/HttpClient.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace {

qz::HttpClient* client() {
    return qz::HttpClient::getInstance();
}

constexpr float kMarkSide = 32.0f;
constexpr float kMarkTurnSeconds = 1.0f;
// Icons and banners are small; anything larger is not a picture we want.
constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;

// A file that cannot be opened gives an empty vector, the same as an empty file. show refuses
// both, so loadImage needs no separate check for a missing file.
std::vector<unsigned char> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

AsyncImageSprite* AsyncImageSprite::create(const qz::Size& box, bool loadingMark) {
    auto* sprite = new AsyncImageSprite();
    if (!sprite->init(box, loadingMark)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool AsyncImageSprite::init(const qz::Size& box, bool loadingMark) {
    if (!qz::Node::init()) {
        return false;
    }
    box_ = box;
    wantsMark_ = loadingMark;
    setContentSize(box);
    alive_ = std::make_shared<AsyncImageSprite*>(this);
    return true;
}

AsyncImageSprite::~AsyncImageSprite() {
    // The token is null when init failed early, since create then deletes a sprite that never got
    // one.
    if (alive_) {
        *alive_ = nullptr;
    }
}

std::string AsyncImageSprite::cacheFolder() {
    return qz::FileUtils::getInstance()->getWritablePath() + "cache/images/";
}

std::string AsyncImageSprite::cachePathFor(const std::string& url) {
    // FNV-1a: stable from build to build, so the cache outlives updates.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : url) {
        // The multiplication is meant to wrap modulo 2^64, which unsigned arithmetic guarantees.
        hash = (hash ^ c) * 1099511628211ull;
    }
    // 16 hex digits, ".img" and the terminating zero take 21 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(hash));
    return cacheFolder() + name;
}

void AsyncImageSprite::clear() {
    if (picture_ != nullptr) {
        picture_->removeFromParent();
        picture_ = nullptr;
    }
    setLoadingMark(false);
}

void AsyncImageSprite::setLoadingMark(bool on) {
    if (!on) {
        if (mark_ != nullptr) {
            mark_->removeFromParent();
            mark_ = nullptr;
        }
        return;
    }
    // Turning the mark on twice keeps the first one, and a sprite created without a mark never
    // gets one.
    if (mark_ != nullptr || !wantsMark_) {
        return;
    }
    mark_ = qz::LayerColor::create(qz::Color4B(200, 200, 200, 200), kMarkSide, kMarkSide);
    // With its anchor in use, the mark is placed by its middle and so sits at the centre of the
    // box.
    mark_->setIgnoreAnchorPointForPosition(false);
    mark_->setAnchorPoint({0.5f, 0.5f});
    mark_->setPosition(box_.width / 2, box_.height / 2);
    mark_->runAction(qz::RepeatForever::create(qz::RotateBy::create(kMarkTurnSeconds, 360.0f)));
    addChild(mark_, 1);
}

// The old content is cleared only once the new bytes have decoded. On undecodable bytes a loading
// mark therefore stays, and the caller has to take it down.
bool AsyncImageSprite::show(const std::vector<unsigned char>& bytes) {
    qz::Texture2D* texture = bytes.empty() ? nullptr : qz::Texture2D::createWithData(bytes);
    if (texture == nullptr) {
        return false;
    }
    clear();
    picture_ = qz::Sprite::createWithTexture(texture);
    if (picture_ == nullptr) {
        return false;
    }
    const qz::Size size = picture_->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The smaller ratio keeps the whole picture inside the box: 200 x 100 in a box of 100 x
        // 100 gives min(0.5, 1) = 0.5, so 100 x 50. Small pictures are enlarged by the same rule.
        picture_->setScale(std::min(box_.width / size.width, box_.height / size.height));
    }
    picture_->setPosition(box_.width / 2, box_.height / 2);
    addChild(picture_, 0);
    state_ = State::Shown;
    return true;
}

void AsyncImageSprite::loadImage(const std::string& url) {
    url_ = url;
    // Answers to an earlier load must not land on this one.
    if (alive_) {
        *alive_ = nullptr;
    }
    alive_ = std::make_shared<AsyncImageSprite*>(this);
    clear();
    if (url.empty()) {
        state_ = State::Empty;
        return;
    }
    const std::string cached = cachePathFor(url);
    if (show(readWhole(cached))) {
        return;
    }
    std::error_code ignored;
    // This also runs when there was no cached file at all, so the error code is ignored.
    std::filesystem::remove(cached, ignored);  // unreadable: fetch it afresh

    state_ = State::Loading;
    setLoadingMark(true);
    qz::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxPictureBytes;
    std::weak_ptr<AsyncImageSprite*> token = alive_;
    // The callback captures the token and a copy of the address but not the sprite itself, which
    // may be gone by the time the answer comes.
    client()->send(std::move(request), [token, url](const qz::HttpResponse& response) {
        std::shared_ptr<AsyncImageSprite*> alive = token.lock();
        AsyncImageSprite* self = alive ? *alive : nullptr;
        if (self == nullptr) {
            return;
        }
        const std::vector<unsigned char> bytes(response.body.begin(), response.body.end());
        // On success show has already removed the mark and set the state, so only the failure is
        // handled here.
        if (!response.succeeded || !self->show(bytes)) {
            self->setLoadingMark(false);
            self->state_ = State::Failed;
            return;
        }
        // Only a picture that decoded is kept; a failed write just means
        // fetching it again next time.
        std::error_code error;
        std::filesystem::create_directories(cacheFolder(), error);
        if (!error) {
            qz::writeFileAtomically(cachePathFor(url), response.body);
        }
    });
}
