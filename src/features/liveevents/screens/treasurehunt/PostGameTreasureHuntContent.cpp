/*
 * Plays the result of a treasure hunt battle on the post-game screen. Init stores the shared
 * setup, Show resets the display and works out the outcome, and Sequence then reveals it step by
 * step. Sequence runs CountRow for three sources of score and carries a running total through
 * them, so that the total icon and the progress bar go on where the row before stopped. Next come
 * the win or loss display and, if there is one, the bonus. The bar reports its progress to
 * PlaceMarker, which moves the arrow and announces a new personal best.
 */
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/liveevents/screens/treasurehunt/TreasureHuntRewardPanel.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "presentation/effects/Effects.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix::PostgameMenu {

namespace {

// The sound is started and stopped by this name, so both calls have to use the same one.
constexpr const char* kCountUpSound = "SFX_CountUp";
constexpr const char* kCountUpEndSound = "SFX_CountUp_End";
constexpr float kAppearScale = 0.8f;

// Gives null for a list without an icon, which callers have to check.
ItemIcon* FirstIcon(Node& list) {
    return list.GetComponentInChildren<ItemIcon>(true);
}

}  // namespace

void TreasureHuntContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, gnomeRarityText, totalRewardProgressBarContainer, totalRewardList, gnomeHitRewardList,
                enemyHitRewardList, portalHitRewardList, levelUpBonusRewardList, rewardEffectBlueprint, encounterRoot,
                gnomeHitRoot, unitHitRoot, firstTimeBonusGroup, progressBarRect, movingArrow, movingContent);
    GRIX_FIELDS(archive, attemptsGroup, levelUpGroup, levelMaxGroup, levelDownGroup, levelUpOldLevelText,
                levelUpNewLevelText, levelDownOldLevelText, levelDownNewLevelText, levelMaxText, attemptsText,
                attemptsBlueprint, attemptsRoot, winHeader, loseHeader, winMaxHeader, textPopupSetup,
                textPopupContainer, lutImages, soundEffects, winEffects, winEffectLocator);
}

// The setups, the modal manager and the game config are kept as plain pointers, so they must
// outlive this component.
void TreasureHuntContent::Init(const MenuSetup& newMenuSetup, const PostGameMenuSetup& postGameMenuSetup,
                               ModalManager* newModalManager, const GameConfig& newGameConfig,
                               const std::string& group) {
    menuSetup = &newMenuSetup;
    setup = &postGameMenuSetup;
    modalManager = newModalManager;
    gameConfig = &newGameConfig;
    assetBundleGroup = group;
    // May find no bar, which is why later uses test for it.
    totalRewardProgressBar = totalRewardProgressBarContainer->GetComponentInChildren<ProgressBar2>(true);
    // The template stands in the scene itself. It is hidden here, and Show switches on the copies
    // it makes of it.
    attemptsBlueprint->SetActive(false);
}

// Tiers count from 0 and levels from 1, so tier 4 reads as level 5.
std::string TreasureHuntContent::LevelText(int tier) const {
    return LocalizationUtil::GetString2("term:ui/general_npc_level").Replace("level", std::to_string(tier + 1));
}

