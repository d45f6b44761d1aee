// The half of the crusade's rules that takes creatures away and gives them back: the sacrifices, the draft that
// refills the line-up, and the revive after a defeat.

#include <algorithm>

#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/replay/BattleProgressionData.h"
#include "battle/skills/AttackResult.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/Util.h"
#include "engine/scene/Time.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroStatCalculator.h"

namespace grix {

namespace {

/// The share of the player's maximum health that each creature missing from a sacrifice costs, and its least.
constexpr int kMissingCreatureHealthDivisor = 5;
constexpr int kMissingCreatureLeastDamage = 5;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

std::vector<std::string> IdsOf(const std::vector<const UnitTypeConfig*>& creatures) {
    std::vector<std::string> ids;
    for (const UnitTypeConfig* creature : creatures) {
        ids.push_back(creature->id);
    }
    return ids;
}

}  // namespace

// Matches by id, not by address. SacrificeUnit adds no ids in bot mode, so sacrifices made by a
// bot never shrink the pool it draws from.
bool CrusadeGameChanger::IsSacrificed(const UnitTypeConfig& creature) const {
    return Contains(crusadeBattle->sacrificedUnits, creature.id);
}

// Groups the creatures that can still be given up by element. `availableForSacrifice` gets each
// element that has at least one of them, once, in the order of `allElements`, and
// `totalUnsacrificed` the overall number. Both outputs are reset first, so callers may pass in
// used variables.
CrusadeGameChanger::Reserve CrusadeGameChanger::GetNonSacrificedUnits(std::vector<UnitElement>& availableForSacrifice,
                                                                      int& totalUnsacrificed) const {
    Reserve reserve;
    // Every element gets an entry, even an empty one, so a size of 0 can later be compared with
    // the others.
    for (UnitElement element : allElements) {
        reserve[element] = {};
    }
    availableForSacrifice.clear();
    totalUnsacrificed = 0;

    std::vector<const UnitTypeConfig*> pool;
    // A bot draws on all player creatures of the game's content, a player only on the unlocked
    // roster, where entries without a creature type are skipped.
    if (IsBotMode()) {
        pool = gameConfig->playerUnits;
    } else {
        for (const UnitConfig& unit : crusadeBattle->unlockedUnits()) {
            if (unit.unit != nullptr) {
                pool.push_back(unit.unit);
            }
        }
    }

    const std::vector<const UnitTypeConfig*>& lineup = gameLogic->battleConfig->playerUnitTypes;
    const Rarity rarity = GetEncounterRarity();
    for (UnitElement element : allElements) {
        for (const UnitTypeConfig* creature : pool) {
            const bool inLineup = std::ranges::find(lineup, creature) != lineup.end();
            // A line-up creature counts whatever its rarity; one outside the line-up must have
            // exactly the encounter's rarity. With a RED line-up creature of another rarity and
            // two RED spares of the encounter's rarity, RED holds 3.
            if (creature->element != element || IsSacrificed(*creature) || (creature->rarity != rarity && !inLineup)) {
                continue;
            }
            reserve[element].push_back(creature);
            if (std::ranges::find(availableForSacrifice, element) == availableForSacrifice.end()) {
                availableForSacrifice.push_back(element);
            }
            totalUnsacrificed++;
        }
    }
    return reserve;
}

// Fills both lists anew: the creatures the sacrificer takes next, and those a defeat would cost.
// Their content depends on the line-up and on the ids already sacrificed, so it goes stale when
// either changes. A missing configuration gives two empty lists.
void CrusadeGameChanger::CalculateUnitsToSacrifice() {
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    CalculateUnitsToSacrifice2(configuration ? configuration->creaturesPerSacrifice : 0, false, nextHelSacrificeUnits);
    CalculateUnitsToSacrifice2(configuration ? configuration->creaturesPerPlayerDeath : 0, true,
                               nextPlayerHpSacrificeUnits);
}

// Picks up to `numberOfUnitsToSacrifice` creatures, one per pass, spreading them over the
// elements. The reserve is a local copy that shrinks with each pick; nothing is sacrificed here.
// `sacrificePastMinPlayable` lifts the lower limit, which is how the price of a defeat can cut
// into the last playable creatures.
void CrusadeGameChanger::CalculateUnitsToSacrifice2(int numberOfUnitsToSacrifice, bool sacrificePastMinPlayable,
                                                    std::vector<const UnitTypeConfig*>& result) {
    result.clear();
    std::vector<UnitElement> picked;
    std::vector<UnitElement> available;
    int remaining = 0;
    Reserve reserve = GetNonSacrificedUnits(available, remaining);

    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    const int sacrificed = static_cast<int>(crusadeBattle->sacrificedUnits.size());
    // The crusade's total limit caps the request: with 3 wanted, a maximum of 10 and 8 already
    // sacrificed, 2 passes are left. At or past the limit the result stays empty.
    const int passes = std::min(numberOfUnitsToSacrifice, crusadeBattle->maxSacrifices - sacrificed);
    if (passes < 1 || configuration == nullptr) {
        return;
    }
    const int floor = sacrificePastMinPlayable || IsBotMode() ? 0 : configuration->minPlayableElements;
    const Rarity rarity = GetEncounterRarity();
    const BattleConfig& battleConfig = *gameLogic->battleConfig;

    for (int pass = 0; pass < passes; pass++) {
        // With a floor of 4 and 5 creatures remaining, one pick is made and later passes take
        // nothing.
        if (remaining <= floor) {
            continue;
        }
        std::vector<UnitElement> candidates = available;
        // Measured again in each pass, as the previous pick may have shrunk the largest reserve.
        size_t maxCount = 0;
        for (const auto& [element, creatures] : reserve) {
            maxCount = std::max(maxCount, creatures.size());
        }

        // The last creature of an element is spared while another element has spares, and so is an element whose
        // reserve lags far behind, unless its line-up creature is below the encounter's rarity.
        std::erase_if(candidates, [&](UnitElement element) {
            // For example, with a largest reserve of 6 and a `maxUnitReserveDiff` of 3, elements
            // holding 3 or fewer drop out. An element without a line-up creature drops out too, so
            // the creature read below for the chosen element is never null.
            const int size = static_cast<int>(reserve[element].size());
            const int most = static_cast<int>(maxCount);
            const UnitTypeConfig* lineupCreature = battleConfig.GetPlayerUnitType(element);
            return (size == 0 && most > 0) || (size == 1 && most >= 2) ||
                   (size <= most - configuration->maxUnitReserveDiff &&
                    (lineupCreature == nullptr || lineupCreature->rarity >= rarity)) ||
                   lineupCreature == nullptr;
        });
        // Prefers elements not picked yet in this round, but stops at one candidate, so an element
        // can repeat when there is no other choice. The index moves on only when nothing was
        // erased, because erasing shifts the next entry into its place.
        for (size_t i = 0; candidates.size() >= 2 && i < candidates.size();) {
            if (std::ranges::find(picked, candidates[i]) != picked.end()) {
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                i++;
            }
        }
        const auto belowRarity = [&](UnitElement element) {
            const UnitTypeConfig* lineupCreature = battleConfig.GetPlayerUnitType(element);
            return lineupCreature != nullptr && lineupCreature->rarity < rarity;
        };
        // If some candidate's line-up creature is below the encounter's rarity, the others are
        // dropped, so weaker line-up creatures go first. The check that one exists ensures that
        // the loop ends on such an element.
        if (candidates.size() >= 2 && std::ranges::any_of(candidates, belowRarity)) {
            for (size_t i = 0; candidates.size() >= 2 && i < candidates.size();) {
                if (!belowRarity(candidates[i])) {
                    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    i++;
                }
            }
        }
        // Nothing is left to take from: this pass takes nothing.
        if (candidates.empty()) {
            continue;
        }

        const UnitElement element = candidates[static_cast<size_t>(random->Next(static_cast<int>(candidates.size())))];
        std::vector<const UnitTypeConfig*>& spares = reserve[element];
        const UnitTypeConfig* creature = battleConfig.GetPlayerUnitType(element);
        // The line-up creature goes first. If an earlier pass already took it, a random spare of
        // the same element is used, and without spares the pass takes nothing.
        if (std::ranges::find(result, creature) != result.end()) {
            if (spares.empty()) {
                continue;
            }
            creature = spares[static_cast<size_t>(random->Next(static_cast<int>(spares.size())))];
        }
        result.push_back(creature);
        // Taking the creature out of the reserve keeps a later pass from drawing it again as a
        // spare.
        if (auto found = std::ranges::find(spares, creature); found != spares.end()) {
            spares.erase(found);
        }
        picked.push_back(element);
        remaining--;
        // Once each element has been picked, a new round starts and all of them are equally
        // welcome again.
        if (picked.size() == allElements.size()) {
            picked.clear();
        }
    }
}

// Call this after each recalculation, or the sacrificer goes on with the previous list. It does
// nothing unless a sacrificer is set and its id equals `sacrificerId`.
void CrusadeGameChanger::HandSacrificesToSacrificer() {
    if (sacrificerBehavior != nullptr && sacrificer && sacrificer->id == sacrificerId) {
        sacrificerBehavior->SetUnitsToSacrifice(nextHelSacrificeUnits);
    }
}

// Gives up one creature type: its units on the player's board are appended to `affectedUnits`,
// which is not cleared, so one list can collect several types. The units are not removed here.
// Outside bot mode the type also leaves the line-up, which opens the gap that DoDraft looks for.
void CrusadeGameChanger::SacrificeUnit(const UnitTypeConfig& creature, std::vector<Unit*>& affectedUnits) {
    for (Unit* unit : gameLogic->GetBoard(Side::Player).unitGrid.GetAllUnitsSnapshot()) {
        // Types are compared by address, so `creature` must be the same config object that the
        // units point to.
        if (unit->IsWall() || unit->config != &creature) {
            continue;
        }
        affectedUnits.push_back(unit);
        gameLogic->SetWaitForStable(true);
        // Units that are charging an attack are affected but not counted. The count can later
        // become the number of reinforcements.
        if (!unit->IsChargingAttack()) {
            numUnitsKilled++;
        }
    }
    if (!IsBotMode()) {
        crusadeBattle->sacrificedUnits.push_back(creature.id);
        gameLogic->battleConfig->RemovePlayerUnit(&creature);
        ViewEvents::HeroSpellChanged();
    }
    crusadeBattle->state.numUnitsSacrificed++;
}

// Carries out the sacrificer's regular sacrifice with the list prepared beforehand. Creatures that
// could not be found are paid for in health, and the draft that fills the gaps waits until the
// board is stable.
void CrusadeGameChanger::OnHelSacrifice(std::vector<Unit*>& affectedUnits) {
    // Reset here so that the reinforcements after the draft match this sacrifice alone.
    numUnitsKilled = 0;
    crusadeBattle->state.helSacrificed = true;
    unitsJustSacrificed = IdsOf(nextHelSacrificeUnits);

    // Loops over a copy, so a change to the member during the calls cannot invalidate the
    // iteration.
    for (const UnitTypeConfig* creature : std::vector(nextHelSacrificeUnits)) {
        SacrificeUnit(*creature, affectedUnits);
        draftWhenStable = true;
    }
    AddCrusadeGameRoundEvent({CrusadeGameRoundEventType::SacrificeUnits, IdsOf(nextHelSacrificeUnits)});

    // Each missing creature costs a fifth of the maximum health, at least 5. With 3 wanted and 1
    // found, a maximum of 200 gives 2 * 40 = 80 damage, while a maximum of 20 gives 2 * 5 = 10,
    // since 20 / 5 is below the least.
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    const int missing =
        (configuration ? configuration->creaturesPerSacrifice : 0) - static_cast<int>(nextHelSacrificeUnits.size());
    if (missing > 0) {
        Board& playerBoard = gameLogic->GetBoard(Side::Player);
        AttackResult attackResult;
        attackResult.damage =
            missing * std::max(kMissingCreatureLeastDamage, playerBoard.GetMaxHp() / kMissingCreatureHealthDivisor);
        playerBoard.DealDamage(attackResult, true);
    }

    // With a draft pending, the next list has to wait, as the draft changes the line-up; DoDraft
    // or OnUnitsReplaced then makes it.
    if (!draftWhenStable) {
        CalculateUnitsToSacrifice();
        HandSacrificesToSacrificer();
    }
    // SacrificeUnit leaves a bot's line-up whole, so there is no gap to draft for.
    if (IsBotMode()) {
        draftWhenStable = false;
    }
    SavePersistedUnitStates();
}

// Opens a draft for each element that has no line-up creature but still has spares. Elements with
// an empty reserve are left out, since there would be nothing to choose. OnUnitsReplaced closes
// the draft.
void CrusadeGameChanger::DoDraft() {
    std::vector<UnitElement> available;
    int remaining = 0;
    const Reserve reserve = GetNonSacrificedUnits(available, remaining);

    const std::vector<const UnitTypeConfig*>& lineup = gameLogic->battleConfig->playerUnitTypes;
    std::vector<UnitElement> replace;
    for (UnitElement element : allElements) {
        const bool inLineup = std::ranges::any_of(lineup, [&](const UnitTypeConfig* creature) {
            return creature != nullptr && creature->element == element;
        });
        const auto spares = reserve.find(element);
        if (!inLineup && spares != reserve.end() && !spares->second.empty()) {
            replace.push_back(element);
        }
    }

    if (replace.empty()) {
        CalculateUnitsToSacrifice();
        HandSacrificesToSacrificer();
        // A revive that waits for this draft would wait forever, as no draft opens: it happens now.
        if (sacrificeState.reviveAfterDraft) {
            sacrificeState.reviveAfterDraft = false;
            Revive();
        }
        return;
    }

    // The scale is kept so that OnUnitsReplaced can restore it; the draft itself runs at normal
    // speed. `inDraft` is set before the event goes out, so that an answer arriving during the
    // call could still clear it.
    postDraftTimeScale = engine::Time::Scale();
    Util::SetTimeScale(1);
    inDraft = true;
    gameLogic->gameEvents.NeedsReplaceUnits(replace, unitsJustSacrificed);
}

void CrusadeGameChanger::Revive() {
    gameLogic->ReviveGame(true);
}

// Ends the draft: works out the health the new creatures bring, adds them to the line-up, then
// either revives the player or sends reinforcements, and finally prepares the next sacrifices.
void CrusadeGameChanger::OnUnitsReplaced(const std::vector<UnitConfig>& replacements) {
    std::vector<std::string> ids;
    for (const UnitConfig& replacement : replacements) {
        ids.push_back(replacement.unit ? replacement.unit->id : std::string());
    }
    AddCrusadeGameRoundEvent({CrusadeGameRoundEventType::ReplaceUnits, ids});

    BattleConfig& battleConfig = *gameLogic->battleConfig;
    std::vector<const BuffConfig*> buffs;
    if (battleConfig.startEncounterContext) {
        for (const BuffConfig& buff : battleConfig.startEncounterContext->buffs) {
            buffs.push_back(&buff);
        }
    }
    const auto teamHealth = [&](const std::vector<UnitConfig>& team) {
        return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
                   team, battleConfig.playerHeroStats.level, battleConfig.playerEquipmentLevel, buffs, *gameConfig)
            .health();
    };
    // The team grows by one replacement at a time, so each is credited with its own share: team
    // health of 100, then 130, then 150 passes 30 and 20 to ReplaceUnit. The gain sums what
    // ReplaceUnit returns. This must start from the line-up before AddPlayerUnits, or the new
    // creatures would be counted twice.
    std::vector<UnitConfig> team = battleConfig.playerUnits();
    int gain = 0;
    for (const UnitConfig& replacement : replacements) {
        const int before = teamHealth(team);
        team.push_back(replacement);
        const int after = teamHealth(team);
        if (replacement.unit != nullptr) {
            gain += GameRoundData().ReplaceUnit(*replacement.unit, after - before);
        }
    }

