/*
 * Counts references from one and deletes the object when the last is dropped; autorelease() only
 * parks the pointer in a shared list, and the release itself happens in clear().
 */
#include "engine/platform/Ref.h"

#include <algorithm>
#include <cassert>

namespace qz {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refCount_ > 0 && "retain of a released object");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release of a released object");
    if (--refCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Swapped first because a destructor run below may autorelease again: that push must not grow
    // the vector being iterated.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace qz