// Prepares everything that Sequence reveals, so it has to run first. The encounter and battle
// config are plain pointers into the game end data, which the shared pointer member keeps alive.
// If any needed part is missing, the display is left as it was.
void TreasureHuntContent::Show(std::shared_ptr<const GameEndData> newGameEndData) {
    gameEndData = std::move(newGameEndData);
    encounter = gameEndData != nullptr ? gameEndData->gameRoundValues.encounter.get() : nullptr;
    const BattleConfig* battle = gameEndData != nullptr ? gameEndData->gameRoundValues.battleConfig.get() : nullptr;
    battleConfig = battle != nullptr ? battle->treasureHunt.get() : nullptr;
    TreasureHuntEncounter* hunt = encounter != nullptr ? encounter->treasureHuntEncounter.get() : nullptr;
    if (hunt == nullptr || battleConfig == nullptr || menuSetup == nullptr || gameConfig == nullptr) {
        return;
    }
    if (textPopupContainer) {
        RenderUtil::DestroyChildren(textPopupContainer.Get(), true);
    }
    if (gnomeRarityText) {
        gnomeRarityText->SetText(MenuSetup::GetTreasureGnomeRarityString(encounter->rarity));
    }
    for (Node* row : {encounterRoot.Get(), gnomeHitRoot.Get(), unitHitRoot.Get(), firstTimeBonusGroup.Get()}) {
        row->SetActive(false);
    }
    victory = gameEndData->IsVictory();
    UIUtils::LutImages(lutImages, menuSetup->GetRarityMaterial(encounter->rarity, false));

    const int target = battleConfig->targetScore;
    if (totalRewardProgressBar) {
        totalRewardProgressBar->SetProgress(0, target, true, false);
    }
    // Cleared before the marker is set to 0, because PlaceMarker would otherwise compare that 0
    // with the mark of an earlier battle and might announce a best.
    newPersonalBest = false;
    PlaceMarker(0);
    for (Node* list :
         {gnomeHitRewardList.Get(), enemyHitRewardList.Get(), portalHitRewardList.Get(), totalRewardList.Get()}) {
        TreasureHuntRewardPanel::SetupRewards(list, hunt->scoreItem, 0, false, *menuSetup, assetBundleGroup);
    }

    // Level and losses from before this battle are kept beside the predicted state; the level
    // change and the pips are worked out from the difference.
    oldLevel = hunt->gnomeLevel;
    lossesBefore = hunt->numConsecutiveLosses;
    predictedState = hunt->PredictResponse(victory, *gameConfig);

    // Stays 0 after a loss or when the reward holds none of the score item, and Sequence then ends
    // before the bonus row.
    bonusAmount = 0;
    RenderUtil::DestroyChildren(levelUpBonusRewardList.Get(), true);
    if (victory && encounter->reward != nullptr) {
        for (const auto& [id, loot] : encounter->reward->GetItems()) {
            if (loot.item == nullptr) {
                continue;
            }
            if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(),
                                                                        levelUpBonusRewardList.Get())) {
                icon->Init(loot.item->ToItemVisuals(), *menuSetup, assetBundleGroup, loot.min);
            }
            // The reward's icons are all made here, but just the amount of the score item is
            // counted up later.
            if (loot.item == hunt->scoreItem) {
                bonusAmount = loot.min;
            }
        }
    }

    // The outcome groups and headers start hidden; Sequence turns on those that fit the result.
    for (Node* node : {levelUpGroup.Get(), levelDownGroup.Get(), levelMaxGroup.Get(), attemptsGroup.Get(),
                       winHeader.Get(), loseHeader.Get(), winMaxHeader.Get()}) {
        node->SetActive(false);
    }
    attemptsText->GetNode().SetActive(false);
    const int tier = predictedState.tier;
    // Both flags are false when the tier stays the same. After a win that selects the group and
    // header for the highest level, after a loss the text that warns of a drop.
    levelUp = oldLevel < tier;
    levelDown = tier < oldLevel;
    const auto set = [](const OptionalRef<engine::Label>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    const int lossesForDown = hunt->numLossesForTierDown;
    if (victory) {
        if (levelUp) {
            set(levelUpOldLevelText, LevelText(oldLevel));
            set(levelUpNewLevelText, LevelText(tier));
        } else {
            set(levelMaxText, LevelText(tier));
        }
    } else if (levelDown) {
        attemptsText->SetText(LocalizationUtil::GetString2("term:treasurehunt/treasure_hunt_gnome_level_down_message")
                                  .Replace("defeats", lossesForDown)
                                  .Replace("levels", oldLevel - tier)
                                  .ToString());
        set(levelDownOldLevelText, LevelText(oldLevel));
        set(levelDownNewLevelText, LevelText(tier));
    } else if (tier > 0) {
        // With three losses for a drop and one so far, the text speaks of two more defeats. The
        // drop is cut off at tier 0: a decrease of 2 from tier 5 reads as 2 levels, from tier 1 as
        // 1. At tier 0 there is nothing to lose and no text is set.
        attemptsText->SetText(
            LocalizationUtil::GetString2("term:treasurehunt/treasure_hunt_gnome_level_down_soon_message")
                .Replace("defeats", lossesForDown - predictedState.numConsecutiveLosses)
                .Replace("level", tier - std::max(0, tier - hunt->numTiersDecreasedWhenTierDown))
                .ToString());
    }

    // Old pips go first, because SetPipDimmed finds a pip by its position among the children.
    RenderUtil::DestroyChildren(attemptsRoot.Get(), true);
    for (int pip = 0; pip < lossesForDown; ++pip) {
        if (Node* shown = RenderUtil::InstantiateBlueprint(attemptsBlueprint.Get(), attemptsRoot.Get())) {
            shown->SetActive(true);
        }
        // Pips are used up from the end. With three pips and one earlier loss, pip 2 starts dimmed
        // while 0 and 1 are bright; the loss of this battle is dimmed later, in Sequence.
        if (pip >= lossesForDown - lossesBefore) {
            SetPipDimmed(static_cast<size_t>(pip));
        }
    }
    personalBestAtProgress = -1;
    if (modalManager != nullptr) {
        modalManager->UpdateModalStack();
    }
}

