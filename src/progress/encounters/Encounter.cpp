/*
 * Holds the state of one battle in whatever mode and answers questions about it from the part that
 * is set. The mode follows from which mode part is present, with the campaign as the fallback, and
 * enemy level and HP come from a chain of sources in which the first one set wins.
 * UpdatePlayerUnits and UpdatePlayerSpells rebuild the player's side; the restriction checks and
 * tag getters read what they stored, so they need to run after them. Several getters return
 * pointers or references into data that the encounter or its location holds.
 */
#include "progress/encounters/Encounter.h"

#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {
namespace {

bool Contains(const std::vector<UnitElement>& elements, UnitElement element) {
    return std::ranges::find(elements, element) != elements.end();
}

// A spell without progress counts as level 0.
int GetSpellLevel(const UserProgressionData& userProgressionData, const ItemConfig* spell) {
    const SpellProgressionData* progress = userProgressionData.heroSpells.GetSpell(spell);
    return progress != nullptr ? progress->level : 0;
}

}  // namespace

Encounter::Encounter(const LocationConfig* location, const Level* level, int encounterIndex)
    : location(location), level(level), encounterIndex(encounterIndex) {}

// Copies field by field into a fresh encounter, so a new field is carried over only once it is
// added here. Of the mode parts, bounty, pvp, heroChallenge and crusade come along. The player's
// units are not copied and stay empty until UpdatePlayerUnits runs on the new encounter.
std::shared_ptr<Encounter> Encounter::CreateNext(const Encounter& encounter) {
    auto next = std::make_shared<Encounter>();
    next->bounty = encounter.bounty;
    next->pvp = encounter.pvp;
    next->heroChallenge = encounter.heroChallenge;
    next->crusade = encounter.crusade;
    next->location = encounter.location;
    next->level = encounter.level;
    next->enemyLevel = encounter.enemyLevel;
    next->encounterIndex = encounter.encounterIndex;
    next->persistedEnemyHp = encounter.persistedEnemyHp;
    next->simpleLineupRestriction = encounter.simpleLineupRestriction;
    next->lineupRestriction = encounter.lineupRestriction;
    next->equippedSpellsFilters = encounter.equippedSpellsFilters;
    next->unitModifiers = encounter.unitModifiers;
    next->reward = encounter.reward;
    next->noLootOnFail = encounter.noLootOnFail;
    next->playerUnitStatModifiers = encounter.playerUnitStatModifiers;
    next->liveEventId = encounter.liveEventId;
    next->liveEventType = encounter.liveEventType;
    next->powerScale = encounter.powerScale;
    next->energyItem = encounter.energyItem;
    next->startEncounterProduct = encounter.startEncounterProduct;
    next->playerHeroSpells = encounter.playerHeroSpells;
    next->opponentHeroSpells = encounter.opponentHeroSpells;
    // As these are copied, InitDefaultSpells leaves them alone on the new encounter unless the
    // list is empty.
    next->defaultSpells = encounter.defaultSpells;
    next->playerEquipment = encounter.playerEquipment;
    next->opponentEquipment = encounter.opponentEquipment;
    next->isTutorialEncounter = encounter.isTutorialEncounter;
    return next;
}

// The order decides when more than one part is set: with both bounty and crusade present, the
// answer is Bounties.
GameMode Encounter::GetGameMode() const {
    if (bounty) {
        return GameMode::Bounties;
    }
    if (pvp) {
        return GameMode::Pvp;
    }
    if (heroChallenge) {
        return GameMode::HeroChallenge;
    }
    if (guildChallenge) {
        return GameMode::TeamChallenge;
    }
    if (crusade) {
        return GameMode::Crusade;
    }
    if (guildBoss) {
        return GameMode::GuildBoss;
    }
    // Either of the two treasure caves parts is enough for this mode.
    if (treasureCavesEvent || treasureCavesEncounter) {
        return GameMode::DwarvenDwellings;
    }
    if (treasureHuntEncounter) {
        return GameMode::TreasureHunt;
    }
    if (bossArenaEncounter) {
        return GameMode::BossArena;
    }
    return GameMode::Campaign;
}

// A reward set on the encounter wins over the location's, and firstTime then has no influence.
// Without either source the result is null.
std::shared_ptr<const Reward> Encounter::GetReward(bool firstTime) const {
    if (reward) {
        return reward;
    }
    return location != nullptr ? location->GetReward(encounterIndex, firstTime) : nullptr;
}

