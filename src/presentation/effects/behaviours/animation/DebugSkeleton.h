#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// A look at a rig while the debug lines are on: a line from every node below this one to its parent. Nothing in play.
class DebugSkeleton : public Component {
public:
    void Describe(Archive& archive) override;

private:
    void OnLateFrame() override;
};

}  // namespace grix
