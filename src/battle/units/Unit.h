#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Event.h"
#include "battle/behaviors/UnitBehavior.h"
#include "battle/board/DataDictionaries.h"
#include "battle/buffs/IBuff.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/SkillProperties.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/UnitSkills.h"
#include "battle/units/UnitState.h"

namespace grix {

class BehaviorFactory;
class Board;
class GameEvents;
class IRandomIntGenerator;
class UnitGridSlot;
struct EffectPackage;
struct TweakValues;

/// The events that a unit itself sends to its behaviours.
namespace UnitEvents {
inline constexpr std::string_view kOnSpawnedAndStill = "unit.onSpawnedAndStill";
}

/// The choices of `Unit::SetForm`. The defaults are those of a match.
struct FormOptions {
    const UnitStats* overrideUnitStats = nullptr;
    /// Of the skills that fire on taking the form, only auras and taunts do.
    bool disableFormSkillsExceptAurasOrTaunts = false;
    UnitElement overrideElement = UnitElement::NONE;
    /// A wall gets the unit's own wall stats and not the hero's wall power.
    bool useUnitWallStats = false;
    /// False lets a type that is always a wall take a real form.
    bool useAlwaysWall = true;
    bool preserveSize = false;
    bool disableAllFormSkills = false;
    bool setByColorBomb = false;
};

/// The choices of `Unit::Attack`. The defaults are those of an ordinary attack.
struct AttackOptions {
    /// Fire only the skills that kill their user.
    bool onlyDieAfterUseSkills = false;
    int skillStatsPercent = 100;
    /// Set off by another effect and not by the unit's own countdown.
    bool forceActivated = false;
    bool disableSecondaryEffects = false;
    bool disableFormSkillsExceptAurasOrTaunts = false;
    bool disableAllFormSkills = false;
};

/// The choices of `Unit::AddStrength`. All but the first only tell the view how to show the gain.
struct StrengthOptions {
    bool ignoreStrengthCeiling = false;
    bool lucky = false;
    bool quick = false;
    bool grow = false;
};

/// What came of offering a buff to a unit.
struct AddBuffResult {
    /// The buff became an entry of its own, and no behaviour objected.
    bool added = false;
    /// The buff that is on the unit now: the offered one, or the one it was stacked into.
    IBuff* actualBuff = nullptr;
    /// By how much that buff's value changed.
    int value = 0;
};

/// One piece on a board: a creature, a wall, an obstacle, a boss or an urn. Its strength is both its hit points and
/// its attack. Owned by the board's `UnitPool`, which reuses the object for many pieces.
class Unit final {
public:
    GRIX_NESTED_ENUM(State, Still, Moving, Merging, Attacking, Dying, Deleting, Dead, Spawning, Sorting);
    enum class UnitFlags { MarkedForStun = 1, Taunt = 2, MarkedForFreeze = 4 };

    Unit(Board& board, Board& otherBoard, BehaviorFactory& behaviorFactory);
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // Life cycle

    /// Gives the unit its identity and first form. `Invalid` stands for the type's starting form.
    void SetType(const UnitTypeConfig* typeConfig, int level, const UnitConfig* battleUnitConfig, UnitForm overrideForm,
                 const UnitStats* overrideUnitStats, const WaveItemInstanceData* placementData);
    /// Builds the behaviours of the type.
    void Init();
    /// Takes a new form. On the board this removes the units under the new footprint and fires the form's skills.
    void SetForm(UnitForm form, int level, const FormOptions& options = {});
    /// Starts the removal that the player asked for.
    void Delete();
    /// Ends the piece's life. The board calls this when it removes a unit.
    void Destroy(bool annihilate);
    /// Makes the object ready for reuse. Its id, view, links, merge data and skills stay as they were.
    void Reset();

    // Identity and place

    void SetView(std::shared_ptr<IUnitListener> listener);
    void SetSlot(UnitGridSlot* newSlot) { slot = newSlot; }
    bool IsValid() const { return type != nullptr; }
    Side GetSide() const;
    /// `NONE` without a state.
    UnitElement GetElement() const { return unitState ? unitState->element : UnitElement::NONE; }
    IRandomIntGenerator& GetGameRandom() const;
    /// A unit without a slot is at the spawn point above its grid.
    Vector2i GetPosition() const;
    Vector2i size() const { return unitState ? unitState->size : Vector2i{1, 1}; }
    int GetPopulationCost() const;
    int GetSortOrder() const;
    void SetSortValue(int value) { RequireState().sortValue = value; }

