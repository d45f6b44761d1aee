/*
 * Fills the panels that show the sets and tiers of a treasure cave: texts, chests, urns, cooldown,
 * and the creature still to discover. A set is filled by one of two set-up methods, which store
 * configs and callbacks first and then build the content from them; later refreshes read the same
 * stored fields. A tier has to be initialised before its sets are added, since initialising
 * empties its list, and its state is then spread over those sets by their index. Configs, loot
 * data and sets are held as plain pointers, so they must outlive their use here. Buttons forward
 * to the stored callbacks and do nothing when none was given.
 */
#include "features/treasurecaves/screens/TreasureCavesPanels.h"

#include <algorithm>
#include <limits>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/loot/LootNode.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/ChestContainer.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

// A null entry in the list is skipped, so a panel may leave slots unfilled.
void SetTexts(const std::vector<Ref<engine::Label>>& labels, const std::string& text) {
    for (const Ref<engine::Label>& label : labels) {
        if (label) {
            label->SetText(text);
        }
    }
}

// Lets optional nodes be switched without a check at each call; an unset one is ignored.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// The creature that the first still discoverable creature stone of the list unlocks; none without one.
const ItemConfig* FirstCreatureStone(const std::vector<const ItemConfig*>& items) {
    const auto found = std::ranges::find_if(items, [](const ItemConfig* item) {
        // ShowDroppable reads stone->gem->unlocks without testing gem again, so a stone may pass
        // here only with both present. Null list entries are skipped too.
        return item != nullptr && item->itemType == ItemType::CreatureStone && item->gem &&
               item->gem->unlocks != nullptr;
    });
    return found != items.end() ? *found : nullptr;
}

/// Shows the stone of the creature still to discover, when it differs from the one shown or when forced.
void ShowDroppable(const ItemConfig* stone, const UnitTypeConfig*& shown, bool force, Node& unitContainer,
                   Node& itemContainer, const MenuSetup* menuSetup, const std::string& assetBundleGroup) {
    // No stone gives a null unit, which makes "nothing left to discover" comparable with what was
    // shown before.
    const UnitTypeConfig* unit = stone != nullptr ? stone->gem->unlocks : nullptr;
    // The comparison is by unit, not by stone: two different stones that unlock the same creature
    // count as unchanged.
    if (unit == shown && !force) {
        return;
    }
    RenderUtil::DestroyChildren(&unitContainer);
    // This writes through the reference into the caller's currentDroppableUnitType. It comes
    // before the early return below, so that an emptied list is remembered as null and the next
    // unforced call has nothing to do.
    shown = unit;
    if (stone == nullptr || menuSetup == nullptr) {
        return;
    }
    if (ItemIcon* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), &itemContainer)) {
        icon->Init(stone->ToItemVisuals(), *menuSetup, assetBundleGroup);
    }
}

/// The most that one pass of the unit's loot can give of items of the type, at the level.
int MostInPot(const GameConfig& gameConfig, const UnitTypeConfig* potUnitType, int unitLevel, ItemType type) {
    // A unit that the game config does not know counts as empty, just like no unit at all.
    if (potUnitType == nullptr || gameConfig.GetUnit(potUnitType->id, false) == nullptr) {
        return 0;
    }
    int total = 0;
    for (const LootNode* node : potUnitType->lootNodes) {
        if (node == nullptr) {
            continue;
        }
        // Rolls of one node are alternatives, so only the best matching one counts; the nodes
        // themselves add up in total.
        int most = 0;
        for (const LootRoll& roll : node->rolls) {
            const ItemConfig* item = roll.result.item;
            if (item != nullptr && item->itemType == type && roll.CanDropFromLevel(unitLevel)) {
                // Taking the larger of min and max also covers a roll with only min filled: min 3
                // and max 0 count as 3.
                most = std::max(most, std::max(roll.result.min, roll.result.max));
            }
        }
        // Example: matching rolls of up to 5 and up to 2 give most = 5, and with 1 to 3 rolls the
        // node adds 5 * 3 = 15. The 1 in the list makes a node with both roll counts at 0 count as
        // rolled once.
        total += most * std::max({1, node->numRollsMin, node->numRollsMax});
    }
    return total;
}

}  // namespace

