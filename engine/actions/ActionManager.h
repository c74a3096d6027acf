// Owns the running actions of every node and steps them once a frame. The
// manager does not own the nodes: a node freed by its owners takes its
// actions with it (its destructor removes them), so a node that was given an
// action but never put on stage does not leak. While a node's actions step,
// the manager holds a reference, so an action that removes its own node
// finishes on live memory.
#pragma once

#include <memory>
#include <vector>

namespace qz {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Whether any action runs on a target that is not paused.
    bool hasRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

  private:
    struct Element;
    Element* find(const Node* target) const;
    void removeAt(Element* element, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    // Actions and targets whose release waits until the current pass ends.
    std::vector<Action*> doomedActions_;
    bool updating_ = false;
};

}  // namespace qz
