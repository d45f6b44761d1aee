/*
 * Shows the end state of a unit at its highest rank with all rune slots filled, and plays the
 * celebration that leads there. Two update methods set the resting display, with either a plain
 * count of stones or a bar towards the next key, while a long routine runs the celebration step by
 * step and animates counts without changing the player's record. The flag inMaxedOutSequence
 * arbitrates between them: while it is up, the group update leaves a collected unit's nodes to the
 * routine. Before the routine moves anything large it stores the original places in members, so
 * that an early end can put everything back. Taps reach the routine through onTapToContinue, which
 * it sets and clears around its waits.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuSetup.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

namespace {

/// An icon takes the size of the place made for it, not its template's.
void FitToRoot(ItemIcon& icon, Node& root) {
    // A root without a RectTransform has no size to offer, and the icon then keeps its own. An
    // icon without one gets it added here.
    if (const auto* area = root.GetComponent<RectTransform>()) {
        icon.GetNode().GetOrAddComponent<RectTransform>().SetSize(area->Size());
    }
}

// An unset reference is passed over, which lets the code below switch optional groups without
// testing each one.
void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// Switches the label's whole node, not just the text component.
void SetActive(OptionalRef<engine::Label>& label, bool active) {
    if (label) {
        label->GetNode().SetActive(active);
    }
}

/// Moves and scales a node from where it is to the target over the duration, along the curves. The routine outlives
/// the call, so it keeps curves of its own.
engine::Routine Tween(Node* node, Vector3 toPosition, Vector3 toScale, float duration, engine::Curve moveCurve,
                      engine::Curve scaleCurve) {
    // Start values and start time are read when the routine first runs, not when the target was
    // chosen, so a node already under way continues from where it stands.
    if (node == nullptr) {
        co_return;
    }
    const Vector3 fromPosition = node->LocalPosition();
    const Vector3 fromScale = node->LocalScale();
    const float began = engine::Time::Now();
    while (true) {
        // A duration of zero or less gives 1 at once, so the node jumps to the target in a single
        // pass and nothing is divided by zero.
        const float t = duration > 0 ? std::clamp((engine::Time::Now() - began) / duration, 0.0f, 1.0f) : 1;
        // An empty curve means even movement: from 0 to 100, half the time gives 50. With a curve
        // the node ends at the curve's value for 1, so a curve has to end at 1 for the node to
        // land exactly on the target.
        const float moved = moveCurve.IsEmpty() ? t : moveCurve.Evaluate(t);
        const float scaled = scaleCurve.IsEmpty() ? t : scaleCurve.Evaluate(t);
        node->SetLocalPosition(fromPosition + (toPosition - fromPosition) * moved);
        node->SetLocalScale(fromScale + (toScale - fromScale) * scaled);
        if (t >= 1) {
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

// Scales evenly on all axes from one fixed size to another. The node's own position serves as the
// target, and Tween writes it every frame, so whatever else moves the node meanwhile is
// overwritten.
engine::Routine Scale(Node* node, float from, float to, float duration, engine::Curve curve) {
    if (node == nullptr) {
        co_return;
    }
    node->SetLocalScale(from);
    co_await Tween(node, node->LocalPosition(), Vector3(to), duration, engine::Curve(), curve);
}

}  // namespace

// The first number is the stones one transmutation takes, the second the keys it yields. A pair of
// zeros means no conversion, and both the resting display and the celebration choose their course
// by it.
std::pair<int, int> UnitProfileMenu::GetTransmutationAmounts() const {
    // Only a stone that can be transmuted converts: every other shows a plain count and no keys.
    const GemTransmutationConfig* config = gameConfig->gemTransmutationConfig.get();
    if (unit == nullptr || unit->gem == nullptr || config == nullptr || unit->rarity == Rarity::Poor ||
        unit->rarity == Rarity::Uncommon || !config->CanTransmute(*unit->gem)) {
        return {0, 0};
    }
    return config->GetConversionAmounts(unit->rarity);
}

// Replaces the icon in the gem's place. An amount of 0 is passed where the bar tells the count, or
// where the celebration is about to count up through maxedGemIcon.
void UnitProfileMenu::ShowMaxedGems(int amount) {
    if (!maxedGemsLocator || unit == nullptr || unit->gem == nullptr) {
        return;
    }
    RenderUtil::DestroyChildren(maxedGemsLocator.Get(), true);
    // The old icon went with the children above, so the pointer is replaced right away. It can be
    // null when no icon could be made, and its users check for that.
    maxedGemIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), maxedGemsLocator.Get());
    if (maxedGemIcon != nullptr) {
        FitToRoot(*maxedGemIcon, *maxedGemsLocator);
        maxedGemIcon->GetNode().SetActive(true);
        maxedGemIcon->Init(unit->gem->ToItemVisuals(), *menuSetup, GetAssetBundleGroup(unit), amount, false, false,
                           true);
    }
    menuSystems->modalManager.UpdateModalStack();
}

// Unlike the gem's icon this one is not remembered, because the number of keys is written to
// conversionAmountText and not onto the icon.
void UnitProfileMenu::ShowConversionItem() {
    const ItemConfig* key = gameConfig->standardItems.gemTransmutationItem;
    if (!conversionItemRoot || key == nullptr) {
        return;
    }
    RenderUtil::DestroyChildren(conversionItemRoot.Get(), true);
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), conversionItemRoot.Get())) {
        FitToRoot(*icon, *conversionItemRoot);
        icon->GetNode().SetActive(true);
        icon->Init(key->ToItemVisuals(), *menuSetup, GetAssetBundleGroup(unit));
    }
}

// Sets the contents for the resting state; whether the surrounding groups are visible is up to
// UpdateMaxedOutGroups.
void UnitProfileMenu::UpdateMaxedOutDisplay() {
    if (!(IsMaxRank() && IsAllRuneSlotsFilled())) {
        SetActive(conversionItemGroup, false);
        return;
    }
    const auto [gemsPerTransmutation, keysPerTransmutation] = GetTransmutationAmounts();
    const bool transmutable = gemsPerTransmutation >= 1 && keysPerTransmutation >= 1;
    // Convertible stones show their count in the bar below, so the icon gets 0; other stones have
    // no bar, and the icon carries the number owned.
    ShowMaxedGems(transmutable ? 0 : GetOwnedShards());
    SetActive(conversionItemGroup, transmutable);
    if (!transmutable) {
        return;
    }
    ShowConversionItem();
    if (conversionBar) {
        conversionBar->Init("");
        conversionBar->GetNode().SetActive(true);
        // Only the stones left over after whole conversions count towards the next key: 130 owned
        // at 50 per transmutation fill the bar to 30 of 50. The return above guarantees a divisor
        // of at least 1.
        conversionBar->SetProgress(static_cast<float>(GetOwnedShards() % gemsPerTransmutation), gemsPerTransmutation,
                                   true);
    }
    if (conversionAmountText) {
        conversionAmountText->SetText("");
    }
    if (conversionMultiplierText) {
        // A yield of one key needs no multiplier; 3 shows as "x3".
        conversionMultiplierText->SetText(keysPerTransmutation >= 2 ? "x" + std::to_string(keysPerTransmutation) : "");
    }
}

void UnitProfileMenu::UpdateMaxedOutGroups() {
    // Tested ahead of the sequence flag, so the group goes dark for a unit that is not collected
    // even while a celebration is marked as running.
    if (!IsUnitCollected()) {
        SetActive(maxedOutGroup, false);
        return;
    }
    // The running celebration shows and hides these groups in its own order, and a refresh in
    // between would undo its steps.
    if (inMaxedOutSequence) {
        return;
    }
    const bool tapShown = tapToContinueGroup && tapToContinueGroup->IsActive();
    // The sign waits until other sequences and their prompt to tap are gone, so that it does not
    // appear underneath them.
    const bool shown = !IsInSequence() && !tapShown && IsMaxRank() && IsAllRuneSlotsFilled();
    SetActive(maxedOutGroup, shown);
    SetActive(maxedOutSignGroup, shown);
    // These two belong to the celebration and have no place in the resting display.
    SetActive(celebratoryGroup, false);
    SetActive(transmuteMessage, false);
}

// Works through a CanvasGroup, and a node without one is passed over. The gem slots are found by
// the node name "Gems", so renaming that node would leave them visible.
void UnitProfileMenu::HideWhatTheMaxedOutStonesCover(bool hidden) {
    // The stones and keys grow over the stats and the gem slots, which keep their places in the sheet unseen.
    for (Node* node : {statsGroup.Get(), GetNode().FindDescendant("Gems")}) {
        if (engine::CanvasGroup* group = node != nullptr ? node->GetComponent<engine::CanvasGroup>() : nullptr) {
            group->SetAlpha(hidden ? 0 : 1);
        }
    }
}

void UnitProfileMenu::ShowTheCreaturesStand(bool shown) {
    // The plate and the glow under the creature go with it, so that no empty stand is left where it stood.
    modelRoot->SetActive(shown);
    SetActive(basePlateLocator, shown);
    // The plate stands beside the model under the same parent and is found by the name "Plate"; a
    // stage without one is accepted.
    if (Node* stage = modelRoot->Parent()) {
        if (Node* plate = stage->Find("Plate")) {
            plate->SetActive(shown);
        }
    }
}

// Turns off the graphics themselves and not their nodes, so children of the grounds stay visible.
void UnitProfileMenu::ShowSheetGrounds(bool shown) {
    for (const OptionalRef<engine::Graphic>& ground : sheetGrounds) {
        if (ground) {
            ground->SetEnabled(shown);
        }
    }
}

// Restores in one go what the routine would have restored in its last steps, whatever step it had
// reached. It does nothing when no celebration runs, so callers need not check first.
void UnitProfileMenu::EndMaxedOutSequenceAtOnce(bool showTopBar) {
    if (!inMaxedOutSequence) {
        return;
    }
    // The celebration and the fill that started it stop here; what they changed in the record is done already.
    StopAllRoutines();
    // The stopped routine can no longer lower its own flags, and left up they would block later
    // updates of the groups.
    inMaxedOutSequence = false;
    inSlotInSequence = false;
    // The handler belongs to the stopped routine; left in place, it would take the next tap
    // without any effect.
    onTapToContinue = {};
    // The remembered places are valid only from the moment the routine stored them. If it was cut
    // off earlier, nothing has been moved and the members must not be applied.
    if (maxedOutMoved) {
        if (gemAndConversionGroup) {
            gemAndConversionGroup->SetLocalPosition(maxedOutConversionPosition);
            gemAndConversionGroup->SetLocalScale(maxedOutConversionScale);
        }
        modelRoot->SetLocalScale(maxedOutUnitScale);
        maxedOutMoved = false;
    }
    ShowTheCreaturesStand(true);
    // The bar may have been caught halfway through shrinking, so its size is set outright.
    shardProgressBar->GetNode().SetLocalScale(1);
    SetActive(transmuteMessage, false);
    HideWhatTheMaxedOutStonesCover(false);
    SetActive(celebratoryGroup, false);
    SetActive(maxedOutTapGroup, false);
    uiGroup->SetActive(true);
    ShowOverlay(true);
    SetActive(headerGroup, true);
    ShowSheetGrounds(true);
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false);
        backdrop != nullptr && backdrop->IsOpen()) {
        backdrop->Close();
    }
    // The caller decides whether the top bar returns.
    if (TopBar* topBar = showTopBar ? MenuOf(menuSystems->topBar, false) : nullptr) {
        topBar->Show();
    }
}

// Celebrates a unit that has just been maxed out. It takes the number of stones left over and the
// bar's full count, and it uses the unit without a check, so one must be set. The counts shown
// come from these two arguments and the conversion amounts, never from the current record.
engine::Routine UnitProfileMenu::MaxedOutSequence(int shardsBefore, int requiredShards) {
    const UnitProfileMenuSetup& timing = GetSetup();
    // Raised before the first wait, so that no update of the groups can come between the steps.
    inMaxedOutSequence = true;
    while (true) {
        // 1. Over the backdrop in the element's colours.
        if (soundPlayer != nullptr) {
            soundPlayer->OnUnitMaxRank(nullptr, unit->rarity);
        }
        uiGroup->SetActive(false);
        ShowOverlay(false);
        if (maxedRankUpSequence) {
            maxedRankUpSequence->StartSequence(unit->GetUnitAsset(), unitView->GetUnit(), soundPlayer, nullptr,
                                               unit->rarity);
        }
        SetActive(headerGroup, false);
        PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop();
        // Last of its group, which stands below the popups' and so below the profile: placed after the profile's
        // layer, it would cover the celebration. The sheet's own ground gives way to it instead.
        if (backdrop != nullptr) {
            // The sheet's grounds go only when there is a backdrop to take their place; otherwise
            // the sheet would stand on nothing.
            ShowSheetGrounds(false);
            backdrop->ShowModal(menuSetup->GetSummonBackgroundTopColor(unit->element),
                                menuSetup->GetSummonBackgroundMiddleColor(unit->element),
                                menuSetup->GetSummonBackgroundBottomColor(unit->element), false, {},
                                ModalGroup::SlideUps, nullptr);
        }
        // Kept for the whole pass, because both ways through the sequence show the bar again
        // later.
        TopBar* topBar = MenuOf(menuSystems->topBar, false);
        if (topBar != nullptr) {
            topBar->Close();
        }
        SetActive(transmuteMessage, false);
        co_await engine::Wait::Seconds(0.5f);

        // 2. The celebration.
        SetActive(maxedOutGroup, true);
        // The group is on, but its parts start hidden and are revealed one at a time by the later
        // steps.
        SetActive(maxedOutSignGroup, false);
        SetActive(conversionItemGroup, false);
        SetActive(gemAndConversionGroup, false);
        const UnitType* asset = unit->GetUnitAsset();
        // The unit's id stands in when its asset is absent. The name is used again in the
        // explanation of the transmutation.
        const std::string name = asset != nullptr ? asset->GetDisplayName() : unit->id;
        if (celebratoryMessage) {
            celebratoryMessage->SetText(LocalizationUtil::GetString2("term:ui/maxed_creature_celebratory_message")
                                            .Replace("creature", name)
                                            .ToString());
        }
        SetActive(celebratoryGroup, true);
        // Step 6 shrinks this group to nothing, so a second pass has to start by restoring its
        // size.
        if (celebratoryGroup) {
            celebratoryGroup->SetLocalScale(1);
        }
        if (conversionBar && conversionBar->transmuteItem) {
            conversionBar->transmuteItem->SetActive(false);
        }
        if (unitView->GetUnit() != nullptr) {
            unitView->GetUnit()->TriggerCheer();
        }
        co_await engine::Wait::Seconds(timing.celebratoryMessageDuration);

        // 3. The shards left.
        if (unit->rarity != Rarity::Mythical && soundPlayer != nullptr) {
            soundPlayer->OnAbilityCardOpen();
        }
        SetActive(gemAndConversionGroup, true);
        // Starts at 0, since step 4 counts the stones in.
        ShowMaxedGems(0);
        if (maxedGemsLocator) {
            StartRoutine(Scale(maxedGemsLocator.Get(), 0, 1, timing.gemScaleUpDuration, timing.gemScaleUpCurve));
        }
        if (conversionAmountText) {
            conversionAmountText->SetText("0");
        }
        // Covers the growth of the icon just started plus a pause, so the count does not begin on
        // a half-grown icon.
        co_await engine::Wait::Seconds(timing.gemScaleUpDuration + timing.timeBeforeProgressToGemCountUp);

        // 4. The bar's shards count into the gem.
        const float countBegan = engine::Time::Now();
        while (true) {
            const float t =
                timing.progressToGemCountUp > 0
                    ? std::clamp((engine::Time::Now() - countBegan) / timing.progressToGemCountUp, 0.0f, 1.0f)
                    : 1;
            // What leaves the bar enters the gem: with 40 stones and half the time gone, the bar
            // stands at 20 and the icon at 20. The icon drops fractions, so it lags the bar by
            // less than one stone.
            const float value = t * static_cast<float>(shardsBefore);
            shardProgressBar->SetProgress(static_cast<float>(shardsBefore) - value, requiredShards);
            if (maxedGemIcon != nullptr) {
                maxedGemIcon->InitAmount(static_cast<int>(value), true);
            }
            if (t >= 1) {
                break;
            }
            co_await engine::Wait::NextFrame();
        }
        shardProgressBar->SetProgress(0, requiredShards, true);
        if (maxedGemIcon != nullptr) {
            // Sets the exact number once more after the loop, whatever the last frame showed.
            maxedGemIcon->InitAmount(shardsBefore, true);
        }

        // 5. The conversion item and the sign.
        StartRoutine(Scale(&shardProgressBar->GetNode(), 1, 0, timing.gemProgressBarScaleDownDuration,
                           timing.gemProgressBarScaleDownCurve));
        const auto [gems, keysPer] = GetTransmutationAmounts();
        // A stone without conversion skips the keys entirely and shows just the sign; the same
        // test decides the course after step 6.
        if (keysPer >= 1) {
            ShowConversionItem();
            if (conversionBar) {
                conversionBar->SetProgress(0, gems, true);
            }
            SetActive(conversionItemGroup, true);
            if (conversionItemGroup) {
                // Laid out beside the stones at once: the group moves to its enlarged place from where it stands.
                if (gemAndConversionGroup) {
                    engine::Layout::RebuildNow(*gemAndConversionGroup);
                }
                StartRoutine(Scale(conversionItemGroup.Get(), 0, 1, timing.gemConversionGroupScaleInDuration,
                                   timing.gemConversionGroupScaleInCurve));
            }
        }
        SetActive(maxedOutSignGroup, true);
        if (maxedOutSignGroup) {
            StartRoutine(Scale(maxedOutSignGroup.Get(), 0, 1, timing.maxedOutSignScaleInDuration,
                               timing.maxedOutSignScaleInCurve));
        }
        if (soundPlayer != nullptr) {
            soundPlayer->OnUnitMaxRankSignAnimation();
        }
        co_await engine::Wait::Seconds(timing.timeBeforeGemConversion);

        // 6. Remember where the groups stand.
        Node* conversion = gemAndConversionGroup ? gemAndConversionGroup.Get() : nullptr;
        const Vector3 conversionPosition = conversion != nullptr ? conversion->LocalPosition() : Vector3();
        const Vector3 conversionScale = conversion != nullptr ? conversion->LocalScale() : Vector3(1);
        const Vector3 unitScale = modelRoot->LocalScale();
        // Stored twice on purpose: the locals serve this routine's own return, the members serve
        // EndMaxedOutSequenceAtOnce. The flag goes up after all three are written, as it declares
        // them valid.
        maxedOutConversionPosition = conversionPosition;
        maxedOutConversionScale = conversionScale;
        maxedOutUnitScale = unitScale;
        maxedOutMoved = true;
        // Shared between the routine and the handler kept in a member, so the flag still exists
        // for a tap that arrives after the routine was stopped.
        auto tapped = std::make_shared<bool>(false);
        // Without keys nothing is moved or counted: the screen waits for one tap, and the return
        // in step 11 follows.
        if (keysPer < 1) {
            onTapToContinue = [tapped] { *tapped = true; };
            SetActive(maxedOutTapGroup, true);
            SetActive(maxedOutTapText, true);
            co_await engine::Wait::Until([tapped] { return *tapped; });
            if (topBar != nullptr) {
                topBar->Show();
            }
        } else {
            if (conversion != nullptr && largeTargetLocator) {
                // The target stands on the screen's root, the group within the sheet: it goes where the target is.
                const Node* parent = conversion->Parent();
                const Vector3 target = parent != nullptr ? parent->InverseTransformPoint(largeTargetLocator->Position())
                                                         : largeTargetLocator->LocalPosition();
                StartRoutine(Tween(conversion, target, largeTargetLocator->LocalScale(),
                                   timing.gemConversionInTransitionDuration, timing.gemConversionGroupScaleInCurve,
                                   timing.gemConversionMoveInCurve));
            }
            // The size now in force is the starting point, read from one axis because the model is
            // scaled evenly.
            StartRoutine(Scale(modelRoot.Get(), modelRoot->LocalScale().x, 0, timing.unitScaleOutDuration,
                               timing.unitScaleOutCurve));
            HideWhatTheMaxedOutStonesCover(true);
            if (maxedOutSignGroup) {
                StartRoutine(Scale(maxedOutSignGroup.Get(), 1, 0, timing.maxedOutSignScaleOutDuration,
                                   timing.maxedOutSignScaleOutCurve));
            }
            if (celebratoryGroup) {
                StartRoutine(Scale(celebratoryGroup.Get(), 1, 0, timing.maxedOutMessageScaleOutDuration,
                                   timing.maxedOutMessageScaleOutCurve));
            }
            // Its row lies under the stones and keys, which grow over it.
            UpdateFindItemButton();
            const ItemConfig* key = gameConfig->standardItems.gemTransmutationItem;
            if (transmuteMessage) {
                SetActive(transmuteMessage, true);
                transmuteMessage->SetText(
                    LocalizationUtil::GetString2("term:ui/maxed_creature_gem_transmute_explanation")
                        .Replace("creature", name)
                        .Replace("item", key != nullptr ? key->GetDisplayName() : std::string())
                        .ToString());
            }
            // The creature must have shrunk away before its stand is switched off, or it would
            // vanish abruptly.
            co_await engine::Wait::Seconds(timing.unitScaleOutDuration);

            // 7.
            ShowTheCreaturesStand(false);
            // Both waits together last timeBeforeGemConversion, or the time of the shrinking if
            // that is longer. With 1.0 and 0.4 seconds, 0.6 remain here; the lower bound keeps the
            // wait from turning negative.
            co_await engine::Wait::Seconds(
                std::max(0.0f, timing.timeBeforeGemConversion - timing.unitScaleOutDuration));

            // 8. The count, which a tap hurries.
            SetActive(maxedOutTapGroup, true);
            SetActive(maxedOutTapText, false);
            shardProgressBar->GetNode().SetActive(false);
            // Step 5 shrank the bar to nothing. Its size is restored while it is hidden, so it is
            // ready when switched on again.
            shardProgressBar->GetNode().SetLocalScale(1);
            // Held by the tap handler and handed to the bar as well, so that a tap can hurry the
            // count in progress.
            auto fastForward = std::make_shared<FastForwardController>([] {}, [] {});
            onTapToContinue = [tapped, fastForward] {
                *tapped = true;
                fastForward->FastForward();
            };
            int remaining = shardsBefore;
            int keys = 0;
            // Used for pacing alone; the loop itself ends when too few stones are left.
            const int iterations = gems > 0 ? shardsBefore / gems : 0;
            int amount = shardsBefore;
            bool first = true;
            // 9. One pass per transmutation, and a last one for what stays.
            while (true) {
                // With 130 stones, 50 per transmutation and 2 keys each, the passes leave 80
                // stones and 2 keys, then 30 stones and 4 keys, and the last counts the 30 that
                // stay. With exactly 100 the last pass has 0 to count and takes no time. Fewer
                // stones than one transmutation needs leave a single pass.
                const bool transmutes = gems >= 1 && amount >= gems;
                int counted = amount;
                if (transmutes) {
                    remaining = amount - gems;
                    keys += keysPer;
                    counted = gems;
                }
                // From the second pass on, a tap drops the animation and the waits, and the
                // remaining passes run through without a pause. The sums are still worked out, so
                // the final keys and stones are the same either way.
                const bool skip = *tapped && !first;
                if (!skip) {
                    if (first || !transmutes) {
                        // The time grows with the number of stones up to a limit: at 0.02 seconds
                        // each, 50 take 1 second unless the limit is lower.
                        const float seconds = std::min(timing.maxedOutCountupTimePerGem * static_cast<float>(counted),
                                                       timing.maxedOutMaxCountupTime);
                        if (conversionBar) {
                            conversionBar->IncreaseShardCount(0, counted, gems, seconds, 0, fastForward.get(), {}, {});
                        }
                        co_await engine::Wait::Seconds(seconds);
                    } else {
                        // Passes between the first and the last do not count stone by stone; they
                        // show one burst and a short pause, so a large stock does not take long.
                        if (conversionBar && conversionBar->effects) {
                            conversionBar->effects->PlayEffect("CT_ProgressStop");
                        }
                        co_await engine::Wait::Seconds(
                            std::min(0.5f, iterations > 0 ? 1.5f / static_cast<float>(iterations) : 0.5f));
                    }
                }
                if (transmutes && conversionAmountText) {
                    conversionAmountText->SetText(std::to_string(keys));
                }
                if (maxedGemIcon != nullptr) {
                    maxedGemIcon->InitAmount(transmutes ? remaining : amount, true);
                }
                first = false;
                // The pass that converts nothing has just shown the remainder, so it is the last.
                if (!transmutes) {
                    break;
                }
                amount = remaining;
            }

            // 10. The keys fly to the top bar; the service transmuted them already.
            if (keys > 0 && soundPlayer != nullptr) {
                soundPlayer->OnTransmutationKeyReward();
            }
            if (keys > 0 && timing.gemConvertItemEffect && conversionItemRoot) {
                if (Node* effect =
                        RenderUtil::InstantiateBlueprint(timing.gemConvertItemEffect.Get(), conversionItemRoot.Get())) {
                    effect->SetActive(true);
                }
            }
            if (topBar != nullptr) {
                topBar->Show();
            }
            co_await engine::Wait::Seconds(0.25f);
            // Without a configured key there is no asset, and the flight to the top bar is left
            // out.
            const Item* keyAsset = key != nullptr ? key->GetItemAsset() : nullptr;
            if (keys >= 1 && topBar != nullptr && keyAsset != nullptr && conversionItemRoot) {
                topBar->TriggerReward(*keyAsset, keys, conversionItemRoot->Position(), true, {}, {}, {}, false, 0);
                // Leaves time for the flight before the prompt to tap appears; with nothing flying
                // there is no such delay.
                co_await engine::Wait::Seconds(2);
            }
            *tapped = false;
            // The flag is cleared just before, because a tap that hurried the count has already
            // set it and would end this wait at once. The text appears now that a tap really
            // continues.
            SetActive(maxedOutTapText, true);
            co_await engine::Wait::Until([tapped] { return *tapped; });
        }

        // 11. Back to the profile.
        onTapToContinue = {};
        if (soundPlayer != nullptr) {
            soundPlayer->OnMaxRankSequencePopupClose();
        }
        // After the course without keys the group never left its place, and this movement goes
        // nowhere.
        if (conversion != nullptr) {
            StartRoutine(Tween(conversion, conversionPosition, conversionScale,
                               timing.gemConversionOutTransitionDuration, timing.gemConversionMoveOutCurve,
                               timing.gemConversionScaleOutCurve));
        }
        // The stand comes back before the model grows, so the growth is visible.
        ShowTheCreaturesStand(true);
        StartRoutine(Tween(modelRoot.Get(), modelRoot->LocalPosition(), unitScale, timing.unitScaleInDuration,
                           engine::Curve(), timing.unitScaleInCurve));
        SetActive(transmuteMessage, false);
        HideWhatTheMaxedOutStonesCover(false);
        SetActive(maxedOutSignGroup, true);
        if (maxedOutSignGroup) {
            // Begins at the sign's present size, which is 0 after the course with keys, so the
            // sign grows back from there.
            StartRoutine(Scale(maxedOutSignGroup.Get(), maxedOutSignGroup->LocalScale().x, 1,
                               timing.maxedOutSignScaleInDuration, timing.maxedOutSignScaleInCurve));
        }
        SetActive(maxedOutTapGroup, false);
        if (backdrop != nullptr) {
            backdrop->Close();
        }
        ShowSheetGrounds(true);
        uiGroup->SetActive(true);
        ShowOverlay(true);
        SetActive(headerGroup, true);
        // The flags stay up until the creature has its size again, so an early end during this
        // wait can still set the stored places outright.
        co_await engine::Wait::Seconds(timing.unitScaleInDuration);

        // 12. Again, for developers who want to watch it once more.
        if (!(timing.loopSequence && IsCheatMode())) {
            break;
        }
        co_await engine::Wait::Seconds(1);
        // Step 8 switched the bar off, and the next pass counts it down again.
        shardProgressBar->GetNode().SetActive(true);
    }
    // From here on the ordinary updates control the groups again, and the stored places count as
    // outdated.
    inMaxedOutSequence = false;
    maxedOutMoved = false;
}

}  // namespace grix
