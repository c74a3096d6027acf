/*
 * Keeps a list of actions for each node and steps them in update(). Removal has two stages:
 * removeAt empties the slot at once, and compact() erases empty slots, drops elements left without
 * actions and releases the actions set aside. updating_ decides when the second stage runs: right
 * after a removal outside a pass, or once the pass is over. Indices and element pointers therefore
 * stay valid while stepping actions add or remove others.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace qz {

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;  // null where an action was removed
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Elements hold raw pointers, so destroying the vector alone would never give back the
    // references taken in addAction.
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    // Elements detached by removeAllActionsFromTarget carry a null target, so a null argument must
    // not reach the comparison below.
    if (target == nullptr) {
        return nullptr;
    }
    for (const auto& e : elements_) {
        if (e->target == target) {
            return e.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Element* element = find(target);
    if (element == nullptr) {
        auto created = std::make_unique<Element>();
        created->target = target;
        // The paused argument counts only here; a node that already has an element keeps its
        // current state.
        created->paused = paused;
        element = created.get();
        elements_.push_back(std::move(created));
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        return;  // already running on this node
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* element, std::size_t index) {
    Action* action = element->actions[index];
    if (action == nullptr) {
        return;
    }
    // The slot is emptied before stop() and release(), so a lookup made from inside either no
    // longer finds the action.
    element->actions[index] = nullptr;
    if (action->getTarget() != nullptr) {
        action->stop();
    }
    if (updating_) {
        // The action may be the one stepping right now, so its reference is held until compact().
        doomedActions_.push_back(action);
    } else {
        action->release();
        // This can free the element, so callers must not touch it after removeAt returns outside a
        // pass.
        compact();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    for (const auto& e : elements_) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) {
            removeAt(e.get(), static_cast<std::size_t>(it - e->actions.begin()));
            // The loop must end here, as removeAt may have erased from the vectors being walked.
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* e = find(target)) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] != nullptr && e->actions[i]->getTag() == tag) {
                removeAt(e, i);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (e == nullptr) {
        return;
    }
    // Restored below, so that a call made from within update() leaves the compaction to that pass.
    const bool wasUpdating = updating_;
    // Collect first: compact() (outside a pass) would free the element.
    updating_ = true;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        removeAt(e, i);
    }
    // The node may be on its way out; a new node at the same address must
    // not find this element.
    e->target = nullptr;
    updating_ = wasUpdating;
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    // Targets are copied first because each removal can erase from elements_.
    std::vector<Node*> targets;
    for (const auto& e : elements_) {
        if (e->target != nullptr) {
            targets.push_back(e->target);
        }
    }
    for (Node* t : targets) {
        removeAllActionsFromTarget(t);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target)) {
        for (Action* a : e->actions) {
            if (a != nullptr && a->getTag() == tag) {
                return a;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (e == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

bool ActionManager::hasRunningActions() const {
    for (const auto& e : elements_) {
        if (!e->paused &&
            std::any_of(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; })) {
            return true;
        }
    }
    return false;
}

// A node without an element has nowhere to keep the state, so pausing it has no effect on actions
// added later.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) {
        e->paused = false;
    }
}

void ActionManager::compact() {
    for (auto& e : elements_) {
        std::erase(e->actions, nullptr);
    }
    std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return e->actions.empty(); });
    std::vector<Action*> doomed;
    // Swapped out first, so releases that lead back into the manager cannot disturb the list being
    // walked.
    doomed.swap(doomedActions_);
    for (Action* a : doomed) {
        a->release();
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during the pass take their first step next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* e = elements_[i].get();
        if (e->paused || e->target == nullptr) {
            continue;
        }
        // Kept in a local because a step may null e->target, and the release below must match this
        // retain.
        Node* target = e->target;
        target->retain();
        const std::size_t actionCount = e->actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            Action* a = e->actions[j];
            if (a == nullptr) {
                continue;
            }
            a->step(dt);
            // The step may have removed the action itself, leaving a null slot; the check avoids a
            // second removal. Reading a is still valid, since removals during a pass defer the
            // release.
            if (e->actions[j] == a && a->isDone()) {
                removeAt(e, j);
            }
        }
        // May free the node (an action removed it); its destructor clears
        // the element, which the compaction below then drops.
        target->release();
    }
    updating_ = false;
    compact();
}

}  // namespace qz
