/*
 * Shows the result of a treasure-caves battle: the score from small, medium and big urns counts up
 * towards the goal, then score and bonus fly to the top bar. Init hands over the services, Show
 * reads the encounter and puts each widget into its starting state, and LootSequence then plays
 * the animation. The running total startScore ties the steps together: it is 0 after Show, and
 * LootSequence raises it after each urn size. Values come from the player's cave record where
 * there is one, otherwise from the encounter.
 */
#include "features/treasurecaves/screens/PostGameTreasureCavesContent.h"

#include <string>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/liveevents/screens/treasurehunt/TreasureHuntRewardPanel.h"
#include "features/postgame/screens/ItemRewardWithAnimationAndCount.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

// The sound is started and stopped by this name, also in OnDisable, so the calls have to agree on
// it.
constexpr const char* kCountUpSound = "SFX_CountUp";
constexpr const char* kCountUpEndSound = "SFX_CountUp_End";
/// After the win effects, and after the score has flown, before the next step.
constexpr float kStepSeconds = 0.5f;
constexpr float kBeforeBonusFliesSeconds = 0.1f;
/// How long the burst of a reached goal stays.
constexpr float kWinEffectSeconds = 1.5f;

// Gives null for a missing list or one without an icon; CountUpScore then leaves out the counting
// total.
ItemIcon* FirstIcon(Node* list) {
    return list != nullptr ? list->GetComponentInChildren<ItemIcon>(true) : nullptr;
}

}  // namespace

void PostGameTreasureCavesContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, harvestCounter, bonusText, progressBarContainer, followProgress, accumulatedScoreList,
                bonusScoreItemList, smallUrns, mediumUrns, bigUrns, smallUrnHolder, mediumUrnHolder, largeUrnHolder,
                winEffectLocator, goalReachedIndicator, goalLights, statusText);
    GRIX_FIELDS(archive, soundEffects, winEffects, bonusPanel, urnBlueprint);
}

// Has to run before Show, which does nothing without the menu setup and uses the game config
// unchecked. Only pointers to the arguments are kept, so those objects have to outlive their use
// here.
void PostGameTreasureCavesContent::Init(UserProgression& newUserProgression, const MenuSetup& newMenuSetup,
                                        const GameConfig& newGameConfig, const PostGameMenuSetup& newPostGameMenuSetup,
                                        SoundPlayer* newSoundPlayer, MenuSystems& newMenuSystems,
                                        const std::string& group) {
    userProgression = &newUserProgression;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    postGameMenuSetup = &newPostGameMenuSetup;
    soundPlayer = newSoundPlayer;
    menuSystems = &newMenuSystems;
    menuAssetBundleGroup = group;
    progressBar = progressBarContainer->GetComponentInChildren<ProgressBar2>(true);
    if (winEffects) {
        // This node serves as the template: it stays hidden, and ShowWinEffects activates copies
        // of it.
        winEffects->SetActive(false);
    }
}

float PostGameTreasureCavesContent::CountSeconds(int score, int target) {
    // The target comes from content and is positive; a zero one counts at once rather than dividing by it.
    if (target < 1) {
        return 0;
    }
    // Time grows in proportion to score, so points count at the same pace in all three urn sizes.
    // With a target of 200, a score of 50 takes a quarter of kCountSecondsPerTarget, and a score
    // above the target takes longer than the whole of it.
    return static_cast<float>(score) * kCountSecondsPerTarget / static_cast<float>(target);
}

