#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"
#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class IRandomIntGenerator;
class SacrificerBehavior;
class Spawner;
class Unit;
struct BattleConfig;
struct BattleProgressionData;
struct CrusadeBattleConfig;
struct CrusadeBattleProgressionData;
struct CrusadeEncounterConfig;
struct CrusadeGameChangerDefinition;
struct CrusadeGameRoundEvent;
struct ItemConfig;
struct Level;
struct LootResult;
struct UnitConfig;
struct UnitType;
struct UnitTypeConfig;
struct Wave;

/// What the crusade's rules are to do once the board is at rest or a draft is over.
struct SacrificeState {
    /// The player's health ran out: take creatures for a revive at the next rest.
    bool sacrificeToReviveWhenStable = false;
    /// Revive the player once the draft is done.
    bool reviveAfterDraft = false;
    /// The element that the reinforcement after a draft prefers.
    UnitElement reinforceElement = UnitElement::NONE;
    int reinforceAmount = 0;
    /// The boss died: win at the next rest.
    bool winAfterStable = false;
    /// Win once the running draft is done.
    bool winAfterDraft = false;
    bool winOnStartTurn = false;
    /// The next defeat is final.
    bool dontRevive = false;
    bool defeatWhenStable = false;
    bool recalculateSacrificesWhenStable = false;
};

/// The rules of a crusade battle. A crusade is a run of battles in which the player's creatures, once sacrificed,
/// stay lost for the rest of the run unless a creature box gives them back. In one battle the rules place the
/// sacrificer and restore it from the battle before, arm the enemy's spawners wave by wave, bring two tombstones whose
/// deaths bring a creature box, take creatures at the sacrificer's attacks and when the player's health runs out,
/// refill the line-up by a draft, and keep in the in-progress battle record what the next battle of the run needs.
class CrusadeGameChanger final : public GameChanger {
public:
    struct CreatureBox {
        UnitElement element = UnitElement::NONE;
        const UnitType* box = nullptr;
    };

    /// The elements of the crusade, in this order; BLUE takes no part.
    static constexpr std::array<UnitElement, 4> allElements = {UnitElement::RED, UnitElement::YELLOW,
                                                               UnitElement::GREEN, UnitElement::PURPLE};

    explicit CrusadeGameChanger(const CrusadeGameChangerDefinition& definition) : definition(definition) {}

    /// The unit whose kills drop the coins of the crusade's battles; null where the content has none.
    static const UnitTypeConfig* LootUnit(const GameConfig& gameConfig, const std::string& crusadeProgressId);

    /// How the enemies of a crusade's battle drop its coins: urns on their death, the sacrificer and the boss as they
    /// are hit, every other enemy on its death.
    struct LootRules {
        DropLootOnDamageBehavior2Definition smallUrn;
        DropLootOnDamageBehavior2Definition mediumUrn;
        DropLootOnDamageBehavior2Definition largeUrn;
        DropLootOnDamageBehavior2Definition sacrificer;
        DropLootOnDamageBehavior2Definition generic;
        DropLootOnDamageBehavior2Definition boss;

        /// The most percent of a coin that a point of damage earns under any of the rules.
        int MostPercentPerDamage() const;
        /// The most coins that an enemy's death drops under any of the rules.
        int MostOnKill() const;
    };
    /// The coin rules of a battle of the crusade at the encounter, whose reward's most coins scale them; null for the
    /// base rules (a battle of the bots, or of an encounter without coins in its reward).
    static LootRules LootRulesOf(const GameConfig& gameConfig, const std::string& crusadeProgressId,
                                 const CrusadeEncounterConfig* encounter);

    void BeforeStartLevel() override;
    void AfterStartLevel() override;
    void BeforeStepStartTurn() override;
    void AfterStepStartTurn() override;
    void AfterSpawn() override;
    void Completed(bool victory) override;
    void StepWaitForStable(bool& doWaitForStable) override;
    bool TryReviveFromDefeat() override;
    bool CanEndGame() override;
    void Release() override;

    // For the crusade's screens

    int GetBossHp() const;
    int GetBossMaxHp() const { return bossMaxHp; }
    int GetTurnsToBossFinalAttack() const { return bossAttackDelay; }
    Unit* GetBoss() const { return bossUnit; }
    bool IsBeingDefeated() const { return sacrificeState.defeatWhenStable; }
    bool IsInDraft() const { return inDraft; }
    const std::vector<const UnitTypeConfig*>& GetNextHelSacrifice() const { return nextHelSacrificeUnits; }
    const std::vector<const UnitTypeConfig*>& GetNextPlayerHpSacrifice() const { return nextPlayerHpSacrificeUnits; }
    const SacrificeState& GetSacrificeState() const { return sacrificeState; }
    void SetTurnsToBossFinalAttack(int turns);
    void SetHelPaused(bool pause);
    void OnCreatureBoxOpened() { sacrificeState.recalculateSacrificesWhenStable = true; }
    /// The player bought a revive with a box of that many creatures.
    void EgpPurchased(int numCreaturesInBox);

