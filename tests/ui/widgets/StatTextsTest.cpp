/*
 * Checks the texts, records and icon rows that UIUtils makes from unit stats and their modifiers,
 * and the plain summary of UnitStatsExtension. The tests fill small stat blocks, pass them with
 * the MenuSetup of a StatLooks and compare exact strings. Two kinds of change meet here: additive
 * stats, where zero means no change, and absolute stats, where zero is a real value and a marker
 * stands for a field that is left alone. The icon and label tests build nodes on a UiStage and
 * read the shown texts back from them.
 */
#include <gtest/gtest.h>

#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/UnitType.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {
namespace {

/// A menu setup with the stats' looks as the shipped one has them, and a stat icon template.
struct StatLooks {
    // The display names are keys, while the tests expect the resolved words, such as "Strength" or
    // "Block". The percent flags put the % behind block and critical hit amounts. The two colours
    // are what the tags in the StatValues test are made of, so changing a byte here changes the
    // expected strings there.
    StatLooks() {
        menuSetup.unitStatStrength.displayName = "skill_creature/strength";
        menuSetup.unitStatHold.displayName = "skill_creature/hold";
        menuSetup.unitStatBlock.displayName = "skill_creature/block";
        menuSetup.unitStatBlock.percent = true;
        menuSetup.unitStatCrit.displayName = "skill_creature/critical_hit_chance";
        menuSetup.unitStatCrit.percent = true;
        menuSetup.statNormalColor = Color::FromBytes(0xFF, 0xFF, 0xFF);
        menuSetup.statChangedColor = Color::FromBytes(0x7B, 0xE3, 0x89);
    }

