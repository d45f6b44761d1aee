#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class GameServices;
class ScoreRewardProgressBar;
struct BasicPlayerProfile;
struct FestivalEventState;
struct LiveEventProgressionData;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// The header of the festival screen about the player: name and avatar, place on the festival leaderboard, the score
/// bar with its milestone rewards, and what the place earns each day. After a battle the score and the place count up
/// from what the player saw last, one at a time under the screen's view semaphore.
class FestivalPlayerPanel : public Component {
public:
    static constexpr float kPositionSecondsPerPlace = 0.2F;
    static constexpr float kPositionHoldSeconds = 0.5F;

    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<LiveEventProgressionData> liveEvent, const MenuReference& menuReference,
               GameServices* gameServices, std::function<void()> focusOnPanel, const std::string& assetBundleGroup);
    void TryCountUpScoreOnProgressbar(ViewSemaphore& viewSemaphore);
    void TryCountUpLeaderboardPosition(ViewSemaphore& viewSemaphore);
    /// Both count-ups.
    void UpdateChangedValues(ViewSemaphore& viewSemaphore);
    void OnEditButtonPressed();
    int GetScore() const;
    /// The developers' score change is not offered here.
    void OnCheatChangeScore(int) {}

    Ref<engine::Label> positionText;
    OptionalRef<Node> avatarLocator;
    OptionalRef<engine::Label> nameText;
    Ref<ScoreRewardProgressBar> scoreRewardBar;
    OptionalRef<Node> cheatGroup;
    Ref<Node> noDailyRewardGroup;
    Ref<Node> dailyRewardGroup;
    Ref<Node> dailyRewardsRoot;
    Ref<Node> rewardsNotStartedGroup;
    Ref<engine::Label> timeUntilStartText;
    Ref<Node> changePopupContainer;
    std::vector<Ref<engine::UiImage>> lutImages;

protected:
    void OnFrame() override;

private:
    FestivalEventState& State() const;
    int GetPosition() const;
    void ShowPosition(int position);
    void SetupAvatar();
    void UpdateDailyReward(bool force);
    void ShowInfo();

    std::shared_ptr<LiveEventProgressionData> liveEvent;
    MenuReference menuReference;
    GameServices* gameServices = nullptr;
    bool forceUpdateDailyReward = false;
    std::string assetBundleGroup;
    BasicPlayerProfile* basicPlayerProfile = nullptr;
    IntervalScheduler dailyRewardsUpdateScheduler{1};
};

}  // namespace grix