const ItemConfig* Encounter::GetStartEncounterProductItem(const GameConfig& gameConfig) const {
    // A hero challenge is paid for with its play pass, even if a start product is set as well.
    if (heroChallenge) {
        return gameConfig.standardItems.heroChallengePlayPass;
    }
    if (!startEncounterProduct) {
        return nullptr;
    }
    // The item of a price is the same at every tier of the product.
    return startEncounterProduct->GetCost(0, 0, 1).itemCost1.item;
}

// Sources in order: the power scale, an explicit level, the skill tutorial, the location. With
// enemyLevel 12 and a power scale of level 20, the answer is 20. A negative enemyLevel means
// unset, so 0 is a valid level. If none of the first three applies, a location is required.
int Encounter::GetEnemyLevel() const {
    if (powerScale) {
        return powerScale->enemyLevel;
    }
    if (enemyLevel >= 0) {
        return enemyLevel;
    }
    if (skillTutorial != nullptr) {
        return skillTutorial->enemyLevel;
    }
    return Required(location, "an encounter without a location").GetEnemyLevel(encounterIndex);
}

// A power below 1 is just stored: the level is not consulted, so it may be null, and an existing
// powerScale stays. From 1 upwards a level is required.
void Encounter::ScaleToPower(int newPower) {
    power = newPower;
    if (newPower >= 1) {
        const std::optional<LevelPowerScale> scale = Required(level, "an encounter scaled without a level")
                                                         .GetPowerScale(newPower, treasureHuntEncounter != nullptr);
        // A level without a scale for this power clears powerScale, so enemy level and HP fall
        // back to their next sources and do not keep the values of an earlier power.
        powerScale = scale ? std::make_shared<LevelPowerScale>(*scale) : nullptr;
    }
}

// An explicit enemyMaxHp of 0 or more comes first, then the power scale, then the hero's health of
// a bounty or a match, then the location's record. Unlike GetEnemyLevel, this does not insist on a
// location: with no source left the result is 1.
int Encounter::GetEnemyMaxHp() const {
    if (enemyMaxHp >= 0) {
        return enemyMaxHp;
    }
    if (powerScale) {
        return powerScale->enemyHp;
    }
    if (bounty) {
        return bounty->villainHeroStats.health();
    }
    if (const PvpMatch* match = GetPvPMatch()) {
        return match->opponentHeroStats.health();
    }
    // A location without encounters is not asked for a record and gives 1, as does a missing
    // record.
    if (location != nullptr && !location->encounters.empty()) {
        const std::shared_ptr<const EncounterConfig> record =
            LocationConfigExtension::GetEncounter(*location, encounterIndex);
        return record ? record->enemyHp : 1;
    }
    return 1;
}

// Without a location or a level there is no completion to check against, so the tutorial shows.
// Otherwise it is hidden only if the location is completed, is not for training, and neither the
// caller nor the level asks for it anyway.
bool Encounter::ShouldShowTutorialInLevel(const UserProgressionData& userProgressionData,
                                          bool showCompletedTutorials) const {
    if (location == nullptr || level == nullptr || isTutorialEncounter) {
        return true;
    }
    return location->training || !userProgressionData.locations.IsLocationCompleted(location->id) ||
           showCompletedTutorials || level->alwaysShowTutorial;
}

// A location is required here, even when a skill tutorial alone would settle the answer.
bool Encounter::UseBuffs(const UserProgressionData& userProgressionData, bool showCompletedTutorials) const {
    const LocationConfig& place = Required(location, "an encounter without a location");
    if (place.training) {
        return false;
    }
    const Tutorial* tutorial = level != nullptr ? level->tutorial.Get() : nullptr;
    // Forced moves switch buffs off only while the tutorial is shown. In a completed location,
    // with showCompletedTutorials and alwaysShowTutorial both false and isTutorialEncounter unset,
    // the same level is played with buffs. The location named here is exempt from this test.
    if (tutorial != nullptr && !tutorial->forcedMoves.empty() &&
        ShouldShowTutorialInLevel(userProgressionData, showCompletedTutorials) &&
        place.id != "location_event_scorchers") {
        return false;
    }
    return skillTutorial == nullptr;
}

// The cheat lifts the location's own demand and nothing else: persisted enemy HP or a live event
// still needs a connection.
bool Encounter::StartEncounterRequiresOnline(bool cheat) const {
    if (persistedEnemyHp || !liveEventId.empty()) {
        return true;
    }
    return location != nullptr && location->StartRequiresOnline(encounterIndex) && !cheat;
}

