#pragma once

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
class ViewSemaphore;
struct GuildChallengeProgressionData;
struct GuildProgressionData;
struct Universe;

/// How the guild challenge's screens open the challenge's reward overviews, without knowing the screens that show
/// them.
class IViewCommandExecutor {
public:
    virtual ~IViewCommandExecutor() = default;

    /// The guild chest's rewards by participation. With a lock, nothing while it is taken; it is freed as the
    /// overview closes.
    virtual void ShowGuildChallengeChestRewardsPopup(ViewSemaphore* viewSemaphore,
                                                     const GuildProgressionData* guildProgressionData) = 0;
    /// The challenge's end rewards by participation.
    virtual void ShowGuildChallengeRewardsPopup(ViewSemaphore* viewSemaphore,
                                                const GuildChallengeProgressionData* guildChallenge) = 0;
};

/// Opens the reward overviews and the guild challenge's screen; made by the menu registry.
class ViewCommandExecutor : public IViewCommandExecutor {
public:
    static constexpr const char* kPromotionalAssetId = "guildchallenge_leaderboardrewardoverview";
    static constexpr const char* kScrollablePromotionalAssetId = "guildchallenge_leaderboardrewardoverview_scrollable";

    void Init(const Universe* newUniverse, UserProgression& progression, MenuSystems& menus, const MenuSetup& setup,
              const GameConfig& config, Settings* settings);

    /// The game-modes screen, opened at the guild challenge that the player should see.
    void GoToGuildChallenge();
    void ShowGuildChallengeChestRewardsPopup(ViewSemaphore* viewSemaphore,
                                             const GuildProgressionData* guildProgressionData) override;
    void ShowGuildChallengeRewardsPopup(ViewSemaphore* viewSemaphore,
                                        const GuildChallengeProgressionData* guildChallenge) override;

private:
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