    Board& playerBoard = gameLogic->GetBoard(Side::Player);
    playerBoard.SetHeroStats(battleConfig.playerHeroStats);
    playerBoard.AddMaxHp(gain);
    playerBoard.AddHp(gain);

    Util::SetTimeScale(postDraftTimeScale);
    inDraft = false;

    // The reinforcement pool is updated after the line-up changes and before any reinforcements
    // are spawned below.
    battleConfig.AddPlayerUnits(replacements);
    ViewEvents::HeroSpellChanged();
    UpdateReinforcePool();

    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    // A revive takes precedence and excludes the reinforcements. The flag is cleared first,
    // because CanEndGame stays false while it is set.
    if (sacrificeState.reviveAfterDraft) {
        sacrificeState.reviveAfterDraft = false;
        Revive();
    } else if (configuration && configuration->reinforceOnSacrifice && !replacements.empty()) {
        // Full reinforcement asks the game logic for the amount; otherwise it equals the units
        // counted in SacrificeUnit. With several replacements, only the first decides the colour.
        sacrificeState.reinforceAmount =
            configuration->fullReinforce ? gameLogic->GetNumberOfReinforcements(Side::Player) : numUnitsKilled;
        sacrificeState.reinforceElement = configuration->reinforceSameColor && replacements.front().unit
                                              ? replacements.front().unit->element
                                              : UnitElement::NONE;
        numUnitsKilled = 0;
        gameLogic->SpawnReinforcements(Side::Player, sacrificeState.reinforceAmount, sacrificeState.reinforceElement);
    }

