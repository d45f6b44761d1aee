#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

class BasicPopupContainer;
class CooldownClock;
class GameConfig;
class GameModeMenu;
class GameModeStoreButton;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class PvpDuelMenu;
class PvpLeaderboardMenu;
class PvpSeasonResetPopup;
class PvpTierMenu;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct Reward;
struct RewardResult;
struct Universe;

namespace engine {
class Label;
class Toggle;
}  // namespace engine

/// The asynchronous arena: the duel panel and the arena leaderboard behind two tabs, the season's clock, the arena's
/// coin store and the season's end, whose result it shows and claims once the back end has closed the season. A duel
/// started from the duel panel goes through the pre-game screen and on to the battle. Stands in the mode menus'
/// frame; made once by the menu registry.
class PvpMenu : public Component, public IMenuView, public IMenuRelease {
public:
    static constexpr const char* kAssetBundleGroup = "PvpMenu";
    static constexpr const char* kUiTrackingId = "PvpMenu";
    /// The anchor of the store's lesson: the button that opens the mode's coin store, here and on the tournament's
    /// screen, which shows the same lesson.
    static constexpr const char* kStoreTutorialAnchor = "pvp-store-button";

    PvpMenu();
    ~PvpMenu() override;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              const Universe& universe, SoundPlayer* soundPlayer, Settings* settings, const GameConfig& gameConfig,
              HeroGearManager* heroGearManager);
    void Show(std::function<void()> onClose);
    void ShowDuelMenu();
    /// The duel panel for 0, the leaderboard for 1, neither for any other.
    void ShowPanel(int index);
    /// The tabs: each switches its toggle on, which shows its panel.
    void ShowDuelPanel();
    void ShowLeaderboardPanel();
    void OnDuelToggle(bool on);
    void OnLeaderboardToggle(bool on);
    void Back();
    void Close() override;
    bool IsOpen() const override;
    void OnMenuRelease() override;
    /// A season result waits: its popup, with its reward to claim.
    void CheckForSeasonReset();
    /// The frame that holds the hub's popups as sub-modals; null before Init.
    GameModeMenu* GetGameModeMenu() const { return gameModeMenu.Get(); }
    /// A duel started at the pre-game screen: the arena closes and the battle loads.
    void OnPlay(std::shared_ptr<Encounter> encounter);

    void OnCheatNextSeasonButton();
    void OnCheatPreviousSeasonButton();
    /// The season-reset popup with made-up values, to look at it: no reward, and its claim does nothing.
    void DebugTestSeasonReset();
    /// The coin store's tutorial, shown once when the player first holds arena medals.
    bool IsStoreTutorialRunning() const { return storeTutorial != nullptr; }
    const BasicPopupContainer* GetStoreTutorial() const { return storeTutorial.get(); }

    PvpDuelMenu* GetDuelMenu() const { return duelMenu.Get(); }
    PvpLeaderboardMenu* GetLeaderboardMenu() const { return leaderboardMenu.Get(); }
    /// The tiers of the player's league over the panels; the back key closes it first.
    void ShowTierList();
    bool SeasonIsReset() const { return seasonIsReset; }

    Ref<PvpDuelMenu> duelMenu;
    Ref<PvpLeaderboardMenu> leaderboardMenu;
    /// The tabs of the two panels, of one toggle group: the one that is on shows its panel.
    Ref<engine::Toggle> duelToggle;
    OptionalRef<engine::Toggle> leaderboardToggle;
    Ref<CooldownClock> seasonClock;
    OptionalRef<Node> cheatNextSeasonButton;
    OptionalRef<Node> cheatPreviousSeasonButton;
    OptionalRef<Node> toolTipTextWithShop;
    OptionalRef<Node> toolTipTextWithoutShop;
    Ref<Node> noStateGroup;
    /// What the arena waits for while it has no league: the back end's answer, or a line-up that the player must set.
    Ref<engine::Label> noStateText;
    Ref<Node> tabButtonsGroup;
    OptionalRef<GameModeStoreButton> storeButton;
    Ref<PvpTierMenu> tierMenu;

protected:
    void OnFrame() override;

private:
    void UpdateState(bool force);
    void UpdateSeasonEndTimer(bool force);
    void OnSeasonResetClaimed(bool success, const std::shared_ptr<RewardResult>& result);
    void UpdateStoreTutorial();
    /// The back press goes to a screen over this one first, and closes the tier list.
    bool CanBack();

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::function<void()> onClose;
    IntervalScheduler updateScheduler{1};
    bool seasonIsReset = false;
    bool hasState = false;
    bool hadUnclaimedSeasonReset = false;
    bool seasonWasEnding = false;
    int shownPanel = 0;
    std::unique_ptr<BasicPopupContainer> storeTutorial;
};

}  // namespace grix
