/*
 * Sizes each scene to the director's window size and centres its anchor, which positioning then
 * ignores.
 */
#include "engine/nodes/Scene.h"

#include "engine/Director.h"

namespace qz {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace qz
