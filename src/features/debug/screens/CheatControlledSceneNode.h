#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class Settings;

/// Shows a node only while the settings' cheat mode is on, so that developer widgets can sit in ordinary screens and
/// stay hidden from players.
class CheatControlledSceneNode : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> controlledSceneNode;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    const Settings* settings = nullptr;
};

}  // namespace grix
