// Actions that happen at once: calls, show, hide, remove.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace qz {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

// A call that receives the node it runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
  public:
    static Show* create() { return createAutoreleased<Show>(); }
    bool init() { return true; }

  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create() { return createAutoreleased<Hide>(); }
    bool init() { return true; }

  protected:
    void execute() override;
};

// Removes the node from its parent with cleanup.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create() { return createAutoreleased<RemoveSelf>(); }
    bool init() { return true; }

  protected:
    void execute() override;
};

}  // namespace qz
