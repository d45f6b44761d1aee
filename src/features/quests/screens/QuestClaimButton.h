#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "sdk/web/Error.h"

namespace grix {

class MenuSystems;
class OnlineButton;
class SoundPlayer;
class UserProgression;
struct MenuReference;
struct RewardResult;
struct Universe;

namespace engine {
class Label;
}

/// The claim button of a completed quest: asks its owner whether a claim may begin, claims through the quest logic,
/// presents what this claim gave (the loot screen, or rewards flying to the top bar) and tells the quest's views to
/// refresh.
class QuestClaimButton : public Component {
public:
    using OnClaimCompleted = std::function<void(const std::shared_ptr<RewardResult>&, const QuestInstancePtr&)>;
    using BoolVoidFunction = std::function<bool()>;

    static constexpr const char* kClaimFailedTerm = "notification/notification_quest_claim_failed";
    static constexpr float kClaimFailedSeconds = 5;

    void Describe(Archive& archive) override;

    /// `onClaimBegin` may be empty; a null `itemSourceTransform` makes the button the source of flying rewards.
    void Init(const MenuReference& menuReference, OnClaimCompleted onClaimCompleted, BoolVoidFunction onClaimBegin,
              bool showRewardNotification, float refreshAfterClaimDelay, Node* itemSourceTransform);
    void Show(const QuestInstancePtr& quest);
    void ClaimQuest(bool isCheat);
    void ClaimCompletedCallback(const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error);
    void ShowRewards(const std::shared_ptr<RewardResult>& rewardResult);
    void ShowTopBarRewards(const std::shared_ptr<RewardResult>& rewardResult);
    void ShowXpReward();
    void ShowTutorialHighlight(std::function<void()> onTutorialComplete);

    const QuestInstancePtr& Quest() const { return questInstanceConfig; }

    Ref<OnlineButton> onlineButton;
    OptionalRef<Node> chainAmount;
    OptionalRef<engine::Label> chainAmountText;
    OptionalRef<Node> claimHighlight;

    /// The action of a running claim tutorial, shared by every claim button.
    static inline std::function<void()> onClaimTutorialComplete;

private:
    void OnClaim() { ClaimQuest(false); }
    void CompleteClaim(const std::shared_ptr<RewardResult>& rewardResult);
    Vector3 SourcePosition();

    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    OnClaimCompleted onClaimCompleted;
    BoolVoidFunction onClaimBegin;
    bool showRewardNotification = false;
    float refreshAfterClaimDelay = 0;
    Ref<Node> itemSourceTransform;
    QuestInstancePtr questInstanceConfig;
    /// The inbox items that were there when the claim began: the claim's own result is one that was not.
    std::set<std::string> inboxItemsBeforeClaim;
};

}  // namespace grix
