#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"
#include "features/guildchallenge/screens/ViewCommandExecutor.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

class DebugDropDown;
class GuildChallengeParticipationDebugView;
class GuildChallengeProgressWidget;
class MenuSetup;
class MenuSystems;
class RedDot;
class Settings;
class SimpleCooldownClock;
class UserProgression;
struct DebugOption;
struct GuildProgressionData;
struct LiveEventProgressionData;
struct LiveEventsProgressionData;

GRIX_ENUM(GuildGameModePanelState, NoConnection, NoGuild, PhaseIPreparation, PhaseIIDuels, PhaseIIDuelsEnding,
          PhaseIIDuelLimitReached, PhaseIIIEnded, PhaseIVResultsAvailable, GuildChallengeChestAvailable, NoChallenge,
          None);

/// What one face of the guild challenge's panel shows when it comes up: a face without a countdown, score or chest
/// shows only its template.
class GuildChallengeGameModePanelStateBehaviour : public Component {
public:
    void Describe(Archive& archive) override;

    virtual void Init(LiveEventsProgressionData& liveEvents, const GuildProgressionData& guild, const MenuSetup& setup,
                      MenuSystems& menus);
    virtual void OnShow(const std::shared_ptr<LiveEventProgressionData>& /*liveEvent*/) {}
    virtual void OnHide() {}
    virtual bool HasDataChanged(const std::shared_ptr<LiveEventProgressionData>& /*liveEvent*/) { return false; }

    /// Whether either team's score differs between the two records; false unless both are there.
    static bool HasOwnScoreOrOpponentScoreChanged(const LiveEventProgressionData* currentLiveEvent,
                                                  const LiveEventProgressionData* newLiveEvent);

    /// The face that this node is.
    GuildGameModePanelState state = GuildGameModePanelState::None;

protected:
    LiveEventsProgressionData* liveEventsProgressionData = nullptr;
    const GuildProgressionData* guildProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

class GuildChallengeGameModePanelNoConnectionBehaviour : public GuildChallengeGameModePanelStateBehaviour {};
class GuildChallengeGameModePanelNoGuildBehaviour : public GuildChallengeGameModePanelStateBehaviour {};
class GuildChallengeGameModePanelNoChallengeBehaviour : public GuildChallengeGameModePanelStateBehaviour {};
class GuildChallengeGameModePanelPhase3EndingBehaviour : public GuildChallengeGameModePanelStateBehaviour {};
class GuildChallengeGameModePanelPhase4ResultsAvailableBehaviour : public GuildChallengeGameModePanelStateBehaviour {};

/// The preparation's face: the time left to set the defences.
class GuildChallengeGameModePanelPhase1PreparationBehaviour : public GuildChallengeGameModePanelStateBehaviour {
public:
    void Describe(Archive& archive) override;
    void OnShow(const std::shared_ptr<LiveEventProgressionData>& liveEvent) override;
    void OnHide() override;

    Ref<SimpleCooldownClock> timer;
};

/// A face of the duels: the guilds' score, kept current while it shows, and the time left of its phase.
class GuildChallengeGameModePanelPhase2DuelsBehaviour : public GuildChallengeGameModePanelStateBehaviour {
public:
    void Describe(Archive& archive) override;
    void Init(LiveEventsProgressionData& liveEvents, const GuildProgressionData& guild, const MenuSetup& setup,
              MenuSystems& menus) override;
    void OnShow(const std::shared_ptr<LiveEventProgressionData>& liveEvent) override;
    void OnHide() override;
    bool HasDataChanged(const std::shared_ptr<LiveEventProgressionData>& liveEvent) override;

    Ref<GuildChallengeProgressWidget> guildChallengeProgressWidget;
    Ref<SimpleCooldownClock> timer;

protected:
    void OnDestroy() override;
    /// The phase whose end the countdown shows.
    virtual int CountedPhase() const;

private:
    void Refresh();
    void Unsubscribe();

