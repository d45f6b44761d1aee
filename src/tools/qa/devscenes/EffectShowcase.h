#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix {

/// Plays one named effect of the Effects component on its node again and again, for developer scenes that show
/// effects. A looping effect is started once and kept.
class EffectShowcase : public Component {
public:
    std::string effectName;
    bool looping = false;
    /// Seconds between two plays of a one-shot effect.
    float interval = 2;
    /// Before the first play, so that neighbouring effects are seen at different moments.
    float firstDelay = 0;

    void Describe(Archive& archive) override;

protected:
    void OnStart() override;

private:
    void Play();
};

}  // namespace grix
