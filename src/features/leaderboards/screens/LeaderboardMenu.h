#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class GameConfig;
class LeaderboardElement;
class MenuSetup;
class MenuSystems;
class PvpLeaderboardBuffElement;
class Settings;
class UserProgressionData;
class ViewSemaphore;
struct BuffConfig;
struct LiveEventProgressionData;
struct PvpLeaderboard;
struct PvpLeaderboardPlayer;
struct Universe;

/// A band of leaderboard places that a buff or reward starts at, as the caller hands it in.
struct LeaderboardReward {
    /// The band's first place, from 0.
    int position = 0;
    std::optional<std::vector<ItemAmountConfig>> dailyReward;
    std::optional<std::vector<ItemAmountConfig>> weeklyReward;
    std::string buffId;

    bool HasReward() const;
};

/// One page of a live event's leaderboard: the first places on the podium, the further rows, the rows around the
/// player below a spacer, the player's place, the reward that place earns now, and position buffs and rewards
/// between the rows where their bands start. Placed by the tournament's and the festival's screens, which initialise
/// it once and populate it whenever a page arrives.
class LeaderboardMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const Universe& universe, const MenuSetup& menuSetup,
              const GameConfig& gameConfig, MenuSystems& menuSystems, Settings* settings,
              const std::string& assetBundleGroup, ViewSemaphore* viewSemaphore, const std::string& uiTrackingId);
    /// Shows the view behind its loading blocker.
    void Show();
    void EnableLoadingBlocker(bool enable);
    void Clear();
    /// `buffsAndRewards`, ordered by place, may be null.
    void Populate(std::shared_ptr<PvpLeaderboard> page, const std::vector<LeaderboardReward>* buffsAndRewards,
                  std::shared_ptr<LiveEventProgressionData> liveEvent);

    void OnPlayerPressed(const PvpLeaderboardPlayer& player);
    void OnYourPositionButton();
    void OnRewardsButtonPressed();
    void OnDebugShowPvpStatusUpdatedPopup();

    /// `next` is the band after `current`, when there is one.
    static void SetupBuffElement(PvpLeaderboardBuffElement& element, const LeaderboardReward& current,
                                 const LeaderboardReward* next, const BuffConfig* buffConfig,
                                 const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    int NumPlayers() const { return numPlayers; }
    const LeaderboardElement* YourElement() const { return yourElement; }

    Ref<Node> elementsRoot;
    std::vector<Ref<LeaderboardElement>> topElements;
    OptionalRef<engine::ScrollView> scroller;
    OptionalRef<Node> loadingBlocker;
    OptionalRef<Node> yourPositionGroup;
    OptionalRef<engine::Label> playerRankingText;
    Ref<Node> spacerBlueprint;
    Ref<Node> leaderboardElementBlueprint;
    OptionalRef<Node> buffElementBlueprint;
    OptionalRef<Node> currentChestRewardGroup;
    OptionalRef<Node> currenChestRewardLocator;
    OptionalRef<engine::Label> seasonRewardText;
    OptionalRef<Node> debugPanel;
    /// The row looks of instantiated rows and of the podium's slots.
    std::string panelLocation;
    std::string panelLocationTop;

protected:
    void OnFrame() override;

private:
    void AddRow(const PvpLeaderboardPlayer& player);
    void AddPositionBuffsAndRewards(const std::vector<int64_t>& positions, const std::vector<int>& childIndexes,
                                    const std::vector<LeaderboardReward>& buffsAndRewards, Node& container);
    bool AddPositionBuffOrReward(const LeaderboardReward& current, const LeaderboardReward* next, int childIndex,
                                 Node& root);
    void SetupCurrentReward(const PvpLeaderboard& page, const std::string& leaderboardId);
    engine::Routine ScrollTo(float target);

    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    std::string assetBundleGroup;
    ViewSemaphore* viewSemaphore = nullptr;
    std::string uiTrackingId;
    int numPlayers = 0;
    LeaderboardElement* yourElement = nullptr;
    std::shared_ptr<PvpLeaderboard> leaderboard;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
};

}  // namespace grix