// The bonus button

void TreasureCavesBonus::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, playButton);
    GRIX_METHODS(archive, OnPlayButton);
}

// Changes only whether the button can be pressed; whether it is visible is decided by the tier
// when it creates the bonus.
void TreasureCavesBonus::SetState(bool active) {
    playButton->SetInteractable(active);
}

void TreasureCavesBonus::OnPlayButton() {
    // Calling an empty std::function throws, hence the test before the call.
    if (onPlay) {
        onPlay();
    }
}

// One set

void TreasureCavesSet::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, currentSetRoot, notReachedRoot, completedRoot, setNumbers, setNames, progressElement,
                chestLocator, chestLocator2, bestHarvestText, gemCountTexts, dustCountTexts, cooldownClockLocator,
                cooldownClockBlueprint, cheatSetSetButton, unitContainer, itemContainer, lockedText,
                boosterOverviewButton, targetScoreText, bestScoreText, lights, smallUrnHolder, mediumUrnHolder,
                largeUrnHolder, attemptsText, playLabel, attemptsGroup, lutImage, scoreGoalText, urnBlueprint);
    // The handlers are listed here by name, so renaming one means changing this list as well.
    GRIX_METHODS(archive, OnPlayButton, OnCheatSetSet, OnBuffButtonPresset);
}

// Set-up from a set's config and the player's data. The fields are stored first because the steps
// after them take no arguments and read those fields; moving a step up would make it work with the
// values of an earlier set-up or with none.
void TreasureCavesSet::SetupLWP(int tier, int set, const TreasureCavesSetConfig& setConfig, State newState,
                                std::function<void()> play, const MenuSetup& setup, const Universe& catalogue,
                                const GameConfig& config, MenuSystems& menus, std::function<void()> cheat,
                                const std::string& group, const std::string& caveId, UserProgressionData& player,
                                std::function<void()> buff) {
    tierIndex = tier;
    setIndex = set;
    treasureCavesSetConfig = &setConfig;
    onPlay = std::move(play);
    onCheatSetSet = std::move(cheat);
    onBuffButton = std::move(buff);
    // The buffs button shows only where the screen offers buffs.
    SceneNodeExtensions::SetActiveNullSafe(boosterOverviewButton.Get(), onBuffButton != nullptr);
    menuSetup = &setup;
    universe = &catalogue;
    gameConfig = &config;
    menuSystems = &menus;
    assetBundleGroup = group;
    treasureCavesProgressionId = caveId;
    // Keeps the address of a member of player, so player has to live as long as this panel reads
    // loot.
    lootProgressionData = &player.loot;
    const TreasureCaveConfig* cave = config.treasureCaves->GetTreasureCave(caveId);
    // The first score item stands for the cave's score in the urns and score texts. It stays null
    // for an unknown cave or one without score items, and the rarity below then falls back to
    // Common.
    scoreItem = cave != nullptr && !cave->scoreItems.empty() ? cave->scoreItems.front() : nullptr;
    rarity = cave != nullptr ? cave->rarity : Rarity::Common;
    SetupHeader();
    SetupNotReachedScoreText();
    // SetState may place the chests, which needs gameConfig, menuSetup, the cave id and both
    // indices, so all of these must be stored by now.
    SetState(newState, true);
    // Urns are made up front only for the current set; a set that becomes current later gets them
    // from RefreshCurrent.
    if (newState == State::Current) {
        SetupUrns();
    }
    // Forced, because after a new set-up the same creature may need an icon made with the new
    // menuSetup and asset group, which an unforced call would skip.
    RefreshDroppable(true);
}

