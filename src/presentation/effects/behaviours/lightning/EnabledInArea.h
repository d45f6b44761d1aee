#pragma once

#include "engine/scene/Component.h"

namespace grix {

class SoundEvent;

/// Strikes a lightning template again and again at random places of a rectangle around its node, while it stays
/// enabled: a strike lives a random while, then a random pause follows.
class EnabledInArea : public Component {
public:
    OptionalRef<Node> lightning;
    /// Played at each strike.
    const SoundEvent* soundEvent = nullptr;
    /// Full widths along x and z.
    Vector2 area{10, 20};
    /// Least and most real seconds that a strike lives.
    Vector2 duration{5, 10};
    /// Least and most real seconds between two strikes.
    Vector2 repeatDelay{5, 10};

    void Describe(Archive& archive) override;

    /// The node that carries the current strike.
    Node* Root() const { return go; }

private:
    static constexpr float kFirstStrikeMin = 3;
    static constexpr float kFirstStrikeMax = 5;

    void OnEnable() override;
    void OnDisable() override;

    void StartLightning();
    void SourcePos();
    Routine Trigger();

    OptionalRef<Node> go;
};

}  // namespace grix
