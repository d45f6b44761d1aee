#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElement.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class BlueprintInstancePool;
class GameConfig;
class GameModeMenu;
class GuildChallengeActivity;
class GuildChallengeContestantElementPlaceholder;
class GuildChallengeFortificationElement;
class GuildChallengeMatchPendingWidget;
class MenuSystems;
class UserProgression;
class ViewSemaphore;
struct Universe;

/// One of the overview's two columns: the guild's defence over its contestants' cards.
class GuildChallengeOverviewColumn : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> aliveContestantsContainer;
    OptionalRef<GuildChallengeFortificationElement> fortificationElement;
};

/// The main panel of the guild challenge screen: both guilds side by side, each headed by its defence, with a card
/// for every contestant, over the phase, the duel rewards, the line-ups won and lost and each guild's attempts left.
/// It remembers what each card and column showed last, so that the cards animate what changed since: health lost,
/// and the attacker of a fight that began flying from its own card to the defender's. Lives in the screen's
/// template and is shown in turn with the bout menu.
class GuildChallengeOverviewMenu : public Component {
public:
    using ContestantDataLastSeen = grix::ContestantDataLastSeen;
    using OnContestantClicked = std::function<void(const std::shared_ptr<GuildChallengeBoutData>&)>;

    struct CachedGuildChallengeBout {
        /// The bout's encounter-set id as its card was made.
        std::string boutId;
        Ref<GuildChallengeContestantElementPlaceholder> boutElement;
    };
    /// Entry i serves the bout at place i of its team; it only grows, and goes back to the pool in Clear.
    struct CachedChallengeElementsPerGuild {
        std::vector<CachedGuildChallengeBout> bouts;
    };
    struct FortificationDataLastSeen {
        int current = 0;
    };

    static constexpr const char* kMenuAssetBundleGroup = "guild-challenge-overview";

    void Describe(Archive& archive) override;

    void Init(BlueprintInstancePool& instancePool, MenuSystems& menus, const Universe& catalogue,
              const GameConfig& config, UserProgression& progression, ViewSemaphore& popupLock);
    void Show(GameModeMenu& modalOwner, std::shared_ptr<LiveEventProgressionData> shownLiveEvent,
              GuildChallengeActivity* activity, OnContestantClicked onClicked);
    void UpdateState(std::shared_ptr<LiveEventProgressionData> shownLiveEvent);
    void RefreshContent(bool forceRefreshEverything);
    void Hide();
    void ChangeRenderingOfContent(bool render);
    void CloseTooltips();
    void OnExtendActivityPressed();
    void OnDuelRewardsButton();

    bool IsShowing() const { return GetNode().IsActive(); }
    bool IsOpponentDefeated() const;
    Node* GetTopMostCompletedBoutObject() const;
    Node* GetSceneNodeOfFirstOpponentWithUnfinishedEncountersLeft() const;
    static std::string GetCurrentPhaseHeader(GuildChallengePhase phase);
    /// Forgets the activity feed, which its owner destroys.
    void ForgetActivity() { guildChallengeActivity = nullptr; }

    // Developer cheats
    void ResetGuildChallenge();
    void CheatChangeDefensiveFortification(GuildChallengeTeamData& team, int change);
    void CheatChangeOffensiveFortification(const GuildChallengeBoutData& bout, bool isOwnGuild, int change);

    GuildChallengeProgressionData* guildChallengeProgressionData() const;
    const CachedChallengeElementsPerGuild& OwnGuildCache() const { return ownGuildCache; }
    const CachedChallengeElementsPerGuild& OpponentGuildCache() const { return opponentGuildCache; }
    const std::map<std::string, ContestantDataLastSeen>& LastSeenByUser() const { return boutDataSeenBeforeByUser; }

    OptionalRef<GuildChallengeContestantElementPlaceholder> contestantElementBlueprint;
    Ref<GuildChallengeOverviewColumn> ownGuildColumn;
    Ref<GuildChallengeOverviewColumn> opponentGuildColumn;
    OptionalRef<engine::Label> phaseHeader;
    OptionalRef<GuildChallengeMatchPendingWidget> pendingWidget;
    OptionalRef<engine::Label> duelRewardsText;
    OptionalRef<engine::Label> lineupsDefeatedText;
    OptionalRef<engine::Label> lineupsLostText;
    OptionalRef<engine::Label> ownGuildAttempts;
    OptionalRef<engine::Label> opponentGuildAttempts;
    /// Each guild's name over its column, so that the overview names both while the score above is scrolled away.
    OptionalRef<engine::Label> ownGuildName;
    OptionalRef<engine::Label> opponentGuildName;

private:
    void RefreshGuild(GuildChallengeTeamData& team, bool isOwnGuild, const GuildChallengeState& state,
                      GuildChallengeOverviewColumn& column, CachedChallengeElementsPerGuild& cache);
    GuildChallengeContestantData MakeContestantData(const std::shared_ptr<GuildChallengeBoutData>& bout,
                                                    GuildChallengeTeamData& team, bool isOwnGuild,
                                                    const GuildChallengeState& state);
    void AnimateStartedDuels(const GuildChallengeTeamData& attackerTeamData,
                             const CachedChallengeElementsPerGuild& defenderTeamCache,
                             const CachedChallengeElementsPerGuild& attackerTeamCache);
    void Clear();
    std::string LoggedInUserId() const;

    BlueprintInstancePool* pool = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    ViewSemaphore* viewSemaphore = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    GuildChallengeActivity* guildChallengeActivity = nullptr;
    OnContestantClicked onContestantClicked;
    CachedChallengeElementsPerGuild ownGuildCache;
    CachedChallengeElementsPerGuild opponentGuildCache;
    std::vector<IGuildChallengeContestantElement*> contestantElements;
    std::int64_t frameNumberWhenLiveEventWasLastChanged = -1;
    OptionalRef<GuildChallengeContestantElementPlaceholder> topMostCompletedBout;
    /// By side (own first) and place within the side, so that fights beginning at one place of both sides in one
    /// refresh both fly in.
    std::map<std::pair<bool, int>, std::shared_ptr<GuildChallengeBoutData>> boutsThatStartedFightingByBoutIndex;
    std::map<std::string, ContestantDataLastSeen> boutDataSeenBeforeByUser;
    std::map<std::string, FortificationDataLastSeen> fortificationDataLastSeenByTeam;
};

}  // namespace grix