    CalculateUnitsToSacrifice();
    HandSacrificesToSacrificer();
    // Hands a win held back by the draft to StepWaitForStable, which checks it once the board is
    // stable.
    if (sacrificeState.winAfterDraft) {
        sacrificeState.winAfterStable = true;
        sacrificeState.winAfterDraft = false;
    }
}

// Promises a revive that is carried out when the draft ends. Until then `reviveAfterDraft` keeps
// CanEndGame false.
void CrusadeGameChanger::EgpPurchased(int numCreaturesInBox) {
    sacrificeState.reviveAfterDraft = true;
    GameRoundData().playerHp = gameLogic->battleConfig->playerHeroStats.health();
    AddCrusadeGameRoundEvent({CrusadeGameRoundEventType::BuyEgp, {}});
    gameLogic->gameEvents.CreatureBoxTriggered(UnitElement::ALL, numCreaturesInBox, true);
}

// Returns true when the defeat is put off: the sacrifice then happens in StepWaitForStable.
// `dontRevive` refuses a single call and is used up by it, so a defeat settled by
// SacrificeForRevive is not put off again.
bool CrusadeGameChanger::TryReviveFromDefeat() {
    if (sacrificeState.dontRevive) {
        sacrificeState.dontRevive = false;
        return false;
    }
    sacrificeState.sacrificeToReviveWhenStable = true;
    gameLogic->SetWaitForStable(true);
    return true;
}

