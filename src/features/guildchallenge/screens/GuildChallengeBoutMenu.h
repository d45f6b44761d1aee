#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CollectionStatusWidget;
class CostButton;
class GameConfig;
class GameModeMenu;
class GuildChallengeActivity;
class GuildChallengeFortificationElement;
class GuildChallengeMatchPendingWidget;
class GuildChallengeMenu;
class MenuSetup;
class MenuSystems;
class PvpTournamentMatchElement;
class PvpTournamentPlayer;
class Settings;
class SimpleCooldownClock;
class SoundPlayer;
class UserProgression;
struct GuildChallengeBoutData;
struct GuildChallengeProgressionData;
struct GuildChallengeTeamData;
struct LiveEventProgressionData;
struct Universe;

/// One bout of the guild challenge screen: a contestant of either guild with its three defending line-ups as duel
/// cards, both fortifications, the player's exhausted creatures and the attack button. From an opponent's bout the
/// player picks a team and starts a duel through the pre-game screen; a bout of the own guild is only watched. Lives
/// in the screen's template and is shown in turn with the overview.
class GuildChallengeBoutMenu : public Component {
public:
    static constexpr const char* kMenuAssetBundleGroup = "guild-challenge-bout-menu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menus, const MenuSetup& setup, UserProgression& progression, const Universe& catalogue,
              const GameConfig& config, SoundPlayer* soundPlayer, Settings* localSettings);
    void Show(GameModeMenu& modalOwner, GuildChallengeMenu& challengeMenu,
              std::shared_ptr<LiveEventProgressionData> shownLiveEvent, std::shared_ptr<GuildChallengeBoutData> bout,
              GuildChallengeActivity* activity, std::function<void()> onClosed);
    void Hide();
    /// The back handler and the sub-screen's close: the screen returns to the overview.
    void Close();
    /// A new record: the bout is looked up again by its encounter set, or kept as it was.
    void UpdateState(std::shared_ptr<LiveEventProgressionData> shownLiveEvent);
    void Refresh(bool force);
    void ChangeRenderingOfContent(bool render);
    void CloseFortificationTooltip();
    bool IsNonDefeatedOpponentBout(std::string& opponentDisplayName) const;

    void OnExtendActivityPressed();
    void HandleOnPickTeamButtonPressed();

    void CheatChangeOffensiveFortification(int change);
    void CheatChangeDefensiveFortification(GuildChallengeTeamData& teamData, int change);

    bool IsSpectating() const;
    bool HasLiveEventEnded() const;
    bool IsLiveEventEnding() const;
    bool IsShowing() const { return GetNode().IsActive(); }
    const std::shared_ptr<GuildChallengeBoutData>& Bout() const { return bout; }
    /// Forgets the activity feed, which its owner destroys.
    void ForgetActivity() { guildChallengeActivity = nullptr; }

    Ref<CostButton> playButton;
    OptionalRef<CollectionStatusWidget> exhaustedUnitsWidget;
    OptionalRef<Node> inProgressGroup;
    OptionalRef<SimpleCooldownClock> inProgressText;
    OptionalRef<Node> boutNotAvailableInfo;
    OptionalRef<engine::Label> boutNotAvailableInfoText;
    OptionalRef<Node> playButtonGroup;
    OptionalRef<Node> boutWonGroup;
    OptionalRef<Node> boutLostGroup;
    OptionalRef<engine::Label> scoreForDefeatingBoutText;
    OptionalRef<Node> victoryRewardGroupWonBg;
    OptionalRef<GuildChallengeFortificationElement> ownFortificationElement;
    OptionalRef<GuildChallengeFortificationElement> opponentFortificationElement;
    OptionalRef<Node> fortificationGroup;
    OptionalRef<GuildChallengeMatchPendingWidget> matchPendingWidget;
    OptionalRef<PvpTournamentPlayer> player;
    OptionalRef<PvpTournamentPlayer> opponent;
    std::vector<Ref<PvpTournamentMatchElement>> duelElements;

protected:
    void OnDestroy() override;

private:
    GuildChallengeProgressionData* Record() const;
    std::string LoggedInUserId() const;
    bool IsOwnTeamBout() const;
    void UpdateFortifications();
    void UpdatePlayButton();
    void UpdateExhaustedUnits();
    void UpdateMatchCards(bool force);
    void ShowPreGame();
    void OpenProfile(const std::string& userId, const std::string& avatarId, bool isMe,
                     const GuildChallengeTeamData& contestantTeam);

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    GameModeMenu* modalOwner = nullptr;
    GuildChallengeMenu* guildChallengeMenu = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<GuildChallengeBoutData> bout;
    GuildChallengeActivity* guildChallengeActivity = nullptr;
    std::function<void()> onClose;
};

}  // namespace grix
