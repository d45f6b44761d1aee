/*
 * Shows which creatures a crusade still has available and how full its prison is. Init builds the
 * inner collection strip from a blueprint and has to run before Show can fill the strip or count
 * creatures. The Show overloads end in one that stores the crusade, and the later counter updates
 * read that stored record. The routines at the end animate the prison counter and box without
 * changing the record.
 */
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

void CrusadeCollectionStatusWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, collectionStatusViewLocator, collectionStatusViewBlueprint, skullPanel, prisonBox, hamoCount,
                creaturesLeftText, skullPanelScaleWhenDefeated, lutImages);
}

// The progress, config and setup are kept as plain pointers, so they must outlive this widget.
// Calling it again replaces the strip.
void CrusadeCollectionStatusWidget::Init(UserProgression& progression, const GameConfig& config,
                                         SoundPlayer* soundPlayer, const MenuSetup& setup,
                                         const Node* collectionStatusViewTemplate) {
    userProgression = &progression;
    gameConfig = &config;
    menuSetup = &setup;
    // A template passed in takes precedence over the widget's own blueprint. With neither there is
    // no strip, and the methods that use it check for that.
    const Node* blueprint =
        collectionStatusViewTemplate != nullptr ? collectionStatusViewTemplate : collectionStatusViewBlueprint.Get();
    // Clears the locator first, so that a second Init does not leave two strips under it.
    RenderUtil::DestroyChildren(collectionStatusViewLocator.Get(), true);
    collectionStatusWidget = blueprint != nullptr ? RenderUtil::InstantiateBlueprint<CollectionStatusWidget>(
                                                        blueprint, collectionStatusViewLocator.Get())
                                                  : nullptr;
    if (collectionStatusWidget != nullptr) {
        collectionStatusWidget->Init(progression, config, soundPlayer);
    }
}

// Takes the crusade's sacrificed units as the excluded ones and the rarity of its current
// encounter. The lane must not be null.
void CrusadeCollectionStatusWidget::Show(const std::shared_ptr<CrusadeProgressionData>& lane,
                                         const std::vector<std::string>& recentlyExcluded,
                                         const std::vector<std::string>& recentlyRevived) {
    Show(lane, lane->sacrificedUnits, recentlyExcluded, recentlyRevived, lane->GetCurrentEncounterRarity());
}

void CrusadeCollectionStatusWidget::Show(const std::shared_ptr<CrusadeProgressionData>& lane, Rarity overrideRarity) {
    Show(lane, lane->sacrificedUnits, {}, {}, overrideRarity);
}

void CrusadeCollectionStatusWidget::Show(const std::shared_ptr<CrusadeProgressionData>& lane,
                                         const std::vector<std::string>& excludedUnits,
                                         const std::vector<std::string>& recentlyExcluded,
                                         const std::vector<std::string>& recentlyRevived, Rarity rarity) {
    // Refresh may return null, in which case the lane passed in is kept.
    crusade = lane->Refresh();
    if (crusade == nullptr) {
        crusade = lane;
    }
    // The strip is refreshed and restyled only while it is visible in the scene, so one that is
    // hidden now keeps its old content until a later Show.
    if (collectionStatusWidget != nullptr && collectionStatusWidget->GetNode().IsActiveInHierarchy()) {
        const std::vector<Rarity> rarities{rarity};
        collectionStatusWidget->Refresh(excludedUnits, recentlyExcluded, recentlyRevived, &rarities);
        UpdateStyleForRarity(rarity);
        UpdateNumCreaturesLeft(rarity);
    } else if (creaturesLeftText) {
        // The widget's own count shows whether or not the strip does.
        UpdateNumCreaturesLeft(rarity);
    }
    // Adding 0 shows the record's count as it is.
    UpdateHamoCounter(0);
}

void CrusadeCollectionStatusWidget::ShowForDefeated(const std::shared_ptr<CrusadeProgressionData>& lane) {
    const bool full = lane->IsPrisonFull();
    // Has to be set before Show, which checks whether the strip is active. A full prison hides the
    // strip, so Show then skips its refresh.
    collectionStatusViewLocator->SetActive(!full);
    const float scale = full ? skullPanelScaleWhenDefeated : 1.0f;
    // Scales the whole widget, not just the skull panel. The other branch sets 1 on all axes,
    // which undoes the scale left by an earlier call with a full prison.
    GetNode().SetLocalScale(Vector3(scale, scale, full ? 0.0f : 1.0f));
    Show(lane, {}, {});
}

void CrusadeCollectionStatusWidget::UpdateStyleForRarity(Rarity rarity) {
    if (menuSetup != nullptr) {
        UIUtils::RarityLUT(lutImages, rarity, *menuSetup, false);
    }
}

// The record gives one count per element, and these are added up: 3 of one and 2 of another make 5
// left. The total is the number of unlocked units of that rarity, whichever of them are spent.
void CrusadeCollectionStatusWidget::CountCreatures(const CrusadeProgressionData& lane,
                                                   const UserProgressionData& progress, const GameConfig& gameConfig,
                                                   Rarity rarity, int& left, int& total) {
    left = 0;
    for (const auto& [element, count] : lane.GetNumUnitsWithRarity(rarity, false, nullptr)) {
        left += count;
    }
    total = static_cast<int>(UnitUtils::GetUnlockedUnitsForRarity(rarity, gameConfig, progress).size());
}