// Set-up from ready-made values instead of a set's config. treasureCavesSetConfig is not assigned
// here, so number, name and locked text come in as arguments rather than through SetupHeader, and
// SetupUrns is not called.
void TreasureCavesSet::Setup(int setNumber, int tier, int set, const std::string& name, State newState, int bestHarvest,
                             std::function<void()> play, const UnitTypeConfig* potUnitType, int unitLevel,
                             const LootProgressionData* loot, const MenuSetup& setup, const Universe& catalogue,
                             const GameConfig& config, MenuSystems& menus, const std::string& lockedTextValue,
                             std::function<void()> cheat, bool regularCaves, const std::string& group,
                             std::function<void()> buff) {
    tierIndex = tier;
    setIndex = set;
    onPlay = std::move(play);
    onCheatSetSet = std::move(cheat);
    onBuffButton = std::move(buff);
    // The buffs button shows only where the screen offers buffs.
    SceneNodeExtensions::SetActiveNullSafe(boosterOverviewButton.Get(), onBuffButton != nullptr);
    menuSetup = &setup;
    universe = &catalogue;
    gameConfig = &config;
    menuSystems = &menus;
    assetBundleGroup = group;
    lootProgressionData = loot;
    SetTexts(setNumbers, std::to_string(setNumber));
    if (progressElement) {
        // Starts the bar empty, with a target of 1 rather than 0, until a refresh supplies real
        // figures.
        progressElement->SetProgress(0, 1, false, false);
    }
    SetTexts(setNames, name);
    SetState(newState, regularCaves);
    SetBestHarvest(bestHarvest);
    // An event's caves are dug without attempts of their own: no counter that would read 0/0.
    SceneNodeExtensions::SetActiveNullSafe(attemptsGroup.Get(), regularCaves);
    SetTexts(gemCountTexts, std::to_string(GetGemsInPot(config, potUnitType, unitLevel)));
    SetTexts(dustCountTexts, std::to_string(GetDustInPot(config, potUnitType, unitLevel)));
    if (lockedText) {
        lockedText->SetText(lockedTextValue);
    }
    RefreshDroppable(true);
}

void TreasureCavesSet::SetState(State newState, bool regularCaves) {
    state = newState;
    // A set's chests show its reward, whatever its state: made once, they stand.
    if (regularCaves != chestsPlaced) {
        RenderUtil::DestroyChildren(chestLocator.Get());
        if (chestLocator2) {
            RenderUtil::DestroyChildren(chestLocator2.Get());
        }
        // The flag records what was asked for, not what was made: a set whose reward is missing is
        // not looked up again at each refresh.
        chestsPlaced = regularCaves;
        if (regularCaves) {
            PlaceChests();
        }
    }
    // For Hidden the whole node goes off, and the three roots below go off with it, since none of
    // them matches that state.
    GetNode().SetActive(state != State::Hidden);
    currentSetRoot->SetActive(state == State::Current);
    notReachedRoot->SetActive(state == State::NotReached);
    completedRoot->SetActive(state == State::Completed);
}

void TreasureCavesSet::PlaceChests() {
    if (gameConfig == nullptr || menuSetup == nullptr || gameConfig->treasureCaves == nullptr) {
        return;
    }
    // The reward is looked up by cave id and by the tier and set index, not by globalSetIndex.
    const std::shared_ptr<const Reward> reward =
        gameConfig->treasureCaves->GetTreasureCavesSetReward(treasureCavesProgressionId, tierIndex, setIndex);
    if (reward == nullptr) {
        return;
    }
    // Both locators receive a chest for the same reward. The second one is optional and enters the
    // list as null when it is unset.
    for (Node* locator : {chestLocator.Get(), chestLocator2 ? chestLocator2.Get() : nullptr}) {
        if (locator == nullptr) {
            continue;
        }
        if (auto* chest =
                RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup->chestContainerBlueprint.Get(), locator)) {
            chest->Init(reward.get(), *menuSetup, true, true, true, {}, assetBundleGroup);
        }
    }
}