// Units are built by going through the hero stat line-up, and those also in the line-up become the
// player's units. With a line-up of A, B and a stat line-up of B, A, C, D, all with a
// configuration and an allowed element, playerUnits is B, A, the stat list has all four, and
// playerUnitTypes is A, B. Do not pair playerUnits with playerUnitTypes by index: their order and
// length can differ.
void Encounter::UpdatePlayerUnits(const std::vector<const UnitTypeConfig*>& lineup,
                                  const std::vector<const UnitTypeConfig*>& heroStatContributionLineup,
                                  const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    playerUnitsForHeroStatsContribution.clear();
    playerUnits.clear();
    playerUnitTypes.clear();

    for (const UnitTypeConfig* unitType : heroStatContributionLineup) {
        std::optional<UnitConfig> unitConfig =
            UnitConfigFactory::CreateFromProgression(unitType, userProgressionData, gameConfig, this, true);
        // A unit type that yields no configuration is left out of both unit lists, though it stays
        // in playerUnitTypes if the line-up has it.
        if (!unitConfig) {
            continue;
        }
        const bool inLineup = std::ranges::find(lineup, unitType) != lineup.end();
        // Without a level every element is allowed; with one, required and optional colours both
        // count.
        const bool allowed = level == nullptr || Contains(level->playerUnitColors, unitType->element) ||
                             Contains(level->optionalPlayerUnitColors, unitType->element);
        if (inLineup && allowed) {
            playerUnits.push_back(*unitConfig);
        }
        // The move has to follow the copy into playerUnits above, which would otherwise take a
        // moved-from configuration.
        playerUnitsForHeroStatsContribution.push_back(std::move(*unitConfig));
    }
    playerUnitTypes.assign(lineup.begin(), lineup.end());
    InitDefaultSpells(userProgressionData, gameConfig);
}

// Takes finished configurations, and here playerUnits and playerUnitTypes do match index by index.
// The argument must not be playerUnits itself, because clearing that list would leave nothing to
// go through. The default spells are not touched.
void Encounter::UpdatePlayerUnits(const std::vector<UnitConfig>& units, bool ignoreLevelLineupRestrictions) {
    playerUnitsForHeroStatsContribution = units;
    playerUnits.clear();
    playerUnitTypes.clear();
    for (const UnitConfig& unit : units) {
        // The hero stats keep the full list; this test drops units just from the fighting line-up,
        // going by playerUnitColors alone. An entry without a unit type is dropped too, but is
        // kept with a null type if there is no level or the restrictions are ignored.
        if (!ignoreLevelLineupRestrictions && level != nullptr &&
            (unit.unit == nullptr || !Contains(level->playerUnitColors, unit.unit->element))) {
            continue;
        }
        playerUnits.push_back(unit);
        playerUnitTypes.push_back(unit.unit);
    }
}

// Fills the list once. Later calls return at once, so the levels stay those of the first call even
// if the player's spells have gained levels since.
void Encounter::InitDefaultSpells(const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    if (!defaultSpells.empty()) {
        return;
    }
    // The order fixes the positions: Sun at index 0, Moon at index 1. A slot without a standard
    // item still gets an entry, with an empty id and level 0, so the positions hold.
    for (const SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
        const ItemConfig* item = gameConfig.standardItems.GetSpell(slot);
        SpellConfig& spell = defaultSpells.emplace_back();
        spell.spellItem = item;
        spell.spellItemId = item != nullptr ? item->id : std::string();
        spell.level = GetSpellLevel(userProgressionData, item);
        spell.InitSpellData();
    }
}

void Encounter::UpdatePlayerSpells(const UserProgressionData& userProgressionData,
                                   const std::vector<const ItemConfig*>& spellLineup) {
    // Levels and charges are looked up for the first two spells. A third one would fall outside
    // both lists and get level 0 and charges -1 in SetPlayerSpells. A null item or one that is not
    // a hero spell, within the first two, has 0 for both.
    std::vector<int> levels(2, 0);
    std::vector<int> charges(2, 0);
    for (size_t i = 0; i < spellLineup.size() && i < levels.size(); ++i) {
        const ItemConfig* spell = spellLineup[i];
        if (spell != nullptr && spell->heroSpell) {
            levels[i] = GetSpellLevel(userProgressionData, spell);
            charges[i] = userProgressionData.items.GetAmountOf(spell);
        }
    }
    SetPlayerSpells(spellLineup, levels, charges);
}