    MenuSetup menuSetup;
};

// Sets one field through a member pointer and leaves the others at their default of zero, which
// counts as no change in an additive block.
UnitStats Stats(int UnitStats::* field, int value) {
    UnitStats stats;
    stats.*field = value;
    return stats;
}

// An absolute block must start from the marker in its fields. Starting from a plain UnitStats
// would read as setting every stat to 0.
UnitStats NothingSet() {
    return UnitStats::Filled(UnitStats::kKeepOwnValue);
}

// A child without a StatBuffIcon or an amount label gives "?", so the result has one entry per
// child and a wrong child shows up as a mismatch instead of a null access.
std::vector<std::string> Amounts(const Node& root) {
    std::vector<std::string> amounts;
    for (int index = 0; index < root.ChildCount(); ++index) {
        const StatBuffIcon* icon = root.GetChild(index).GetComponent<StatBuffIcon>();
        amounts.push_back(icon != nullptr && icon->amount ? icon->amount->Text() : "?");
    }
    return amounts;
}

TEST(StatTexts, DescribeAModifierByItsTargetAndItsFirstChangedStat) {
    StatLooks looks;
    UnitType foxAsset;
    foxAsset.displayNamePlural = "skill_creature/growth";
    UnitType owlAsset;
    owlAsset.displayNamePlural = "skill_creature/block";
    UnitTypeConfig fox;
    fox.visuals = &foxAsset;
    UnitTypeConfig owl;
    owl.visuals = &owlAsset;

    UnitStatModifier strength;
    strength.unitRace = UnitRace::Beasts;
    strength.additiveStats = Stats(&UnitStats::strength, 5);
    UnitStatModifier hold;
    // Listed units are named by the plural name of their visuals, joined by a comma without a
    // space: "Growth,Block".
    hold.units = {&fox, &owl};
    // A change of attackDelay is shown with the looks of unitStatHold.
    hold.additiveStats = Stats(&UnitStats::attackDelay, -1);
    UnitStatModifier block;
    // This modifier names no race, role or units, so the part before the colon stays empty and the
    // text begins with ": ".
    block.absoluteStats = NothingSet();
    block.absoluteStats->blockChance = 30;

    // The race name comes with the setup's highlighting, so the expected text takes it from the
    // same call instead of spelling it out.
    const std::string beasts = looks.menuSetup.GetHighlightedUnitRaceDisplayName(UnitRace::Beasts);
    EXPECT_EQ(UIUtils::GetStatModifierString(strength, looks.menuSetup, "- "), "- " + beasts + ": Strength +5");
    EXPECT_EQ(UIUtils::GetStatModifierString(hold, looks.menuSetup, ""), "Growth,Block: Hold -1");
    EXPECT_EQ(UIUtils::GetStatModifierString(block, looks.menuSetup, ""), ": Block set to 30%");

    const std::vector<UnitStatModifier> both = {strength, block};
    // The list form repeats the prefix on each line and puts a line break between the lines, with
    // none after the last.
    EXPECT_EQ(UIUtils::GetStatModifierString(both, looks.menuSetup, "* "),
              "* " + beasts + ": Strength +5\n* : Block set to 30%");
    // The first number is the change and the second the value to fall back on: a change of 3 or -2
    // is shown signed, while a change of 0 shows the plain 10.
    EXPECT_EQ(UIUtils::GetStatModifierString(UnitStat{UnitStatType::Critical, 3, 10}, looks.menuSetup), "+3%");
    EXPECT_EQ(UIUtils::GetStatModifierString(UnitStat{UnitStatType::Strength, 0, 10}, looks.menuSetup), "10");
    EXPECT_EQ(UIUtils::GetStatModifierString(UnitStat{UnitStatType::Strength, -2, 10}, looks.menuSetup), "-2");
}

TEST(StatTexts, ModifiedStatRecordsCarryTheSignInFrontAndLeaveOutWhatIsNotSet) {
    StatLooks looks;
    const DisplayableStat& strength = looks.menuSetup.unitStatStrength;
    // An empty optional means that no record is made. Adding 0 changes nothing and gives no
    // relative record, but setting a stat to 0 is a change and gives "0". The last two rows are
    // neighbours: -9998 is still an ordinary number, while -9999 gives no record of either kind.
    const struct {
        int value;
        std::optional<std::string> relative;
        std::optional<std::string> absolute;
    } cases[] = {
        {5, "+5", "5"},
        {-5, "--5", "-5"},
        {0, std::nullopt, "0"},
        {-9998, "--9998", "-9998"},
        {-9999, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto relative = UIUtils::GetModifiedRelativeStat(strength, c.value);
        const auto absolute = UIUtils::GetModifiedAbsoluteStat(strength, c.value);
        // The text is wrapped in an optional again, so a missing record is compared as such and
        // not dereferenced.
        EXPECT_EQ(relative ? std::optional(relative->displayText) : std::nullopt, c.relative);
        EXPECT_EQ(absolute ? std::optional(absolute->displayText) : std::nullopt, c.absolute);
    }
    EXPECT_EQ(UIUtils::GetModifiedRelativeStat(looks.menuSetup.unitStatBlock, 10)->displayText, "+10%");

    // The first number is judged against the second.
    EXPECT_EQ(UIUtils::GetComparisonState(5, 3), UIUtils::ComparisonState::Better);
    EXPECT_EQ(UIUtils::GetComparisonState(3, 5), UIUtils::ComparisonState::Worse);
    EXPECT_EQ(UIUtils::GetComparisonState(4, 4), UIUtils::ComparisonState::Same);
}

TEST(StatTexts, ChangedStatsComeInTheCardsOrderComparedWithAnotherBlock) {
    StatLooks looks;
    UnitStats stats;
    stats.strength = 4;
    stats.attackDelay = -1;
    stats.blockChance = 10;
    UnitStats other;
    other.strength = 6;
    other.blockChance = 10;

    // The records come as hold, block, strength, whatever the order in which the fields were set.
    // Against the other block, hold is -1 to 0 (worse), block 10 to 10 (same) and strength 4 to 6
    // (worse).
    const std::vector<UIUtils::ModifiedStat> records = UIUtils::GetModifiedStats(stats, looks.menuSetup, &other);

    ASSERT_EQ(records.size(), 3u);
    // A record points at the DisplayableStat inside the setup, so the setup has to outlive the
    // records.
    EXPECT_EQ(records[0].stat, &looks.menuSetup.unitStatHold);
    EXPECT_EQ(records[0].comparisonState, UIUtils::ComparisonState::Worse);
    EXPECT_EQ(records[1].displayText, "+10%");
    EXPECT_EQ(records[1].comparisonState, UIUtils::ComparisonState::Same);
    EXPECT_EQ(records[2].stat, &looks.menuSetup.unitStatStrength);
    EXPECT_EQ(records[2].comparisonState, UIUtils::ComparisonState::Worse);
}

TEST(StatTexts, AUnitTakesTheStatOfTheFirstModifierForItsRaceRoleOrItself) {
    StatLooks looks;
    UnitTypeConfig wolf;
    wolf.race = UnitRace::Beasts;
    wolf.role = UnitRole::Tank;
    UnitTypeConfig other;
    other.race = UnitRace::Wights;

    UnitStatModifier forWarriors;
    forWarriors.unitRace = UnitRace::Warriors;
    forWarriors.additiveStats = Stats(&UnitStats::strength, 1);
    UnitStatModifier forTanks;
    forTanks.unitRole = UnitRole::Tank;
    forTanks.additiveStats = Stats(&UnitStats::strength, 2);
    UnitStatModifier forOther;
    forOther.units = {&other};
    forOther.additiveStats = Stats(&UnitStats::strength, 3);
    const std::vector<UnitStatModifier> modifiers = {forWarriors, forTanks, forOther};

    // The wolf is no warrior, so the first modifier is passed over and its Tank role matches the
    // second. The other unit fits neither race nor role and is found by its own address in the
    // third.
    EXPECT_EQ(UIUtils::GetModifiedStat(wolf, &modifiers, looks.menuSetup)->displayText, "+2");
    EXPECT_EQ(UIUtils::GetModifiedStat(other, &modifiers, looks.menuSetup)->displayText, "+3");
    EXPECT_FALSE(UIUtils::GetModifiedStat(wolf, nullptr, looks.menuSetup));

    // Nothing added: the first set stat counts.
    UnitStatModifier setOnly;
    // The additive block is present but all zero, so its mere presence must not end the search
    // before the absolute block is looked at.
    setOnly.additiveStats = UnitStats();
    setOnly.absoluteStats = NothingSet();
    setOnly.absoluteStats->critChance = 25;
    EXPECT_EQ(UIUtils::GetModifiedStat(setOnly, looks.menuSetup)->displayText, "25%");
}

TEST(StatIconRows, ShowEachChangeWithoutItsSignAndASetStatWhole) {
    StatLooks looks;
    UiStage stage;
    Node& blueprint = stage.ShowXml(R"(<StatIcon name="Blueprint"/>)");
    // The blueprint stands on the live stage, so it is switched off and serves only as the
    // template.
    blueprint.SetActive(false);
    looks.menuSetup.statBuffIcon = &blueprint;
    Node& row = stage.ShowXml(R"(<Row name="Row"/>)");

    UnitStatModifier weaker;
    weaker.additiveStats = Stats(&UnitStats::strength, -5);
    UnitStatModifier block;
    block.absoluteStats = NothingSet();
    block.absoluteStats->blockChance = 30;
    // With neither block filled this modifier adds no icon: three modifiers give two children.
    UnitStatModifier nothing;
    const std::vector<UnitStatModifier> modifiers = {weaker, nothing, block};
    UIUtils::PopulateUnitStatModifierIcons(modifiers, row, looks.menuSetup);

    EXPECT_EQ(Amounts(row), (std::vector<std::string>{"-5", "30%"}));
    EXPECT_EQ(row.GetChild(0).GetComponent<StatBuffIcon>()->icon->GetSprite(), looks.menuSetup.unitStatStrength.icon);

    UnitStats buff;
    buff.critChance = 5;
    buff.strength = 2;
    // These calls append to the row and don't clear it, so it grows from two icons to six. The
    // last flag decides whether the sign in front is shown: "+5%" or "5%".
    UIUtils::PopulateBuffIconList(buff, looks.menuSetup, blueprint, row, true);
    UIUtils::PopulateBuffIconList(buff, looks.menuSetup, blueprint, row, false);
    EXPECT_EQ(Amounts(row), (std::vector<std::string>{"-5", "30%", "+5%", "+2", "5%", "2"}));
}

TEST(StatIconRows, AnIdolRowReplacesTheRootAndComparesWithTheOtherIdol) {
    StatLooks looks;
    UiStage stage;
    Node& blueprint = stage.ShowXml(R"(<StatIcon name="Blueprint"/>)");
    blueprint.SetActive(false);
    // The "Old" child is there to prove that the row is emptied before the new icon goes in.
    Node& row = stage.ShowXml(R"(<Row name="Row"><StatIcon name="Old"/></Row>)");

    ItemConfig idol;
    // The idol, its modifier and the added stats are separate optional parts, and each must be
    // filled before the next can be reached.
    idol.idol.emplace();
    idol.idol->unitModifier.emplace();
    idol.idol->unitModifier->addStats.emplace();
    idol.idol->unitModifier->addStats->stats = Stats(&UnitStats::strength, 4);
    ItemConfig worn;
    worn.idol.emplace();
    worn.idol->unitModifier.emplace();
    worn.idol->unitModifier->addStats.emplace();
    worn.idol->unitModifier->addStats->stats = Stats(&UnitStats::strength, 6);

    EXPECT_TRUE(UIUtils::PopulateIdolBuffIconList(idol, row, blueprint, looks.menuSetup, true, &*worn.idol));
    ASSERT_EQ(row.ChildCount(), 1);
    EXPECT_EQ(Amounts(row), (std::vector<std::string>{"4"}));
    EXPECT_FLOAT_EQ(row.GetChild(0).LocalScale().x, -1);

    // A mold whose idol adds nothing empties the row.
    ItemConfig emptyIdol;
    emptyIdol.idol.emplace();
    ItemConfig mold;
    mold.mold.emplace();
    // A mold is followed to the item it points at, which must outlive the call. The result is
    // false when no icon was made, here and for an item with neither idol nor mold.
    mold.mold->idol = &emptyIdol;
    EXPECT_FALSE(UIUtils::PopulateIdolBuffIconList(mold, row, blueprint, looks.menuSetup));
    EXPECT_EQ(row.ChildCount(), 0);
    EXPECT_FALSE(UIUtils::PopulateIdolBuffIconList(ItemConfig(), row, blueprint, looks.menuSetup));
}

TEST(StatValues, ShowTheBonusInColourBesideTheFinalValue) {
    StatLooks looks;
    UiStage stage;
    stage.ShowXml(R"(<Column name="Values"><Label name="Value"/><Label name="Bonus"/></Column>)");
    engine::Label& value = stage.Get<engine::Label>("Value");
    engine::Label& bonus = stage.Get<engine::Label>("Bonus");

    UIUtils::SetBuffedTextInline(value, 12, 0, looks.menuSetup);
    EXPECT_EQ(value.Text(), "<color=#FFFFFF>12");
    // The formatter is applied to the value and to the bonus alike: 1200 becomes 12 and 300
    // becomes +3. With a bonus the value takes the changed colour and the bonus the normal one.
    UIUtils::SetBuffedTextInline(value, 1200, 300, looks.menuSetup,
                                 [](int number) { return std::to_string(number / 100); });
    EXPECT_EQ(value.Text(), "<color=#7BE389>12</color><color=#FFFFFF><size=30> (+3)");

    UIUtils::SetBuffedStatText(&value, &bonus, 15, 5, true, false, looks.menuSetup, looks.menuSetup.unitStatStrength);
    EXPECT_EQ(value.Text(), "<color=#7BE389>15");
    EXPECT_EQ(bonus.Text(), "<color=#FFFFFF>(+5)");
    EXPECT_TRUE(bonus.GetNode().IsActive());
    UIUtils::SetBuffedStatText(&value, &bonus, 15, 0, false, false, looks.menuSetup, looks.menuSetup.unitStatStrength);
    EXPECT_EQ(value.Text(), "<color=#FFFFFF>15");
    EXPECT_FALSE(bonus.GetNode().IsActive());

    // Asking for a percentage increase of a stat that is itself a percentage logs this error, yet
    // the bonus label is still filled, with a single %. The value label may be null.
    TestLog::ExpectError("Can't display a percentage increase of a percentage stat.");
    UIUtils::SetBuffedStatText(nullptr, &bonus, 30, 10, true, true, looks.menuSetup, looks.menuSetup.unitStatBlock);
    EXPECT_EQ(bonus.Text(), "<color=#FFFFFF>(+10%)");
}

TEST(StatSummary, HasALineForEachStatThatIsNotZero) {
    UnitStats stats;
    stats.strength = 10;
    stats.critChance = 5;

    // Every line ends with a line break, the last one too, and no MenuSetup is needed for the
    // names.
    EXPECT_EQ(UnitStatsExtension::GetStatsText(stats), "Strength: +10\nCritical hit chance: +5%\n");
    EXPECT_EQ(UnitStatsExtension::GetStatsText(UnitStats()), "");
}

}  // namespace
}  // namespace grix
