#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class ModalComponent;
class StingerPopUp;
struct Universe;
struct ArcherConfig;
struct FortificationTierConfig;
struct Level;
struct UnitType;

/// What one fortification tier puts on the battlefield: the enemies of one of its levels with their numbers and
/// strength, and the archers that defend a guild. Made by its gauge on the first tap and reused; hidden by the host.
class GuildChallengeFortificationTooltip : public Component {
public:
    static constexpr const char* assetGroup = "fortification_tooltip";

    struct UnitTypeCount {
        const UnitType* unitType = nullptr;
        int count = 0;
    };

    void Describe(Archive& archive) override;

    void Show(const FortificationTierConfig& tier, const ArcherConfig* archers, RectTransform* stingerTarget,
              const GameConfig& gameConfig, const Universe& universe, bool offensive);

    /// A tap beside the tooltip.
    void Hide();

    /// The unit types of both grids' waves with how often each is placed, by unit id.
    static std::vector<UnitTypeCount> CountUnitTypes(const Level& level);

    OptionalRef<StingerPopUp> stingerPopUp;
    Ref<Node> unitIconsRoot;
    OptionalRef<Node> archerIconRoot;
    Ref<Node> unitIconBlueprint;
    Ref<engine::Label> headerText;
    OptionalRef<engine::Label> archerStrengthText;
    OptionalRef<engine::Label> archerGrowthText;
    OptionalRef<Node> defensiveGroup;
    OptionalRef<Node> offensiveGroup;
    OptionalRef<ModalComponent> modalComponent;
    /// Takes the taps beside the frame; it is stretched over the whole screen, where the tooltip itself stands within
    /// its gauge.
    OptionalRef<Node> fade;

protected:
    void OnDisable() override;
};

}  // namespace grix