    /// The state of a unit that is in play. Throws for one that is not.
    UnitState& RequireState();
    const UnitState& RequireState() const;
    /// The live stats.
    SecuredUnitStats& GetUnitStats() { return RequireState().stats; }
    const SecuredUnitStats& GetUnitStats() const { return RequireState().stats; }

    void SetFlag(UnitFlags flag) { flags |= static_cast<int>(flag); }
    void RemoveFlag(UnitFlags flag) { flags &= ~static_cast<int>(flag); }
    bool CheckFlag(UnitFlags flag) const { return (flags & static_cast<int>(flag)) == static_cast<int>(flag); }
    bool IsTaunting() const { return CheckFlag(UnitFlags::Taunt); }
    void AddTag(UnitTags tag);
    /// Whether the unit carries any of the bits.
    bool HasTag(UnitTags tag) const;

    // What the unit is doing

    void SetState(State newState, int frame = 0);
    void SetSorting() { SetState(State::Sorting); }
    /// Starts the fall from `offsetY` rows behind the unit's cell; without `attackOnLanding` the unit lands without
    /// trying its form skills.
    void SetSpawning(Fix64 offsetY, bool attackOnLanding = true);
    void SetSelected(bool value);

    bool IsWall() const { return unitState && unitState->IsWall(); }
    bool IsChargingAttack() const { return unitState && unitState->IsChargingAttack() && !IsDying(); }
    bool IsMatched() const { return unitState && unitState->IsMatched(); }
    bool IsMovable() const;
    bool IsSortable() const { return IsMovable() || state == State::Sorting; }
    bool IsFallthrough() const;
    bool IsSelectable() const;
    bool CanBeDeleted() const { return !IsChargingAttack() && state == State::Still; }
    /// The answer of the last `UpdateStable`.
    bool IsStable() const { return stable; }
    bool IsSelected() const { return selected; }
    bool IsDying() const { return state == State::Dying; }
    bool IsDead() const { return state == State::Dead; }
    bool IsMerging() const { return state == State::Merging; }
    bool SpawnedThisTurn() const { return spawnedThisTurn; }
    bool DiedThisFrame() const { return diedThisFrame; }
    bool IsAttackingBecauseColorBomb() const { return wasSetToAttackFormByColorBomb; }

    // Behaviours

    /// Appends a behaviour without calling its `OnUnitInit`.
    void InjectBehavior(const UnitBehaviorDefinition& definition);
    /// Appends a behaviour that was built in code. The battle keeps it from here on.
    void InjectBehavior(std::unique_ptr<UnitBehavior> behavior);
    /// The first behaviour whose class is exactly `T`.
    template <class T>
    T* GetBehavior() const {
        for (UnitBehavior* behavior : behaviors) {
            if (typeid(*behavior) == typeid(T)) {
                return static_cast<T*>(behavior);
            }
        }
        return nullptr;
    }
    /// Lets the event switch each behaviour on or off, and passes it to those that are on. An empty name is ignored.
    void SendEvent(std::string_view name);

    // Strength, damage and death

    int GetStrength() const { return unitState ? unitState->stats.strength : 0; }
    int GetSpellPower() const { return GetUnitStats().spellPower; }
    /// Does not clamp, and does not kill at 0.
    void SetStrength(int strength);
    /// Adds within the unit's ceiling, to its queued skills as well. True when the strength rose.
    bool AddStrength(int addStrength, const StrengthOptions& options = {});

    /// Resolves a hit: the buffs act first, then the behaviours, and the default damage when none of them answered.
    /// They may write into `damageProperties`. A buff that passes damage on does so without `sortBuffs`.
    AttackResult Damage(DamageProperties& damageProperties, bool sortBuffs = true);
    /// The plain damage rule, with its block roll.
    AttackResult DefaultDamage(const DamageProperties& damageProperties);
    /// How much of a hit the behaviours would pass on to the back line, for the preview.
    int GetDamageToBaseline(int damage, int critDamage);

    void Kill();
    /// `afterAttack`: the unit spent itself, and was not killed.
    void Die(bool afterAttack);
    void TriggerOnDeathAttacks(bool afterAttack);
    /// An enemy in a training battle, which vanishes where others die.
    bool IsTrainingLevelUnit() const;
    void KillTrainingUnit();
    /// Leaves quickly, without death attacks.
    void Vanish();
    /// Disappears from view but stays in play.
    void Hide();
    void GetSuckedIn(Vector2 toPos);
    bool IsAttackingAndWillDieAfter() const;

