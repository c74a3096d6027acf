// Reference counting with autorelease, the ownership model of every engine
// object: a factory returns an object whose count is 1 and that sits in the
// current autorelease pool; the pool releases it at the end of the frame
// unless a parent or holder has retained it meanwhile.
#pragma once

#include <cstdint>
#include <vector>

namespace qz {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the current autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

  protected:
    Ref() = default;

  private:
    unsigned refCount_ = 1;
};

// Releases, on clear(), every object handed to it since the last clear. The
// director clears the pool once per frame after drawing.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases the pooled objects. Objects autoreleased while clearing go to
    // the next round.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Two-phase construction in the engine's manner: new, init, autorelease.
// Returns nullptr (and frees the object) when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace qz