// Brings the current set up to date with the player's progress. It may be called repeatedly:
// chests and urns that already exist are reused, and the texts are written anew.
void TreasureCavesSet::RefreshCurrent(const TreasureCaveProgressionData& cave) {
    SetState(State::Current, true);
    // When the cave reports no set config, the one from the set-up stays in use.
    if (const TreasureCavesSetConfig* current = cave.GetSetConfig()) {
        treasureCavesSetConfig = current;
    }
    // Has to follow the change of config above, because the urn scores are computed from it.
    SetupUrns();
    if (treasureCavesSetConfig == nullptr) {
        return;
    }
    const int encounters = static_cast<int>(treasureCavesSetConfig->encounters.size());
    if (lights) {
        lights->Setup(cave.encounterIndex, encounters);
    }
    const std::string icon = TreasureCavesTexts::IconTag(scoreItem);
    // Every fight of the set won: what is left is to claim its harvest, which the play button then does.
    const bool harvestMet = cave.encounterIndex >= encounters;
    if (targetScoreText) {
        if (harvestMet) {
            targetScoreText->SetText(
                LocalizationUtil::GetString("term:treasure_caves/treasure_caves_post_status_all_reached"));
        } else {
            StringReplaceParameters parameters;
            parameters.AddParameter("amount", treasureCavesSetConfig->scoreTarget);
            parameters.AddParameter("currency_icon", icon);
            // Fights still to win: with 5 encounters and encounterIndex 2 this is 3. It is at
            // least 1 here, since an index that has reached the count took the other branch.
            parameters.AddParameter("times", encounters - cave.encounterIndex);
            targetScoreText->SetText(
                LocalizationUtil::GetString("term:treasure_caves/treasure_caves_post_status_get_more", parameters));
        }
    }
    if (playLabel) {
        // Only the label changes. OnPlayButton calls the same callback in both cases, so telling a
        // claim from a dig is up to whoever supplied onPlay.
        Localize::Of(*playLabel).SetTerm(harvestMet ? "treasure_caves/claim_harvest" : "treasure_caves/dig");
    }
    if (bestScoreText) {
        StringReplaceParameters parameters;
        parameters.AddParameter("bestScore", cave.highestScoreOnCurrentSet);
        parameters.AddParameter("currency", icon);
        bestScoreText->SetText(LocalizationUtil::GetString("term:treasure_caves/treasure_caves_best_run", parameters));
    }
    SceneNodeExtensions::SetActiveNullSafe(attemptsGroup.Get(), true);
    if (attemptsText) {
        // A negative number of attempts left is shown as 0, so -1 of 3 reads "0/3".
        attemptsText->SetText(std::to_string(std::max(cave.GetAttemptsLeft(), 0)) + "/" +
                              std::to_string(cave.GetMaxAttempts()));
    }
    if (progressElement) {
        // The target is kept at 1 or more, so a set with a scoreTarget of 0 does not give the bar
        // an empty range.
        progressElement->SetProgress(static_cast<float>(cave.highestScoreOnCurrentSet),
                                     std::max(1, treasureCavesSetConfig->scoreTarget), true, false);
    }
    if (lutImage && menuSetup != nullptr) {
        lutImage->SetMaterial(menuSetup->GetRarityMaterial(rarity, false));
    }
}