void PostGameTreasureCavesContent::Show(std::shared_ptr<const Encounter> newEncounter, int /*debugAddScore*/) {
    // The shared pointer is kept because treasureCaves is a raw pointer into the encounter and
    // would dangle without it.
    encounter = std::move(newEncounter);
    treasureCaves = encounter != nullptr ? encounter->treasureCavesEncounter.get() : nullptr;
    if (treasureCaves == nullptr || treasureCaves->battleConfig == nullptr || menuSetup == nullptr) {
        return;
    }
    // The order matters from here on: the harvest counter and the rarity need the current cave,
    // the urn panels and the total need the score item, and the progress bar needs the start and
    // target scores from CacheScores.
    SetCurrentCave();
    const std::vector<std::string>& scoreItemIds = treasureCaves->battleConfig->scoreItemIds;
    // Only the first score item is shown; without one, the urn panels and the flight to the top
    // bar are skipped.
    scoreItem = scoreItemIds.empty() ? nullptr : gameConfig->GetItem(scoreItemIds.front());
    CacheScores();
    SetHeader();
    SetHarvestCounter();
    SetupRewardsFromUrnsPanel();
    SetupProgress();
    if (TreasureCavesStatusText* status = statusText.Get()) {
        status->Setup(scoreItem);
        status->Hide();
    }
    if (CounterList* lights = goalLights.Get()) {
        // Shows the wins from before this battle; the light for this one is added in CountUpScore
        // when the bar reaches the goal.
        lights->Setup(treasureCaves->numTimesWon, treasureCaves->numTimesToWin);
    }
    SetupBonusPanel();

    // The cave's own config decides the look of the urns; the encounter's rarity stands in when
    // the cave or its config can't be found.
    const Rarity rarity = currentCave != nullptr && currentCave->treasureCaveConfig != nullptr
                              ? currentCave->treasureCaveConfig->rarity
                              : treasureCaves->rarity;
    using UrnSize = TreasureCavesSetup::UrnSize;
    const struct {
        Node* holder;
        UrnSize size;
    } urns[] = {{smallUrnHolder.Get(), UrnSize::Small},
                {mediumUrnHolder.Get(), UrnSize::Medium},
                {largeUrnHolder.Get(), UrnSize::Large}};
    for (const auto& urn : urns) {
        // The content is shown again after a second battle: the urns of the last show go first.
        RenderUtil::DestroyChildren(urn.holder, true);
        TreasureCavesUrnWithItem::Instantiate(urnBlueprint.Get(), rarity, urn.size, nullptr, std::nullopt, *urn.holder,
                                              *menuSetup, menuAssetBundleGroup);
    }
}

void PostGameTreasureCavesContent::SetCurrentCave() {
    // Null when there is no progression or no record for the id, so each use of currentCave needs
    // a fallback to the encounter's values.
    currentCave =
        userProgression != nullptr
            ? userProgression->userProgressionData.treasureCaves.GetTreasureCave(treasureCaves->treasureCaveProgressId)
            : nullptr;
}

const ItemConfig* PostGameTreasureCavesContent::BonusItem(int& amount) const {
    // Set first, so that callers read 0 whenever null is returned.
    amount = 0;
    const std::shared_ptr<const Reward> reward = encounter->GetReward(false);
    if (reward == nullptr || !reward->loot || reward->GetItems().empty()) {
        return nullptr;
    }
    // The bonus is the first item of the reward, with its minimum as the amount; further items are
    // ignored. The check above is what allows reading the first entry.
    const LootItem& first = reward->GetItems().begin()->second;
    amount = first.min;
    return first.item;
}

void PostGameTreasureCavesContent::CacheScores() {
    const TreasureCavesEncounterState& state = treasureCaves->battleConfig->state;
    // Starts the running total again, as the content can be shown more than once.
    startScore = 0;
    scoreFromSmallVases = state.scoreFromSmallUrn;
    scoreFromMediumVases = state.scoreFromMediumUrn;
    scoreFromBigVases = state.scoreFromLargeUrn;
    // Called only for the amount it writes; the returned item isn't needed here.
    BonusItem(bonusScore);
    // Includes the bonus, unlike the running total: 30, 20 and 10 from the urns with a bonus of 5
    // give 65 here, while startScore ends at 60.
    totalScore = bonusScore + scoreFromSmallVases + scoreFromMediumVases + scoreFromBigVases;
    targetScore = treasureCaves->battleConfig->targetScore;
}

void PostGameTreasureCavesContent::SetHeader() {
    header->SetText(MenuSetup::GetTreasureCavesRarityString(encounter->rarity));
}

void PostGameTreasureCavesContent::SetHarvestCounter() {
    const TreasureCaveConfig* config = currentCave != nullptr ? currentCave->treasureCaveConfig : nullptr;
    const TreasureCavesSetConfig* set =
        config != nullptr ? config->GetSet(currentCave->tierIndex, currentCave->setIndex) : nullptr;
    // The set index counts from zero over the whole cave, so index 4 is shown as harvest 5. If the
    // cave or its set can't be found, the index stored in the encounter is used.
    const int current = 1 + (set != nullptr ? set->globalSetIndex : treasureCaves->globalSetIndex);
    harvestCounter->SetText(LocalizationUtil::GetString2("term:treasure_caves/treasure_caves_post_subheader")
                                .Replace("current", current)
                                .Replace("total", config != nullptr ? config->numSets : 0)
                                .ToString());
}

void PostGameTreasureCavesContent::SetupRewardsFromUrnsPanel() {
    if (scoreItem == nullptr || postGameMenuSetup == nullptr) {
        return;
    }
    // All three panels show the same item, because the urn sizes differ only in how much score
    // they gave.
    for (ItemRewardWithAnimationAndCount* urns : {smallUrns.Get(), mediumUrns.Get(), bigUrns.Get()}) {
        urns->Setup(scoreItem->ToItemVisuals(), *menuSetup, *postGameMenuSetup, menuAssetBundleGroup);
    }
}

