#include "host/script/ScriptPlayer.h"

#include <utility>

namespace qz {

// The target and the stream are held by reference, so both must outlive the player.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, ScriptTarget& target, std::ostream& out)
    : commands_(std::move(commands)), target_(target), out_(out) {}

bool ScriptPlayer::beforeFrame() {
    if (failed()) {
        return false;
    }
    if (waiting_ > 0) {
        --waiting_;
        return true;
    }
    bool shotDue = false;
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        // A shot shows the game as its line finds it: input after it on the
        // same frame waits for the next one, once the picture is taken.
        if (shotDue && changesTheScreen(c.kind)) {
            return true;
        }
        ++next_;
        if (c.kind == ScriptCommand::Kind::Shot) {
            shotDue = true;
        }
        if (c.kind == ScriptCommand::Kind::Wait) {
            if (c.frames > 0) {
                waiting_ = c.frames - 1;  // this frame is the first of them
                return true;
            }
            continue;
        }
        if (!run(c)) {
            return false;
        }
    }
    // The frame after the last command still runs, so that its effects (a
    // touch, a screenshot) are drawn; the script ends at the next one.
    if (!ranLast_) {
        ranLast_ = true;
        return true;
    }
    return false;
}

bool ScriptPlayer::changesTheScreen(ScriptCommand::Kind kind) {
    using Kind = ScriptCommand::Kind;
    return kind != Kind::Shot && kind != Kind::State && kind != Kind::Progress && kind != Kind::Targets &&
           kind != Kind::Wait;
}

bool ScriptPlayer::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    std::string why;
    switch (c.kind) {
        case Kind::Down:
            target_.pointer(ScriptTarget::Pointer::Down, {c.x, c.y});
            break;
        case Kind::Move:
            target_.pointer(ScriptTarget::Pointer::Move, {c.x, c.y});
            break;
        case Kind::Up:
            target_.pointer(ScriptTarget::Pointer::Up, {c.x, c.y});
            break;
        case Kind::CellDown:
        case Kind::CellMove:
        case Kind::CellUp: {
            Vec2 at;
            if (!target_.cellCentre(static_cast<int>(c.x), static_cast<int>(c.y), at, why)) {
                break;
            }
            const ScriptTarget::Pointer phase = c.kind == Kind::CellDown   ? ScriptTarget::Pointer::Down
                                                : c.kind == Kind::CellMove ? ScriptTarget::Pointer::Move
                                                                           : ScriptTarget::Pointer::Up;
            target_.pointer(phase, at);
            break;
        }
        case Kind::Key:
            target_.key(c.key);
            break;
        case Kind::Shot:
            target_.shot(c.file, why);
            break;
        case Kind::State:
            out_ << target_.state() << '\n';
            out_.flush();
            break;
        case Kind::Progress:
            out_ << target_.progress() << '\n';
            out_.flush();
            break;
        case Kind::Targets:
            out_ << target_.targets() << '\n';
            out_.flush();
            break;
        case Kind::Wait:
            break;
    }
    if (!why.empty()) {
        error_ = "line " + std::to_string(c.line) + ": " + why;
        return false;
    }
    return true;
}

}  // namespace qz