void TreasureCavesSet::SetupUrns() {
    if (treasureCavesSetConfig == nullptr || gameConfig == nullptr || universe == nullptr || menuSetup == nullptr) {
        return;
    }
    int small = 0;
    int medium = 0;
    int large = 0;
    TreasureCavesSetConfigExtension::GetUrnScores(*treasureCavesSetConfig, *gameConfig, *universe, small, medium,
                                                  large);
    // The position in this table is also the index into madeUrns. Reordering the rows between
    // set-ups of a living panel would set up an urn in the wrong holder with another size, so both
    // must keep the order small, medium, large.
    const struct {
        OptionalRef<Node>& holder;
        TreasureCavesSetup::UrnSize size;
        int score;
    } urns[] = {{smallUrnHolder, TreasureCavesSetup::UrnSize::Small, small},
                {mediumUrnHolder, TreasureCavesSetup::UrnSize::Medium, medium},
                {largeUrnHolder, TreasureCavesSetup::UrnSize::Large, large}};
    for (size_t index = 0; index < std::size(urns); ++index) {
        const auto& urn = urns[index];
        if (urn.holder) {
            // The urn made at the panel's first set-up is set up again at every refresh.
            Ref<TreasureCavesUrnWithItem>& made = madeUrns[index];
            if (made) {
                made->Setup(rarity, urn.size, std::nullopt, scoreItem, urn.score, *menuSetup, assetBundleGroup);
            } else {
                // Stored through the reference into madeUrns, which is what lets the next refresh
                // find this urn instead of making a second one.
                made = Ref<TreasureCavesUrnWithItem>(
                    TreasureCavesUrnWithItem::Instantiate(urnBlueprint.Get(), rarity, urn.size, scoreItem, urn.score,
                                                          *urn.holder, *menuSetup, assetBundleGroup));
            }
        }
    }
}

void TreasureCavesSet::UpdateCooldown(bool onCooldown, TimeSpan timeUntilReady, TimeSpan duration) {
    // The clock shows for any duration: whole minutes have no seconds part and must show it too.
    cooldownClockLocator->SetActive(onCooldown);
    if (!onCooldown) {
        return;
    }
    // The clock is made at the first cooldown and then kept; between cooldowns only its locator is
    // switched off. If making it failed, the pointer is still null and the next call tries again.
    if (cooldownClock == nullptr) {
        cooldownClock =
            RenderUtil::InstantiateBlueprint<CooldownClock>(cooldownClockBlueprint.Get(), cooldownClockLocator.Get());
    }
    if (cooldownClock != nullptr) {
        // Its row holds one line.
        cooldownClock->UpdateTime(timeUntilReady, duration, &CooldownClock::SingleLineFormat);
    }
}

// Looks up what this set can still give the player and hands the first creature stone to
// ShowDroppable. Without force, nothing is rebuilt while the creature stays the same, so it can be
// called after any change of loot.
void TreasureCavesSet::RefreshDroppable(bool force) {
    if (lootProgressionData == nullptr) {
        return;
    }
    const ItemConfig* stone = FirstCreatureStone(lootProgressionData->GetDiscoverableItemsOnSet(
        GameMode::DwarvenDwellings, treasureCavesProgressionId, tierIndex, setIndex, true, true));
    ShowDroppable(stone, currentDroppableUnitType, force, *unitContainer, *itemContainer, menuSetup, assetBundleGroup);
}

void TreasureCavesSet::SetBestHarvest(int bestHarvest) {
    if (bestHarvestText) {
        bestHarvestText->SetText(std::to_string(bestHarvest));
    }
}

// Null when the panel has no bar, so callers must check.
ProgressBar2* TreasureCavesSet::GetProgressBar() const {
    return progressElement ? progressElement.Get() : nullptr;
}

// The "gems" counted here are items of type CreatureStone, and the figure is the upper limit of
// the pot, not an average.
int TreasureCavesSet::GetGemsInPot(const GameConfig& config, const UnitTypeConfig* potUnitType, int unitLevel) {
    return MostInPot(config, potUnitType, unitLevel, ItemType::CreatureStone);
}

int TreasureCavesSet::GetDustInPot(const GameConfig& config, const UnitTypeConfig* potUnitType, int unitLevel) {
    return MostInPot(config, potUnitType, unitLevel, ItemType::AbilityDust);
}

