#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CountDownTextBehavior;
class ScoreRewardProgressBar;
class UserProgression;
class ViewSemaphore;
struct LiveEventProgressionData;
struct MenuReference;

namespace engine {
class Label;
}

/// The header of the battle-pass tab: the pass's score on its tiered bar, the tier reached and the time left. A
/// score that grew since the player last looked counts up under the view semaphore.
class LiveEventQuestsHeaderWithScore : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void()> progressBarCountUpCompleteCallback,
              const std::string& assetBundleGroup, std::function<void()> onScoreCheatedCallback);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void Hide();
    void UpdateState(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void TryCountUpScoreOnProgressbar(ViewSemaphore& viewSemaphore);
    /// 0 for an event without a score-reward lane.
    int GetScore() const;
    void SetTier();
    void Populate();
    void OnProgressBarCountUpComplete();
    void CheatScore();
    void CheatScoreLots();

    int LastSeenScore() const { return lastSeenScore; }

    Ref<ScoreRewardProgressBar> scoreRewardProgressBar;
    Ref<engine::Label> tierText;
    Ref<Node> spinner;
    Ref<CountDownTextBehavior> countDownText;
    /// The debug buttons, shown only in cheat mode of a developer build.
    OptionalRef<Node> cheatGroup;

private:
    bool IsCheatMode() const;

    UserProgression* userProgression = nullptr;
    const MenuReference* menuReference = nullptr;
    std::string assetBundleGroup;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    int lastSeenScore = 0;
    std::function<void()> progressBarCountUpCompleteCallback;
    std::function<void()> onScoreCheatedCallback;
};

}  // namespace grix