void CrusadeCollectionStatusWidget::UpdateNumCreaturesLeft(Rarity rarity) {
    // Testing userProgression covers gameConfig as well, since Init sets both together.
    if (crusade == nullptr || userProgression == nullptr) {
        return;
    }
    int left = 0;
    int total = 0;
    CountCreatures(*crusade, userProgression->userProgressionData, *gameConfig, rarity, left, total);
    SetNumCreatures(left, total, rarity);
}

// With 5 left of 8 the text starts with "5/8 ", followed by the localized phrase. It goes to the
// widget's own label if there is one, otherwise to the strip's, and is dropped if neither exists.
void CrusadeCollectionStatusWidget::SetNumCreatures(int unitsLeft, int totalUnits, Rarity rarity) {
    StringReplaceParameters parameters;
    parameters.AddParameter("rarity", MenuSetup::GetRarityDisplayName(rarity));
    const std::string text = std::to_string(unitsLeft) + "/" + std::to_string(totalUnits) + " " +
                             LocalizationUtil::GetString("term:crusade/crusade_creatures_left", parameters);
    if (creaturesLeftText) {
        creaturesLeftText->SetText(text);
    } else if (collectionStatusWidget != nullptr && collectionStatusWidget->numCreaturesLeftText) {
        collectionStatusWidget->numCreaturesLeftText->SetText(text);
    }
}

// The addition shifts only the number shown, not the record. It is held at 0 from below: 2
// imprisoned with -3 added shows 0.
void CrusadeCollectionStatusWidget::UpdateHamoCounter(int add) {
    if (crusade != nullptr) {
        SetHamoCounter(std::max(0, crusade->GetNumImprisonedCreatures() + add));
    }
}

// Without a crusade the limit reads 0. The current number is shown as given, even above the limit.
void CrusadeCollectionStatusWidget::SetHamoCounter(int current) {
    const int most = crusade != nullptr ? crusade->GetMaxImprisonedUnits() : 0;
    hamoCount->SetText(std::to_string(current) + "/" + std::to_string(most));
}

void CrusadeCollectionStatusWidget::ExcludeUnit(const std::string& unitId) {
    if (collectionStatusWidget != nullptr) {
        collectionStatusWidget->ExcludeUnit(unitId);
    }
}

void CrusadeCollectionStatusWidget::Revive(const std::string& unitId) {
    if (collectionStatusWidget != nullptr) {
        collectionStatusWidget->Revive(unitId);
    }
}

void CrusadeCollectionStatusWidget::FocusOn(const std::string& unitId) {
    if (collectionStatusWidget != nullptr) {
        collectionStatusWidget->FocusOn(unitId);
    }
}

// The id is taken by value because a routine can outlive the string its caller passed; a reference
// could dangle once it resumes. Without a strip the routine ends at once.
engine::Routine CrusadeCollectionStatusWidget::ExcludeUnitSequence(std::string unitId) {
    if (collectionStatusWidget != nullptr) {
        co_await collectionStatusWidget->ExcludeUnitSequence(std::move(unitId));
    }
}

engine::Routine CrusadeCollectionStatusWidget::CountUpImprisonedCreaturesCounterSequence(int imprisonedCreatures,
                                                                                         CreasurePrisonSetup setup) {
    SetHamoCounter(imprisonedCreatures);
    StartRoutine(IncreaseCounterSequence(setup));
    StartRoutine(AnimateBoxSequence(setup));
    co_await engine::Wait::Seconds(std::max(setup.counterScalingDuration, setup.boxScalingDuration));
}

// Expects a record that does not yet include the new creatures: with 4 recorded and 2 added it
// shows 6.
engine::Routine CrusadeCollectionStatusWidget::AddImprisonedCreaturesSequence(int add, CreasurePrisonSetup setup) {
    const int imprisoned = crusade != nullptr ? crusade->GetNumImprisonedCreatures() : 0;
    co_await CountUpImprisonedCreaturesCounterSequence(std::max(0, imprisoned + add), setup);
}

engine::Routine CrusadeCollectionStatusWidget::IncreaseCounterSequence(CreasurePrisonSetup setup) {
    Node& counter = hamoCount->GetNode();
    Tweens::Scale(counter, Vector3(setup.counterMaxScale), setup.counterScalingDuration);
    co_await engine::Wait::Seconds(setup.counterScalingDuration);
    // Returns to a scale of 1, not to the scale the counter had at the start.
    Tweens::Scale(counter, Vector3(1), setup.counterScalingDuration);
}

engine::Routine CrusadeCollectionStatusWidget::AnimateBoxSequence(CreasurePrisonSetup setup) {
    Node& box = *prisonBox;
    const Vector3 origin = box.LocalPosition();
    const float start = engine::Time::Now();
    int frame = 0;
    while (engine::Time::Now() - start < setup.boxScalingDuration) {
        // A shake that alternates its side each frame and fades as it goes.
        const float left = 1 - (engine::Time::Now() - start) / std::max(setup.boxScalingDuration, 0.001f);
        // With a duration of 0.5 s, 0.25 s in leaves a factor of 0.5, so the box sits half the
        // shake magnitude to one side, and on the other side a frame later.
        const float side = (frame++ % 2 == 0) ? 1.0f : -1.0f;
        // Offsets are taken from the origin, not from the last position, so they do not add up
        // over the frames.
        box.SetLocalPosition(origin + setup.boxShakeMagnitude * (side * left));
        co_await engine::Wait::NextFrame();
    }
    // The last frame leaves the box slightly off, so it is put back exactly.
    box.SetLocalPosition(origin);
}

}  // namespace grix