    // Attacks and skills

    const UnitSkills::SkillList& GetSkills(AttackTrigger trigger) const { return unitSkills.GetSkills(trigger); }
    Skill* GetActiveSkill() const { return activeSkill; }
    const std::vector<const SkillDefinition*>& GetSpells() const;
    /// All zero for a unit without a unit config.
    UnitAbilityStats GetAbilityStats(UnitAbility ability) const;
    int GetAbilityLevel(UnitAbility ability) const { return RequireState().GetAbilityLevel(ability); }
    int GetUnitRankForAbility(UnitAbility ability) const;
    void OverrideAbilityStats(const std::optional<UnitAbilityStats>& stats);
    void DisableWallCreatingSkills() { unitSkills.DisableWallCreatingSkills(); }
    bool HasOnAfterAttackDeathSkills() const { return !GetSkills(AttackTrigger::OnAfterAttackDeath).empty(); }
    bool AttackedAfterAttackDelayThisTurn() const { return attackedAfterAttackDelay; }
    /// Replaces the unit's skills by one. A negative `attackDelay` keeps the countdown; a `rank` of -1 is the unit's.
    void SetActiveSkill(const SkillDefinition* definition, int attackDelay, int rank,
                        const std::optional<UnitAbilityStats>& skillStats, int abilityLevel);

    /// Starts the countdown of a charging form.
    void ChargeAttack();
    void SetAttackDelay(int turnsUntilAttack);
    int GetAttackDelay() const { return GetUnitStats().attackDelay; }

    /// Attacks if the unit is ready to. True also while it only waits out its move delay.
    bool TryAttack(AttackTrigger trigger, int skillStatsPercent = 100, bool forceActivated = false,
                   bool disableSecondaryEffects = false);
    /// Fires the skills of the trigger; true when any fired.
    bool Attack(AttackTrigger trigger, const AttackOptions& options = {});
    /// Forces the main attack now, with `growToRemoveDelay` growing once for each turn that is skipped.
    void AttackIfCharging(bool growToRemoveDelay, bool onlyDieAfterUseSkills, bool disableSecondaryEffects);
    /// The last charge of the victory sequence.
    void Kamikaze();

    /// Starts an extra skill at once, with the unit's own strength. `targets` may be null.
    Skill& UseSkill(const SkillDefinition& definition, int skillRank, SharedCellList targets, bool notifyView,
                    int attackLocator = -1, UnitElement targetElement = UnitElement::NONE);
    Skill& UseSkill(std::shared_ptr<SkillData> skillData, SkillProperties skillProperties, bool notifyView,
                    bool notifyBehaviorsOnDone);
    /// With `queued`, waits for a running skill to finish and gives null.
    Skill* UseSkillInternal(std::shared_ptr<SkillData> skillData, SkillProperties skillProperties, bool queued,
                            bool notifyView);
    void AttackDone(Skill& skill);
    void StopActiveSkill(bool skillDone);
    void OnSkillHit(Skill& skill, const CellList& targets, Board& targetBoard, bool wasLastHit);
    void OnSkillTouch(Skill& skill, const CellList& targets, Board& targetBoard);
    void WasHitBySkill(SkillInstance& skillInstance);

    /// The targets of the next skill that this trigger fires.
    void SetOverrideTargets(SharedCellList targets, AttackTrigger trigger);
    void SetOverrideTargetElementForNextSkill(UnitElement element) { overrideTargetElementForNextSkill = element; }
    void SetAttackDirection(BoardDirection direction) { attackDirection = direction; }
    BoardDirection GetAttackDirection() const { return attackDirection; }

    // Linked attacks: units of one element with the same countdown strike together, each with its link bonus

    void AddLinkedUnit(Unit& unit);
    void RemoveLinkedUnit(Unit& unit);
    void ClearLinkedAttacks();
    /// Drops the links to units that are gone or on another countdown.
    void VerifyLinkedAttacks();
    void AddLinkBonus(int bonus) { GetUnitStats().linkedBonus += bonus; }
    int GetAttackStrengthBonus() const;
    /// The strength with the link bonus.
    int GetAttackStrength() const { return GetStrength() + GetAttackStrengthBonus(); }
    /// Folds the link bonus into the strength for good.
    void ConsumeLinkedAttacks();
    void ConsumeLinkedAttacksRoot() { ConsumeLinkedAttacks(); }
    /// Mind the sense: true while the unit has no links. The view watches for the change.
    bool IsLinked() const { return linkedAttacks.empty(); }

