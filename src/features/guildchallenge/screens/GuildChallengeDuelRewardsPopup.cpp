/*
 * Fills the duel rewards popup from a guild's challenge record and opens it as a modal. Show turns
 * the number of won duels into a place in the repeating reward cycle, creates one element for each
 * reward of the cycle, then adds the totals and the eligibility hint. Init must run before Show,
 * which uses both pointers it stores. Leaving through Back runs the caller's callback and then
 * Close, which hides the popup and unloads the asset group its items were added under.
 */
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"

#include "base/Archive.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {

namespace {

// Appends to the grid without clearing it, so callers empty the root first. Entries without an
// item are skipped.
void AddItems(const std::vector<ItemAmountConfig>& items, const MenuSetup& menuSetup, Node& root,
              const std::string& assetBundleGroup) {
    for (const ItemAmountConfig& item : items) {
        if (item.item != nullptr) {
            UIUtils::AddItemToGrid(menuSetup, root, item.item->ToItemVisuals(), item.amount, assetBundleGroup, true,
                                   false, false, true, false);
        }
    }
}

}  // namespace

void GuildChallengeDuelRewardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemsRoot, numberText, collectedGroup, nextGroup);
}

void GuildChallengeDuelRewardElement::Show(const std::vector<ItemAmountConfig>& rewards, const MenuSetup& menuSetup,
                                           int index, bool collected, bool next, const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(itemsRoot.Get());
    AddItems(rewards, menuSetup, *itemsRoot, assetBundleGroup);
    // The index counts from 0, so index 0 is shown as "1.".
    numberText->SetText(std::to_string(index + 1) + ".");
    if (collectedGroup) {
        collectedGroup->SetActive(collected);
    }
    if (nextGroup) {
        nextGroup->SetActive(next);
    }
}

void GuildChallengeDuelRewardsPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, defeatedLineupsText, noRewardText, ineligibleGroup, ineligibleText,
                totalRewardsRoot, rewardElementsRoot);
    GRIX_METHODS(archive, OnBackButton);
}

void GuildChallengeDuelRewardsPopup::Init(MenuSystems& menus, const MenuSetup& setup) {
    menuSystems = &menus;
    menuSetup = &setup;
    // Starts hidden; the popup appears when Show hands it to the modal manager.
    GetNode().SetActive(false);
}

// A null record still opens the popup, with 0 won duels, no reward elements, no totals and no
// eligibility hint.
void GuildChallengeDuelRewardsPopup::Show(const GuildChallengeProgressionData* record,
                                          std::function<void()> newOnBack) {
    onBack = std::move(newOnBack);
    const std::vector<std::shared_ptr<const Reward>> rewards =
        record != nullptr ? record->GetDuelWinRewards() : std::vector<std::shared_ptr<const Reward>>{};
    const int n = static_cast<int>(rewards.size());
    const int won = record != nullptr ? record->numDuelsWonByGuild : 0;

    RenderUtil::DestroyChildren(rewardElementsRoot.Get());
    StringReplaceParameters parameters;
    parameters.AddParameter("won_duels", std::to_string(won));
    defeatedLineupsText->SetText(LocalizationUtil::GetString("guild_challenge/duel_reward_counter", parameters));
    if (noRewardText) {
        noRewardText->SetActive(won < 1);
    }

    // The elements are numbered by the duels of the cycle that runs now.
    for (int i = 0; i < n; ++i) {
        auto* element = RenderUtil::InstantiateBlueprint<GuildChallengeDuelRewardElement>(elementBlueprint.Get(),
                                                                                          rewardElementsRoot.Get());
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        std::vector<ItemAmountConfig> items;
        ItemAmountUtil::Add(items, rewards[static_cast<size_t>(i)].get());
        // With 5 rewards and 12 wins, two full cycles are done, so the elements are numbered 11 to
        // 15: 11 and 12 are collected and 13 is next. At 10 wins none is collected and 11 is next.
        // An empty reward list never enters the loop, so n is not 0 in these divisions.
        element->Show(items, *menuSetup, i + n * (won / n), i < won % n, i == won % n, assetBundleGroup);
    }

    RenderUtil::DestroyChildren(totalRewardsRoot.Get());
    if (record != nullptr) {
        AddItems(record->GetTotalDuelWonItemAmountsEarned(true), *menuSetup, *totalRewardsRoot, assetBundleGroup);
    }

    const int attemptsNeeded = record != nullptr ? record->GetNumMatchesLeftToPlayBeforeEligibleForDuelWinReward() : 0;
    if (ineligibleGroup) {
        ineligibleGroup->SetActive(attemptsNeeded > 0);
    }
    if (attemptsNeeded > 0 && ineligibleText) {
        StringReplaceParameters needed;
        needed.AddParameter("attempts_needed", attemptsNeeded);
        ineligibleText->SetText(LocalizationUtil::GetString("guild_challenge/duel_reward_not_eligible", needed));
    }

    // Comes last, so the popup is already filled when it is shown.
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 10, false, true, false, false, ModalGroup::Popups);
}

void GuildChallengeDuelRewardsPopup::Back() {
    // The callback is taken out of the member before it runs, so a nested Back does not call it a
    // second time. A moved-from std::function has an unspecified state, hence the explicit reset.
    // Without a callback Back just closes.
    if (std::function<void()> callback = std::move(onBack)) {
        onBack = {};
        callback();
    }
    Close();
}

// Does not run onBack; only Back does.
void GuildChallengeDuelRewardsPopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

}  // namespace grix