void TreasureCavesSet::SetupHeader() {
    if (treasureCavesSetConfig == nullptr) {
        return;
    }
    StringReplaceParameters parameters;
    // globalSetIndex counts from 0 and the display from 1: index 0 is shown as harvest 1.
    parameters.AddParameter("harvest", treasureCavesSetConfig->globalSetIndex + 1);
    SetTexts(setNames, LocalizationUtil::GetString("term:treasure_caves/harvest_set_number", parameters));
    SetTexts(setNumbers, std::to_string(treasureCavesSetConfig->globalSetIndex + 1));
}

void TreasureCavesSet::SetupNotReachedScoreText() {
    if (!scoreGoalText || treasureCavesSetConfig == nullptr) {
        return;
    }
    scoreGoalText->SetText(LocalizationUtil::GetString("treasure_caves/treasure_caves_score_goal") + " " +
                           TreasureCavesTexts::IconTag(scoreItem) + " " +
                           std::to_string(treasureCavesSetConfig->scoreTarget));
}

void TreasureCavesSet::OnFrame() {
    // Read each frame, so switching cheat mode while the screen is open takes effect at once. A
    // panel without menuSystems or settings keeps the button hidden.
    const bool cheats =
        menuSystems != nullptr && menuSystems->settings != nullptr && menuSystems->settings->IsCheatMode();
    SetActive(cheatSetSetButton, cheats);
}

void TreasureCavesSet::OnPlayButton() {
    if (onPlay) {
        onPlay();
    }
}

void TreasureCavesSet::OnCheatSetSet() {
    if (onCheatSetSet) {
        onCheatSetSet();
    }
}

void TreasureCavesSet::OnBuffButtonPresset() {
    if (onBuffButton) {
        onBuffButton();
    }
}

// One tier

void TreasureCavesTier::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, setRoot, tierNames, tierInfoTexts, treasureCavesBonusBlueprint, cheatSetTierButton,
                unitContainer, itemContainer, largeUrnHolder, panelRootNotReached, panelRootCurrent, panelRootCompleted,
                frameGlow, frameMagic, frameBlack, frameGold, frameSilver, frameBronze, frameIron, frameCompleted,
                background, backgroundCompleted, bestHarvestText, urnBlueprint);
    GRIX_METHODS(archive, OnCheatChangeTierButton);
}

// Prepares the tier's texts and its own droppable, but does not choose the visible panel or frame:
// SetState does that and has to be called afterwards, once the sets have been added.
void TreasureCavesTier::Init(const TreasureCaveProgressionData& cave, const TreasureCavesTierConfig& tierConfig,
                             int tierIndex, State newState, std::function<void()> play, std::function<void()> cheat,
                             const MenuSetup& setup, const LootProgressionData& loot, const GameConfig& config,
                             const std::string& assetBundleGroup) {
    menuAssetBundleGroup = assetBundleGroup;
    treasureCaveProgressId = cave.treasureCaveProgressId;
    rarity = cave.treasureCaveConfig != nullptr ? cave.treasureCaveConfig->rarity : Rarity::Common;
    // A tier without visuals gets the Magic style.
    const TreasureCaveTierVisuals::Style tierStyle =
        tierConfig.visuals != nullptr ? tierConfig.visuals->style : TreasureCaveTierVisuals::Style::Magic;
    InitShared(GetTierHeader(tierConfig), GetTierInfoString(tierConfig), tierStyle, newState, std::move(play),
               std::move(cheat), setup, loot, config);
    // Needs the loot data stored by InitShared and the cave id stored above. The list of sets has
    // just been emptied, so only the tier's own creature is refreshed here.
    RefreshDroppable(tierIndex, true);
}