    std::shared_ptr<LiveEventProgressionData> liveEvent;
    bool subscribed = false;
    /// The scores shown, to tell a change.
    int shownOwnScore = 0;
    int shownOpponentScore = 0;
};

class GuildChallengeGameModePanelPhase2DuelLimitReachedBehaviour
    : public GuildChallengeGameModePanelPhase2DuelsBehaviour {};

class GuildChallengeGameModePanelPhase2DuelsEndingBehaviour : public GuildChallengeGameModePanelPhase2DuelsBehaviour {
protected:
    int CountedPhase() const override;
};

/// The face of a guild chest that is ready: the chest itself.
class GuildChallengeGameModePanelGuildChallengeRewardAvailableBehaviour
    : public GuildChallengeGameModePanelStateBehaviour {
public:
    static constexpr const char* assetBundleGroup = "GuildChallengeGameModePanelRewardAvailable";

    void Describe(Archive& archive) override;
    void OnShow(const std::shared_ptr<LiveEventProgressionData>& liveEvent) override;
    void OnHide() override;

    Ref<Node> chestLocator;

private:
    Node* chestSceneNode = nullptr;
};

/// Shows one face of the panel at a time: the faces are its children's state behaviours, in their order.
class GuildChallengeGameModePanelStateToggleBehaviour : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(LiveEventsProgressionData& liveEvents, const GuildProgressionData& guild, const MenuSetup& setup,
              MenuSystems& menus);
    void Show(GuildGameModePanelState activeState, const std::shared_ptr<LiveEventProgressionData>& challengeEvent);
    void Clear();

    GuildGameModePanelState LastActiveState() const { return lastActiveState; }

private:
    std::vector<GuildChallengeGameModePanelStateBehaviour*> stateSceneNodes;
    GuildGameModePanelState lastActiveState = GuildGameModePanelState::None;
};

/// The guild challenge's tile on the game-modes screen: the face that fits the player, its guild and the phase, with
/// the challenge's own step run each frame, so that its phases move on while only this screen is open. A tap opens
/// the challenge, or the guild screen for a player in no guild.
class GuildChallengeSection : public GameModesMenuGameModeSection {
public:
    /// A developer's choice of challenge to show in place of the current one.
    struct GuildChallengeDebugOption;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup) override;
    void Setup() override;
    void UpdateState() override;
    void Clear() override;

    std::shared_ptr<LiveEventProgressionData> GetGuildChallengeToDisplay() const;
    GuildGameModePanelState GetCurrentState(
        const std::shared_ptr<LiveEventProgressionData>& currentGuildChallengeEvent);
    void SwitchToState(GuildGameModePanelState newState,
                       const std::shared_ptr<LiveEventProgressionData>& challengeEvent);
    void HandleOnClicked();
    GuildGameModePanelState CurrentState() const { return currentState; }

    // Developer tools.
    void SetDebugState(GuildGameModePanelState state);
    void OnNoGuildButtonClicked() { SetDebugState(GuildGameModePanelState::NoGuild); }
    void OnNoConnectionButtonClicked() { SetDebugState(GuildGameModePanelState::NoConnection); }
    void OnPhaseIButtonClicked() { SetDebugState(GuildGameModePanelState::PhaseIPreparation); }
    void OnPhaseIIButtonClicked() { SetDebugState(GuildGameModePanelState::PhaseIIDuels); }
    void OnPhaseIIEndingButtonClicked() { SetDebugState(GuildGameModePanelState::PhaseIIDuelsEnding); }
    void OnDuelLimitReachedButtonClicked() { SetDebugState(GuildGameModePanelState::PhaseIIDuelLimitReached); }
    void OnGuildChallengeRewardAvailableClicked() {
        SetDebugState(GuildGameModePanelState::GuildChallengeChestAvailable);
    }
    void OnPhaseIIIButtonClicked() { SetDebugState(GuildGameModePanelState::PhaseIIIEnded); }
    void OnPhaseIVButtonClicked() { SetDebugState(GuildGameModePanelState::PhaseIVResultsAvailable); }
    void OnOpenChallengeChestContentPopupButtonClicked();
    void OnOpenSeasonEndContentPopupButton();
    void UpdateDebugGuildChallengesList();
    void OnGuildChallengeSelected(const std::shared_ptr<const DebugOption>& option);

    OptionalRef<Node> debugPanel;
    OptionalRef<DebugDropDown> debugSelectionDropDown;
    Ref<GuildChallengeGameModePanelStateToggleBehaviour> StateToggleBehaviour;
    OptionalRef<GuildChallengeParticipationDebugView> participationDebugView;
    OptionalRef<RedDot> redDot;

private:
    bool IsInGuild() const;
    bool IsChestReady() const;

    UserProgression* userProgression = nullptr;
    ViewCommandExecutor viewCommandExecutor;
    /// The developers' overviews take a lock of their own.
    ViewSemaphore debugViewSemaphore;
    Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    GuildGameModePanelState debugState = GuildGameModePanelState::None;
    bool hasDebugState = false;
    GuildGameModePanelState currentState = GuildGameModePanelState::NoConnection;
};

}  // namespace grix
