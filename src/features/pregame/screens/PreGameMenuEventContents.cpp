/*
 * Fills three event blocks of the pre-game screen: treasure hunt, rainbow event and treasure
 * caves. The first two need Init before their drawing call, since Init stores the pointers that
 * drawing tests and hides the blueprint nodes that drawing copies; the caves block takes
 * everything as arguments of Show. Containers are cleared before new nodes go into them, so a
 * repeated call replaces content instead of stacking it. The treasure hunt also holds its
 * encounter, which the reward overview and the developer's level buttons read later.
 */
#include "features/pregame/screens/PreGameMenuEventContents.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/liveevents/screens/treasurehunt/TreasureHuntRewardPanel.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

namespace PregameMenu {

// The treasure hunt

void TreasureHuntContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, gnomeRarityText, rewardPanelBlueprint, rewardPanelsRoot, highestWinText, highestRewardList,
                mostGoldAmountText, treasureHuntRewardOverviewBlueprint, rewardOverviewPopupContainer, lutImages,
                cheats);
    GRIX_METHODS(archive, OnShowRewardOverviewButton, Cheat_GnomeLevelUp, Cheat_GnomeLevelDown);
}

// Keeps pointers to the menu setup, progression and config, so those objects must outlive this
// block; the bundle group is copied. Must run before Show, which draws nothing while the setup or
// config pointer is null.
void TreasureHuntContent::Init(const MenuSetup& newMenuSetup, UserProgression& newUserProgression,
                               const GameConfig& newGameConfig, Settings* newSettings, const std::string& group) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    settings = newSettings;
    assetBundleGroup = group;
    rewardPanelBlueprint->SetActive(false);
    treasureHuntRewardOverviewBlueprint->SetActive(false);
}

// Stores the encounter first and then draws it, so the encounter is replaced even when the early
// return leaves the earlier content standing. Can be called again, because the panel and the
// reward icon are destroyed before new ones are made.
void TreasureHuntContent::Show(std::shared_ptr<Encounter> newEncounter) {
    encounter = std::move(newEncounter);
    const TreasureHuntEncounter* hunt = encounter != nullptr ? encounter->treasureHuntEncounter.get() : nullptr;
    if (hunt == nullptr || menuSetup == nullptr || gameConfig == nullptr) {
        return;
    }
    if (gnomeRarityText) {
        gnomeRarityText->SetText(MenuSetup::GetTreasureGnomeRarityString(encounter->rarity));
    }
    const int targetScore = hunt->battleConfig != nullptr ? hunt->battleConfig->targetScore : 0;
    const TreasureHuntsConfig* hunts = gameConfig->treasureHunts.get();
    TreasureHuntRewardPanel* panel = nullptr;
    RenderUtil::DestroyChildren(rewardPanelsRoot.Get(), true);
    if ((panel = RenderUtil::InstantiateBlueprint<TreasureHuntRewardPanel>(rewardPanelBlueprint.Get(),
                                                                           rewardPanelsRoot.Get())) != nullptr) {
        panel->GetNode().SetActive(true);
        // Levels count from 0 in the data and from 1 on screen, so gnomeLevel 4 reads 5. The kill
        // share is cut to a whole number: a target of 333 gives 333 * 0.2 = 66.6, shown as 66.
        // Missing hunt settings give multipliers of 0.
        panel->Setup(std::to_string(hunt->gnomeLevel + 1), hunt->scoreItem, targetScore,
                     static_cast<int>(static_cast<float>(targetScore) * kGnomeKillShare),
                     hunts != nullptr ? hunts->gnomeDropMultiplier : 0,
                     hunts != nullptr ? hunts->enemyDropMultiplier : 0,
                     hunts != nullptr ? hunts->portalDropMultiplier : 0, *menuSetup, assetBundleGroup);
    }
    if (highestWinText) {
        highestWinText->SetText(LocalizationUtil::GetString2("term:ui/general_npc_level")
                                    .Replace("level", std::to_string(hunt->highestTier + 1))
                                    .ToString());
    }
    // Emptied before the test for a score item, so that a hunt without one leaves no icon of the
    // previous hunt behind.
    RenderUtil::DestroyChildren(highestRewardList.Get(), true);
    if (highestRewardList && hunt->scoreItem != nullptr) {
        if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(),
                                                                    highestRewardList.Get())) {
            icon->Init(hunt->scoreItem->ToItemVisuals(), *menuSetup, assetBundleGroup);
        }
    }
    if (mostGoldAmountText) {
        mostGoldAmountText->SetText(std::to_string(hunt->highestScore));
    }
    // One material, chosen by the encounter's rarity, serves the block's own images and those of
    // the panel just made, which lutImages does not list.
    const std::shared_ptr<engine::Material> material = menuSetup->GetRarityMaterial(encounter->rarity, false);
    UIUtils::LutImages(lutImages, material);
    if (panel != nullptr) {
        UIUtils::LutImages(panel->lutImages, material);
    }
    if (cheats) {
        cheats->SetActive(settings != nullptr && settings->IsCheatMode());
    }
}

