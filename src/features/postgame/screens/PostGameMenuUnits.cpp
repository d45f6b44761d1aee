/*
 * Fills the creature line-up of the post-game menu and sets how each creature stands there:
 * cheering after a win, or marked with the attempts it has left. ShowLineup works on the views
 * that BuildUnitViews made, and either starts the cheer routine or lays out the slots and applies
 * the saved exhaust states. ShowExhaustUpdateSequence moves one slot from an old state to a new
 * one. Views, highlights and overlays belong together by index, and an index outside a list is
 * skipped, so the lists may differ in length.
 */
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/units/screens/UnitCardExhaustOverlay.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progression/Loader.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

namespace {

using engine::Wait;

constexpr float kCheerDelaySeconds = 0.75f;
constexpr float kExhaustChangeSeconds = 0.25f;

/// The exhaust states that the modes which exhaust creatures saved before the match; none for other battles.
const CreatureExhaustStates* StatesBeforeMatch(const Encounter& encounter) {
    // The first mode found wins. The pointer leads into data of the encounter, so it must not be
    // kept longer than that.
    if (encounter.heroChallenge != nullptr) {
        return &encounter.heroChallenge->exhaustedPlayerUnitsBeforeMatch;
    }
    if (encounter.bossArenaEncounter != nullptr) {
        return &encounter.bossArenaEncounter->playerUnitsExhaustStateBeforeMatch;
    }
    if (encounter.guildChallenge != nullptr) {
        return &encounter.guildChallenge->exhaustedPlayerUnitsBeforeMatch;
    }
    return nullptr;
}

template <class List>
void SetActiveAt(const List& nodes, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(nodes.size())) {
        nodes[static_cast<size_t>(index)]->SetActive(active);
    }
}

}  // namespace

// Returns the overlay even when hiding it, and null when the slot has none, so that a caller fills
// in the counter only where there is one.
UnitCardExhaustOverlay* PostGameMenu::ShowOverlay(int index, bool show) {
    if (index < 0 || index >= static_cast<int>(exhaustedCreatureOverlays.size())) {
        return nullptr;
    }
    UnitCardExhaustOverlay& overlay = *exhaustedCreatureOverlays[static_cast<size_t>(index)];
    overlay.GetNode().SetActive(show);
    return &overlay;
}

void PostGameMenu::BuildUnitViews(const GameEndData& data) {
    const BattleConfig* battleConfig = data.gameRoundValues.battleConfig.get();
    const std::vector<const UnitTypeConfig*> none;
    const std::vector<const UnitTypeConfig*>& types = battleConfig != nullptr ? battleConfig->playerUnitTypes : none;
    // Views are rebuilt only when the count changes: going from 4 creatures to 5 destroys four
    // views and creates five, while 4 to 4 keeps them and just runs Init again.
    if (types.size() != unitViews.size()) {
        RenderUtil::DestroyChildren(units.Get());
        unitViews.clear();
        for (size_t index = 0; index < types.size(); ++index) {
            auto* view =
                RenderUtil::InstantiateBlueprint<MenuUnitView>(menuSetup->menuUnitViewBlueprint.Get(), units.Get());
            Require(view != nullptr, "The menu setup's unit view template has no MenuUnitView");
            unitViews.emplace_back(view);
        }
    }
    for (size_t index = 0; index < types.size(); ++index) {
        // A null type still gets its Init, with a null asset, which keeps the creatures after it
        // on their own index.
        const UnitType* asset = types[index] != nullptr ? types[index]->GetUnitAsset() : nullptr;
        unitViews[index]->Init(asset, std::string(kAssetBundleGroup), true, true);
    }
}

void PostGameMenu::ShowLineup(const GameEndData& data) {
    const Encounter* encounter = data.gameRoundValues.encounter.get();
    const CreatureExhaustStates* before = encounter != nullptr ? StatesBeforeMatch(*encounter) : nullptr;
    if (before == nullptr) {
        HideExhaustedOverlays();
        StartRoutine(UnitCheerSequence(data.IsVictory()));
        return;
    }
    // The ids are dropped: the place of an entry in the iteration order becomes its slot index.
    std::vector<CreatureExhaustState> states;
    for (const auto& [id, state] : *before) {
        states.push_back(state);
    }
    // Has to come before SetExhaustedUnits, because it hides the slots' overlays and resets the
    // highlights, which would wipe the counters.
    SetupPvpTournamentUnits(encounter->heroChallenge != nullptr);
    SetExhaustedUnits(states);
}