// Takes just the items from the configurations; level and charges are read afresh from the
// player's progress. As the items are collected first, playerHeroSpells itself can be passed in,
// although SetPlayerSpells clears it.
void Encounter::UpdatePlayerSpells(const UserProgressionData& userProgressionData,
                                   const std::vector<SpellConfig>& spellConfigs) {
    std::vector<const ItemConfig*> items;
    items.reserve(spellConfigs.size());
    for (const SpellConfig& spellConfig : spellConfigs) {
        items.push_back(spellConfig.spellItem);
    }
    UpdatePlayerSpells(userProgressionData, items);
}

// The three lists belong together by index. A null item keeps its place as an entry with an empty
// id; a missing level becomes 0 and a missing charge count -1.
void Encounter::SetPlayerSpells(const std::vector<const ItemConfig*>& spellItems, const std::vector<int>& levels,
                                const std::vector<int>& charges) {
    playerHeroSpells.clear();
    for (size_t i = 0; i < spellItems.size(); ++i) {
        SpellConfig& spell = playerHeroSpells.emplace_back();
        spell.spellItem = spellItems[i];
        spell.spellItemId = spellItems[i] != nullptr ? spellItems[i]->id : std::string();
        spell.level = i < levels.size() ? levels[i] : 0;
        spell.charges = i < charges.size() ? charges[i] : -1;
        // Called once item, id, level and charges are set, so that the spell data is prepared from
        // a filled entry.
        spell.InitSpellData();
    }
}

// The attunement decides how many of the opponent's spells take part, counted from the front: none
// at level 1 or below without xp, two from level 4, otherwise one. Level 1 with 5 xp gives one,
// and so does level 3.
void Encounter::SetOpponentSpellsLimitedByPlayerProgression(const std::vector<SpellConfig>& spellConfigs,
                                                            const UserProgressionData& userProgressionData) {
    const int attunementLevel = userProgressionData.heroSpells.attunementLevel;
    const int attunementXp = userProgressionData.heroSpells.attunementXp;
    size_t limit = 1;
    if (attunementLevel <= 1 && attunementXp <= 0) {
        limit = 0;
    } else if (attunementLevel >= 4) {
        limit = 2;
    }
    // The limit is capped by the list's size, since an iterator past the end would be undefined
    // behaviour: a limit of 2 with one spell copies one.
    opponentHeroSpells.assign(spellConfigs.begin(),
                              spellConfigs.begin() + static_cast<std::ptrdiff_t>(std::min(limit, spellConfigs.size())));
}

// Checks playerUnitTypes, not playerUnits. After the first UpdatePlayerUnits this is the whole
// chosen line-up, including types that the level's colours kept out of the battle.
bool Encounter::PlayerLineupMatchesRestrictions(const UserProgressionData& userProgressionData) const {
    if (!lineupRestriction) {
        return true;
    }
    return LineupFiltersConfigExtension::MatchesFilter(*lineupRestriction, playerUnitTypes,
                                                       userProgressionData.units.GetUnitProgress(playerUnitTypes));
}

bool Encounter::PlayerSpellsMatchesRestrictions() const {
    if (!equippedSpellsFilters) {
        return true;
    }
    // The filter sees the pooled tags of the equipped spells, so it cannot tell which spell
    // brought which tag.
    return equippedSpellsFilters->Match(GetEquippedSpellsTags(), nullptr);
}

// Empty slots add nothing, and a tag carried by two spells appears twice.
std::vector<std::string> Encounter::GetEquippedSpellsTags() const {
    std::vector<std::string> tags;
    for (const SpellConfig& spell : playerHeroSpells) {
        if (spell.spellItem != nullptr) {
            tags.insert(tags.end(), spell.spellItem->allTags.begin(), spell.spellItem->allTags.end());
        }
    }
    return tags;
}

bool Encounter::ShouldCoinFlip() const {
    const PvpMatch* match = GetPvPMatch();
    return match != nullptr && match->coinFlipStartingSide;
}