void PostGameTreasureCavesContent::SetupProgress() {
    if (ProgressBar2* bar = progressBar.Get()) {
        bar->SetProgress(static_cast<float>(startScore), targetScore, true, false);
    }
    if (FollowProgress* marker = followProgress.Get()) {
        marker->UpdatePosition(0);
    }
    // Has to be cleared for each show, or the goal light would stay off after a second battle.
    goalLit = false;
    if (Node* reached = goalReachedIndicator.Get()) {
        reached->SetActive(false);
    }
    // Starts the total at 0; CountUpScore later finds the icon in this list and counts it up.
    TreasureHuntRewardPanel::SetupRewards(accumulatedScoreList.Get(), scoreItem, 0, false, *menuSetup,
                                          menuAssetBundleGroup);
}

void PostGameTreasureCavesContent::SetupBonusPanel() {
    // The panel is filled while hidden; ShowBonusText reveals it once the goal has been reached.
    if (Node* panel = bonusPanel.Get()) {
        panel->SetActive(false);
    }
    int amount = 0;
    const ItemConfig* item = BonusItem(amount);
    // An amount of 0 leaves the list as it is, so no empty bonus is drawn.
    if (item != nullptr && amount > 0 && bonusScoreItemList) {
        TreasureHuntRewardPanel::SetupRewards(bonusScoreItemList.Get(), item, amount, false, *menuSetup,
                                              menuAssetBundleGroup);
    }
}

// LootSequence passes true when the wins have reached the number the set needs, which selects the
// tier-complete text.
void PostGameTreasureCavesContent::ShowBonusText(bool isLevelUp) {
    if (engine::Label* text = bonusText.Get()) {
        text->SetText(LocalizationUtil::GetString(isLevelUp
                                                      ? "treasure_caves/treasure_caves_post_harvest_bonus_tier_complete"
                                                      : "treasure_caves/treasure_caves_post_harvest_bonus"));
    }
    if (Node* panel = bonusPanel.Get()) {
        panel->SetActive(true);
    }
}

void PostGameTreasureCavesContent::ShowWinEffects() {
    if (winEffects && winEffectLocator) {
        // Made under the locator, it draws in the sorting of the screen it stands on.
        if (Node* effect = RenderUtil::InstantiateBlueprint(winEffects.Get(), winEffectLocator.Get())) {
            // The copy has to be switched on because its template is inactive; it is destroyed
            // after its time, while the template remains for the next show.
            effect->SetActive(true);
            effect->Destroy(kWinEffectSeconds);
        }
    }
    // Stands outside the effect's condition, so the sound plays even when the effect or its
    // locator isn't set.
    if (soundPlayer != nullptr) {
        soundPlayer->OnHarvestComplete();
    }
}

engine::Routine PostGameTreasureCavesContent::CountUpScore(ItemRewardWithAnimationAndCount& scoreVase, int score) {
    const float duration = CountSeconds(score, targetScore);
    // Both ends are fixed before the first wait. With 30 counted so far and a score of 20, the bar
    // and the total run from 30 to 50. This routine doesn't change startScore, so the caller has
    // to add the score afterwards.
    const int from = startScore;
    const int newScore = startScore + score;
    // The urn's own count finishes first; the bar and the total then start together and share the
    // same duration.
    co_await scoreVase.CountUp(score, duration);

    if (ProgressBar2* bar = progressBar.Get()) {
        bar->CountUp(from, newScore, targetScore, {}, {}, true, false, duration, 0,
                     Bind(this, [this](float completion) {
                         // The light of this fight comes on once, as the bar reaches the goal.
                         if (completion >= 1 && !goalLit) {
                             goalLit = true;
                             if (goalLights) {
                                 // One more than the stored wins, because the encounter still
                                 // holds the count from before this battle: 1 of 3 becomes 2 of 3.
                                 goalLights->Setup(treasureCaves->numTimesWon + 1, treasureCaves->numTimesToWin);
                             }
                             if (goalReachedIndicator) {
                                 goalReachedIndicator->SetActive(true);
                             }
                         }
                         if (followProgress) {
                             followProgress->UpdatePosition(completion);
                         }
                     }));
    }
    if (ItemIcon* total = FirstIcon(accumulatedScoreList.Get())) {
        // The count goes on over several frames, so the icon is held through a Ref and checked at
        // each step in case it has been destroyed. The value is cut to a whole number, so 12.9
        // shows as 12.
        UIUtils::CountUp(
            *this, from, newScore, duration, 0, [] {},
            [shown = Ref<ItemIcon>(total)](float value) {
                if (shown) {
                    shown->ShowAmount(static_cast<int>(value));
                }
            },
            [] {});
    }
    // This wait is what holds the routine until the bar and the total have finished. A score of 0
    // has nothing to count, so it plays no sound.
    if (score >= 1) {
        co_await TriggerRewardEffects(duration);
    }
    co_await engine::Wait::Seconds(postGameMenuSetup != nullptr ? postGameMenuSetup->thBetweenDelay : 0);
}

