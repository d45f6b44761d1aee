/*
 * Checks the figures of the player creatures' attacks and spells at the ranks where these change.
 * Spell scenarios place units, let the battle settle, trigger the skill with `AttackWith` and
 * settle again; attack scenarios mostly play a turn with `NextTurn`. Several scenarios go through
 * more than one rank or form on the same boards without a reset, so their later figures add up
 * everything that happened before. Inserting, removing or reordering a step therefore shifts the
 * expectations below it. In the coordinates x is the column, and y counts the rows from the front.
 */
#include "battle/units/Unit.h"
#include "tools/qa/scenarios/IntegrationScenarios.h"

namespace grix {
namespace {

// These ids must match the content: an unknown one spawns nothing, and the scenario then works on
// null units.
constexpr const char* kNiflunge = "unit_enemy_niflunge";
constexpr const char* kLandwight = "unit_landwight";
constexpr const char* kRockWeak = "unit_obstacle_rock_weak";
constexpr const char* kValkyrie = "unit_valkyrie";
constexpr const char* kBear = "unit_bear";
constexpr const char* kBeaver = "unit_beaver_warrior";
constexpr const char* kTamer = "unit_dragon_tamer";
constexpr const char* kDwarf = "unit_dwarf";

GameIntegrationTestResult Result(const std::string& title) {
    return {.testGroup = IntegrationTestsPlayerUnits::kGroup, .testName = title};
}

/// The attack that a unit makes as it takes its attack form.
void AttackWith(Unit* unit) {
    // `Do` answers null when it could not place a unit, and a unit may have died or been removed
    // since; either way no attack is made. At 100 percent the skills use the unit's full stats,
    // which the expected figures rely on. The callers wait for stability afterwards, before they
    // read any outcome.
    if (unit != nullptr && unit->active) {
        unit->Attack(AttackTrigger::OnAttackForm, {.onlyDieAfterUseSkills = false, .skillStatsPercent = 100});
    }
}

// A missing or dead unit counts as 0, so a sum over several units stays usable when one of them
// falls.
int StrengthOf(const Unit* unit) {
    return unit != nullptr && unit->active ? unit->GetStrength() : 0;
}

/// Enemy columns that are left with one strength.
struct ColumnsAt {
    std::vector<Vector2i> cells;
    // The strength that is left, not the damage dealt.
    int strength;
};

/// The dragon tamer's attack at a rank against a side of enemy columns of 100, first in its column form and then in
/// its 2x2 form: what each turn leaves of the enemies.
GameIntegrationTestResult TamerAttack(GameIntegrationTester& tester, const std::string& title, int rank,
                                      const std::vector<ColumnsAt>& afterColumn,
                                      const std::vector<ColumnsAt>& afterLarge) {
    GameIntegrationTestResult result = Result(title);
    // The enemies are placed once for both forms, so the second list of expectations holds the
    // damage of both turns. A cell that loses 10 in each turn is listed with 90 first and with 80
    // afterwards.
    tester.Spawn(kNiflunge).WithStats(100, 0, 10, 0, 0).AtWholeSide(Side::Enemy).DoMultiple();
    // Pointers keep the two lists from being copied into the pairs. The column form has to come
    // first, as the figures for the 2x2 build on it.
    for (const auto& [form, expected] :
         {std::pair{UnitForm::Column, &afterColumn}, std::pair{UnitForm::Large2x2, &afterLarge}}) {
        // Both tamers use cell (2, 0). A taken cell spawns nothing, so the first one must have
        // left the board by the end of its turn.
        tester.Spawn(kTamer).WithForm(form).WithStats(10, 5, 0, 0, 0).WithRank(rank).At(Side::Player, 2, 0).Do();
        tester.NextTurn();
        for (const ColumnsAt& columns : *expected) {
            for (const Vector2i cell : columns.cells) {
                tester.AssertUnitExists(result, Side::Enemy, cell, UnitForm::Column, columns.strength);
            }
        }
    }
    return result;
}

}  // namespace

GameIntegrationTestResult IntegrationTestsPlayerUnits::LandwightHitsBaseline() {
    GameIntegrationTestResult result = Result("unit_landwight hits baseline");
    // Nothing stands in the way on the enemy side, so the full strength of 4 reaches the baseline.
    tester.Spawn(kLandwight).WithStrength(4).WithForm(UnitForm::Column).At(Side::Player, 0, 0).Do();
    tester.NextTurn();
    tester.AssertDamageTaken(result, Side::Enemy, 4);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::LandwightStunsSeparateTargets() {
    GameIntegrationTestResult result = Result("unit_landwight rank 4 stuns two stunnable on match");
    // `MakeMatchFormation` places the rest of the column too, so the stuns come from a match and
    // no turn has to be played.
    tester.Spawn(kLandwight).WithRank(4).MakeMatchFormation(MatchKind::Column).At(Side::Player, 0, 0).Do();
    Unit* first = tester.Spawn(kNiflunge).WithStrength(10).At(Side::Enemy, 0, 0).Do();
    Unit* second = tester.Spawn(kNiflunge).WithStrength(10).At(Side::Enemy, 3, 1).Do();
    // The rocks crowd around the second niflunge as wrong targets. If a stun went to a rock, or
    // both to the same niflunge, one of the two assertions would fail.
    tester.Spawn(kRockWeak).At(Side::Enemy, {{3, 0}, {3, 2}, {4, 0}, {2, 2}}).DoMultiple();

    tester.WaitForStable();

    GameIntegrationTester::AssertStunned(result, first, true);
    GameIntegrationTester::AssertStunned(result, second, true);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::LargeMoleWarriorRank4StunTilePlacement() {
    GameIntegrationTestResult result = Result("Mole Warrior rank 4 places stun tiles on correct targets");
    tester.Spawn("unit_molewarrior").WithRank(4).MakeMatchFormation(MatchKind::Large2x2).At(Side::Player, 2, 0).Do();
    // The 2x2 niflunge covers columns 2 and 3 in rows 0 and 1, straight across from the matched
    // warriors.
    Unit* niflunge = tester.Spawn(kNiflunge).WithForm(UnitForm::Large2x2).WithStrength(10).At(Side::Enemy, 2, 0).Do();

    tester.WaitForStable();

    GameIntegrationTester::AssertStunned(result, niflunge, true);
    // The expected tiles are the niflunge's four cells plus one column on either side, columns 1
    // to 4 in two rows. The -1 checks that an effect is there, whatever its value.
    for (const Vector2i cell : {Vector2i(1, 0), Vector2i(2, 0), Vector2i(3, 0), Vector2i(4, 0), Vector2i(1, 1),
                                Vector2i(2, 1), Vector2i(3, 1), Vector2i(4, 1)}) {
        tester.AssertTileEffect(result, TileEffectType::Stun, Side::Enemy, cell, -1);
    }
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::ValkyrieSpellHitsTwoTargetsForSure() {
    GameIntegrationTestResult result = Result("Valkyrie spell hits with two arrows for sure");
    // With a spell power of 1, an arrow takes 1 strength, so two hits show as a drop of 2 in the
    // sum of both targets.
    Unit* valkyrie = tester.Spawn(kValkyrie)
                         .WithForm(UnitForm::Column)
                         .WithStats(5, 1, 0, 0, 0)
                         .WithRank(unitRankSpell0)
                         .At(Side::Player, 2, 0)
                         .Do();
    // Targets of 1000 leave room for many rounds: at the minimum of 2 a round, 150 rounds take 300
    // of the 2000.
    Unit* first = tester.Spawn(kNiflunge).WithStrength(1000).At(Side::Enemy, 0, 0).Do();
    Unit* second = tester.Spawn(kNiflunge).WithStrength(1000).At(Side::Enemy, 2, 0).Do();

    tester.WaitForStable();
    // The rounds start with one stunned and one unstunned target. The check is needed because the
    // method is called on the pointer itself.
    if (second != nullptr && second->active) {
        second->Stun(1, false);
    }
    for (int round = 0; round < 150; ++round) {
        // The sum is read anew in each round, so a strong round cannot make up for a weak one.
        // From 2000 the next sum may be at most 1998.
        const int before = StrengthOf(first) + StrengthOf(second);
        AttackWith(valkyrie);
        tester.WaitForStable();
        // Stops at the first failure, which would otherwise be followed by up to 149 more
        // messages.
        if (!GameIntegrationTester::AssertNumberAtMost(result, StrengthOf(first) + StrengthOf(second), before - 2)) {
            break;
        }
    }
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::ValkyrieSpell(const std::string& title, int rank,
                                                                     int columnTotal, int largeTotal) {
    GameIntegrationTestResult result = Result(title);
    // Each form has its own expected total, summed over the whole enemy side, so it does not
    // matter which units the arrows pick.
    const struct {
        UnitForm form;
        int total;
    } casts[] = {{UnitForm::Column, columnTotal}, {UnitForm::Large2x2, largeTotal}};
    bool first = true;
    for (const auto& cast : casts) {
        // The first cast finds the boards as the runner reset them. Before the second they must be
        // emptied here: the old enemies would still hold their cells, and their lost strength
        // would count again.
        if (!first) {
            tester.Reset();
        }
        first = false;
        Unit* valkyrie = tester.Spawn(kValkyrie)
                             .WithForm(cast.form)
                             .WithStats(5, 5, 0, 0, 0)
                             .WithRank(rank)
                             .At(Side::Player, 2, 0)
                             .Do();
        // The list is taken anew for each cast, since the reset clears the units of the one
        // before. On the 7 by 5 side it holds 35 enemies of 100.
        const std::vector<Unit*> enemies =
            tester.Spawn(kNiflunge).WithStrength(100).AtWholeSide(Side::Enemy).DoMultiple();
        tester.WaitForStable();
        AttackWith(valkyrie);
        tester.WaitForStable();
        GameIntegrationTester::AssertTotalDamageTaken(result, enemies, cast.total, 100);
    }
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::ValkyrieSpell0() {
    // With a spell power of 5, the totals amount to 6 hits in the column form and 10 in the 2x2.
    return ValkyrieSpell("Valkyrie spell rank 0", unitRankSpell0, 30, 50);
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::ValkyrieSpell1() {
    // Two hits more than at the lower rank in either form: 8 times 5 and 12 times 5.
    return ValkyrieSpell("Valkyrie spell rank 1", unitRankSpell1, 40, 60);
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::ValkyrieAttack1() {
    GameIntegrationTestResult result = Result("Valkyrie attack rank 1");
    tester.Spawn(kValkyrie)
        .WithForm(UnitForm::Column)
        .WithStats(5, 5, 0, 0, 0)
        .WithRank(unitRankAttack1)
        .At(Side::Player, 2, 0)
        .Do();
    // The niflunge absorbs 1 of the valkyrie's 5, which leaves 4 for the baseline.
    Unit* niflunge = tester.Spawn(kNiflunge).WithStrength(1).At(Side::Enemy, 2, 0).Do();

    tester.NextTurn();
    GameIntegrationTester::AssertUnitDead(result, niflunge);
    tester.AssertDamageTaken(result, Side::Enemy, 4);
    for (const int y : {0, 1, 2, 3}) {
        tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {2, y}, 5);
    }

    // The tiles of the first attack stay in place, so the values add up. Cells (2, 0) and (2, 1)
    // go from 5 to 10, while (3, 1) and (3, 2) are new and hold 5.
    tester.Spawn(kValkyrie)
        .WithForm(UnitForm::Large2x2)
        .WithStats(5, 5, 0, 0, 0)
        .WithRank(unitRankAttack1)
        .At(Side::Player, 2, 0)
        .Do();
    tester.NextTurn();
    tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {2, 0}, 10);
    tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {2, 1}, 10);
    tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {3, 1}, 5);
    tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {3, 2}, 5);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::ValkyrieAttack2() {
    GameIntegrationTestResult result = Result("Valkyrie attack rank 2");
    tester.Spawn(kValkyrie)
        .WithForm(UnitForm::Column)
        .WithStats(5, 5, 0, 0, 0)
        .WithRank(unitRankAttack2)
        .At(Side::Player, 2, 0)
        .Do();
    tester.NextTurn();
    tester.AssertDamageTaken(result, Side::Enemy, 5);
    // At this rank the tiles no longer form a straight line but swing from column 1 to column 3
    // and back.
    for (const Vector2i cell : {Vector2i(1, 0), Vector2i(2, 1), Vector2i(3, 2), Vector2i(2, 3)}) {
        tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, cell, 5);
    }

    tester.Spawn(kValkyrie)
        .WithForm(UnitForm::Large2x2)
        .WithStats(5, 5, 0, 0, 0)
        .WithRank(unitRankAttack2)
        .At(Side::Player, 2, 0)
        .Do();
    tester.NextTurn();
    // These are totals after both attacks: (1, 0) and (2, 1) held 5 already and gain 5. Cell (3,
    // 1) was not checked after the first attack, so its 10 says nothing about how the two share
    // it.
    for (const Vector2i cell : {Vector2i(1, 0), Vector2i(2, 1), Vector2i(3, 1)}) {
        tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, cell, 10);
    }
    tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {4, 1}, 5);
    tester.AssertTileEffect(result, TileEffectType::Damage, Side::Enemy, {4, 2}, 5);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::BearSpell0() {
    GameIntegrationTestResult result = Result("Bear spell/buff rank 0");
    Unit* bear = tester.Spawn(kBear)
                     .WithForm(UnitForm::Column)
                     .WithStats(5, 5, 0, 0, 0)
                     .WithRank(unitRankSpell0)
                     .At(Side::Player, 2, 0)
                     .Do();
    // Three allies near the bear cover three cases: a column, a wall and a base unit. The base
    // unit has a strength of 1, so that a buff can be told from a gain in strength.
    Unit* a = tester.Spawn(kLandwight).WithForm(UnitForm::Column).WithStats(5, 5, 0, 0, 0).At(Side::Player, 1, 0).Do();
    Unit* b = tester.Spawn(kLandwight).WithForm(UnitForm::Wall).WithStats(5, 5, 0, 0, 0).At(Side::Player, 3, 0).Do();
    Unit* c = tester.Spawn(kLandwight).WithForm(UnitForm::Base).WithStrength(1).At(Side::Player, 1, 1).Do();

    tester.WaitForStable();
    AttackWith(bear);
    tester.WaitForStable();
    // The column gains the bear's spell power at once, 5 + 5 = 10, and carries no buff. The wall
    // gets nothing at this rank. The base unit stays at 1 and holds the 5 as a buff.
    GameIntegrationTester::AssertHasStrength(result, a, 10);
    GameIntegrationTester::AssertHasStrength(result, b, 5);
    GameIntegrationTester::AssertHasStrength(result, c, 1);
    GameIntegrationTester::AssertHasBuff(result, a, BuffTypes::Buff, 5, false);
    GameIntegrationTester::AssertHasBuff(result, b, BuffTypes::Buff, 5, false);
    GameIntegrationTester::AssertHasBuff(result, c, BuffTypes::Buff, 5, true);

    // A second cast raises the column again, to 15, but the base unit's buff stays at 5 instead of
    // adding up to 10.
    AttackWith(bear);
    tester.WaitForStable();
    GameIntegrationTester::AssertHasStrength(result, a, 15);
    GameIntegrationTester::AssertHasBuff(result, c, BuffTypes::Buff, 5, true);

    // The buff must survive the first turn and be gone after the second.
    tester.NextTurn();
    GameIntegrationTester::AssertHasBuff(result, c, BuffTypes::Buff, 5, true);
    tester.NextTurn();
    GameIntegrationTester::AssertHasBuff(result, c, BuffTypes::Buff, 5, false);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::BearSpell1() {
    GameIntegrationTestResult result = Result("Bear spell/buff rank 1");
    Unit* bear = tester.Spawn(kBear)
                     .WithForm(UnitForm::Column)
                     .WithStats(5, 5, 0, 0, 0)
                     .WithRank(unitRankSpell1)
                     .At(Side::Player, 2, 0)
                     .Do();
    Unit* a = tester.Spawn(kLandwight).WithForm(UnitForm::Column).WithStats(5, 5, 0, 0, 0).At(Side::Player, 1, 0).Do();
    Unit* b = tester.Spawn(kLandwight).WithForm(UnitForm::Wall).WithStats(5, 5, 0, 0, 0).At(Side::Player, 3, 0).Do();

    tester.WaitForStable();
    AttackWith(bear);
    tester.WaitForStable();
    // Unlike at the lower rank, the wall now gains strength as well, 5 + 5 = 10. It rises with
    // each cast just as the column does, and neither of them carries a buff.
    GameIntegrationTester::AssertHasStrength(result, a, 10);
    GameIntegrationTester::AssertHasStrength(result, b, 10);
    GameIntegrationTester::AssertHasBuff(result, a, BuffTypes::Buff, 5, false);
    GameIntegrationTester::AssertHasBuff(result, b, BuffTypes::Buff, 5, false);

    AttackWith(bear);
    tester.WaitForStable();
    GameIntegrationTester::AssertHasStrength(result, a, 15);
    GameIntegrationTester::AssertHasStrength(result, b, 15);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::BearAttack1() {
    GameIntegrationTestResult result = Result("Bear attack rank 1 & 2");
    tester.Spawn(kBear)
        .WithForm(UnitForm::Column)
        .WithStats(10, 0, 0, 0, 0)
        .WithRank(unitRankAttack1)
        .At(Side::Player, 2, 0)
        .Do();
    // One landwight stands right beside the bear and the other three columns away, to show how far
    // the buff reaches.
    Unit* a =
        tester.Spawn(kLandwight).WithForm(UnitForm::Column).WithStats(10, 0, 10, 0, 0).At(Side::Player, 1, 0).Do();
    Unit* b =
        tester.Spawn(kLandwight).WithForm(UnitForm::Column).WithStats(10, 0, 10, 0, 0).At(Side::Player, 5, 0).Do();
    tester.Spawn(kNiflunge).WithForm(UnitForm::Column).WithStats(11, 0, 1, 0, 0).At(Side::Enemy, 1, 0).Do();
    tester.Spawn(kNiflunge).WithForm(UnitForm::Column).WithStats(3, 0, 1, 0, 0).At(Side::Enemy, 1, 1).Do();

    tester.NextTurn();
    GameIntegrationTester::AssertHasBuff(result, a, BuffTypes::Buff, -1, true);
    GameIntegrationTester::AssertHasBuff(result, b, BuffTypes::Buff, -1, false);
    tester.NextTurn();
    GameIntegrationTester::AssertHasStrength(result, a, 6);

    // The new bear stands on the same cell at the higher rank, and now the landwight in column 5
    // must get the buff too. It has had none until here, so the result can be put down to the
    // rank.
    tester.Spawn(kBear)
        .WithForm(UnitForm::Column)
        .WithStats(10, 0, 0, 0, 0)
        .WithRank(unitRankAttack2)
        .At(Side::Player, 2, 0)
        .Do();
    tester.NextTurn();
    GameIntegrationTester::AssertHasBuff(result, b, BuffTypes::Buff, -1, true);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::BeaverWarriorSpell0and1() {
    GameIntegrationTestResult result = Result("Beaver Warrior spell rank 0 & 1");
    // The enemy front row holds rock, wall, base unit and rock in columns 1 to 4, each of strength
    // 10. They matter for the last cast, where the beaver takes strength from some of them.
    Unit* r1 = tester.Spawn(kRockWeak).WithStrength(10).At(Side::Enemy, 1, 0).Do();
    Unit* r2 = tester.Spawn(kRockWeak).WithStrength(10).At(Side::Enemy, 4, 0).Do();
    Unit* w = tester.Spawn(kLandwight).WithStrength(10).WithForm(UnitForm::Wall).At(Side::Enemy, 2, 0).Do();
    Unit* l = tester.Spawn(kLandwight).WithStrength(10).WithForm(UnitForm::Base).At(Side::Enemy, 3, 0).Do();
    Unit* beaver = tester.Spawn(kBeaver)
                       .WithForm(UnitForm::Column)
                       .WithStats(10, 5, 10, 0, 0)
                       .WithRank(unitRankSpell0)
                       .At(Side::Player, 2, 0)
                       .Do();

    tester.WaitForStable();
    AttackWith(beaver);
    tester.WaitForStable();
    // The walls have the strength of the spell power, 5, and cover the beaver's column and both
    // neighbours. The rock keeps its 10, so this rank takes nothing from the enemies.
    for (const int x : {1, 2, 3}) {
        tester.AssertUnitExists(result, Side::Player, {x, 0}, UnitForm::Wall, 5);
    }
    GameIntegrationTester::AssertHasStrength(result, r1, 10);

    // A wall now stands on the beaver's former cell (2, 0), so (2, 1) behind it is cleared along
    // with the walls. The 2x2 that follows needs these cells free, or it would not be spawned.
    for (const Vector2i cell : {Vector2i(2, 1), Vector2i(1, 0), Vector2i(2, 0), Vector2i(3, 0)}) {
        tester.Remove(Side::Player, cell);
    }
    tester.WaitForStable();
    beaver = tester.Spawn(kBeaver)
                 .WithForm(UnitForm::Large2x2)
                 .WithStats(10, 5, 10, 0, 0)
                 .WithRank(unitRankSpell0)
                 .At(Side::Player, 2, 0)
                 .Do();
    tester.WaitForStable();
    AttackWith(beaver);
    tester.WaitForStable();
    // The 2x2 is two columns wide, so with a neighbour on either side it raises four walls.
    for (const int x : {1, 2, 3, 4}) {
        tester.AssertUnitExists(result, Side::Player, {x, 0}, UnitForm::Wall, 5);
    }

    for (const Vector2i cell : {Vector2i(2, 1), Vector2i(1, 0), Vector2i(2, 0), Vector2i(3, 0), Vector2i(4, 0)}) {
        tester.Remove(Side::Player, cell);
    }
    tester.WaitForStable();
    beaver = tester.Spawn(kBeaver)
                 .WithForm(UnitForm::Large2x2)
                 .WithStats(10, 5, 10, 0, 0)
                 .WithRank(unitRankSpell1)
                 .At(Side::Player, 2, 0)
                 .Do();
    tester.WaitForStable();
    AttackWith(beaver);
    tester.WaitForStable();
    // Where a rock or a wall stands opposite, in columns 1, 2 and 4, it loses 1 and the new wall
    // gains it: 10 - 1 = 9 against 5 + 1 = 6. The base unit in column 3 gives nothing, so its wall
    // has 5 and it keeps 10.
    tester.AssertUnitExists(result, Side::Player, {1, 0}, UnitForm::Wall, 6);
    tester.AssertUnitExists(result, Side::Player, {2, 0}, UnitForm::Wall, 6);
    tester.AssertUnitExists(result, Side::Player, {3, 0}, UnitForm::Wall, 5);
    tester.AssertUnitExists(result, Side::Player, {4, 0}, UnitForm::Wall, 6);
    GameIntegrationTester::AssertHasStrength(result, r1, 9);
    GameIntegrationTester::AssertHasStrength(result, r2, 9);
    GameIntegrationTester::AssertHasStrength(result, w, 9);
    GameIntegrationTester::AssertHasStrength(result, l, 10);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::BeaverWarriorAttack1and2() {
    GameIntegrationTestResult result = Result("Beaver Warrior attack rank 1 & 2");
    // A row of walls of 10 fills the player's front, one for each of the 7 columns, and the
    // beavers are placed behind it in row 1.
    for (int x = 0; x < 7; ++x) {
        tester.Spawn(kBeaver).WithForm(UnitForm::Wall).WithStrength(10).At(Side::Player, x, 0).Do();
    }
    const auto beaverAt = [this](UnitForm form, int rank) {
        tester.Spawn(kBeaver).WithForm(form).WithStats(10, 5, 0, 0, 0).WithRank(rank).At(Side::Player, 2, 1).Do();
    };
    // Writes into the scenario's own result, so failures of all three turns are gathered in one
    // place.
    const auto walls = [this, &result](std::initializer_list<std::pair<int, int>> expected) {
        for (const auto& [x, strength] : expected) {
            tester.AssertUnitExists(result, Side::Player, {x, 0}, UnitForm::Wall, strength);
        }
    };

    beaverAt(UnitForm::Column, unitRankAttack1);
    tester.NextTurn();
    // Columns 2 and 3 gain 1 each. Column 0 is out of reach and stays at 10 throughout, as the
    // control.
    walls({{0, 10}, {2, 11}, {3, 11}});

    beaverAt(UnitForm::Large2x2, unitRankAttack1);
    tester.NextTurn();
    // The figures are running totals: columns 2 and 3 get their second point, while column 4 is
    // reached for the first time by the wider form.
    walls({{0, 10}, {2, 12}, {3, 12}, {4, 11}});

    beaverAt(UnitForm::Large2x2, unitRankAttack2);
    tester.NextTurn();
    // The higher rank adds 2 instead of 1: 12 + 2 = 14 and 11 + 2 = 13.
    walls({{0, 10}, {2, 14}, {3, 14}, {4, 13}});
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::DragonTamerAttack1() {
    // The strength of 10 pierces column 2 without wearing off, so each listed enemy there drops to
    // 90 and the neighbours keep 100. The 2x2 then hits columns 2 and 3: the former goes down to
    // 80, the latter to 90, and column 1 is still untouched.
    return TamerAttack(tester, "Dragon Tamer attack rank 1", unitRankAttack1,
                       {{{{2, 0}, {2, 1}, {2, 2}, {2, 3}}, 90}, {{{1, 0}, {3, 0}}, 100}},
                       {{{{2, 2}, {2, 3}}, 80}, {{{1, 0}}, 100}, {{{3, 0}, {3, 1}, {3, 2}}, 90}});
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::DragonTamerAttack2() {
    // This rank also takes 1 from the columns beside the attack. Column 3 shows both effects: 100
    // - 1 = 99 as a neighbour of the column form, then 99 - 10 = 89 when the 2x2 hits it directly.
    // Column 1 is a neighbour twice and ends at 98, column 4 once and ends at 99.
    return TamerAttack(
        tester, "Dragon Tamer attack rank 2", unitRankAttack2,
        {{{{2, 2}, {2, 3}}, 90}, {{{1, 0}, {1, 2}, {3, 0}, {3, 2}}, 99}},
        {{{{2, 2}, {2, 3}}, 80}, {{{1, 0}, {1, 2}}, 98}, {{{3, 0}, {3, 2}}, 89}, {{{4, 0}, {4, 2}}, 99}});
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::DragonTamerSpell0and1() {
    GameIntegrationTestResult result = Result("Dragon Tamer spell rank 0 & 1");
    const std::vector<Unit*> enemies =
        tester.Spawn(kNiflunge).WithStats(100, 0, 10, 0, 0).AtWholeSide(Side::Enemy).DoMultiple();
    // Three allies of different types share column 5. They show which of them the higher rank
    // strengthens.
    Unit* landwight =
        tester.Spawn(kLandwight).WithForm(UnitForm::Column).WithStats(10, 5, 10, 0, 0).At(Side::Player, 5, 0).Do();
    Unit* bear = tester.Spawn(kBear).WithForm(UnitForm::Column).WithStats(10, 5, 10, 0, 0).At(Side::Player, 5, 1).Do();
    Unit* dwarf =
        tester.Spawn(kDwarf).WithForm(UnitForm::Column).WithStats(10, 5, 10, 0, 0).At(Side::Player, 5, 2).Do();
    const auto tamerAt = [this](UnitForm form, int rank) {
        return tester.Spawn(kTamer).WithForm(form).WithStats(10, 5, 0, 0, 0).WithRank(rank).At(Side::Player, 2, 0).Do();
    };

    Unit* tamer = tamerAt(UnitForm::Column, unitRankSpell0);
    tester.WaitForStable();
    AttackWith(tamer);
    tester.WaitForStable();
    // One enemy in each of the 7 columns loses 5, which makes 35.
    GameIntegrationTester::AssertTotalDamageTaken(result, enemies, 5 * tester.gridSize.x, 100);
    tester.AssertUnitExists(result, Side::Enemy, {1, 0}, UnitForm::Column, 95);

    // Frees cell (2, 0) for the next tamer; the enemies keep their damage.
    tester.Remove(tamer);
    tamer = tamerAt(UnitForm::Column, unitRankSpell1);
    tester.WaitForStable();
    AttackWith(tamer);
    tester.WaitForStable();
    // Another 35 on top of the first 35. The second row is still at 100, so the column form hits
    // the front row alone. Of the allies, the landwight gains 1 and the other two gain nothing.
    GameIntegrationTester::AssertTotalDamageTaken(result, enemies, 70, 100);
    tester.AssertUnitExists(result, Side::Enemy, {1, 0}, UnitForm::Column, 90);
    tester.AssertUnitExists(result, Side::Enemy, {1, 1}, UnitForm::Column, 100);
    GameIntegrationTester::AssertHasStrength(result, landwight, 11);
    GameIntegrationTester::AssertHasStrength(result, bear, 10);
    GameIntegrationTester::AssertHasStrength(result, dwarf, 10);

    tester.Remove(tamer);
    tamer = tamerAt(UnitForm::Large2x2, unitRankSpell1);
    tester.WaitForStable();
    AttackWith(tamer);
    tester.WaitForStable();
    // The 2x2 hits two rows of seven, 2 * 35 = 70, which brings the total to 140. The front row
    // has now been hit three times and stands at 85, the second row once and at 95.
    GameIntegrationTester::AssertTotalDamageTaken(result, enemies, 140, 100);
    tester.AssertUnitExists(result, Side::Enemy, {1, 0}, UnitForm::Column, 85);
    tester.AssertUnitExists(result, Side::Enemy, {1, 1}, UnitForm::Column, 95);
    GameIntegrationTester::AssertHasStrength(result, landwight, 12);
    GameIntegrationTester::AssertHasStrength(result, bear, 10);
    GameIntegrationTester::AssertHasStrength(result, dwarf, 10);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::DwarfSpell() {
    GameIntegrationTestResult result = Result("Dwarf spell rank 0 & 1");
    // Both targets stand in column 5, one behind the other, and column 2 is left empty. One dwarf
    // thus meets enemies while the other hits the baseline.
    Unit* n1 = tester.Spawn(kNiflunge).WithStrength(8).At(Side::Enemy, 5, 0).Do();
    Unit* n2 = tester.Spawn(kNiflunge).WithStrength(8).At(Side::Enemy, 5, 1).Do();
    const auto dwarfAt = [this](int x, UnitForm form, int rank) {
        return tester.Spawn(kDwarf).WithForm(form).WithStats(10, 5, 0, 0, 0).WithRank(rank).At(Side::Player, x, 0).Do();
    };

    Unit* left = dwarfAt(2, UnitForm::Column, unitRankSpell0);
    Unit* right = dwarfAt(5, UnitForm::Column, unitRankSpell0);
    tester.WaitForStable();
    AttackWith(left);
    AttackWith(right);
    tester.WaitForStable();
    // The right dwarf's 5 takes the front niflunge from 8 to 3 and does not touch the one behind.
    // The left dwarf's 5 goes to the baseline.
    GameIntegrationTester::AssertHasStrength(result, n1, 3);
    GameIntegrationTester::AssertHasStrength(result, n2, 8);
    tester.AssertDamageTaken(result, Side::Enemy, 5);

    tester.Remove(left);
    tester.Remove(right);
    left = dwarfAt(2, UnitForm::Large2x2, unitRankSpell1);
    // Column 5 is the last one where a 2x2 still fits on the 7 columns.
    right = dwarfAt(5, UnitForm::Large2x2, unitRankSpell1);
    tester.WaitForStable();
    AttackWith(left);
    AttackWith(right);
    tester.WaitForStable();
    // The front niflunge loses its last 3 and the one behind drops from 8 to 3. The baseline has
    // taken 5 more, 10 in all.
    GameIntegrationTester::AssertUnitDead(result, n1);
    GameIntegrationTester::AssertHasStrength(result, n2, 3);
    tester.AssertDamageTaken(result, Side::Enemy, 10);

    tester.WaitForStable();
    AttackWith(right);
    tester.WaitForStable();
    GameIntegrationTester::AssertUnitDead(result, n2);
    // The last niflunge uses up 3 of the 5, and the remaining 2 raise the baseline's total from 10
    // to 12.
    tester.AssertDamageTaken(result, Side::Enemy, 12);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::DwarfAttack1() {
    GameIntegrationTestResult result = Result("Dwarf attack rank 1");
    // Strength alone would leave 10 - 3 - 5 = 2 for the baseline. The 3 expected below is one
    // more, so a plain piercing attack without the rank's effect would fail here.
    Unit* front = tester.Spawn(kNiflunge).WithStats(3, 0, 10, 0, 0).At(Side::Enemy, 2, 0).Do();
    Unit* back = tester.Spawn(kNiflunge).WithStats(5, 0, 10, 0, 0).At(Side::Enemy, 2, 1).Do();
    tester.Spawn(kDwarf)
        .WithForm(UnitForm::Column)
        .WithStats(10, 5, 0, 0, 0)
        .WithRank(unitRankAttack1)
        .At(Side::Player, 2, 0)
        .Do();

    tester.NextTurn();
    GameIntegrationTester::AssertUnitDead(result, front);
    GameIntegrationTester::AssertUnitDead(result, back);
    tester.AssertDamageTaken(result, Side::Enemy, 3);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::DwarfAttack2() {
    GameIntegrationTestResult result = Result("Dwarf attack rank 2");
    Unit* n1 = tester.Spawn(kNiflunge).WithStats(10, 0, 10, 0, 0).At(Side::Enemy, 5, 0).Do();
    Unit* n2 = tester.Spawn(kNiflunge).WithStats(10, 0, 10, 0, 0).At(Side::Enemy, 5, 1).Do();
    // The 2x2 niflunge covers columns 3 and 4, so only half of it lies in front of the dwarf,
    // which attacks in columns 4 and 5.
    Unit* n3 =
        tester.Spawn(kNiflunge).WithForm(UnitForm::Large2x2).WithStats(10, 0, 10, 0, 0).At(Side::Enemy, 3, 0).Do();
    Unit* n4 = tester.Spawn(kNiflunge).WithStats(10, 0, 10, 0, 0).At(Side::Enemy, 4, 2).Do();
    tester.Spawn(kDwarf)
        .WithForm(UnitForm::Large2x2)
        .WithStats(10, 5, 0, 0, 0)
        .WithRank(unitRankAttack2)
        .At(Side::Player, 4, 0)
        .Do();

    tester.NextTurn();
    // The first enemy in either column dies and nothing gets through to the baseline. Behind them,
    // the niflunge in column 5 still loses 5, while the one in column 4 keeps its 10.
    tester.AssertDamageTaken(result, Side::Enemy, 0);
    GameIntegrationTester::AssertUnitDead(result, n1);
    GameIntegrationTester::AssertUnitDead(result, n3);
    GameIntegrationTester::AssertHasStrength(result, n2, 5);
    GameIntegrationTester::AssertHasStrength(result, n4, 10);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::CritDebuffDoesntMakeDotsCrit() {
    GameIntegrationTestResult result = Result("Crit Debuff - crit on regular damage but not dot damage");
    Unit* niflunge = tester.Spawn(kNiflunge).WithStats(100, 0, 10, 0, 0).At(Side::Enemy, 0, 0).Do();
    // The undead faces the niflunge in column 0 and the gast stands apart in column 2. Both cast
    // before the first turn, so the poison and the debuff are in place together.
    Unit* undead = tester.Spawn("unit_undead")
                       .WithForm(UnitForm::Column)
                       .WithStats(10, 10, 1, 0, 0)
                       .WithRank(4)
                       .At(Side::Player, 0, 0)
                       .Do();
    Unit* gast = tester.Spawn("unit_gast")
                     .WithForm(UnitForm::Column)
                     .WithStats(100, 10, 10, 0, 0)
                     .WithRank(1)
                     .At(Side::Player, 2, 0)
                     .Do();

    tester.WaitForStable();
    AttackWith(undead);
    AttackWith(gast);
    tester.WaitForStable();
    GameIntegrationTester::AssertHasBuff(result, niflunge, BuffTypes::Dot, 10, true);
    GameIntegrationTester::AssertHasBuff(result, niflunge, BuffTypes::Debuff, -1, true);

    tester.NextTurn();
    // The poison takes its plain 10. If the debuff made it crit, the niflunge would be left with
    // 80.
    GameIntegrationTester::AssertHasStrength(result, niflunge, 90);
    tester.NextTurn();
    // This turn costs 30: another 10 of poison, and a regular hit of 10 that the crit doubles to
    // 20. With a doubled poison the drop would be 40.
    GameIntegrationTester::AssertHasStrength(result, niflunge, 60);
    return result;
}

GameIntegrationTestResult IntegrationTestsPlayerUnits::LandWyrmPoisonSplash() {
    GameIntegrationTestResult result = Result("Land Wyrm Poison Splash hits adjacent targets");
    // Walls fill the enemy front row, so the spell has to get past them to reach the target
    // behind.
    for (int x = 0; x < 7; ++x) {
        tester.Spawn(kBeaver).WithForm(UnitForm::Wall).WithStats(100, 0, 0, 0, 0).At(Side::Enemy, x, 0).Do();
    }
    Unit* target =
        tester.Spawn(kNiflunge).WithForm(UnitForm::Large2x2).WithStats(100, 0, 10, 0, 0).At(Side::Enemy, 2, 1).Do();
    // The cells that touch the 2x2 target at its sides and back, corners included. Its front
    // neighbours are the walls, which are not checked.
    const std::vector<Unit*> firstRing =
        tester.Spawn(kNiflunge)
            .WithForm(UnitForm::Column)
            .WithStats(100, 0, 0, 0, 0)
            .At(Side::Enemy, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}})
            .DoMultiple();
    // The cells one step further out, down to the last row. They mark where the splash must end.
    const std::vector<Unit*> secondRing =
        tester.Spawn(kNiflunge)
            .WithForm(UnitForm::Column)
            .WithStats(100, 0, 0, 0, 0)
            .At(Side::Enemy,
                {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {5, 3}, {5, 2}, {5, 1}})
            .DoMultiple();
    Unit* wyrm = tester.Spawn("unit_linsworm")
                     .WithForm(UnitForm::Column)
                     .WithStats(10, 10, 1, 0, 0)
                     .WithRank(4)
                     .At(Side::Player, 3, 0)
                     .Do();

    tester.WaitForStable();
    AttackWith(wyrm);
    tester.WaitForStable();
    // No turn is played, so the poison is checked as it was applied. The target carries the full
    // spell power of 10, the inner ring a fifth of it, 2, and the outer ring none.
    GameIntegrationTester::AssertHasBuff(result, target, BuffTypes::Dot, 10, true);
    for (const Unit* unit : firstRing) {
        GameIntegrationTester::AssertHasBuff(result, unit, BuffTypes::Dot, 2, true);
    }
    for (const Unit* unit : secondRing) {
        GameIntegrationTester::AssertHasBuff(result, unit, BuffTypes::Dot, 2, false);
    }
    return result;
}

}  // namespace grix
