/*
 * Tests the raid's blocks on the screens before and after a battle. The first half places the
 * pre-game template on a test screen and checks its pooled rows, its list of active crystals and
 * what Setup shows or hides. The second half calls the static helpers of the post-game block,
 * which split a hit into animation steps, find crossed buff thresholds and pick a header by
 * damage, and then checks the header tables and layout of its template. Numbers in the post-game
 * cases are plain health points out of a stated maximum, while thresholds are percentages.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/Layout.h"
#include "features/guild/screens/PlayerListElement.h"
#include "features/guildboss/screens/PostGameGuildBossContent.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/units/screens/UnitProgressBar.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/OneMemberGuild.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// Holds one pre-game block, made from its real template and already initialised. Each test goes on
// from there, either asking it for rows directly or calling Setup with an encounter. No guild is
// joined here, so a test that needs guild state must add it first.
class GuildBossContentsTest : public testing::Test {
protected:
    GuildBossContentsTest() {
        TestScreen& screen = menus.AddScreen("PreGame");
        // The visibility checks look at the whole chain of parents, so the screen has to be active
        // for them to tell anything about the block's own nodes.
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(
            Required(engine::Assets::Load<Node>("ui/guildboss/pre_game_guild_boss_content.xml")), &screen.GetNode());
        content = &Required(node.GetComponent<PreGameMenuGuildBossContent>());
        content->Init(made, menus.Menus(), menus.Menus().menuSetup, nullptr, nullptr, &made.universe, nullptr, "test");
    }

    // The order of these members matters: made refers to what progression creates, and menus is
    // built from made, so each must come after the one it uses.
    TestProgression progression;
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    PreGameMenuGuildBossContent* content = nullptr;
};

TEST_F(GuildBossContentsTest, TheRowsComeFromPoolsOfFiveThatGrowWhenUsedUp) {
    EXPECT_EQ(content->BossElementPool().size(), 5u);
    EXPECT_EQ(content->CrystalElementPool().size(), 5u);
    for (const auto& row : content->BossElementPool()) {
        EXPECT_FALSE(row->GetNode().IsActive());
    }

    std::vector<PlayerListElement*> rows;
    // Five rows are waiting, so the sixth request is the one that makes the pool grow. The
    // argument true picks the boss's pool, as the sizes below show.
    for (int index = 0; index < 6; ++index) {
        rows.push_back(content->GetElement(true));
    }

    EXPECT_EQ(content->BossElementPool().size(), 6u);
    EXPECT_EQ(content->CrystalElementPool().size(), 5u) << "the crystals' pool is its own";
    // Rows are handed out in pool order and a new one is added at the end, so the first and last
    // rows returned are the pool's front and back.
    EXPECT_EQ(rows.front(), content->BossElementPool().front().Get());
    EXPECT_EQ(rows.back(), content->BossElementPool().back().Get());
    EXPECT_TRUE(rows.back()->GetNode().IsActive());
}

// The guild's blows show the start of the next row below the first, a sign that the list scrolls on, where the list
// held one row exactly and a member's own blow, second after another's, seemed gone.
TEST_F(GuildBossContentsTest, TheBlowsListShowsThatMoreRowsLieBelowItsFirst) {
    PlayerListElement& first = Required(content->GetElement(true));
    PlayerListElement& second = Required(content->GetElement(true));
    // The rows were just activated, so the layout is rebuilt before their rectangles are read.
    // Without it the sizes below could be stale.
    engine::Layout::RebuildNow(content->GetNode());

    const Node& list = Required(content->GetNode().FindDescendant("Scroll"));
    const Rect view = engine::WorldRectOf(list.GetRect());
    const Rect firstRow = engine::WorldRectOf(first.GetNode().GetRect());
    const Rect secondRow = engine::WorldRectOf(second.GetNode().GetRect());
    ASSERT_GT(firstRow.height, 0);
    EXPECT_GE(view.height, firstRow.height) << "the first row whole";
    // World y grows upwards, so this is the distance from the view's lower edge to the second
    // row's upper edge, the strip of that row in sight. For a row 100 high it must be more than
    // 25.
    EXPECT_GT(secondRow.Max().y - view.Min().y, secondRow.height / 4) << "a quarter of the second row or more";
    // The same demand made on the view's size alone: with both rows 100 high, the view must be
    // taller than 125.
    EXPECT_GT(view.Max().y - view.Min().y, firstRow.height + secondRow.height / 4);
}

TEST_F(GuildBossContentsTest, TheBossListsTheCrystalsWhoseBuffsWorkInTheirOrder) {
    // Each case sets five strengths and lists the crystals expected, in the fixed order purple,
    // green, red, blue, yellow. Absorb stands for purple, the turn cut for green and spawn for
    // blue; strength and weak spot account for red and yellow. A zero leaves its crystal out, so
    // the first case lists nothing.
    const struct {
        int absorb;
        int turns;
        int strength;
        int spawn;
        int weakSpot;
        std::vector<GuildBossEncounterType> shown;
    } cases[] = {
        {0, 0, 0, 0, 0, {}},
        {5, 0, 0, 3, 0, {GuildBossEncounterType::Purple, GuildBossEncounterType::Blue}},
        // A turn cut shows green even while the player's green buff is none.
        {0, 2, 0, 0, 0, {GuildBossEncounterType::Green}},
        {1,
         1,
         1,
         1,
         1,
         {GuildBossEncounterType::Purple, GuildBossEncounterType::Green, GuildBossEncounterType::Red,
          GuildBossEncounterType::Blue, GuildBossEncounterType::Yellow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.absorb << c.turns << c.strength << c.spawn << c.weakSpot);
        GuildBossEncounter boss;
        // Three of the strengths sit in the encounter's battle config and two on the encounter
        // itself, and the list has to draw on both places.
        boss.battleConfig->absorbBuffStrength = c.absorb;
        boss.battleConfig->maxTurnsReduction = c.turns;
        boss.battleConfig->strengthBuffStrength = c.strength;
        boss.spawnPointBuffStrength = c.spawn;
        boss.weakSpotBuffStrength = c.weakSpot;

        const std::vector<GuildBossCrystalData> crystals = content->GetActiveCrystalData(boss);

        std::vector<GuildBossEncounterType> types;
        for (const GuildBossCrystalData& crystal : crystals) {
            types.push_back(crystal.crystalEncounterType);
        }
        EXPECT_EQ(types, c.shown);
        // Picks out the second case, where the two strengths differ. Purple must carry the absorb
        // strength 5 and blue the spawn strength 3, which would show the two being swapped.
        if (c.absorb == 5) {
            EXPECT_EQ(crystals.front().buffStrength, 5);
            EXPECT_EQ(crystals.back().buffStrength, 3);
        }
    }
}

// Before any member has hit the boss, the list of the guild's blows is not there, heading and all, where its heading
// stood alone over an empty space.
TEST_F(GuildBossContentsTest, WithNoBlowYetTheGuildsBlowsAreNotShown) {
    JoinGuildInItsFirstSeason(made, 0, DateTime(2030, 5, 1));
    // Replaces the current set with a new one that has no encounters, so there is a guild state
    // but no blow to list.
    progression.Player().guild.guildState->guildBoss->currentSet = std::make_shared<CurrentGuildBossSet>();
    LocationConfig raid;
    raid.type = LocationType::GuildBoss;
    auto encounter = std::make_shared<Encounter>();
    // The encounter keeps a plain pointer to the location, so raid has to stay alive as long as
    // the encounter is read.
    encounter->location = &raid;
    encounter->guildBoss = std::make_shared<GuildBossEncounter>();

    content->Setup(encounter, nullptr, nullptr);

    const Node& list = Required(content->GetNode().FindDescendant("Contributors"));
    EXPECT_FALSE(content->guildOfflineRoot->IsActive()) << "the guild state has come";
    EXPECT_FALSE(list.IsActiveInHierarchy());
}

TEST_F(GuildBossContentsTest, BeforeTheGuildsStateComesTheBossShowsFixedHealth) {
    LocationConfig raid;
    raid.type = LocationType::GuildBoss;
    auto encounter = std::make_shared<Encounter>();
    encounter->location = &raid;
    // These figures would read as 20000/48000, a bar about 42% full. The fixed 300/300 and full
    // bar expected below therefore cannot have come from the encounter.
    encounter->enemyMaxHp = 48000;
    encounter->guildBoss = std::make_shared<GuildBossEncounter>();
    encounter->guildBoss->currentHp = 20000;

    content->Setup(encounter, nullptr, nullptr);

    EXPECT_TRUE(content->GetNode().IsActive());
    EXPECT_EQ(content->bossProgressText->Text(), "300/300");
    EXPECT_FLOAT_EQ(content->bossProgressFill->FillAmount(), 1);
    EXPECT_FALSE(content->guildOfflineRoot->IsActive()) << "a player without a guild waits for none";

    // Not a raid's place: the block stays out of the way.
    raid.type = LocationType::Pvp;
    // The encounter points at raid itself, so changing the type in place is enough for the second
    // Setup to see it. The block was active after the first call, which makes this a check that
    // Setup also hides what it had shown.
    content->Setup(encounter, nullptr, nullptr);
    EXPECT_FALSE(content->GetNode().IsActive());
}

TEST(PostGameGuildBossContent, AHitCountsDownInOneStepForEachBuffThresholdItCrosses) {
    const std::vector<double> quarters = {75, 50, 25};
    // The buff is the quarter the health stands in.
    const auto buffAt = [](double percent) { return static_cast<int>(percent) / 25; };
    // The ends are running totals of damage, not health left. In the first case 250 damage brings
    // 1000 down to 750, the 75% mark, 500 brings it to the 50% mark, and 700 is the whole hit. The
    // buffs list has one entry more than the ends, as it holds the buff before the first step and
    // after each one.
    const struct {
        bool crystal;
        std::vector<double> thresholds;
        int startHp;
        int damage;
        std::vector<int> ends;
        float duration;
        std::vector<int> buffs;
    } cases[] = {
        // From full to 30 %: 75 and 50 crossed, three steps sharing three seconds.
        {true, quarters, 1000, 700, {250, 500, 700}, 1, {4, 3, 2, 1}},
        // Within one quarter: one step, no buff change.
        {true, quarters, 900, 100, {100}, 3, {3, 3}},
        // A boss's step lasts at most two seconds, and at least a tenth.
        {false, {}, 1000, 1000, {1000}, 2, {4, 0}},
        {false, {}, 1000, 1, {1}, 0.1f, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crystal << " " << c.startHp << " " << c.damage);
        // The 1000 is the maximum health that the percentages are taken from; the starting health
        // is the case's own and may be lower, as in the second case.
        const std::vector<AnimationStep> steps =
            PostGameGuildBossContent::GetHpSequenceSteps(c.crystal, c.thresholds, 1000, c.startHp, c.damage, buffAt);
        // The loop below reads the expected ends by the step's index, so a wrong number of steps
        // has to stop the test here.
        ASSERT_EQ(steps.size(), c.ends.size());
        // Steps must join without a gap: each starts at the damage total where the one before
        // ended, and the first at 0.
        int from = 0;
        for (size_t index = 0; index < steps.size(); ++index) {
            EXPECT_EQ(steps[index].startValue, from);
            EXPECT_EQ(steps[index].endValue, c.ends[index]);
            // The maximum is the damage of the whole hit and the same in every step, so the count
            // keeps one scale throughout.
            EXPECT_EQ(steps[index].maxValue, c.damage);
            EXPECT_FLOAT_EQ(steps[index].duration, c.duration);
            // Neighbouring steps share an entry, so the buff one step ends with is the buff the
            // next begins with. In the first case the pairs are 4 to 3, 3 to 2 and 2 to 1.
            EXPECT_EQ(steps[index].secondaryValueStart, c.buffs[index]);
            EXPECT_EQ(steps[index].secondaryValueEnd, c.buffs[index + 1]);
            from = c.ends[index];
        }
    }
}

TEST(PostGameGuildBossContent, AThresholdIsCrossedWhenTheHealthEndsOnIt) {
    // The arguments are the health before, the health after, the maximum and the thresholds. A
    // threshold counts when the health was above it before and is at or below it after: from 100%
    // to 50% that is 75 and 50, but not 25.
    EXPECT_EQ(PostGameGuildBossContent::GetBuffThresholdsCrossed(1000, 500, 1000, {75, 50, 25}),
              (std::vector<double>{75, 50}));
    // From 75% to 60%: the start lies on 75, which no longer counts, and 50 is not reached.
    EXPECT_TRUE(PostGameGuildBossContent::GetBuffThresholdsCrossed(750, 600, 1000, {75, 50, 25}).empty())
        << "one that stood on a threshold has crossed it before";
    // With a maximum of zero there is no percentage to compare, so nothing is crossed.
    EXPECT_TRUE(PostGameGuildBossContent::GetBuffThresholdsCrossed(500, 0, 0, {75}).empty());
}

TEST(PostGameGuildBossContent, TheLastDamageRowReachedNamesTheHeader) {
    // The rows stand in rising order of the damage they start at. Damage of 999 stays in the first
    // row, and 1000 reaches the second exactly.
    const std::vector<PostGameGuildBossContent::DamageToLocalizedString> rows = {{0, "small"}, {1000, "big"}};
    EXPECT_EQ(PostGameGuildBossContent::TermForDamage(rows, 999), "small");
    EXPECT_EQ(PostGameGuildBossContent::TermForDamage(rows, 1000), "big");
    EXPECT_EQ(PostGameGuildBossContent::TermForDamage({}, 1000), "");
}

// The raid's post-game names a battle by what it took: a newcomer's lean battle against a crystal of the first tier
// (some 90 of its 5000) is a scratch, a median one (some 350) a fine blow, and the easiest bot's best (some 1200) a
// mighty one, where every battle of a newcomer read "A scratch!".
TEST(PostGameGuildBossContent, ItsHeadersNameANewcomersBattlesByWhatTheyTook) {
    // Reads the component of the loaded template without placing a copy, since the check needs
    // just the tables written in the template.
    const PostGameGuildBossContent& content =
        Required(Required(engine::Assets::Load<Node>("ui/guildboss/post_game_guild_boss_content.xml"))
                     .GetComponent<PostGameGuildBossContent>());
    const struct {
        int damage;
        const char* header;
        const char* subHeader;
    } cases[] = {{90, "guild_boss/post_game_header_scratch", "guild_boss/post_game_sub_header_scratch"},
                 {350, "guild_boss/post_game_header_good", "guild_boss/post_game_sub_header_good"},
                 {1200, "guild_boss/post_game_header_great", "guild_boss/post_game_sub_header_great"}};
    for (const auto& c : cases) {
        // Compares the terms, not translated text. Header and sub-header have separate tables, so
        // a changed limit in one must be matched in the other to keep these pairs together.
        EXPECT_EQ(PostGameGuildBossContent::TermForDamage(content.headerStrings, c.damage), c.header) << c.damage;
        EXPECT_EQ(PostGameGuildBossContent::TermForDamage(content.subHeaderStrings, c.damage), c.subHeader) << c.damage;
    }
}

// A creature stone's shard bar hangs under its cell: the raid's row of stones holds it clear of the row of gold and
// gems below, where it lay over the top of their cards.
TEST(PostGameGuildBossContent, AStonesShardBarStaysClearOfTheRowBelow) {
    UiStage stage;
    stage.ShowXml(R"(<Column size="516 900"><Include src="ui/guildboss/post_game_guild_boss_content.xml"/></Column>)");
    const Node& holderTemplate = Required(engine::Assets::Load<Node>("ui/widgets/reward_item_holder.xml"));
    // Places a reward cell of the given square size in the named row of the block.
    const auto addCell = [&](std::string_view row, float size) -> RewardItemHolder& {
        RewardItemHolder& holder =
            Required(engine::Instantiate(holderTemplate, &stage.Find(row)).GetComponent<RewardItemHolder>());
        holder.Init(size, size);
        return holder;
    };
    RewardItemHolder& stone = addCell("RaidGemLoot", 130);
    // The bar is what reaches below the stone's own cell, so it has to be there before the layout
    // is rebuilt.
    stone.AddProgressBar(engine::Assets::Load<Node>("ui/widgets/unit_progress_bar.xml"), 0, 1, false);
    RewardItemHolder& gold = addCell("RaidCurrencyLoot", 100);
    // Both cells and the bar change the rows' heights or places, so the layout is rebuilt once
    // after all of them are in.
    engine::Layout::RebuildNow(stage.CanvasNode());

    const Rect bar = stage.ScreenRect(Required(stone.GetProgressBar()).GetNode());
    // Two checks, because the row can be larger than the one card in it: the bar must clear the
    // gold card and the whole row around it.
    EXPECT_FALSE(bar.Overlaps(stage.ScreenRect(gold.GetNode())));
    EXPECT_FALSE(bar.Overlaps(stage.ScreenRect("RaidCurrencyLoot")));
}

}  // namespace
}  // namespace grix
