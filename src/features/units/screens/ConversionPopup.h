#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class ScrollView;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class MenuUnitView;
class UserProgression;
class UserProgressionData;
struct UnitTypeConfig;

/// One unit of the conversion popup: its model, name in its element's colour, rarity, race and role.
class ConversionPopupUnitProfile : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const MenuSetup& menuSetup, const UnitTypeConfig& unit, const std::string& assetBundleGroup);

    Ref<engine::Label> headerText;
    OptionalRef<engine::Label> rarityText;
    OptionalRef<engine::Label> unitRaceText;
    OptionalRef<engine::Label> roleText;
    OptionalRef<engine::UiImage> unitRaceImage;
    /// One object per role and per rarity, by index; only the unit's shows.
    std::vector<Ref<Node>> roles;
    std::vector<Ref<engine::UiImage>> lutRarityImages;
    std::vector<Ref<Node>> rarityOrnaments;
    OptionalRef<MenuUnitView> unitView;

private:
    const UnitTypeConfig* unit = nullptr;
};

/// Shown once to a player who holds conversion tokens: how many of the two currencies, the units that the conversion
/// added to the collection and those it upgraded, and the way to the conversion store.
class ConversionPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "conversion_popup";
    static constexpr std::string_view kTrackingId = "ConversionPopup";
    static constexpr int kModalDepth = 450;
    static constexpr float kScrollSeconds = 0.6f;
    static constexpr std::array<const char*, 3> givenUnitIds = {"unit_cracklehoof2", "unit_dwarf2", "unit_warlock2"};
    static constexpr std::array<const char*, 4> upgradedUnitIds = {"unit_dragon_tamer", "unit_raven_master",
                                                                   "unit_warg", "unit_logi"};

    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const MenuSetup& menuSetup, UserProgressionData& userProgressionData,
              MenuSystems& menuSystems);
    /// Shows the popup once per player, and only to one who holds a conversion currency.
    static bool TryShow(const GameConfig& gameConfig, UserProgression& userProgression, MenuSystems& menuSystems);
    void Show();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnBackButton();
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        OnBackButton();
    }
    void Button_GoToStore();
    /// The layout calls it once the store button has come into view.
    void OnStoreButtonVisible();

    int AddedUnits() const { return added; }
    int UpgradedUnits() const { return upgraded; }

    Ref<engine::Label> tokensAmount;
    Ref<engine::Label> craftingTokensAmount;
    OptionalRef<engine::Label> tokensInfoText;
    OptionalRef<Node> addedToCollectionSection;
    Ref<ConversionPopupUnitProfile> unitProfileBlueprint;
    Ref<Node> unitsAddedToCollectionGrid;
    Ref<Node> unitsUpgradedGrid;
    Ref<engine::Button> closeButton;
    OptionalRef<Node> scrollIndicator;
    OptionalRef<engine::ScrollView> scrollRect;
    OptionalRef<Node> bottomLocator;

private:
    engine::Routine ScrollToBottom();

    MenuSystems* menuSystems = nullptr;
    int added = 0;
    int upgraded = 0;
};

}  // namespace grix