// An index past the last pip is ignored, which covers a pip that could not be made.
void TreasureHuntContent::SetPipDimmed(size_t index) const {
    const std::vector<Node*> pips = attemptsRoot->Children();
    if (index >= pips.size()) {
        return;
    }
    if (auto* image = pips[index]->GetComponent<engine::UiImage>()) {
        image->SetColor(Color(1, 1, 1, kDimmedPipAlpha));
    }
}

// Starts the row at 0.8 of its size and lets it spring to full size. Sequence waits for the same
// thComponentAppearTime after each call, so counting begins when the row has settled.
void TreasureHuntContent::ShowRow(Node& row) const {
    row.SetActive(true);
    row.SetLocalScale(Vector3(kAppearScale));
    engine::Tweens::Scale(row, Vector3(1), setup != nullptr ? setup->thComponentAppearTime : 0)
        .Eased(engine::Ease::BackOut);
}

// Needs a Show that found its data; otherwise it ends at once. The pauses come from the post-game
// setup, and the rows are awaited one after the other because each adds to the same running total.
engine::Routine TreasureHuntContent::Sequence(std::shared_ptr<const RewardResult> /*rewardResult*/) {
    if (battleConfig == nullptr || encounter == nullptr || encounter->treasureHuntEncounter == nullptr ||
        setup == nullptr) {
        co_return;
    }
    const TreasureHuntEncounter& hunt = *encounter->treasureHuntEncounter;
    const TreasureHuntEncounterState& state = battleConfig->state;
    // At least 1, as the target is divided by below.
    const int target = std::max(1, battleConfig->targetScore);
    float runningTotal = 0;
    // A score equal to the record is no new best.
    newPersonalBest = state.currentScore > hunt.highestScore;
    // The mark is where this battle's own score lies on the bar: 150 points of a target of 200
    // give 0.75.
    personalBestAtProgress = static_cast<float>(state.currentScore) / static_cast<float>(target);
    co_await engine::Wait::Seconds(setup->thStartDelay);

    ShowRow(*gnomeHitRoot);
    co_await engine::Wait::Seconds(setup->thComponentAppearTime);
    // Points for hitting the gnome and for the kill share one row.
    co_await CountRow(*gnomeHitRewardList, state.scoreFromGnomeHits + state.scoreFromGnomeKill, runningTotal);
    co_await engine::Wait::Seconds(setup->thBetweenDelay);

    ShowRow(*unitHitRoot);
    co_await engine::Wait::Seconds(setup->thComponentAppearTime);
    co_await CountRow(*enemyHitRewardList, state.scoreFromUnitHits, runningTotal);
    co_await engine::Wait::Seconds(setup->thBetweenDelay);

    ShowRow(*encounterRoot);
    co_await engine::Wait::Seconds(setup->thComponentAppearTime);
    co_await CountRow(*portalHitRewardList, state.scoreFromBaselineHits, runningTotal);
    co_await engine::Wait::Seconds(setup->thBetweenDelay);

    if (victory) {
        if (winEffects && winEffectLocator) {
            if (Node* effect = RenderUtil::InstantiateBlueprint(winEffects.Get(), winEffectLocator.Get())) {
                effect->SetActive(true);
            }
        }
        co_await engine::Wait::Seconds(setup->thTimeBetweenEffectAndLevelUp);
        (levelUp ? levelUpGroup : levelMaxGroup)->SetActive(true);
        (levelUp ? winHeader : winMaxHeader)->SetActive(true);
    } else {
        loseHeader->SetActive(true);
        // At tier 0 a loss can't lower the level, so the attempts stay hidden.
        if (predictedState.tier > 0) {
            co_await engine::Wait::Seconds(setup->thTimeBetweenCountUpAndAttempts);
            attemptsGroup->SetActive(true);
            attemptsText->GetNode().SetActive(true);
            co_await engine::Wait::Seconds(setup->thTimeBeforeRemovingAttempt);
            const int pips = static_cast<int>(attemptsRoot->Children().size());
            // Dims the pip that this loss uses up. With three losses for a drop and two after this
            // battle, that is pip 1, next to the one Show had dimmed. On a drop it is pip 0, the
            // last bright one.
            const int index = levelDown ? 0 : hunt.numLossesForTierDown - predictedState.numConsecutiveLosses;
            if (pips > 0) {
                // Kept within the pips that exist, whatever the predicted count of losses is.
                SetPipDimmed(static_cast<size_t>(std::clamp(index, 0, pips - 1)));
            }
            if (levelDown) {
                co_await engine::Wait::Seconds(setup->thTimeBeforeShowingLevelDown);
                levelDownGroup->SetActive(true);
            }
        }
    }

    if (bonusAmount < 1) {
        bonusAmount = 0;
        co_return;
    }
    co_await engine::Wait::Seconds(setup->thTimeBeforeShowingBonus);
    ShowRow(*firstTimeBonusGroup);
    co_await engine::Wait::Seconds(setup->thComponentAppearTime);
    if (ItemIcon* icon = FirstIcon(*levelUpBonusRewardList)) {
        if (rewardEffectBlueprint) {
            RenderUtil::InstantiateBlueprint(rewardEffectBlueprint.Get(), &icon->GetNode());
        }
        UIUtils::CountUp(
            *this, 0, bonusAmount, setup->thBonusCountupTime, 0, [] {},
            [shown = Ref<ItemIcon>(icon)](float value) {
                if (shown) {
                    shown->ShowAmount(static_cast<int>(value));
                }
            },
            [] {});
    }
    if (soundEffects) {
        soundEffects->PlayEffectStoppable(kCountUpSound);
    }
    co_await engine::Wait::Seconds(setup->thBonusCountupTime);
    if (soundEffects) {
        soundEffects->StopEffect(kCountUpSound);
        soundEffects->PlayEffect(kCountUpEndSound);
    }
    bonusAmount = 0;
}

