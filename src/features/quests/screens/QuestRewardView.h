#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class LootChestView;
class MenuSetup;
class MenuSystems;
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

    /// Without the menu registry, a tap on a chest opens nothing.
    void Init(const MenuSetup& setup, UserProgressionData& data, const std::string& group,
              MenuSystems* menus = nullptr);
    void Show(const QuestInstancePtr& quest, bool isActiveIsState);
    void Show(const EncounterConfig& encounterConfig, bool hasCompletedOnce);
    void PopulateReward();

    OptionalRef<LootChestView> chestView;
    /// The frame that holds the chest and what it holds, shown with the chest.
    OptionalRef<Node> chestReward;
    /// The chest's own items, shown in its frame as its content; without it they stand among the other items.
    OptionalRef<RewardList> chestContents;
    Ref<RewardList> lootGrid;
    /// Names the hero's experience among the items, where the view has room for it.
    OptionalRef<Node> xpCaption;
    /// How many icons leave room for the caption after them; with more, it would stand over the last ones.
    int xpCaptionRoomItems = 2;
    /// Captions the experience's own icon, under it, where the view leaves room there.
    bool xpCaptionUnderIcon = false;

private:
    void ShowReward(std::shared_ptr<const Reward> shown);
    /// The purchase popup, as a preview of what the reward holds.
    void OpenRewardPreview();

    std::shared_ptr<const Reward> reward;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
