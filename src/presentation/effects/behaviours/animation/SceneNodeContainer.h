#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace grix {

/// Lists of nodes that other code shows one list of at a time, such as the tier variants of a guild boss.
class SceneNodeContainer : public Component {
public:
    struct SceneNodeList {
        std::vector<Ref<Node>> sceneNodes;

        void Describe(Archive& archive);
    };

    std::vector<SceneNodeList> containers;

    void Describe(Archive& archive) override;
};

}  // namespace grix
