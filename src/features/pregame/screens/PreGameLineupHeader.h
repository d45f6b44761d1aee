#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/definitions/UnitStatModifier.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitModifierConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Graphic;
class Label;
class Material;
}  // namespace engine

class BlueprintPlaceholderUtil;
class ListToolTip;
class MenuSetup;
class PreGameMenu;
class StingerPopUp;
struct Level;

/// The bar above the pre-game line-up: the line-up's team power, counted when it changes, the icons of what the
/// encounter requires of the line-up and of the creatures it boosts, and the two tooltips that explain them. The
/// screen makes one for each encounter it shows.
class PreGameLineupHeader : public Component {
public:
    /// Above this many named units the requirements take their compact form.
    static constexpr size_t kMaxRestrictionIcons = 8;
    static constexpr float kPowerChangeDelay = 1.5f;
    static constexpr float kPowerChangeSeconds = 0.5f;
    /// With this many icons or more beside it, the header's title gives them its room.
    static constexpr size_t kMaxIconsBesideTitle = 3;

    void Describe(Archive& archive) override;

    /// The restriction and the two modifier lists may be absent; the modifier lists are sorted here, in place.
    void Setup(const LineupRestriction* lineupRestriction, std::vector<UnitStatModifier>* unitStatModifiers,
               std::vector<UnitModifierConfig>* encounterUnitModifiers, std::function<void(Node&)> onInfoButton,
               const MenuSetup& menuSetup, std::shared_ptr<engine::Material> lutMaterial, PreGameMenu* preGameMenu,
               const Level* level);
    /// Once the icons are in: the title shows while the row holds it beside them.
    void FitTitle();
    void UpdateTeamPower(int newPower, int currentPower, bool showChange);
    void ShowTeamPowerGroup(bool show);
    bool IsShowingPopups() const;

    void OnRequirementsInfoButtonPressed();
    void OnBoostInfoButtonPressed();
    void OnInfoButton();

    Node* BuffsRoot() const { return buffsRoot.Get(); }
    ListToolTip* RequirementsToolTip() const { return requirementsToolTip.Get(); }
    ListToolTip* BoostToolTip() const { return boostToolTip.Get(); }

    OptionalRef<Node> titleText;
    OptionalRef<Node> restrictionsRoot;
    OptionalRef<Node> manyRestrictionsRoot;
    OptionalRef<Node> boostsRoot;
    OptionalRef<Node> buffsRoot;
    Ref<engine::Label> teamPowerText;
    Ref<Node> teamPowerGroup;
    OptionalRef<Node> popupTextContainer;
    OptionalRef<Node> infoStingerLocator;
    std::vector<Ref<engine::Graphic>> lutImages;
    OptionalRef<BlueprintPlaceholderUtil> requirementsTooltipContainer;
    OptionalRef<BlueprintPlaceholderUtil> boostTooltipContainer;
    OptionalRef<Node> requirementsToolTipStingerTarget;
    OptionalRef<Node> boostToolTipStingerTarget;

protected:
    void OnDestroy() override;

private:
    void BuildRequirementsToolTip(const LineupRestriction& restriction);
    void BuildBoostToolTip(const LineupRestriction* restriction, const std::vector<UnitStatModifier>& modifiers,
                           const std::vector<UnitElement>& validElements);
    bool PanelFullyOpen() const;
    void ShowToolTip(ListToolTip* toolTip, Node* target) const;

    const MenuSetup* menuSetup = nullptr;
    std::function<void(Node&)> onInfoButton;
    PreGameMenu* pregameMenu = nullptr;
    OptionalRef<ListToolTip> requirementsToolTip;
    OptionalRef<ListToolTip> boostToolTip;
};

}  // namespace grix
