#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace engine {
class Label;
class Toggle;
}  // namespace engine

class AModal;
class GameModeMenu;
class GameModeStoreButton;
class HeroGearManager;
class PvpTournamentDuelMenu;
class PvpTournamentJoinMenu;
class PvpTournamentLeaderboardMenu;
class PvpTournamentPickBoutMenu;
struct LiveEventProgressionData;
struct RewardResult;

/// The PvP tournament's screen, in the mode menus' frame: it shows the join, pick-bout or bout view that the
/// tournament record calls for, or the leaderboard behind its tab, with the time left and the player's tier, offers
/// the tier rewards as they come due, and closes the tournament with its ended popup. Its popups and sequences take
/// turns through one view lock, which the bout and leaderboard views share. Made once by the menu registry.
class PvpTournamentMenu : public Component, public IMenuView {
public:
    static constexpr const char* kTierUpTrackingId = "PvpTournament_TierUpPopup";
    /// The tiers that the tooltip speaks of.
    static constexpr int kNumTiers = 6;

    PvpTournamentMenu();
    ~PvpTournamentMenu() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroGearManager* heroGearManager);
    void Show(std::function<void()> onClose, std::shared_ptr<LiveEventProgressionData> liveEvent);
    void RefreshState(bool showEventEndedOnBout, bool forceClose);
    void SetPlayerTier(const std::string& playerTier);

    void ShowJoinMenu();
    void ShowBouts();
    void ShowPickBoutMenu();
    void ShowLeaderboard();
    bool IsJoinMenuShowing() const;
    /// The join view shows and offers its join: no more creatures are needed.
    bool IsJoinOffered() const;
    bool IsPickBoutMenuShowing() const;
    bool IsBoutMenuShowing() const;
    bool IsLeaderboardShowing() const;

    void OnShowLeaderboardButton();
    void OnShowBoutButton();
    void OnBoutToggle(bool on);
    void OnLeaderboardToggle(bool on);
    void OnTierInfoButton();
    void OnTierInfoClose();
    void OnBackButton();
    void Close() override;
    bool IsOpen() const override;
    ViewSemaphore& GetViewSemaphore() { return viewSemaphore; }
    /// The frame's modal on the stack; null before Init.
    const AModal* GetModal() const;

    PvpTournamentJoinMenu* GetJoinMenu() const { return joinMenu; }
    PvpTournamentLeaderboardMenu* GetLeaderboardMenu() const { return leaderboardMenu; }
    PvpTournamentDuelMenu* GetDuelMenu() const { return duelMenu; }
    PvpTournamentPickBoutMenu* GetPickBoutMenu() const { return pickBoutMenu; }

    Ref<Node> duelMenuBlueprint;
    Ref<Node> duelMenuContainer;
    Ref<Node> joinMenuBlueprint;
    Ref<Node> joinMenuContainer;
    Ref<Node> leaderboardMenuBlueprint;
    Ref<Node> leaderboardMenuContainer;
    Ref<Node> pickBoutMenuBlueprint;
    Ref<Node> pickBoutMenuContainer;
    OptionalRef<Node> duelMenuHeaderGroup;
    OptionalRef<engine::Label> duelMenuHeaderText;
    OptionalRef<engine::Label> tournamentEndText;
    OptionalRef<Node> tournamentActiveGroup;
    OptionalRef<Node> tournamentEndedGroup;
    Ref<engine::Toggle> boutToggle;
    Ref<engine::Toggle> leaderboardToggle;
    OptionalRef<engine::Label> tierInfoInTooltipText;
    OptionalRef<engine::Label> extraTextOnTooltip;
    /// The tooltip that tells the tiers, opened from the tier header.
    OptionalRef<Node> tierTooltip;
    OptionalRef<GameModeStoreButton> storeButton;

protected:
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateEndTime();
    void UpdateFrame();
    void CheckTierChange();
    void CheckTierReward();
    void OnClaimTierReward();
    void OnTierRewardClaimed(std::shared_ptr<RewardResult> result, bool failed);
    void CheckTournamentOver();
    void OnGameStateSynchronized();
    engine::Routine TierChangeSequence(std::string newTier);
    bool HasLiveEventInList() const;

    MenuReference menuReference;
    HeroGearManager* heroGearManager = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    PvpTournamentJoinMenu* joinMenu = nullptr;
    PvpTournamentLeaderboardMenu* leaderboardMenu = nullptr;
    PvpTournamentDuelMenu* duelMenu = nullptr;
    PvpTournamentPickBoutMenu* pickBoutMenu = nullptr;

    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onClose;
    IntervalScheduler oncePerSecond{1.0f};
    ViewSemaphore viewSemaphore;
    bool waitingForResults = false;
    bool showRewardSequenceForTierUpReward = false;
};

}  // namespace grix