    // The steps of a turn

    void PreStepStartTurn();
    void StepStartTurn();
    void PreStepEndTurn();
    void StepEndTurn();
    void PostStepEndTurn();
    void OnGameRevived();
    /// Counts the attack down by one turn; false when it is held or there is none.
    bool DelayDown();
    /// Grows unless dying, frozen or stunned.
    bool Grow();
    bool GrowUnit();
    bool WillGrow() const;

    // Stun, frost and ethereality

    /// Lengthens the countdown by `stunDelay`, unless the unit is already stunned that long.
    void Stun(int stunDelay, bool forceStun);
    void UnStun();
    /// Whether a stun would take hold, perhaps on top of another.
    bool CanBeStunned() const;
    /// Whether the unit is worth aiming a stun at: stunnable, charging and not stunned yet.
    bool IsStunnable() const;
    bool IsStunned() const { return stunnedTurns > 0; }
    /// Turns the unit into a wall of `frozenStrength` until it thaws.
    void Freeze(int frozenStrength);
    void UnFreeze();
    /// Tells the buffs that the unit froze or thawed.
    void HandleSetFrozen(bool frozen);
    bool IsFrozen() const { return unitState && unitState->frozen; }
    void SetEthereal(bool ethereal);
    bool IsEthereal() const { return unitState && unitState->ethereal; }
    bool IsStandingOnStunTile() const;
    bool IsStandingOnAny(std::span<const Vector2i> positions) const;

    // Buffs

    /// Stacks the buff into every buff of its group that takes it, or else adds it.
    AddBuffResult AddBuff(IBuff& buff);
    void RemoveBuff(IBuff& buff);
    /// Takes back what one giver added, and drops the buff when nothing is left of it.
    void RemoveBuffContribution(const BuffContribution& buffContribution);
    void RemoveAllBuffs();
    /// Tells all buffs that they are removed, and only then empties the list.
    void ClearBuffs();
    /// Offers the buffs of the other units of a match to this one.
    void TransferBuffs(const std::vector<IBuff*>& newBuffs);
    void NotifyBuffs(BuffEvent event);
    const std::vector<IBuff*>& GetBuffs() const { return buffs; }
    /// What the buffs together do to attacks against this unit.
    std::optional<AttackModifier> GetAttackModifier() const;

    // Motion

    /// One logic tick. Allocates nothing but through behaviours and buffs.
    void FixedUpdate();
    /// The board has moved the unit's anchor; starts the slide after it.
    void OnMove(Vector2i from, Vector2i to, bool willMatch);
    void OnMoved();
    void OnMoveDone();
    void SpawnedAndStill();
    void UpdateStable();
    /// Takes `intoForm`, and the bonus, once the other units of the match have merged into this one.
    void MatchInto(UnitForm intoForm, int bonusStrength);
    void SetFormAfterFrames(UnitForm intoForm, int frames);
    void FuseInto();
    /// Slides to the target's anchor plus `targetOffset`, and is removed there.
    void MergeInto(const Unit& targetUnit, Fix64Vector2 targetOffset);

    // Passed on to the view

    void OverrideShader(const std::string& shader, bool shared, const std::string& tag);
    void InjectEffectPackage(const LazyAsset<EffectPackage>& effectPackage);
    void OverrideMaterialColor(Color color, const std::string& property, bool shared, const std::string& tag);
    void OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                 const std::string& tag);
    void TriggerLucky() { view->TriggerLucky(); }
    void OnInsideTileEffect(ITileEffect& tileEffect) { view->OnInsideTileEffect(tileEffect); }

    Board& board;
    Board& otherBoard;
    GameEvents& gameEvents;
    const TweakValues& tweakValues;

    /// Unique on its board for the whole battle.
    int id = -1;
    /// In play. An inactive unit has no type and no state.
    bool active = false;
    /// The cell of the anchor; null while the unit is off the grid.
    UnitGridSlot* slot = nullptr;
    const UnitType* type = nullptr;
    const UnitTypeConfig* config = nullptr;
    /// The unit as its owner brought it to the battle; null for the units of waves. A copy, since a line-up can
    /// change while its units are still on the board.
    std::shared_ptr<const UnitConfig> unitConfig;
    /// The settings of the placement that made this unit.
    WaveItemInstanceData instanceData;
    std::optional<UnitState> unitState;
    UnitSkills unitSkills;
    /// Never null. Stays with the object when it is reused.
    std::shared_ptr<IUnitListener> view;

