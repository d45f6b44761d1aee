#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/UnitConfig.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class AbilityLevelElement;
class ItemProgressElement;
class MenuSystems;
class UserProgression;

/// Explains one elevation step of an ability: the levels it opens with their stats, and the components it costs.
class ElevationPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "ElevationPopup";
    static constexpr int kModalDepth = 110;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, std::string assetBundleGroup);
    /// `elevationLevelIndex` is the level whose step is the elevation.
    void Show(UnitAbility ability, int elevationLevelIndex, const UnitConfig& unitConfig, UserProgression& progression);
    void Hide();
    void Close() override { Hide(); }
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnBackButton() { Hide(); }

    /// The levels of the rows shown, in order.
    const std::vector<int>& ShownLevels() const { return shownLevels; }

    Ref<engine::Label> headerText;
    Ref<Node> abilityLevelsRoot;
    Ref<ItemProgressElement> elevationComponentBlueprint;
    Ref<AbilityLevelElement> abilityLevelElementBlueprint;
    Ref<Node> componentsRoot;

private:
    void ClearComponents();

    UnitAbility ability = UnitAbility::Attack;
    std::optional<UnitConfig> unitConfig;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
    std::vector<int> shownLevels;
    std::vector<ItemProgressElement*> components;
};

}  // namespace grix