// Counts roster creatures of exactly this rarity, either the sacrificed or the remaining ones.
// Unlike GetNonSacrificedUnits, it leaves out line-up creatures of another rarity.
OrderedMap<UnitElement, int> CrusadeGameChanger::GetNumUnitsOfRarity(Rarity rarity, bool sacrificed) const {
    OrderedMap<UnitElement, int> counts;
    for (UnitElement element : allElements) {
        counts[element] = 0;
    }
    for (const UnitConfig& unit : crusadeBattle->unlockedUnits()) {
        if (unit.unit == nullptr || unit.unit->rarity != rarity || IsSacrificed(*unit.unit) != sacrificed) {
            continue;
        }
        if (auto found = counts.find(unit.unit->element); found != counts.end()) {
            found->second++;
        }
    }
    return counts;
}

// Pays for a defeat with creatures, then decides whether enough are left to go on. On success the
// revive waits for the draft; otherwise the defeat follows at the next stable step.
void CrusadeGameChanger::SacrificeForRevive() {
    if (sacrificerBehavior != nullptr && sacrificer && sacrificer->id == sacrificerId) {
        sacrificerBehavior->SetUnitsToSacrifice(nextPlayerHpSacrificeUnits);
    }
    unitsJustSacrificed = IdsOf(nextPlayerHpSacrificeUnits);

    std::vector<Unit*> affected;
    for (const UnitTypeConfig* creature : std::vector(nextPlayerHpSacrificeUnits)) {
        SacrificeUnit(*creature, affected);
        if (!IsBotMode() && !sacrificeState.defeatWhenStable) {
            draftWhenStable = true;
        }
    }
    AddCrusadeGameRoundEvent({CrusadeGameRoundEventType::SacrificeUnits, IdsOf(nextPlayerHpSacrificeUnits)});

    // Counted after the sacrifice, so the creatures just given up no longer help: with a minimum
    // of 4, having 3 left means defeat. Reaching the sacrifice limit means defeat as well, while a
    // bot can always revive.
    int left = 0;
    for (const auto& [element, count] : GetNumUnitsOfRarity(GetEncounterRarity(), false)) {
        left += count;
    }
    sacrificeState.sacrificeToReviveWhenStable = false;

    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    const int minPlayable = configuration ? configuration->minPlayableElements : 0;
    const bool canRevive =
        IsBotMode() || (!sacrificeState.defeatWhenStable && left >= minPlayable &&
                        static_cast<int>(crusadeBattle->sacrificedUnits.size()) < crusadeBattle->maxSacrifices);
    if (canRevive) {
        GameRoundData().playerHp = gameLogic->GetBoard(Side::Player).GetMaxHp();
        sacrificeState.reviveAfterDraft = true;
    } else {
        // `defeatWhenStable` makes StepWaitForStable end the game, and `dontRevive` makes
        // TryReviveFromDefeat refuse once, which breaks the loop of defeat and sacrifice. No draft
        // is opened for a lost game.
        GameRoundData().playerHp = 0;
        sacrificeState.dontRevive = true;
        sacrificeState.defeatWhenStable = true;
        draftWhenStable = false;
    }

    if (sacrificerBehavior != nullptr && sacrificer && sacrificer->id == sacrificerId) {
        sacrificerBehavior->SacrificeForPlayerRevival(affected);
    }
    SaveProgression();
}

