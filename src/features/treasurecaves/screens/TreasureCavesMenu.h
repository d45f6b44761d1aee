#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "core/engine/MultiLevelProgressionModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GameConfig;
class GameModeMenu;
class GameModeStoreButton;
class ProgressBar2;
struct LevelProgression;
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
struct TreasureCaveConfig;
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
    /// The tier that the set bars' model was built for; -1 before the first cave shows.
    int GetCurrentTier() const { return currentTier; }
    /// Where the cave's current set stands on the bars' model: at its start, with its level-up waiting once the set
    /// is won whole.
    static LevelProgression GetLevelProgression(const TreasureCaveProgressionData& cave);
    /// The set that the cave plays once its harvest is claimed, as tier × 10 + set: the next set, the first of the
    /// next tier, or after the last set of the last tier that same set again.
    static int GetProgressAfterClaim(const TreasureCaveProgressionData& cave);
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
    void OnDestroy() override;

private:
    /// How long a won set's bar takes to fill.
    static constexpr float kBarFillSeconds = 0.6f;
    static constexpr int kBestHarvestPlaceholderOfTier = 100000000;
    static constexpr int kBestHarvestPlaceholderOfSet = 10000000;

    std::shared_ptr<TreasureCaveProgressionData> Cave() const;
    /// The bars' model for the cave's tier, one level a set of the set's score target; kept while the tier stays.
    void InitTier(const TreasureCaveProgressionData& cave);
    bool HasLevel(int level) const;
    void ShowLevelProgression(ProgressBar2& bar, const CurrentProgression& position) const;
    /// The ladder of tier panels made anew for the cave, with the current tier's set panels.
    void InitTiers(const TreasureCaveProgressionData& cave);
    /// Destroys the panels, so that the next show makes them anew.
    void ForgetPanels();
    /// What a refresh draws of the cave: tier, set, wins, best score and attempts.
    using Stamp = std::array<int, 5>;
    static Stamp RefreshStamp(const TreasureCaveProgressionData& cave);
    void InitTierAsCurrent(TreasureCavesTier& tier, int tierIndex, const TreasureCaveProgressionData& cave);
    void Refresh();
    void UpdateCoolDown(const TreasureCaveProgressionData& cave);
    /// Once no scene loads and the screen shows: the harvest-complete popup for a complete harvest, else a refresh.
    engine::Routine ShowRewardSequence2();
    void ShowHarvestComplete(const TreasureCaveProgressionData& cave);
    /// Whether the world's first-time lesson is showing, under which no harvest is offered.
    bool IsLessonShowing() const;
    void ScrollToCurrent();
    /// What every close leaves behind it: no harvest popup, the top bar in its own context.
    void OnClosed();
    /// Shows the screen again on its cave, in the language just chosen.
    void OnDebugLanguageChanged();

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
    /// The cave and the content generation that the panels were made for; a close keeps them for the next show.
    std::string panelsCaveId;
    const TreasureCaveConfig* panelsConfig = nullptr;
    int currentTier = -1;
    MultiLevelProgressionModel progressionModel;
    int progressionLevels = 0;
    /// The cave as the last refresh drew it; none once closed.
    std::optional<Stamp> refreshed;
    IntervalScheduler updateScheduler{1};
    Node* objectToFocusScrollerOn = nullptr;
    TreasureCavesTierUpPopup* tierUpPopup = nullptr;
    bool wasCovered = false;
    /// A met harvest whose popup a first-time lesson held back: it is offered once the lesson is closed.
    bool harvestOfferHeld = false;
};

}  // namespace grix