// The first mode part that is set decides, even if its match is null; later parts are then not
// tried. The pointer is borrowed from that part, so it must not be deleted or kept beyond the
// match.
const PvpMatch* Encounter::GetPvPMatch() const {
    if (pvp) {
        return pvp->match.get();
    }
    if (heroChallenge) {
        return heroChallenge->match.get();
    }
    if (guildChallenge) {
        return guildChallenge->match.get();
    }
    return nullptr;
}

// A bounty's own line-up comes before a match's. Null means that neither exists, which differs
// from an empty line-up. The pointer refers to the stored list and does not copy it.
const std::vector<UnitConfig>* Encounter::GetOpponentUnitConfigs() const {
    if (bounty) {
        return &bounty->unitConfigs;
    }
    const PvpMatch* match = GetPvPMatch();
    return match != nullptr ? &match->unitConfigs : nullptr;
}

std::string Encounter::GetBountyProgressId() const {
    return bounty ? bounty->bountyProgressId : std::string();
}

// Covers bounties, treasure caves and crusades; for other modes the string is empty.
std::string Encounter::GetGameModeProgressId() const {
    if (bounty) {
        return bounty->bountyProgressId;
    }
    if (treasureCavesEncounter) {
        return treasureCavesEncounter->treasureCaveProgressId;
    }
    return GetCrusadeProgressId();
}

std::string Encounter::GetTreasureCaveProgressId() const {
    return treasureCavesEncounter ? treasureCavesEncounter->treasureCaveProgressId : std::string();
}

// A default-constructed crusade part has no battleConfig, hence the second check.
std::string Encounter::GetCrusadeProgressId() const {
    return crusade && crusade->battleConfig ? crusade->battleConfig->crusadeProgressId : std::string();
}

// Follows the live event to the bout of this encounter's set and on to the encounter being fought;
// a missing link gives null. The result points into the live event's data, and the local shared
// pointer ends with this call, so use it only while the progression data keeps the event.
const GuildChallengeActiveEncounterData* Encounter::GetGuildChallengeActiveEncounter(
    const LiveEventsProgressionData& liveEvents) const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr || guildChallenge == nullptr) {
        return nullptr;
    }
    const GuildChallengeBoutData* bout =
        liveEvent->guildChallenge->GetBoutDataForEncounterSetId(guildChallenge->encounterSetId);
    const GuildChallengeEncounterData* fought = bout != nullptr ? bout->GetEncounterWithActiveEncounter() : nullptr;
    return fought != nullptr ? &*fought->activeEncounter : nullptr;
}

// Zero also stands for no active encounter, so it does not by itself show that a timeout was
// reached.
TimeSpan Encounter::GetGuildChallengeTimeUntilActiveEncounterTimeout(
    const LiveEventsProgressionData& liveEvents) const {
    const GuildChallengeActiveEncounterData* active = GetGuildChallengeActiveEncounter(liveEvents);
    return active != nullptr ? active->GetTimeUntilTimeout() : TimeSpan::Zero();
}

const std::vector<std::string>& Encounter::GetTags() const {
    // Static, because the function returns a reference and an empty local list would be gone after
    // the return.
    static const std::vector<std::string> none;
    if (location == nullptr) {
        return none;
    }
    if (const std::shared_ptr<const EncounterConfig> record =
            LocationConfigExtension::GetEncounter(*location, encounterIndex)) {
        // A record that overrides the level is a copy made for the call, and carries no tags.
        const std::shared_ptr<const EncounterConfig> own = location->GetEncounterInData(encounterIndex);
        // The reference goes to the location's own record, which lasts beyond this call, and not
        // to the temporary copy. With no record at all, the location's tags are used below.
        return record == own ? own->allTags : none;
    }
    return location->allTags;
}

// Tags are not made unique: two units with the same tag give it twice, so the list can also serve
// for counting.
std::vector<std::string> Encounter::GetTagsFromLineup() const {
    std::vector<std::string> tags;
    for (const UnitConfig& unit : playerUnits) {
        if (unit.unit != nullptr) {
            tags.insert(tags.end(), unit.unit->tags.begin(), unit.unit->tags.end());
        }
    }
    return tags;
}

std::vector<std::string> Encounter::GetPlayerUnitIds() const {
    std::vector<std::string> ids;
    ids.reserve(playerUnits.size());
    for (const UnitConfig& unit : playerUnits) {
        // A missing unit gives an empty id instead of being skipped, so index i here is still
        // index i in playerUnits.
        ids.push_back(unit.unit != nullptr ? unit.unit->id : std::string());
    }
    return ids;
}

}  // namespace grix
