#pragma once

#include <functional>
#include <string>

#include "content/items/ItemType.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class StatBuffIcon;
class StingerPopUp;
class UserProgressionData;
struct ItemConfig;
struct SkillDefinition;
struct UnitConfig;

/// One ability of the popup: its icon, name and level.
struct UnitInfoAbilitySide {
    Ref<Node> iconLocator;
    /// Shown in place of the icon for an ability that has none of its own.
    OptionalRef<Node> defaultIcon;
    Ref<engine::Label> nameText;
    Ref<engine::Label> levelText;

    void Describe(Archive& archive);
};

/// One idol slot of the popup: empty, or the idol with its name and the stats it adds.
struct UnitInfoIdolSide {
    Ref<Node> emptyGroup;
    Ref<Node> equippedGroup;
    Ref<Node> idolContainer;
    Ref<engine::Label> idolNameText;
    Ref<Node> effectsRoot;

    void Describe(Archive& archive);
};

/// A compact popup about a unit, pointing at where it was tapped: its power, race, role and hold, both abilities
/// with their levels and both idol slots. The unit pickers open it when a unit is tapped for information.
class UnitInfoPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kAssetBundleGroup = "unit-info-popup";
    static constexpr const char* kTrackingId = "UnitInfoPopup";
    static constexpr int kModalDepth = 300;

    void Describe(Archive& archive) override;

    /// Called by the menu registry when it makes the popup.
    void Init(MenuSystems& systems, const MenuSetup& setup, const GameConfig& config,
              const UserProgressionData& progressionData);
    /// With a `modalOwner`, the popup closes with it.
    void Show(const UnitConfig& unitConfig, RectTransform* stingerTarget, std::function<void()> onBack,
              const std::string& assetBundleGroup, const AModal* modalOwner = nullptr);
    /// Closes, then tells whoever opened it.
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    Ref<engine::Label> header;
    Ref<engine::Label> subHeader;
    Ref<engine::Label> raceText;
    Ref<engine::Label> roleText;
    Ref<engine::Label> holdText;
    Ref<engine::UiImage> raceIcon;
    Ref<engine::UiImage> roleIcon;
    /// The spell.
    UnitInfoAbilitySide leftAbility;
    /// The attack.
    UnitInfoAbilitySide rightAbility;
    UnitInfoIdolSide leftIdol;
    UnitInfoIdolSide rightIdol;
    Ref<StatBuffIcon> buffIconBlueprint;
    Ref<StingerPopUp> stingerPopUp;

private:
    void OnCloseButton() { Back(); }
    static void ShowAbility(const UnitInfoAbilitySide& side, const SkillDefinition* skill, int level,
                            const std::string& assetBundleGroup);
    void ShowIdol(const UnitInfoIdolSide& side, const UnitConfig& unitConfig, IdolSlot slot) const;

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    std::function<void()> onBack;
};

}  // namespace grix
