/*
 * Shows the result of a crusade battle and replays what it did to the player's creatures. `Show`
 * sets the title, the reason for a lost run and the crest, and has `SortEvents` reduce the
 * battle's events to two lists. It then winds the counters back to their state before the battle,
 * and `SacrificeSequence` moves them forward one creature at a time to the state the record
 * already holds. `Init` has to run first, since it supplies the menus, the progression and the
 * status widget.
 */
#include "features/crusade/screens/PostGameCrusadeContent.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"
#include "features/crusade/screens/UnitDraftMenuSetup.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

// Seconds before each half of the replay and after each creature. Two creatures sacrificed and one
// revived take 0.7 + 2 + 0.7 + 1 = 4.4 seconds.
constexpr float kBeforeSequence = 0.7f;
constexpr float kBetweenCreatures = 1;

}  // namespace

void CrusadeCrest::Describe(Archive& archive) {
    Component::Describe(archive);
}

// The crest is looked up on this component's own node. A node without one leaves the pointer null,
// and `Show` then does nothing.
void CrusadeCrest::Init(const MenuSetup& menuSetup) {
    crest = GetNode().GetComponent<PrePostGameMenuCrest>();
    if (crest != nullptr) {
        crest->Init(menuSetup);
    }
}

void CrusadeCrest::Show(Rarity rarity) {
    if (crest != nullptr) {
        crest->Show(CrestType::Crusade, rarity, false);
    }
}

void PostGameCrusadeContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, crusadeCollectionStatusViewLocator, setup, rarityCrusadeCollectionStatusViewBlueprint,
                collectionStatusViewBlueprint, crest, lootRoot, header, hideWhenDefeated, hideWhenVictory, lostReason);
}

// Each call instantiates another status widget, so this belongs to the setup and not to each
// showing. The sound player may be null, and the widget may fail to appear; the methods below
// check for both.
void PostGameCrusadeContent::Init(UserProgression& progression, const GameConfig& gameConfig, SoundPlayer* sound,
                                  const MenuSetup& menuSetup, MenuSystems& menus) {
    userProgression = &progression;
    this->gameConfig = &gameConfig;
    soundPlayer = sound;
    menuSystems = &menus;
    crusadeCollectionStatusWidget = RenderUtil::InstantiateBlueprint<CrusadeCollectionStatusWidget>(
        rarityCrusadeCollectionStatusViewBlueprint.Get(), crusadeCollectionStatusViewLocator.Get());
    if (crusadeCollectionStatusWidget != nullptr) {
        crusadeCollectionStatusWidget->Init(
            progression, gameConfig, sound, menuSetup,
            collectionStatusViewBlueprint ? collectionStatusViewBlueprint.Get() : nullptr);
    }
    if (crest) {
        crest->Init(menuSetup);
    }
}

// Reduces the events to each creature's last state, so that no id stands in both lists.
// Sacrificing A and B and then reviving A gives B as sacrificed and A as revived; sacrificing A
// once more moves it back. The order of events therefore matters.
void PostGameCrusadeContent::SortEvents(const GameEndData& gameEndData, std::vector<std::string>& sacrificed,
                                        std::vector<std::string>& revived) {
    sacrificed.clear();
    revived.clear();
    const BattleConfig* battle = gameEndData.gameRoundValues.battleConfig.get();
    // A battle without crusade data leaves both lists empty, already cleared of what the caller
    // passed in.
    if (battle == nullptr || battle->crusade == nullptr) {
        return;
    }
    for (const CrusadeGameRoundEvent& event : battle->crusade->state.events) {
        if (event.type == CrusadeGameRoundEventType::SacrificeUnits) {
            for (const std::string& id : event.units) {
                sacrificed.push_back(id);
                std::erase(revived, id);
            }
        } else if (event.type == CrusadeGameRoundEventType::ClaimBox) {
            for (const std::string& id : event.units) {
                revived.push_back(id);
                std::erase(sacrificed, id);
            }
        }
    }
}

