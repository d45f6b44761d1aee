/*
 * Checks how the behaviours of a unit are built from the definitions on its type, and which of
 * them the unit's hooks then reach. The fixture registers a probe behaviour that writes down each
 * hook it gets, so a test spawns a unit, pokes it and compares the probe's entries with an exact
 * list. Spawning can leave entries of its own, which is why several tests clear the list before
 * the step they measure.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/BehaviorFactory.h"
#include "battle/behaviors/RemoveWhenUnitSacrificed.h"
#include "battle/behaviors/events/CounterBehavior.h"
#include "battle/behaviors/events/KillBehavior.h"
#include "battle/behaviors/transform/EtherealRespawnBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

// The two answers that a test can choose for its probe. The switch and its event names, such as
// enabled and enableEvent, come from the base definition.
struct ProbeDefinition : UnitBehaviorDefinition {
    bool stable = true;
    bool handlesUnStun = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, stable, handlesUnStun);
};

/// Notes the hooks that reach it, and what it could see of its unit when it was made.
class ProbeBehavior final : public DefinedBehavior<ProbeDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    // Runs while the unit is still being put together, so both flags record the list of behaviours
    // as it stood at that moment.
    void OnUnitInit() override {
        sawKillBehavior = parentUnit.GetBehavior<KillBehavior>() != nullptr;
        sawItself = parentUnit.GetBehavior<ProbeBehavior>() != nullptr;
    }
    void OnEvent(std::string_view eventName) override { Note(fmt::format("event {}", eventName)); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnFuse() override { Note("fuse"); }
    void Destroy() override { Note("destroy"); }
    // The question is noted before it is answered, so a test can tell a probe that said no from
    // one that was never asked.
    bool IsStable() override {
        Note("stable");
        return definition.stable;
    }
    // An answer of true claims the un-stun, and the behaviours after this one are then not asked.
    bool HandleUnStun() override {
        Note("unstun");
        return definition.handlesUnStun;
    }

    void Note(std::string entry) { entries.push_back(std::move(entry)); }

    std::vector<std::string> entries;
    // Both flags start at the opposite of what the build test expects, so that test also fails if
    // OnUnitInit never ran.
    bool sawKillBehavior = false;
    bool sawItself = true;
};

/// The same class by another name, which the factory must not confuse with its base.
struct DerivedProbeDefinition : ProbeDefinition {};

class BehaviorFactoryTest : public testing::Test {
protected:
    // The fixture is built anew for each test, so this runs many times in one process and
    // registering the same class again has to be harmless. The battle member already exists by
    // now, but units are spawned only later, when the probe is known.
    BehaviorFactoryTest() { BehaviorFactory::Register<ProbeBehavior>(); }

    BehaviorBattle battle;
};

TEST_F(BehaviorFactoryTest, BuildsTheEntriesOfAUnitTypeInOrderAndSkipsEmptyOnes) {
    KillBehaviorDefinition kill;
    CounterBehaviorDefinition counter;
    ProbeDefinition probe;
    // Five entries with an empty one at index 1 give four behaviours, so the probe lands at index
    // 1 and not 2. The kill entry comes twice to give GetBehavior two candidates.
    UnitType& type = battle.AddType("knight", UnitElement::RED, {&kill, nullptr, &probe, &counter, &kill});
    battle.Start();

    const Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);

    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(unit.behaviors.size(), 4u);
    EXPECT_NE(dynamic_cast<KillBehavior*>(unit.behaviors[0]), nullptr);
    EXPECT_NE(dynamic_cast<ProbeBehavior*>(unit.behaviors[1]), nullptr);
    EXPECT_NE(dynamic_cast<CounterBehavior*>(unit.behaviors[2]), nullptr);
    EXPECT_NE(dynamic_cast<KillBehavior*>(unit.behaviors[3]), nullptr);
    EXPECT_EQ(unit.GetBehavior<KillBehavior>(), unit.behaviors[0]) << "the first of two";

    const ProbeBehavior& made = *unit.GetBehavior<ProbeBehavior>();
    EXPECT_TRUE(made.sawKillBehavior) << "an earlier entry is on the unit during OnUnitInit";
    EXPECT_FALSE(made.sawItself) << "the behaviour joins the list after OnUnitInit";
}

TEST_F(BehaviorFactoryTest, FindsBehavioursByTheirExactClassOnly) {
    DerivedProbeDefinition derived;
    UnitType& type = battle.AddType("knight", UnitElement::RED, {&derived});
    battle.Start();

    // Announced before the spawn that logs it. The base class is registered and the derived one is
    // not, so a lookup that accepted a base class would build a probe here and log nothing.
    TestLog::ExpectError("No unit behavior is registered for DerivedProbeDefinition");
    const Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);

    EXPECT_TRUE(unit.behaviors.empty());
}

TEST_F(BehaviorFactoryTest, GivesEachUnitItsOwnCopyWithThePlacementsOverrides) {
    ProbeDefinition designed;
    UnitType& type = battle.AddType("knight", UnitElement::RED);
    type.behaviors.push_back({.definition = &designed});
    // The override sits on the type's entry, beside the pointer to the definition. Its key takes
    // the name of the concrete class even though the field is declared in the base.
    type.behaviors.back().data.bools.push_back({"ProbeDefinition.enabled", false});
    battle.Start();

    const Unit& first = battle.Spawn(Side::Enemy, {0, 0}, type);
    const Unit& second = battle.Spawn(Side::Enemy, {1, 0}, type);

    const ProbeBehavior& behavior = *first.GetBehavior<ProbeBehavior>();
    EXPECT_FALSE(behavior.enabled);
    EXPECT_TRUE(designed.enabled) << "the designed definition is never changed";
    // Different addresses show that the two units do not share a definition, so a change made for
    // one cannot leak into the other.
    EXPECT_NE(&behavior.definition, &second.GetBehavior<ProbeBehavior>()->definition);
}

TEST_F(BehaviorFactoryTest, UnitEventsSwitchBehavioursOnAndOffBeforeTheyAreHeard) {
    const struct {
        std::string name;
        bool enabled;
        std::string enableEvent;
        std::string disableEvent;
        std::string sent;
        bool enabledAfter;
        std::vector<std::string> hooks;
    } cases[] = {
        {"enabled and heard", true, "", "", "ping", true, {"event ping"}},
        {"switched on, then heard", false, "wake", "", "wake", true, {"enable", "event wake"}},
        {"switched off, not heard", true, "", "sleep", "sleep", false, {"disable"}},
        {"both names: off only", true, "toggle", "toggle", "toggle", false, {"disable"}},
        {"disabled and deaf", false, "wake", "", "ping", false, {}},
        {"an empty name", true, "", "", "", true, {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDefinition probe;
        probe.enabled = c.enabled;
        probe.enableEvent = c.enableEvent;
        probe.disableEvent = c.disableEvent;
        // Each row gets its own battle instead of the fixture's, so no type, unit or entry carries
        // over from the row before.
        BehaviorBattle local;
        UnitType& type = local.AddType("knight", UnitElement::RED, {&probe});
        local.Start();
        Unit& unit = local.Spawn(Side::Enemy, {0, 0}, type);
        ProbeBehavior& behavior = *unit.GetBehavior<ProbeBehavior>();
        behavior.entries.clear();

        unit.SendEvent(c.sent);

        EXPECT_EQ(behavior.enabled, c.enabledAfter);
        // How often the unit checks its stability while an event goes round is not the point here,
        // so those entries are dropped and only the switching and hearing remain.
        std::erase(behavior.entries, "stable");
        EXPECT_EQ(behavior.entries, c.hooks);
    }
}

// Fusing, un-stunning and removal reach a behaviour even while it is switched off. The entries are
// not cleared after the spawn, so the exact list also shows that the disabled probe was never
// asked whether it is stable.
TEST_F(BehaviorFactoryTest, UngatedHooksReachDisabledBehaviours) {
    ProbeDefinition probe;
    probe.enabled = false;
    probe.handlesUnStun = true;
    UnitType& type = battle.AddType("knight", UnitElement::RED, {&probe});
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);
    ProbeBehavior& behavior = *unit.GetBehavior<ProbeBehavior>();

    unit.FuseInto();
    unit.UnStun();
    battle.GetBoard(Side::Enemy).RemoveUnit(&unit, false);

    EXPECT_EQ(behavior.entries, (std::vector<std::string>{"fuse", "unstun", "destroy"}));
}

TEST_F(BehaviorFactoryTest, AUnitIsStableOnlyWhenEveryBehaviourSaysSoAndAllAreAsked) {
    ProbeDefinition unstable;
    unstable.stable = false;
    ProbeDefinition stable;
    // The unstable probe comes first on purpose: a loop that stopped at the first no would leave
    // the second probe without an entry.
    UnitType& type = battle.AddType("knight", UnitElement::RED, {&unstable, &stable});
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);
    // Both behaviours are of one class and GetBehavior returns the first, so they are reached by
    // index. The cast is valid because the type lists nothing but probes.
    auto& first = static_cast<ProbeBehavior&>(*unit.behaviors[0]);
    auto& second = static_cast<ProbeBehavior&>(*unit.behaviors[1]);
    first.entries.clear();
    second.entries.clear();

    unit.UpdateStable();

    EXPECT_FALSE(unit.IsStable());
    EXPECT_EQ(first.entries, (std::vector<std::string>{"stable"}));
    EXPECT_EQ(second.entries, (std::vector<std::string>{"stable"}));
}

TEST_F(BehaviorFactoryTest, TheFirstBehaviourThatTakesTheUnStunEndsTheRound) {
    EtherealRespawnBehaviorDefinition respawn;
    respawn.etherealTurns = 2;
    ProbeDefinition probe;
    UnitType& type = battle.AddType("ghost", UnitElement::RED, {&respawn, &probe});
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type, UnitForm::Column);
    unit.SetAttackDelay(1);
    // The hit turns the unit ethereal instead of ending it, and that is the state in which the
    // respawn behaviour claims the un-stun.
    battle.Hit(unit, 10);
    ASSERT_TRUE(unit.IsEthereal());
    // Read after the hit, so that a change made on turning ethereal is not mistaken for one made
    // by UnStun.
    const int delay = unit.GetAttackDelay();
    unit.GetBehavior<ProbeBehavior>()->entries.clear();

    // The respawn behaviour is first in the list and takes the call, so the unit stays stunned,
    // its delay does not move and the probe hears nothing.
    unit.UnStun();

    EXPECT_TRUE(unit.IsStunned());
    EXPECT_EQ(unit.GetAttackDelay(), delay);
    EXPECT_TRUE(unit.GetBehavior<ProbeBehavior>()->entries.empty()) << "the second behaviour is not asked";
}

TEST_F(BehaviorFactoryTest, AUnitLeavesWithTheCreatureThatASacrificeTakes) {
    UnitType& summoner = battle.AddType("summoner", UnitElement::GREEN);
    RemoveWhenUnitSacrificeBehaviorDefinition leave;
    leave.removeWithUnit = &summoner;
    UnitType& summoned = battle.AddType("sprite", UnitElement::GREEN, {&leave});
    battle.Start();
    Unit& unit = battle.Spawn(Side::Player, {0, 0}, summoned);
    const int id = unit.id;

    // The first sacrifice is of another type and must leave the unit alone. GetUnit is
    // dereferenced at once, so both ids have to exist in the content.
    battle.logic->gameEvents.UnitTypeBeSacrificed(*battle.tiny.content.GetUnit("red_imp"));
    EXPECT_FALSE(unit.IsDying());

    battle.logic->gameEvents.UnitTypeBeSacrificed(*battle.tiny.content.GetUnit("summoner"));
    // The unit is marked as dying but not yet gone, so it can still be read here.
    EXPECT_TRUE(unit.IsDying());
    EXPECT_EQ(unit.id, id);
}

}  // namespace
}  // namespace grix