void TreasureCavesTier::InitShared(const std::string& header, const std::string& info,
                                   TreasureCaveTierVisuals::Style newStyle, State newState, std::function<void()> play,
                                   std::function<void()> cheat, const MenuSetup& setupOfMenus,
                                   const LootProgressionData& loot, const GameConfig& config) {
    style = newStyle;
    state = newState;
    onCheatSetTier = std::move(cheat);
    menuSetup = &setupOfMenus;
    lootProgressionData = &loot;
    gameConfig = &config;
    SetTexts(tierNames, header);
    SetTexts(tierInfoTexts, info);
    // The list and the bonus are plain pointers to panels, so they are dropped together with the
    // children of setRoot; SetState or RefreshDroppable would otherwise reach panels that no
    // longer exist.
    sets.clear();
    RenderUtil::DestroyChildren(setRoot.Get());
    bonus = nullptr;
    if (settings != nullptr && settings->GetFeatureToggle(FeatureToggle::TcBonusLevels) &&
        treasureCavesBonusBlueprint) {
        bonus = RenderUtil::InstantiateBlueprint<TreasureCavesBonus>(treasureCavesBonusBlueprint.Get(), setRoot.Get());
        if (bonus != nullptr) {
            // The play callback goes to the bonus alone; when the feature toggle is off or the
            // blueprint is missing, it is discarded.
            bonus->Init(std::move(play));
            bonus->GetNode().SetActive(state == State::Current);
        }
    }
}

std::string TreasureCavesTier::GetTierHeader(const TreasureCavesTierConfig& tierConfig) {
    // front() and back() on an empty list are undefined, so a tier without sets gets an empty
    // header.
    if (tierConfig.sets.empty()) {
        return {};
    }
    StringReplaceParameters parameters;
    // Relies on the config listing its sets in ascending order: first index 10 and last index 14
    // read as harvests 11 to 15.
    parameters.AddParameter("harvest_lower", tierConfig.sets.front().globalSetIndex + 1);
    parameters.AddParameter("harvest_higher", tierConfig.sets.back().globalSetIndex + 1);
    return LocalizationUtil::GetString("term:treasure_caves/harvest_set_number_range", parameters);
}

