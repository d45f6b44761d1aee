#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GameConfig;
class GameModeMenu;
class GameModeStoreButton;
struct ItemConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class TreasureCavesSet;
class TreasureCavesTier;
class TreasureCavesTierUpPopup;
class UserProgression;
class UserProgressionData;
struct TreasureCaveProgressionData;
struct Universe;

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

/// The screen of one treasure cave: its ladder of tier panels, the last tier on top, the current tier open on its
/// sets, the current set with its urns, goal, best score, wins, attempts and cooldown; the play button fights the
/// cave's next encounter, and a completed set brings the harvest-complete popup, whose button claims it. Stands in the
/// mode menus' frame; the treasure caves overview opens it for a cave and is its way back.
class TreasureCavesMenu : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const Universe& universe,
              SoundPlayer* soundPlayer, Settings* settings, const MenuSetup& menuSetup, const GameConfig& gameConfig);
    void Show(const std::string& caveId, std::function<void()> back);
    void Back();
    void OnBackButton() { Back(); }
    void Close() override;
    bool IsOpen() const override;
    void OnPlayButton();
    const std::string& GetCaveId() const { return treasureCavesProgressId; }
    const std::vector<TreasureCavesTier*>& GetTiers() const { return tiers; }
    TreasureCavesTierUpPopup* GetTierUpPopup() const { return tierUpPopup; }
    /// The coin store of the cave's rarity; empty without a cave.
    std::string GetProductStoreId() const;
    /// The first coin of that store, which the world tutorial of the coin store asks about; null without one.
    const ItemConfig* GetCurrency() const;

    // Developer cheats
    void OnCheatResetCooldownsButton();
    void OnIncreaseGemsButton();
    void OnDecreaseGemsButton();
    void CheatSetTier(int tier);
    void CheatSetSet(int set);

    OptionalRef<Node> increaseGemsButton;
    OptionalRef<Node> decreaseGemsButton;
    Ref<engine::Label> headerText;
    Ref<Node> tierRoot;
    Ref<Node> treasureCavesTierBlueprint;
    Ref<Node> treasureCavesSetBlueprint;
    Ref<engine::ScrollView> scroller;
    Ref<Node> discoverableUnitsContainer;
    Ref<Node> discoverableUnitsGroup;
    OptionalRef<Node> cheatResetCooldownButton;
    OptionalRef<GameModeStoreButton> storeButton;

protected:
    void OnFrame() override;

private:
    std::shared_ptr<TreasureCaveProgressionData> Cave() const;
    void InitTiers(const TreasureCaveProgressionData& cave);
    void InitTierAsCurrent(TreasureCavesTier& tier, int tierIndex, const TreasureCaveProgressionData& cave);
    void Refresh(bool show);
    void UpdateCoolDown(const TreasureCaveProgressionData& cave);
    /// Once no scene loads and the screen shows: the harvest-complete popup for a complete harvest, else a refresh.
    engine::Routine ShowRewardSequence2();
    void ShowHarvestComplete(const TreasureCaveProgressionData& cave);
    void ScrollToCurrent();

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::string treasureCavesProgressId;
    std::function<void()> onBack;
    std::vector<TreasureCavesTier*> tiers;
    IntervalScheduler updateScheduler{1};
    Node* objectToFocusScrollerOn = nullptr;
    TreasureCavesTierUpPopup* tierUpPopup = nullptr;
    bool wasCovered = false;
};

}  // namespace grix