void TreasureHuntContent::Clear() {
    RenderUtil::DestroyChildren(rewardOverviewPopupContainer.Get(), true);
    RenderUtil::DestroyChildren(rewardPanelsRoot.Get(), true);
    RenderUtil::DestroyChildren(highestRewardList.Get(), true);
    rewardOverview = nullptr;
}

bool TreasureHuntContent::IsShowingRewardOverview() const {
    return rewardOverview && rewardOverview->GetNode().IsActiveInHierarchy();
}

void TreasureHuntContent::OnShowRewardOverviewButton() {
    ShowRewardOverview();
}

// Builds the overview from the live event's record rather than from the shown encounter, whose
// liveEventId merely leads to that record. Needs Init and Show to have run. A missing record, an
// event of another kind or one without a first encounter ends it before the old popup is touched.
void TreasureHuntContent::ShowRewardOverview() {
    if (encounter == nullptr || userProgression == nullptr || menuSetup == nullptr || gameConfig == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        encounter->liveEventId.empty() ? nullptr : player.liveEvents.GetLiveEvent(encounter->liveEventId, false);
    if (liveEvent == nullptr || !liveEvent->IsTreasureHunt() || liveEvent->encounters.empty() ||
        liveEvent->encounters.front() == nullptr) {
        return;
    }
    RenderUtil::DestroyChildren(rewardOverviewPopupContainer.Get(), true);
    auto* overview = RenderUtil::InstantiateBlueprint<TreasureHuntRewardOverview>(
        treasureHuntRewardOverviewBlueprint.Get(), rewardOverviewPopupContainer.Get());
    rewardOverview = overview;
    if (overview == nullptr) {
        return;
    }
    overview->GetNode().SetActive(true);
    rewardOverviewPopupContainer->SetActive(true);
    KeepOverviewOnTop();
    overview->Setup(*liveEvent->encounters.front(), *menuSetup, *gameConfig, player, assetBundleGroup);
}

// Copies the outer canvas's layer and raises the order from it. The search starts at the
// container's parent, because starting at the container itself could find its own canvas and raise
// that over itself. Lacking either canvas, the sorting stays as it was.
void TreasureHuntContent::KeepOverviewOnTop() {
    auto* own = rewardOverviewPopupContainer->GetComponent<engine::Canvas>();
    const Node* parent = rewardOverviewPopupContainer->Parent();
    engine::Canvas* outer = parent != nullptr ? parent->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (own == nullptr || outer == nullptr) {
        return;
    }
    const engine::Canvas& sorting = outer->SortingCanvas();
    own->sortingLayer = sorting.sortingLayer;
    // Reckoned from the outer canvas and not added to the own order, so the call can be repeated
    // per frame: an outer order of 30 gives 50 each time.
    own->sortingOrder = sorting.sortingOrder + kOverviewSortingOffset;
}

void TreasureHuntContent::OnFrame() {
    // The stack may move the screen to another layer while the overview is open.
    if (IsShowingRewardOverview()) {
        KeepOverviewOnTop();
    }
}

// Changes the shared encounter in place, so other holders of it see the new level too, then tells
// the event service and redraws.
void TreasureHuntContent::Cheat_GnomeLevel(bool up) {
    TreasureHuntEncounter* hunt = encounter != nullptr ? encounter->treasureHuntEncounter.get() : nullptr;
    if (hunt == nullptr || userProgression == nullptr || gameConfig == nullptr) {
        return;
    }
    // The sign comes from the button and the size from the control key: down with control held is
    // 10 * -1 = -10.
    const int step = (KeyboardInputUtil::ControlActive() ? kCheatLargeStep : 1) * (up ? 1 : -1);
    const TreasureHuntConfig* config =
        gameConfig->treasureHunts != nullptr
            ? gameConfig->treasureHunts->GetTreasureHuntConfig(hunt->treasureHuntConfigId)
            : nullptr;
    const int numTiers =
        config != nullptr ? static_cast<int>(config->tiers.size()) : static_cast<int>(hunt->tiers.size());
    // Keeps the level an index into the tiers: with 5 tiers, level 3 and a step of +10 give 13,
    // cut to 4. With no tiers the upper bound would be -1, below the lower one, which std::clamp
    // does not allow; max raises it to 0.
    const int level = std::clamp(hunt->gnomeLevel + step, 0, std::max(0, numTiers - 1));
    hunt->gnomeLevel = level;
    userProgression->gameEventService.Cheat_SetTreasureHuntData(level, hunt->treasureHuntProgressId);
    userProgression->gameServices.SyncGameState();
    // Clear also removes an open overview, so its figures from before the step do not linger; Show
    // then rebuilds the panel from the changed level.
    std::shared_ptr<Encounter> shown = encounter;
    Clear();
    Show(std::move(shown));
}

}  // namespace PregameMenu

// The rainbow event

void PreGameMenuRainbowEventContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, descriptionText, extraGuaranteedRoot, extraGuaranteedContainer, rainbowTreasureContainer,
                epicRainbowTreasureRewardBlueprint, legendaryRainbowTreasureRewardBlueprint, rainbowLoot);
}