    // The sacrifices

    void CalculateUnitsToSacrifice();
    void CalculateUnitsToSacrifice2(int numberOfUnitsToSacrifice, bool sacrificePastMinPlayable,
                                    std::vector<const UnitTypeConfig*>& result);

private:
    using Reserve = OrderedMap<UnitElement, std::vector<const UnitTypeConfig*>>;

    // The battle (CrusadeGameChanger.cpp)
    void OnUnitDied(Unit& unit, bool afterAttack);
    void OnUnitVanished(Unit& unit);
    void OnUnitSpawnedAndInitialized(Unit& unit);
    Vector2i GetSacrificerCell() const;
    void PlaceSacrificer();
    void RestoreSacrificer();
    void UpdateReinforcePool();
    const Wave* GetRandomWave(const Level* level);
    void GenerateSpawnerWave(int chosenWaveIndex, int spawnDelay);
    Vector2i GetFreeSlotFromBehind(int maxY);
    Vector2i GetFreeSlot(int maxY);
    void StartSideMission(int nofTriggers);
    void SpawnTriggerUnit(Vector2i cell);
    void SpawnCreatureBox();
    bool IsCreatureBox(const UnitType* type) const;
    void SavePersistedUnitStates();
    void AddCrusadeGameRoundEvent(const CrusadeGameRoundEvent& event);
    void Win();
    bool IsBossLevel() const;
    bool IsBotMode() const;
    Rarity GetEncounterRarity() const;
    CrusadeBattleProgressionData& GameRoundData();
    void SaveProgression();

    // The sacrifices, the draft and the revive (CrusadeSacrifices.cpp)
    Reserve GetNonSacrificedUnits(std::vector<UnitElement>& availableForSacrifice, int& totalUnsacrificed) const;
    void SacrificeUnit(const UnitTypeConfig& creature, std::vector<Unit*>& affectedUnits);
    void OnHelSacrifice(std::vector<Unit*>& affectedUnits);
    void HandSacrificesToSacrificer();
    void DoDraft();
    void OnUnitsReplaced(const std::vector<UnitConfig>& replacements);
    void SacrificeForRevive();
    /// Per element of the roster, the creatures of that rarity whose sacrificed state is `sacrificed`.
    OrderedMap<UnitElement, int> GetNumUnitsOfRarity(Rarity rarity, bool sacrificed) const;
    bool IsSacrificed(const UnitTypeConfig& creature) const;
    void Revive();

    // The loot (CrusadeLoot.cpp)
    void SetupLoot();
    void UnitSpawned(Unit& unit);
    void LootDropped(const LootResult& lootResult, Unit& fromUnit, std::optional<Vector2i> overridePosition);

    const CrusadeGameChangerDefinition& definition;

    bool spawnCreatureBoxWhenStable = false;
    OrderedMap<UnitElement, CreatureBox> creatureBoxLookup;
    std::vector<Unit*> triggerUnits;
    int turnCounter = 0;
    bool countBossTurns = false;
    Unit* bossUnit = nullptr;
    int bossMaxHp = 0;
    Board* board = nullptr;
    std::shared_ptr<CrusadeBattleConfig> crusadeBattle;
    std::vector<Spawner*> activeSpawners;
    IRandomIntGenerator* random = nullptr;
    int spawnWaveIndex = 0;
    std::vector<const Wave*> chosenWaves;
    int bossAttackDelay = 0;
    Unit* sacrificer = nullptr;
    int sacrificerId = -1;
    SacrificerBehavior* sacrificerBehavior = nullptr;
    std::vector<const UnitTypeConfig*> nextHelSacrificeUnits;
    std::vector<const UnitTypeConfig*> nextPlayerHpSacrificeUnits;
    std::vector<std::string> unitsJustSacrificed;
    SacrificeState sacrificeState;
    /// The in-progress record of the battle; one of our own when the battle was started without one.
    std::shared_ptr<BattleProgressionData> battleProgressionData;
    /// The record is the player's, which is kept on disk for a battle cut short. One of our own (a battle of the
    /// tools or the bots) is not: it never takes the place of the player's file.
    bool savesProgression = false;
    bool draftWhenStable = false;
    int numUnitsKilled = 0;
    bool useWaves = false;
    const ItemConfig* lootItem = nullptr;
    bool inDraft = false;
    float postDraftTimeScale = 1;
    std::optional<DropLootOnDamageBehavior2Definition> smallUrnLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> mediumUrnLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> largeUrnLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> helLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> genericLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> bossLootOnDamageDefinition;
};

struct CrusadeGameChangerDefinition : GameChangerDefinition {
    const UnitType* smallUrnType = nullptr;
    const UnitType* mediumUrnType = nullptr;
    const UnitType* largeUrnType = nullptr;
    const UnitType* bossType = nullptr;
    const UnitType* bossType2 = nullptr;

    std::unique_ptr<GameChanger> CreateGameChanger() const override {
        return std::make_unique<CrusadeGameChanger>(*this);
    }
    void Describe(Archive& archive) override;
};

}  // namespace grix