engine::Routine PostGameMenu::UnitCheerSequence(bool victory) {
    co_await Wait::While([] { return Loader::IsLoading(); });
    for (const Ref<Node>& root : creatureHighlightRoots) {
        root->SetActive(false);
    }
    HideExhaustedOverlays();
    creatureGlow->SetActive(true);
    // The routine works on a copy because it is suspended between views, and BuildUnitViews may
    // clear the member list in the meantime. The checks on `view` skip a reference that has gone
    // empty while waiting.
    const std::vector<Ref<MenuUnitView>> views = unitViews;
    for (const Ref<MenuUnitView>& view : views) {
        co_await Wait::While([view] { return view && view->IsLoading(); });
        if (UnitViewDefinition* unit = view ? view->GetUnit() : nullptr) {
            unit->SetMenu(true, false);
        }
    }
    creatureGlow->SetActive(!views.empty());
    if (!victory) {
        co_return;
    }
    // Counted from when the last view has loaded, so the creatures cheer together and not one by
    // one.
    co_await Wait::Seconds(kCheerDelaySeconds);
    for (const Ref<MenuUnitView>& view : views) {
        if (UnitViewDefinition* unit = view ? view->GetUnit() : nullptr) {
            unit->TriggerCheer();
        }
    }
}

void PostGameMenu::SetupPvpTournamentUnits(bool open) {
    SetAllCreatureSlotsOpen(static_cast<int>(unitViews.size()), open);
    creatureGlow->SetActive(false);
    for (const Ref<MenuUnitView>& view : unitViews) {
        if (UnitViewDefinition* unit = view->GetUnit()) {
            unit->SetMenu(true, false);
        }
    }
}

// With 6 slots, 4 creatures and `open` set, highlight roots 0 to 3 go on and 4 and 5 go off. The
// overlay roots follow the same count even when `open` is false, while the overlays in them start
// hidden.
void PostGameMenu::SetAllCreatureSlotsOpen(int numCreatures, bool open) {
    for (int index = 0; index < static_cast<int>(creatureHighlightRoots.size()); ++index) {
        SetActiveAt(creatureHighlightRoots, index, open && index < numCreatures);
        SetActiveAt(creatureHighlights, index, open);
        ShowOverlay(index, false);
        SetActiveAt(exhaustedCreatureOverlayRoots, index, index < numCreatures);
    }
}

void PostGameMenu::HideExhaustedOverlays() {
    for (int index = 0; index < static_cast<int>(exhaustedCreatureOverlays.size()); ++index) {
        ShowOverlay(index, false);
    }
}

void PostGameMenu::SetExhaustedUnits(const std::vector<CreatureExhaustState>& creatureStates) {
    for (int index = 0; index < static_cast<int>(creatureStates.size()); ++index) {
        UpdateExhaustOverlayOnSlot(index, creatureStates[static_cast<size_t>(index)]);
    }
}

// A creature with 1 of 1 attempts takes the early return; 0 of 1 and 3 of 3 both go on to the
// overlay, the latter although nothing is used up yet.
void PostGameMenu::UpdateExhaustOverlayOnSlot(int index, const CreatureExhaustState& state) {
    // A creature of a single-attempt pool that still has its attempt shows no counter.
    if (state.maxAttempts <= 1 && state.attemptsLeft >= state.maxAttempts) {
        SetActiveAt(creatureHighlights, index, true);
        ShowOverlay(index, false);
        return;
    }
    const bool exhausted = state.IsExhausted();
    SetActiveAt(creatureHighlights, index, !exhausted);
    if (UnitCardExhaustOverlay* overlay = ShowOverlay(index, true)) {
        overlay->Setup(state.attemptsLeft, state.maxAttempts, std::nullopt);
    }
    if (!exhausted) {
        return;
    }
    if (index >= 0 && index < static_cast<int>(unitViews.size())) {
        if (UnitViewDefinition* unit = unitViews[static_cast<size_t>(index)]->GetUnit()) {
            unit->SetMenu(true, true, menuSetup->exhaustedColor);
        }
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnTurnSpotlightOff();
    }
}

// Going from 3 attempts to 1, the slot first shows 3, then a change of -2, and after the delay 1.
// If nothing was taken, no change is shown, but the delayed update still runs.
void PostGameMenu::ShowExhaustUpdateSequence(int index, const CreatureExhaustState& before,
                                             const CreatureExhaustState& after) {
    // A screen that is not up has nothing to play; its slots show the state that the battle left.
    if (before.maxAttempts == 1 || !GetNode().IsActiveInHierarchy()) {
        UpdateExhaustOverlayOnSlot(index, after);
        return;
    }
    UpdateExhaustOverlayOnSlot(index, before);
    const int taken = before.attemptsLeft - after.attemptsLeft;
    if (taken > 0 && index >= 0 && index < static_cast<int>(exhaustedCreatureOverlays.size())) {
        exhaustedCreatureOverlays[static_cast<size_t>(index)]->ShowChange(-taken);
    }
    StartRoutine(ExhaustUpdateSequence(index, after));
}

// `after` is taken by value because the routine resumes when the caller's object may already be
// gone.
engine::Routine PostGameMenu::ExhaustUpdateSequence(int index, CreatureExhaustState after) {
    co_await Wait::Seconds(kExhaustChangeSeconds);
    UpdateExhaustOverlayOnSlot(index, after);
}

}  // namespace grix
