/*
 * Supplies the effects of the instant actions. Each execute() is called from
 * ActionInstant::update(), which has already checked target_ and marked the action done, so the
 * node is used here without a null test.
 */
#include "engine/actions/ActionInstants.h"

#include "engine/nodes/Node.h"

namespace qz {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    // An empty function makes this a no-op; calling it would throw std::bad_function_call.
    if (function_) {
        // A copy: the call may stop this action and release it.
        auto f = function_;
        f();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

void CallFuncN::execute() {
    if (function_) {
        auto f = function_;
        f(target_);
    }
}

void Show::execute() {
    target_->setVisible(true);
}
void Hide::execute() {
    target_->setVisible(false);
}

void RemoveSelf::execute() {
    Node* node = target_;
    node->removeFromParentAndCleanup(true);
}

}  // namespace qz