// Counts one row and the total side by side and returns when both are done. The running total is a
// reference into Sequence's own frame, which stays alive because Sequence awaits this routine.
engine::Routine TreasureHuntContent::CountRow(Node& row, int score, float& runningTotal) {
    ItemIcon* rowIcon = FirstIcon(row);
    if (rowIcon != nullptr && rewardEffectBlueprint) {
        RenderUtil::InstantiateBlueprint(rewardEffectBlueprint.Get(), &rowIcon->GetNode());
    }
    // The portal row stops here when it has no points, without sound or count. The other rows go
    // on with a score of 0, which makes their duration 0.
    if (score < 1 && &row == portalHitRewardList.Get()) {
        co_return;
    }
    const int target = std::max(1, battleConfig->targetScore);
    // The time grows with the share of the target: 50 points of 200 take a quarter of
    // kCountSecondsPerTarget, so the bar moves at the same pace in every row.
    const float duration = static_cast<float>(score) * kCountSecondsPerTarget / static_cast<float>(target);
    // With 100 points already counted and 50 in this row, the row's icon runs from 0 to 50 while
    // the total and the bar run from 100 to 150.
    const int from = static_cast<int>(runningTotal);
    const int to = from + score;
    if (rowIcon != nullptr) {
        UIUtils::CountUp(
            *this, 0, score, duration, 0, [] {},
            [shown = Ref<ItemIcon>(rowIcon)](float value) {
                if (shown) {
                    shown->ShowAmount(static_cast<int>(value));
                }
            },
            [] {});
    }
    if (ItemIcon* totalIcon = FirstIcon(*totalRewardList)) {
        UIUtils::CountUp(
            *this, from, to, duration, 0, [] {},
            [shown = Ref<ItemIcon>(totalIcon)](float value) {
                if (shown) {
                    shown->ShowAmount(static_cast<int>(value));
                }
            },
            [] {});
    }
    if (totalRewardProgressBar) {
        totalRewardProgressBar->CountUp(from, to, target, {}, {}, true, false, duration, 0,
                                        Bind(this, [this](float fraction) { PlaceMarker(fraction); }));
    }
    // Raised once the counts have been given their start and end, so that the next row begins
    // where this one stops.
    runningTotal += static_cast<float>(score);
    if (soundEffects) {
        soundEffects->PlayEffectStoppable(kCountUpSound);
    }
    co_await engine::Wait::Seconds(duration);
    if (soundEffects) {
        soundEffects->StopEffect(kCountUpSound);
        soundEffects->PlayEffect(kCountUpEndSound);
    }
}

// Called with 0 by Show and with the bar's progress during a count. The arrow and its content are
// optional, and the announcement does not depend on them.
void TreasureHuntContent::PlaceMarker(float fraction) {
    if (movingArrow && movingContent) {
        CrusadeNextReward::LayoutTH(progressBarRect.Get(), fraction, progressBarRect.Get(), *movingArrow,
                                    *movingContent);
    }
    if (newPersonalBest && fraction >= personalBestAtProgress && textPopupContainer) {
        // Cleared before the popup is made, so that the later steps of the bar past the same mark
        // do not announce it again.
        newPersonalBest = false;
        LevelProgressElement::TextPopup(textPopupContainer->Position(),
                                        LocalizationUtil::GetString("term:treasurehunt/treasure_hunt_new_best"),
                                        *textPopupContainer, textPopupSetup, -2);
    }
}

// The count-up sound is otherwise stopped after the waits in Sequence and CountRow. Hiding the
// screen in the middle of a count has to end it here.
void TreasureHuntContent::OnDisable() {
    if (soundEffects) {
        soundEffects->StopEffect(kCountUpSound);
    }
}

}  // namespace grix::PostgameMenu
