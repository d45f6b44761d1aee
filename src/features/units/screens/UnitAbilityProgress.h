#pragma once

#include "content/units/UnitEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class UnitProfileElevationGroup;
class UserProgression;
struct UnitConfig;

/// One ability's row on the unit profile: its level, how far the player's items go towards the next level, and its
/// elevations.
class UnitAbilityProgress : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const UserProgression& userProgression);
    /// `isBoosted`: a boost opens the ability before its rank does.
    void Refresh(const UnitConfig& unitConfig, UnitAbility ability, bool isBoosted);

    /// The fill of the bar last shown, from 0 to 1.
    float Fill() const { return fill; }
    /// -1 while the ability is not open.
    int ShownLevel() const { return shownLevel; }

    OptionalRef<engine::UiImage> progressBar;
    OptionalRef<engine::Label> levelText;
    OptionalRef<Node> progressBarRoot;
    OptionalRef<Node> unlockedRoot;
    OptionalRef<UnitProfileElevationGroup> elevation;

private:
    const GameConfig* gameConfig = nullptr;
    const UserProgression* userProgression = nullptr;
    float fill = 0;
    int shownLevel = -1;
};

}  // namespace grix
