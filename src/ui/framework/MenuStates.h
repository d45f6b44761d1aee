#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "content/Rarity.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/units/PostGameHelper.h"

namespace grix {

struct CrusadeProgressionData;
struct FestivalBossViewData;
struct LiveEventProgressionData;

/// What the bounty overviews open directly when the player comes back from a battle.
struct BountiesMenuState {
    /// The lane by its progress id: a reload of the records while the battle runs replaces the lane itself.
    std::optional<std::string> bountyToShowDirectly;
    std::shared_ptr<LiveEventProgressionData> bountyMobToShowDirectly;
    /// The crime family of the encounter just played in that event, by its boss's encounter index.
    std::optional<int> bountyMobGroupToShowDirectly;
};

struct TreasureCavesMenuState {
    std::optional<std::string> lastStartedTreasureCaveId;
};

/// The rarity that a crusade's lane shows, so that a change between visits can be played.
struct CrusadeLaneState {
    std::optional<Rarity> currentRarity;

    /// The stored rarity; on the first call the crusade's own, which is then stored.
    Rarity GetVisibleRarity(const CrusadeProgressionData& crusade);
    /// Gives the rarity shown, and whether it differs from the crusade's current one.
    bool HasRarityChanged(const CrusadeProgressionData& crusade, Rarity& rarity);
};

struct CrusadeMenuState {
    std::optional<std::string> lastStartedCrusadeId;
    std::map<std::string, CrusadeLaneState, std::less<>> lanes;

    /// Made empty on the first request of a crusade progress id.
    CrusadeLaneState& GetLane(const std::string& progressId) { return lanes[progressId]; }
};

/// What the tournament's screens last showed of the win streak and the tier, so that a change animates once; and
/// whether the won bout's celebration is due. Kept by the registry for the run.
struct PvpTournamentState {
    /// The win-streak bonus factor times 100.
    std::optional<int> lastSeenStreak;
    /// From 0.
    std::optional<int> lastSeenTier;
    /// Set by the post-game flow after a duel that won the bout; cleared by the bout view.
    bool showBoutWonEffect = false;

    void ResetTournamentState();
    /// The factor last shown; the first call records the current one.
    float GetVisibleStreakValue(const LiveEventProgressionData& liveEvent);
    /// `streak` gets the current factor. False on the first call, which records it.
    bool HasStreakValueChanged(const LiveEventProgressionData& liveEvent, float& streak);
    /// The tier last shown, from 1; the first call records the current one.
    std::string GetVisibleTier(const LiveEventProgressionData& liveEvent);
    /// `newTier` gets the current tier, from 1. False on the first call, which records it.
    bool HasTierChanged(const LiveEventProgressionData& liveEvent, std::string& newTier);

    /// A streak factor as the whole hundredths that the screens show and record: 1.2 is 120, 1.255 is 125.
    static int Hundredths(float factor);
};

/// The festival boss that a battle was launched for, kept across the battle so that the boss arena replays what
/// changed once the player is back.
struct FestivalEventLastPlayedBossInfo {
    int phase = 0;
    int world = 0;
    /// The view index of the element played: 0 at the top of the page.
    int index = 0;
    /// The page's active element, a view index, at launch time.
    int lastUnlockedDataIndex = 0;
    /// The boss as shown at launch time.
    std::shared_ptr<const FestivalBossViewData> festivalBossViewData;
};

struct FestivalEventState {
    int lastSeenScore = -1;
    int lastSeenPosition = -1;
    int lastOpenPhase = -1;
    int lastOpenWorld = -1;
    bool currentPeriodRewardSet = false;
    int currentPeriodReward = 0;
    int currentPeriodRewardIndex = 0;
    std::optional<FestivalEventLastPlayedBossInfo> lastPlayedBossInfo;

    FestivalEventState() = default;
    FestivalEventState(int phase, int world) : lastOpenPhase(phase), lastOpenWorld(world) {}
};

struct ScoreProgress {
    int ownScore = 0;
    int opponentScore = 0;
    int roundedProgress = 0;
    bool isOwnTeamWinning = false;

    /// Only the scores count.
    bool HasDifferentValues(const ScoreProgress& other) const {
        return ownScore != other.ownScore || opponentScore != other.opponentScore;
    }
};

struct GuildChallengeMenuState {
    std::optional<std::string> currentBoutMenuEncounterId;
    ScoreProgress lastSeenScoreProgress;
    bool animateScore = false;
    int lastGuildChallengeId = 0;
    int lastWipesOwn = 0;
    int lastWipesOpponent = 0;

    /// Keeps both ids.
    void Reset() {
        lastWipesOwn = 0;
        lastWipesOpponent = 0;
        lastSeenScoreProgress = {};
        animateScore = false;
    }
};

/// The arena's view state for the run, kept while its screens are released: the position buff and the daily result
/// as they stood before the last battle, so that the arena can tell what got better when it opens again.
struct PvpMenuState {
    bool currentPositionValuesSaved = false;
    std::string currentBuffId;
    std::optional<PeriodResultProgressionData> currentDailyReward;
};

/// Filled by the pre-game screen before a mode battle and copied into the started encounter.
struct PreGameMenuState {
    CreatureExhaustStates pendingEncounterCreatureExhaustStates;
    int pendingEncounterNumExhaustedCreatures = 0;
};

/// The quest screens' view state for the run: what the player last saw of each quest list entry, the tab opened last
/// and the quest to open next. An entry's id is the quest's sequence id for a quest of a chain or ladder, else its id.
struct QuestMenuState {
    std::map<std::string, QuestDisplayState, std::less<>> lastSeenDisplayState;
    int lastOpenTab = 0;
    QuestInstancePtr questPendingShow;
    Event<const QuestInstancePtr&> onRefreshQuest;
    bool isTutorialActive = false;

    QuestDisplayState GetLastSeenDisplayState(const std::string& id) const {
        auto found = lastSeenDisplayState.find(id);
        return found != lastSeenDisplayState.end() ? found->second : QuestDisplayState::None;
    }
    void SetLastSeenDisplayState(const std::string& id, QuestDisplayState state) { lastSeenDisplayState[id] = state; }
    void RefreshQuest(const QuestInstancePtr& quest) { onRefreshQuest(quest); }
};

struct HeroProfileMenuState {
    bool wardrobeMenuAppearanceToggle = false;
};

/// What the player last saw in each feature's menus, for this run only, so that menus can animate what changed
/// between visits. Owned by the menu registry.
struct MenuStates {
    PvpMenuState pvp;
    BountiesMenuState bounties;
    TreasureCavesMenuState treasureCaves;
    CrusadeMenuState crusade;
    PvpTournamentState tournament;
    FestivalEventState festival;
    GuildChallengeMenuState guildChallenge;
    PreGameMenuState preGameMenuState;
    QuestMenuState questOverviewMenuState;
    HeroProfileMenuState heroProfileMenuState;
};

}  // namespace grix