// Works off what was postponed until the board is stable. If `doWaitForStable` is already true,
// nothing is done; setting it to true asks the caller to go on waiting. The order matters:
// sacrifice, defeat, draft, revive, creature box, win, and new sacrifice lists last.
void CrusadeGameChanger::StepWaitForStable(bool& doWaitForStable) {
    if (doWaitForStable) {
        return;
    }
    if (sacrificeState.sacrificeToReviveWhenStable) {
        SacrificeForRevive();
        doWaitForStable = true;
        return;
    }
    if (sacrificeState.defeatWhenStable) {
        draftWhenStable = false;
        sacrificeState.defeatWhenStable = false;
        gameLogic->TryEndGame(false, ResultType::Defeat, ResultReason::None);
    }
    if (draftWhenStable) {
        DoDraft();
        draftWhenStable = false;
        // A win cannot be declared during a draft, so it is parked until OnUnitsReplaced passes it
        // back.
        if (sacrificeState.winAfterStable && inDraft) {
            sacrificeState.winAfterStable = false;
            sacrificeState.winAfterDraft = true;
        }
    }
    // Bots get no draft that could trigger the revive, so it happens here, followed by the updates
    // that OnUnitsReplaced makes for a player.
    if (IsBotMode() && sacrificeState.reviveAfterDraft) {
        Revive();
        sacrificeState.reviveAfterDraft = false;
        UpdateReinforcePool();
        CalculateUnitsToSacrifice();
        HandSacrificesToSacrificer();
    }
    if (spawnCreatureBoxWhenStable) {
        SpawnCreatureBox();
        spawnCreatureBoxWhenStable = false;
    }
    if (sacrificeState.winAfterStable && CanEndGame() && gameLogic->GetBoard(Side::Player).GetHp() >= 1) {
        Win();
        sacrificeState.winAfterStable = false;
    }
    // An open draft keeps the game waiting in each step, and the recalculation below is held back
    // until it closes.
    if (inDraft) {
        doWaitForStable = true;
        return;
    }
    if (sacrificeState.recalculateSacrificesWhenStable) {
        CalculateUnitsToSacrifice();
        sacrificeState.recalculateSacrificesWhenStable = false;
        HandSacrificesToSacrificer();
    }
}

// The game may not end while a draft is open or pending, or while a promised revive is
// outstanding.
bool CrusadeGameChanger::CanEndGame() {
    if (inDraft || draftWhenStable) {
        return false;
    }
    return !sacrificeState.reviveAfterDraft;
}

}  // namespace grix
