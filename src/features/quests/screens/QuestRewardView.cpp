/*
 * Shows what a quest or an encounter gives. The two Show overloads pick the reward or hide the
 * view, ShowReward stores it and decides whether there is anything to see, and PopulateReward
 * spreads it over the chest, the chest's contents, the item grid and the experience captions. Init
 * has to come first, as PopulateReward does nothing without the setup and the progression data.
 */
#include "features/quests/screens/QuestRewardView.h"

#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/world/EncounterConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/store/screens/PurchasePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardList.h"

namespace grix {

void QuestRewardView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chestView, chestReward, chestContents, lootGrid, xpCaption, xpCaptionRoomItems,
                xpCaptionUnderIcon);
}

void QuestRewardView::Init(const MenuSetup& setup, UserProgressionData& data, const std::string& group,
                           MenuSystems* menus) {
    menuSetup = &setup;
    menuSystems = menus;
    userProgressionData = &data;
    assetBundleGroup = group;
}

void QuestRewardView::ShowReward(std::shared_ptr<const Reward> shown) {
    reward = std::move(shown);
    // Any one of a chest, a listed item or experience is enough to show the view. A reward with 0
    // experience, no items and no chest hides it, as does a null one.
    const bool visible = reward != nullptr && (reward->chestReward ||
                                               !RewardUtil::GetRewardAsMinList(reward.get()).empty() || reward->xp > 0);
    GetNode().SetActive(visible);
    if (visible) {
        PopulateReward();
    }
}

void QuestRewardView::Show(const QuestInstancePtr& quest, bool isActiveIsState) {
    // Hiding here leaves the stored reward as it was; only ShowReward replaces it.
    if (!isActiveIsState || quest == nullptr || userProgressionData == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    ShowReward(userProgressionData->quests.GetReward(*quest, 0));
}

void QuestRewardView::Show(const EncounterConfig& encounterConfig, bool hasCompletedOnce) {
    if (hasCompletedOnce) {
        GetNode().SetActive(false);
        return;
    }
    // The first-time reward takes precedence, and the regular one stands in when there is none. If
    // both are null, ShowReward hides the view.
    ShowReward(encounterConfig.firstTimeReward != nullptr ? encounterConfig.firstTimeReward : encounterConfig.reward);
}

void QuestRewardView::PopulateReward() {
    // This method is public and can be called before Init or without a reward, so it repeats the
    // null checks.
    if (menuSetup == nullptr || userProgressionData == nullptr) {
        return;
    }
    const bool hasChest = reward != nullptr && reward->chestReward.has_value();
    if (Node* frame = chestReward.Get()) {
        frame->SetActive(hasChest);
    }
    if (RewardList* contents = chestContents.Get()) {
        // Only the chest branch further down fills this list, so it is set up empty first.
        // Otherwise a view reused for a reward without a chest could keep the previous items.
        contents->Setup();
    }
    if (LootChestView* chest = chestView.Get()) {
        chest->GetNode().SetActive(hasChest);
        if (hasChest) {
            chest->InitChestModel(reward.get(), false, *menuSetup, assetBundleGroup,
                                  Bind(this, [this] { OpenRewardPreview(); }));
        }
    }
    const Universe* universe = userProgressionData->GetUniverse();
    const GameConfig* gameConfig = userProgressionData->GetGameConfig();
    if (xpCaption) {
        // Hidden up front because the return below leaves before the caption is decided.
        xpCaption->SetActive(false);
    }
    // The detailed preview needs both the universe and the config. Without them the plain item
    // list goes into the grid, even for a reward with a chest.
    if (universe == nullptr || gameConfig == nullptr) {
        lootGrid->Setup(RewardUtil::GetRewardAsMinList(reward.get()), *menuSetup, assetBundleGroup);
        return;
    }
    RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, reward.get());
    RewardList* contents = chestContents.Get();
    if (hasChest && contents != nullptr) {
        // The loot of a reward with a chest is the chest's: it reads as the chest's content, in its frame, and only the
        // reward's experience, which the chest does not hold, stands beside it.
        std::vector<ItemMinMaxAmount> experience;
        const Item* xpItem = universe->standardItems != nullptr ? universe->standardItems->xpItem : nullptr;
        // The predicate also moves: it copies each experience entry aside before having it erased.
        // With gold, a card and experience, the first two stay for the chest and the experience
        // goes to the grid. If no experience item is defined, everything stays with the chest.
        std::erase_if(preview.guaranteedLoot, [&](const ItemMinMaxAmount& item) {
            if (xpItem != nullptr && item.item == xpItem) {
                experience.push_back(item);
                return true;
            }
            return false;
        });
        contents->Setup(preview.guaranteedLoot, preview.atLeastLoot, *menuSetup, assetBundleGroup);
        // Gem loot is added after Setup, so that it joins the list instead of being part of the
        // guaranteed or at-least items.
        contents->Add(preview.possibleGemLoot, *menuSetup, assetBundleGroup);
        lootGrid->Setup(experience, {}, *menuSetup, assetBundleGroup);
    } else {
        lootGrid->Setup(preview.guaranteedLoot, preview.atLeastLoot, *menuSetup, assetBundleGroup);
        lootGrid->Add(preview.possibleGemLoot, *menuSetup, assetBundleGroup);
    }
    // The experience comes last among the guaranteed items; its caption follows the icons while they leave room.
    if (xpCaption) {
        // The icons are counted after the grid was filled. With room for 2, experience plus one
        // other item shows the caption and experience plus two hides it. Beside a chest with its
        // own contents list, the grid holds only the experience.
        xpCaption->SetActive(reward != nullptr && reward->xp > 0 &&
                             lootGrid->GetItemIcons().size() <= static_cast<size_t>(xpCaptionRoomItems));
    }
    if (xpCaptionUnderIcon && reward != nullptr && reward->xp > 0 && universe->standardItems != nullptr) {
        // The caption belongs to the holder, the parent node of the icon. Icons without such a
        // parent are passed over, and the experience icon is recognised by its item, not by its
        // position.
        for (const Ref<ItemIcon>& icon : lootGrid->GetItemIcons()) {
            Node* holderNode = icon ? icon->GetNode().Parent() : nullptr;
            RewardItemHolder* holder = holderNode != nullptr ? holderNode->GetComponent<RewardItemHolder>() : nullptr;
            if (holder != nullptr && icon->GetItem().visuals == universe->standardItems->xpItem) {
                holder->ShowCaption(LocalizationUtil::GetString("term:ui/post_game_hero_xp"));
            }
        }
    }
}

void QuestRewardView::OpenRewardPreview() {
    // The popup is requested only when there is a reward to preview, so a tap without a reward or
    // a menu registry does nothing.
    PurchasePopup* popup = menuSystems != nullptr && reward != nullptr ? menuSystems->GetPurchasePopup(true) : nullptr;
    if (popup != nullptr) {
        popup->Show(reward, PurchaseContext::Store, nullptr, false, nullptr, false, "", false);
    }
}

}  // namespace grix
