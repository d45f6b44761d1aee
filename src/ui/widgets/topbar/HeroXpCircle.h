#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

/// A round experience gauge with the level and the experience as texts. The top bar shows the hero's experience in
/// one and the hero spells' attunement in another.
class HeroXpCircle : public Component {
public:
    void Describe(Archive& archive) override;

    /// Redraws only when a value changed; the first call always draws.
    void SetXp(int newXp, int maxXp);
    void SetLevel(int level);

    /// Filled by the fraction of the level's experience.
    Ref<engine::UiImage> newXpCircle;
    OptionalRef<engine::Label> levelText;
    OptionalRef<engine::Label> xpText;

private:
    int level = -1;
    int newXp = -1;
    int maxXp = -1;
};

}  // namespace grix