    /// In order of creation.
    std::vector<UnitBehavior*> behaviors;
    std::vector<IBuff*> buffs;
    std::vector<Unit*> linkedAttacks;
    Skill* activeSkill = nullptr;
    DataDictionaries customData;
    /// Until the controller has logged it.
    std::optional<UnitMatchedInfo> unitMatchedInfo;
    /// Raised when the unit is killed, vanishes, is sucked in or is destroyed; so it may come more than once.
    Event<Unit&> onDie;

    State state = State::Still;
    /// Ticks since the state was set.
    int stateFrame = 0;
    /// Ticks before the unit may move or attack.
    int moveDelay = 0;
    /// How far from its anchor cell the unit is, in cells.
    Fix64Vector2 offset;
    /// Ticks until the unit takes `mergeIntoForm`.
    int framesToTransformation = 0;
    UnitForm mergeIntoForm = UnitForm::Invalid;
    int stunnedTurns = 0;
    bool canAttackMoreThisTurn = true;

private:
    struct QueuedSkill {
        SkillProperties skillProperties;
        std::shared_ptr<SkillData> skillData;
    };

    /// Walks the live list by index: a hook may add behaviours, or end the unit and so empty the list.
    template <class Action>
    void ForEachBehavior(Action action) {
        for (size_t i = 0; i < behaviors.size(); ++i) {
            action(*behaviors[i]);
        }
    }

    template <class Action>
    void ForEachEnabledBehavior(Action action) {
        ForEachBehavior([&](UnitBehavior& behavior) {
            if (behavior.enabled) {
                action(behavior);
            }
        });
    }

    /// Walks the live list by index.
    template <class Action>
    void ForEachBuff(Action action) {
        for (size_t i = 0; i < buffs.size(); ++i) {
            action(*buffs[i]);
        }
    }

    std::vector<IBuff*> SnapshotBuffs() const { return buffs; }

    UnitState MakeState(UnitForm form, int level, const FormOptions& options);
    void TakePlaceInNewForm(int oldPopulationCost);
    void FireFormSkills(UnitForm form, const FormOptions& options);
    void ResetAttackFlags();

    void SortBuffsBySourceStrength();
    bool ReplaceWeakerBuffs(IBuff& offered);

    bool ShouldFire(const std::shared_ptr<SkillData>& skill, AttackTrigger trigger, const AttackOptions& options) const;
    void Fire(const std::shared_ptr<SkillData>& skill, AttackTrigger trigger, const AttackOptions& options);
    SkillProperties MakeAttackProperties(const SkillData& skill, AttackTrigger trigger, const AttackOptions& options);
    bool IsForced(const AttackOptions& options) const;

    void UpdateOffset();
    void StepMove();
    /// One tick of a jump; true once the unit is on its cell.
    bool StepMoveTween();
    void StepMerge();
    void StepSlide(Fix64 cellsPerFrame);
    void UpdateStateTimers();
    void RemoveFinishedBuffs();

    BehaviorFactory& behaviorFactory;
    /// How deeply `SendEvent` calls are nested: behaviours answer events with events.
    int sendEventDepth = 0;
    int flags = 0;
    bool selected = false;
    bool stable = false;
    bool spawnedThisTurn = true;
    bool diedThisFrame = false;

    Fix64Vector2 startOffset;
    /// The progress of a move, from 0 to 1.
    Fix64 moveTween;
    Fix64Vector2 mergeTo;
    /// Cells per second.
    Fix64 mergeSpeed;
    int mergeIntoBonusStrength = 0;

    std::vector<QueuedSkill> queuedSkills;
    std::array<SharedCellList, kNumAttackTriggers> overrideTargets;
    UnitElement overrideTargetElementForNextSkill = UnitElement::NONE;
    BoardDirection attackDirection = BoardDirection::None;
    bool attackedAfterAttackDelay = false;
    bool attackedOnEndTurnBeforeAttacks = false;
    bool notifyBehaviorsOnNextSkillDone = true;
    bool wasSetToAttackFormByColorBomb = false;
    bool attackOnLanding = true;
    /// The main attack has been forced once; every later attack of this piece counts as forced too.
    bool afterAttackDelayAttackForceTriggered = false;
};

}  // namespace grix