std::string TreasureCavesTier::GetTierInfoString(const TreasureCavesTierConfig& tierConfig) {
    // Starting at the largest int lets the first set replace it. Score targets of 100, 250 and 180
    // end as 100 to 250.
    int minGoal = std::numeric_limits<int>::max();
    int maxGoal = 0;
    int minPower = std::numeric_limits<int>::max();
    int maxPower = 0;
    for (const TreasureCavesSetConfig& set : tierConfig.sets) {
        minGoal = std::min(minGoal, set.scoreTarget);
        maxGoal = std::max(maxGoal, set.scoreTarget);
        minPower = std::min(minPower, set.encounterPower);
        maxPower = std::max(maxPower, set.encounterPower);
    }
    // Without sets the minimums would still hold the largest int and appear in the text, so they
    // are put back to 0.
    if (tierConfig.sets.empty()) {
        minGoal = 0;
        minPower = 0;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("min_goal", minGoal);
    parameters.AddParameter("max_goal", maxGoal);
    parameters.AddParameter("min_power", minPower);
    parameters.AddParameter("max_power", maxPower);
    return LocalizationUtil::GetString("term:treasure_caves/treasure_caves_tier_info", parameters);
}

void TreasureCavesTier::RefreshDroppable(int tierIndex, bool force) {
    if (lootProgressionData != nullptr) {
        const ItemConfig* stone = FirstCreatureStone(lootProgressionData->GetDiscoverableItemsOnTier(
            GameMode::DwarvenDwellings, treasureCaveProgressId, tierIndex, true, true));
        ShowDroppable(stone, currentDroppableUnitType, force, *unitContainer, *itemContainer, menuSetup,
                      menuAssetBundleGroup);
    }
    // Each set queries the loot with its own stored tier and set index; the tierIndex given here
    // serves only the tier's own lookup.
    for (TreasureCavesSet* set : sets) {
        set->RefreshDroppable(force);
    }
}

void TreasureCavesTier::AddSet(TreasureCavesSet& set) {
    // Inserting at the front means the sets have to be added from last to first: adding 2, 1, 0
    // gives the list 0, 1, 2. GetSet and SetState depend on that order, as they treat the position
    // as the set's index. The tier keeps only the address and does not own the set.
    sets.insert(sets.begin(), &set);
}

TreasureCavesSet* TreasureCavesTier::GetSet(int index) const {
    // An index outside the list gives null, including the -1 that SetState takes for a tier with
    // no set left.
    return index >= 0 && index < std::ssize(sets) ? sets[static_cast<size_t>(index)] : nullptr;
}

// Spreads the player's position over the sets. With four sets and currentSetIndex 2, sets 0 and 1
// are completed, 2 is current and 3 is not reached. A tier that is not the current one hides all
// its sets.
void TreasureCavesTier::SetState(State newState, int currentSetIndex) {
    state = newState;
    for (int index = std::ssize(sets) - 1; index >= 0; --index) {
        TreasureCavesSet& set = *sets[static_cast<size_t>(index)];
        if (state != State::Current) {
            set.SetState(TreasureCavesSet::State::Hidden, true);
        } else if (index < currentSetIndex || currentSetIndex == -1) {
            set.SetState(TreasureCavesSet::State::Completed, true);
        } else if (index > currentSetIndex) {
            set.SetState(TreasureCavesSet::State::NotReached, true);
        } else {
            set.SetState(TreasureCavesSet::State::Current, true);
        }
    }
    if (bonus != nullptr) {
        // The bonus can be played only once all the sets are done.
        bonus->SetState(currentSetIndex == -1);
    }
    panelRootCompleted->SetActive(state == State::Completed);
    panelRootCurrent->SetActive(state == State::Current);
    panelRootNotReached->SetActive(state == State::NotReached);
    SetStyle(style, state == State::Completed);
}

// Completion outranks the style: a completed tier shows only the completed frame and background,
// whatever its style. An open one shows the frame of its style, and Magic lights the glow in
// addition to its frame.
void TreasureCavesTier::SetStyle(TreasureCaveTierVisuals::Style newStyle, bool completed) {
    style = newStyle;
    using Style = TreasureCaveTierVisuals::Style;
    const bool open = !completed;
    SetActive(frameGlow, open && style == Style::Magic);
    SetActive(frameMagic, open && style == Style::Magic);
    SetActive(frameBlack, open && style == Style::Black);
    SetActive(frameGold, open && style == Style::Gold);
    SetActive(frameSilver, open && style == Style::Silver);
    SetActive(frameBronze, open && style == Style::Bronze);
    SetActive(frameIron, open && style == Style::Iron);
    SetActive(frameCompleted, completed);
    SetActive(backgroundCompleted, completed);
    SetActive(background, open);
}

void TreasureCavesTier::SetLargeUrnScore(const ItemConfig* scoreItem, int amount) {
    // Rarity, asset group and menuSetup come from Init, so this belongs after it; without a
    // menuSetup no urn is made.
    if (menuSetup != nullptr) {
        TreasureCavesUrnWithItem::Instantiate(urnBlueprint.Get(), rarity, TreasureCavesSetup::UrnSize::Large, scoreItem,
                                              amount, *largeUrnHolder, *menuSetup, menuAssetBundleGroup);
    }
}

void TreasureCavesTier::SetBestHarvest(int bestHarvest) {
    if (bestHarvestText) {
        bestHarvestText->SetText(std::to_string(bestHarvest));
    }
}

void TreasureCavesTier::OnFrame() {
    if (cheatSetTierButton) {
        // Unlike the cheat button of a set, which is hidden, this one stays visible and merely
        // cannot be pressed outside cheat mode.
        cheatSetTierButton->SetInteractable(settings != nullptr && settings->IsCheatMode());
    }
}

void TreasureCavesTier::OnCheatChangeTierButton() {
    if (onCheatSetTier) {
        onCheatSetTier();
    }
}

}  // namespace grix