void PreGameMenuRainbowEventContent::Init(const MenuSetup& newMenuSetup, const Universe* newUniverse,
                                          const GameConfig& newGameConfig, const std::string& group) {
    menuSetup = &newMenuSetup;
    universe = newUniverse;
    gameConfig = &newGameConfig;
    assetBundleGroup = group;
    epicRainbowTreasureRewardBlueprint->SetActive(false);
    legendaryRainbowTreasureRewardBlueprint->SetActive(false);
}

void PreGameMenuRainbowEventContent::Setup(const std::shared_ptr<Encounter>& encounter) {
    if (encounter == nullptr || menuSetup == nullptr || gameConfig == nullptr) {
        return;
    }
    const Level* level = encounter->level;
    if (descriptionText && level != nullptr) {
        LocalizationUtil::StringProxy mission(level->mission);
        if (encounter->HasLineupRestrictions()) {
            mission.Replace("eligible_creatures",
                            UIUtils::GetCreatureRaceString(encounter->simpleLineupRestriction.eligibleUnitRaces,
                                                           *menuSetup, UIUtils::ListType::And));
        }
        const std::vector<std::string>& trolls = level->rainbowTrollNames;
        // Two or more names fill troll_names with a joined list, while troll_name takes the first
        // name whatever the count. A level with one troll thus fills just troll_name, and one
        // without trolls fills neither.
        if (trolls.size() > 1) {
            mission.Replace("troll_names",
                            UIUtils::GetListAsString(
                                static_cast<int>(trolls.size()),
                                [&trolls](int index) {
                                    return LocalizationUtil::GetString(
                                        LocalizationUtil::GetLowercaseTerm(trolls[static_cast<size_t>(index)]));
                                },
                                UIUtils::ListType::And));
        }
        if (!trolls.empty()) {
            mission.Replace("troll_name",
                            LocalizationUtil::GetString(LocalizationUtil::GetLowercaseTerm(trolls.front())));
        }
        descriptionText->SetText(mission.ToString());
    }
    if (extraGuaranteedRoot) {
        // Counts the icons made, not the items found: gold, entries without an item and failed
        // instantiations do not count, and with none left the whole section is hidden.
        int added = 0;
        Node* container = extraGuaranteedContainer.Get();
        RenderUtil::DestroyChildren(container, true);
        const std::shared_ptr<const Reward> firstTime = encounter->GetReward(true);
        if (universe != nullptr && container != nullptr && firstTime != nullptr) {
            const RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, firstTime.get());
            const ItemConfig* gold = gameConfig->standardItems.goldItem;
            for (const ItemMinMaxAmount& range : preview.guaranteedLoot) {
                // Gold is told by id rather than by pointer, so another object for the same item
                // is skipped as well.
                if (range.item == nullptr || (gold != nullptr && range.item->id == gold->id)) {
                    continue;
                }
                if (auto* icon =
                        RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(), container)) {
                    icon->Init(UIUtils::ToItemVisuals(range.item), *menuSetup, assetBundleGroup, range.minAmount,
                               range.maxAmount);
                    ++added;
                }
            }
        }
        extraGuaranteedRoot->SetActive(added > 0);
    }
    RenderUtil::DestroyChildren(rainbowTreasureContainer.Get(), true);
    // Legendary has its own treasure; each other rarity, not just epic, gets the epic one.
    const Node* treasure = encounter->rarity == Rarity::Legendary ? legendaryRainbowTreasureRewardBlueprint.Get()
                                                                  : epicRainbowTreasureRewardBlueprint.Get();
    if (Node* shown = RenderUtil::InstantiateBlueprint(treasure, rainbowTreasureContainer.Get())) {
        shown->SetActive(true);
    }
}

// The treasure-caves event

void PregameMenuTreasureCavesEventContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, treasureCavesEventProgress, treasureCavesEventHarvestName);
}

// Draws from the event's state, not from the encounter's own progress. A missing live event or one
// without a treasure-caves state leaves the bar and the name as they are.
void PregameMenuTreasureCavesEventContent::Show(const Encounter& encounter, const LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr || !liveEvent->treasureCavesEvent) {
        return;
    }
    const TreasureCavesLiveEventState& state = *liveEvent->treasureCavesEvent;
    if (treasureCavesEventProgress) {
        treasureCavesEventProgress->SetProgress(static_cast<float>(state.numCollected),
                                                state.GetNumNeededOnCurrentEncounter(), true, false);
    }
    if (treasureCavesEventHarvestName && encounter.location != nullptr) {
        // Takes the level by the state's encounterIndex, since the harvest under way is the
        // event's and can differ from the encounter's own index. No level at that index gives a
        // blank name instead of the previous one.
        const Level* level = LocationConfigExtension::GetLevelAsset(*encounter.location, state.encounterIndex);
        treasureCavesEventHarvestName->SetText(level != nullptr ? level->GetDisplayName() : std::string());
    }
}

}  // namespace grix
