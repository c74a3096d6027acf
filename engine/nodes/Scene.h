// The root of what the director shows: a node the size of the design area.
#pragma once

#include "engine/nodes/Node.h"

namespace qz {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

}  // namespace qz