engine::Routine PostGameTreasureCavesContent::TriggerRewardEffects(float duration) {
    if (soundEffects) {
        soundEffects->PlayEffectSingleton(kCountUpSound);
    }
    co_await engine::Wait::Seconds(duration);
    if (soundEffects) {
        soundEffects->StopEffect(kCountUpSound);
        soundEffects->PlayEffect(kCountUpEndSound);
    }
}

engine::Routine PostGameTreasureCavesContent::LootSequence(bool slideOutTopBar) {
    // Tests the same conditions as Show, so the sequence ends at once if Show had nothing to
    // display.
    if (treasureCaves == nullptr || treasureCaves->battleConfig == nullptr || menuSetup == nullptr) {
        co_return;
    }
    co_await CountUpScore(*smallUrns, scoreFromSmallVases);
    // Added only after the count has ended, because CountUpScore takes startScore as its starting
    // point; the next urn size goes on from there.
    startScore += scoreFromSmallVases;
    co_await CountUpScore(*mediumUrns, scoreFromMediumVases);
    startScore += scoreFromMediumVases;
    co_await CountUpScore(*bigUrns, scoreFromBigVases);
    startScore += scoreFromBigVases;

    TopBar* topBar = menuSystems != nullptr ? MenuOf(menuSystems->topBar, false) : nullptr;
    if (topBar != nullptr) {
        topBar->SlideIn();
    }
    // By now startScore holds the score of all three urn sizes without the bonus, so the bonus
    // can't help to reach the goal. A score equal to the target counts as reached.
    const bool reachedTarget = startScore >= targetScore;
    if (reachedTarget) {
        ShowWinEffects();
    }
    co_await engine::Wait::Seconds(kStepSeconds);

    if (topBar != nullptr && scoreItem != nullptr && scoreItem->asset != nullptr) {
        // Only the urns' score flies here, starting from the total's place on the screen; the
        // bonus follows separately below.
        topBar->TriggerReward(*scoreItem->asset, startScore, accumulatedScoreList->Position());
    }
    // The cave's encounter index serves as the number of wins, and the set's encounter count as
    // the number needed. With three encounters in the set, an index of 3 means that it is
    // complete.
    const int numWins = currentCave != nullptr ? currentCave->encounterIndex : treasureCaves->numTimesWon;
    const TreasureCavesSetConfig* set = currentCave != nullptr ? currentCave->GetSetConfig() : nullptr;
    const int numWinsNeeded = set != nullptr ? static_cast<int>(set->encounters.size()) : treasureCaves->numTimesToWin;
    if (TreasureCavesStatusText* status = statusText.Get()) {
        status->ShowText(numWins, numWinsNeeded, reachedTarget, targetScore);
    }
    co_await engine::Wait::Seconds(kStepSeconds);

    int amount = 0;
    // The call sets amount but is made for its result: the bonus is shown only if there is an item
    // and the goal was reached.
    if (BonusItem(amount) != nullptr && reachedTarget) {
        ShowBonusText(numWins >= numWinsNeeded);
        co_await engine::Wait::Seconds(kBeforeBonusFliesSeconds);
        if (topBar != nullptr && scoreItem != nullptr && scoreItem->asset != nullptr && bonusScoreItemList) {
            topBar->TriggerReward(*scoreItem->asset, bonusScore, bonusScoreItemList->Position());
        }
    }

    if (topBar != nullptr) {
        // Either way the routine ends only after the top bar has dealt with the flying rewards;
        // the flag decides whether the bar also slides out.
        co_await (slideOutTopBar ? topBar->SlideOutWaitForRewards() : topBar->WaitForRewards());
    }
}

void PostGameTreasureCavesContent::OnDisable() {
    // The content may be disabled in the middle of a count, before TriggerRewardEffects gets to
    // stop the sound itself.
    if (soundEffects) {
        soundEffects->StopEffect(kCountUpSound);
    }
}

}  // namespace grix