void PostGameCrusadeContent::Show(const GameEndData& gameEndData) {
    // A replay still running from an earlier showing would go on moving the counters that are set
    // anew below.
    StopAllRoutines();
    const bool victory = gameEndData.IsVictory();
    for (const Ref<Node>& node : hideWhenDefeated) {
        node->SetActive(victory);
    }
    for (const Ref<Node>& node : hideWhenVictory) {
        node->SetActive(!victory);
    }
    // The run is the one last started from the menus. With no id, or when the lookup or the
    // refresh yields nothing, `crusade` is null and the short path below is taken.
    const std::optional<std::string>& id = menuSystems->states.crusade.lastStartedCrusadeId;
    crusade = id ? userProgression->userProgressionData.crusades.GetCrusade(*id, true) : nullptr;
    if (crusade != nullptr) {
        crusade = crusade->Refresh();
    }
    header->SetText(LocalizationUtil::GetString(victory ? "crusade/crusade_post_game_victory"
                                                        : "crusade/crusade_post_game_defeat"));
    if (!victory && soundPlayer != nullptr) {
        soundPlayer->OnLevelFailed();
    }
    // Without a run there is only the title, the defeat sound and the nodes for victory or defeat;
    // no replay is started.
    if (crusade == nullptr) {
        lostReason->GetNode().SetActive(false);
        return;
    }
    // A reason is given only when the run itself is lost, not for each lost battle. A full prison
    // takes precedence over health as the reason.
    if (crusade->IsPlayerDefeated()) {
        StringReplaceParameters parameters;
        parameters.AddParameter("rarity", MenuSetup::GetRarityDisplayName(crusade->GetCurrentRarity()));
        lostReason->SetText(LocalizationUtil::GetString(
            crusade->IsPrisonFull() ? "crusade/crusade_lost_reason_sacrifice_count" : "crusade/crusade_lost_reason_hp",
            parameters));
        lostReason->GetNode().SetActive(true);
    } else {
        lostReason->GetNode().SetActive(false);
    }
    if (crest) {
        crest->Show(crusade->GetRarity());
    }
    std::vector<std::string> sacrificed;
    std::vector<std::string> revived;
    SortEvents(gameEndData, sacrificed, revived);
    // The counter starts where it stood before the battle.
    numOnSacrificedCounter = static_cast<int>(revived.size()) - static_cast<int>(sacrificed.size());
    if (crusadeCollectionStatusWidget != nullptr) {
        const Rarity shown = menuSystems->states.crusade.GetLane(crusade->crusadeProgressId).GetVisibleRarity(*crusade);
        crusadeCollectionStatusWidget->Show(crusade, crusade->sacrificedUnits, sacrificed, revived, shown);
        crusadeCollectionStatusWidget->UpdateHamoCounter(numOnSacrificedCounter);
        // The strip shows this battle's prisoners still free and the prison counter stands where it stood before the
        // battle: so do the creatures left, which the record counts after it.
        shownRarity = shown;
        CrusadeCollectionStatusWidget::CountCreatures(*crusade, userProgression->userProgressionData, *gameConfig,
                                                      shown, numCreaturesLeft, numCreaturesTotal);
        // Undoes the battle on the count taken from the record, for creatures of the shown rarity
        // only. With 10 left now, two sacrificed and one revived, the count starts at 10 + 2 - 1 =
        // 11, and the replay takes it through 10 and 9 back to 10.
        numCreaturesLeft += static_cast<int>(
            std::ranges::count_if(sacrificed, [this](const std::string& unitId) { return IsOfShownRarity(unitId); }));
        numCreaturesLeft -= static_cast<int>(
            std::ranges::count_if(revived, [this](const std::string& unitId) { return IsOfShownRarity(unitId); }));
        // A change of 0 brings the starting count into range and displays it.
        MoveCreaturesLeft(0);
    }
    StartRoutine(SacrificeSequence(std::move(sacrificed), std::move(revived)));
}

// The lists are taken by value because the routine outlives `Show`: references to that method's
// local lists would dangle after the first wait.
engine::Routine PostGameCrusadeContent::SacrificeSequence(std::vector<std::string> sacrificed,
                                                          std::vector<std::string> revived) {
    if (crusadeCollectionStatusWidget == nullptr) {
        co_return;
    }
    if (!sacrificed.empty()) {
        co_await engine::Wait::Seconds(kBeforeSequence);
        for (const std::string& id : sacrificed) {
            // The counter starts at revived less sacrificed and so ends at 0. With three
            // sacrificed and one revived it begins at -2, rises to 1 and falls back to 0.
            ++numOnSacrificedCounter;
            crusadeCollectionStatusWidget->ExcludeUnit(id);
            crusadeCollectionStatusWidget->UpdateHamoCounter(numOnSacrificedCounter);
            // A creature of another rarity still takes its turn and moves the prison counter, but
            // leaves the count of the shown rarity alone.
            MoveCreaturesLeft(IsOfShownRarity(id) ? -1 : 0);
            co_await engine::Wait::Seconds(kBetweenCreatures);
        }
    }
    // Revivals follow once all sacrifices have been shown, whatever their order in the battle.
    if (!revived.empty()) {
        co_await engine::Wait::Seconds(kBeforeSequence);
        for (const std::string& id : revived) {
            --numOnSacrificedCounter;
            crusadeCollectionStatusWidget->Revive(id);
            MoveCreaturesLeft(IsOfShownRarity(id) ? 1 : 0);
            // With a setup the counter is animated by a routine of its own, which is not awaited:
            // the next creature follows after the fixed pause, however long the animation takes.
            // Without one the number is set directly.
            if (setup != nullptr) {
                StartRoutine(crusadeCollectionStatusWidget->AddImprisonedCreaturesSequence(numOnSacrificedCounter,
                                                                                           setup->creaturePrisonSetup));
            } else {
                crusadeCollectionStatusWidget->UpdateHamoCounter(numOnSacrificedCounter);
            }
            co_await engine::Wait::Seconds(kBetweenCreatures);
        }
    }
}

// An id that the config does not know counts as another rarity, so it never moves the count of
// creatures left. `Show` must have set `shownRarity` before this is asked.
bool PostGameCrusadeContent::IsOfShownRarity(const std::string& unitId) const {
    const UnitTypeConfig* unit = gameConfig != nullptr ? gameConfig->GetUnit(unitId, false) : nullptr;
    return unit != nullptr && unit->rarity == shownRarity;
}

void PostGameCrusadeContent::MoveCreaturesLeft(int change) {
    // Kept between 0 and the total, so a change beyond either end is lost: at 12 of 12, another
    // revival stays at 12.
    numCreaturesLeft = std::clamp(numCreaturesLeft + change, 0, numCreaturesTotal);
    if (crusadeCollectionStatusWidget != nullptr) {
        crusadeCollectionStatusWidget->SetNumCreatures(numCreaturesLeft, numCreaturesTotal, shownRarity);
    }
}

}  // namespace grix
