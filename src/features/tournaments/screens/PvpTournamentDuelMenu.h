#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/tournaments/logic/HeroChallengeDuels.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class CollectionStatusWidget;
class CostButton;
class PvpTournamentPlayer;
class ScoreRewardProgressBar;
class TierRewardListTooltip;
class UserProgressionData;
class ViewSemaphore;
struct Encounter;
struct HeroChallengeBoutData;
struct LiveEventProgressionData;
struct StartEncounterContext;

/// One bout played before: the opponent, won or lost, the duels won of those played and the points.
class PvpTournamentCompletedBoutElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const std::string& userId, const std::string& opponentDisplayName, const std::string& avatarId, bool won,
              int gamesWon, int gamesPlayed, int score, const Universe& universe,
              UserProgressionData& userProgressionData);

    OptionalRef<engine::Label> opponentName;
    OptionalRef<Node> avatarLocator;
    OptionalRef<engine::Label> result;
    OptionalRef<engine::Label> score;
    OptionalRef<Node> boutWonGroup;
    OptionalRef<Node> boutLostGroup;

protected:
    void OnFrame() override;

private:
    std::string userId;
    std::string displayName;
    UserProgressionData* userProgressionData = nullptr;
    IntervalScheduler displayNameUpdateScheduler{1.0f};
};

/// The running bout of the tournament: both players, its duels as match cards (later ones, the next, those played),
/// the bouts before, the bout's points, the streak bonus and the place, the tournament's reward bar, and the buttons
/// to play the next duel through the pre-game screen or to claim the finished bout. Forfeits a duel left running and
/// celebrates a won bout. A part of the tournament screen, which builds it again after every change.
class PvpTournamentDuelMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void()> requestRefresh,
              std::function<void()> requestCloseMenu, ViewSemaphore& viewSemaphore,
              const std::string& menuAssetBundleGroup);
    /// Only while the record has a bout.
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void UpdateDuelMenu();
    void ShowChallengeEnded();

    void OnPlayButtonPressed();
    void OnForfeitButtonPressed();
    void OnContinueButtonPressed();
    void OnTierTooltipPressed();
    void OnTierTooltipClose();

    const std::shared_ptr<Encounter>& GetEncounter() const { return encounter; }
    static DuelOutcomes GetDuelOutcomes(const HeroChallengeBoutData& bout);

    OptionalRef<ScoreRewardProgressBar> progressBar;
    OptionalRef<engine::Label> boutRewardText;
    OptionalRef<engine::Label> streakRewardText;
    OptionalRef<engine::Label> leaderboardPosition;
    OptionalRef<engine::Label> boutRewardSummaryText;
    OptionalRef<Node> boutRewardBgNotCompleted;
    OptionalRef<Node> boutRewardBgWon;
    OptionalRef<Node> boutRewardBgLost;
    Ref<Node> menuRoot;
    Ref<Node> activeBoutGroup;
    Ref<Node> inactiveBoutGroup;
    Ref<Node> tournamentEndedGroup;
    Ref<Node> boutWonGroup;
    Ref<Node> boutLostGroup;
    Ref<Node> outOfCreaturesGroup;
    OptionalRef<Node> boutRewardSummaryGroup;
    OptionalRef<Node> cheatGroup;
    OptionalRef<Node> creatureWidgetLocator;
    Ref<Node> playerContainer;
    Ref<Node> battleContainer;
    Ref<Node> previousBoutsContainer;
    OptionalRef<Node> textContainer;
    OptionalRef<TierRewardListTooltip> tierRewardListTooltip;
    Ref<CostButton> playButtonBlueprint;
    Ref<CostButton> continueButtonBlueprint;
    Ref<Node> playerBlueprint;
    Ref<Node> matchBlueprint;
    Ref<Node> completedBoutBlueprint;
    OptionalRef<engine::ScrollView> scrollRect;
    OptionalRef<Node> boutWinEffect;
    OptionalRef<Node> boutWinEffectParent;

protected:
    void OnFrame() override;

private:
    void CreateEncounter();
    void ShowPlayers();
    void RefreshPlayerPointsAndPosition();
    void ShowDuels();
    void ShowPreviousBouts();
    void UpdateBoutState();
    void TryShowForfeitDialog(std::function<void()> continueAction);
    void TryShowBoutCelebration();
    void OnPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started);
    void ScrollTo(float position);
    engine::Routine ScrollToTopNextFrame();
    engine::Routine BoutCelebration();
    float StreakFactor() const;

    MenuReference menuReference;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    OptionalRef<CollectionStatusWidget> creatureWidget;
    OptionalRef<PvpTournamentPlayer> player;
    OptionalRef<PvpTournamentPlayer> opponent;
    std::string assetBundleGroup;
    std::function<void()> requestRefresh;
    std::function<void()> requestCloseMenu;
    ViewSemaphore* viewSemaphore = nullptr;
    IntervalScheduler scheduler{1.0f};
    std::shared_ptr<Encounter> encounter;
    bool buttonsInteractable = true;
    bool tooltipShown = false;
};

}  // namespace grix
