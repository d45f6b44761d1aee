#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class MenuSetup;
class RewardList;
class UserProgressionData;
struct EncounterConfig;
struct Reward;

/// Implemented by the views that can point the player at their claim button in a tutorial.
class IHasTutorialHighlight {
public:
    virtual ~IHasTutorialHighlight() = default;
    virtual void ActivateClaimTutorial(std::function<void()> onTutorialActionDone) = 0;
};

/// The reward strip of a quest view: the chest and the items that a quest, or an encounter, gives.
class QuestRewardView : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup, UserProgressionData& data, const std::string& group);
    void Show(const QuestInstancePtr& quest, bool isActiveInState);
    void Show(const EncounterConfig& encounterConfig, bool hasCompletedOnce);
    void PopulateReward();

    OptionalRef<Node> chestView;
    Ref<RewardList> lootGrid;

private:
    void ShowReward(std::shared_ptr<const Reward> shown);

    std::shared_ptr<const Reward> reward;
    const MenuSetup* menuSetup = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
