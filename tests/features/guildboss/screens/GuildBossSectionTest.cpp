/*
 * Tests the raid's section in the guild menu against a guild whose raid state each test adjusts
 * before showing it. The fixture sets the clock, loads the sample content, gives the player a
 * guild with a running season, and then creates the section from its real template. A test adds a
 * boss with AddBoss, changes the shared raid state through the boss pointer if it needs to, and
 * calls ShowSection, which initialises the section, sets it up and runs one frame. The checks then
 * read the section's own labels, bar, roots and chest locator, and the last test taps through to
 * the raid menu.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Chest.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/guildboss/screens/GuildBossSection.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// The device clock is set to this moment and the season's dates are offsets from it, so the
// season's state does not depend on the day the tests run.
const DateTime kNow(2026, 3, 4, 12, 0, 0);

/// The raid's section of a guild two days into a season, on the canvas of a running client with the sample game.
class GuildBossSectionTest : public testing::Test {
protected:
    GuildBossSectionTest() {
        engine::DeviceClock::Set(kNow);
        RegisterLogicTypes();
        SampleContent::Load(progression.Content());
        // The tier's sets and AddBoss name this id, so all of them mean the one level added to the
        // universe here.
        bossLevel.data.id = "level_test_boss";
        progression.services.universe.levels.push_back(&bossLevel);
        // The chest's look is reached in two steps: a reward names the chest config, and the
        // config's asset names the template to place.
        chestLook.id = "chest_wood";
        chestLook.blueprintReference = AssetBundleBlueprintReference("ui/postgame/loot_chest_wood.xml");
        chest.asset = &chestLook;
        // The player's progression is made after the sample content and the boss level are in
        // place. Holding menus by pointer lets it be built this late.
        menus = std::make_unique<TestMenus>(progression.Make());
        // The raid opens at hero level 8.
        progression.Player().hero.level = 20;
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        boss = std::make_shared<GuildBossProgressionData>();
        boss->currentSeason = GuildSeason{.season = 3,
                                          .startedOn = kNow - TimeSpan::FromDays(2),
                                          .endsOn = kNow + TimeSpan::FromDays(11),
                                          .nextSeasonStartsOn = kNow + TimeSpan::FromDays(12)};
        GuildBossTier tier{.tier = 0, .visualsId = "guild_boss_dungeon_1"};
        // Four sets numbered 0 to 3, all with the same boss level.
        for (int set = 0; set < 4; ++set) {
            tier.sets.push_back(GuildBossSetConfig{.set = set, .bossLevelId = "level_test_boss"});
        }
        boss->tiers.push_back(std::move(tier));
        boss->currentSet = std::make_shared<CurrentGuildBossSet>();
        // Sets count from zero, so this is the third of the four, and the progress text is
        // expected to contain 3.
        boss->currentSet->set = 2;
        boss->currentSet->setId = "3-0-0-2";
        guild.guildState->guildBoss = boss;
        section = RenderUtil::InstantiateBlueprint<GuildBossSection>(
            AssetBundleBlueprintReference("ui/guildboss/guild_boss_section.xml"), "GuildMenu", &menus->SafeCanvas());
        Required(section, "the section's template");
    }

    // Adds to the set's encounters and replaces none, so a test that changes the boss's health
    // must clear the list first.
    void AddBoss(int hp, int hpLeft) {
        boss->currentSet->encounters.push_back(GuildBossEncounterProgressionData{.type = GuildBossEncounterType::Boss,
                                                                                 .encounterId = "0",
                                                                                 .levelId = "level_test_boss",
                                                                                 .enemyHp = hp,
                                                                                 .enemyHpLeft = hpLeft});
    }

    // A waiting chest needs two things: the current set's reward config, which holds the chest,
    // and an unclaimed reward of the player under the same set id. The unclaimed reward itself
    // lists plain gold, so the chest shown has to come from the set's config. Without an argument
    // neither is touched.
    void ShowSection(const std::shared_ptr<const Reward>& waitingChest = nullptr) {
        if (waitingChest != nullptr) {
            boss->currentSet->rewardConfig = waitingChest;
            RewardConfigDto gold;
            gold.items["gold"] = LootItemDto{.min = 40};
            progression.Player().guild.guildBoss.unclaimedBossReward =
                GuildRewardDto{.setId = boss->currentSet->setId, .reward = gold};
        }
        section->Init(menus->Menus().menuReference, "GuildMenu");
        section->Setup();
        engine::FrameLoop::Step();
    }

    // The reward points at the fixture's chest and does not own it, so it must not be used after
    // the fixture is gone.
    std::shared_ptr<const Reward> ChestReward() {
        auto reward = std::make_shared<Reward>();
        reward->chestReward.emplace().chest = &chest;
        return reward;
    }

    // Counts the chests under the locator, or zero when the locator or a parent is hidden, so a
    // chest left under a hidden node does not count as shown.
    int ChestsShown() const {
        const Node& locator = *section->chestLocator;
        return locator.IsActiveInHierarchy() ? locator.ChildCount() : 0;
    }

    // The level and the chest come before progression, which is given pointers to them, so they
    // are destroyed after it.
    Level bossLevel;
    Chest chestLook;
    ChestConfig chest;
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<GuildBossProgressionData> boss;
    GuildBossSection* section = nullptr;
};

TEST_F(GuildBossSectionTest, TheBossBeingFoughtShowsItsHealthAndTheSetReachedOfTheDungeon) {
    // A quarter of the health gives a fill of 0.25. Health below zero must read as 0 in the text
    // and in the bar alike.
    const struct {
        int hpLeft;
        const char* text;
        float fill;
    } cases[] = {{2500, "2500/10000", 0.25F}, {0, "0/10000", 0.0F}, {-1, "0/10000", 0.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hpLeft);
        // Each round starts from an empty list, or the first round's boss would still stand in the
        // set.
        boss->currentSet->encounters.clear();
        AddBoss(10000, c.hpLeft);
        ShowSection();
        EXPECT_EQ(section->hpProgressText->Text(), c.text);
        EXPECT_FLOAT_EQ(section->hpProgressFill->FillAmount(), c.fill);
    }
    // The set's number comes from the raid state and not from the boss's health, so one check
    // after the loop is enough.
    EXPECT_NE(section->setProgressText->Text().find("3"), std::string::npos) << section->setProgressText->Text();
    EXPECT_TRUE(section->inProgressRoot->IsActive());
    EXPECT_EQ(ChestsShown(), 0) << "no reward waits";
}

TEST_F(GuildBossSectionTest, ABeatenSetsWaitingRewardPlacesItsOwnChest) {
    // No health left and a reward waiting: the section must swap its progress view for the
    // defeated one.
    AddBoss(10000, 0);
    ShowSection(ChestReward());

    EXPECT_TRUE(section->defeatedRoot->IsActive());
    EXPECT_FALSE(section->inProgressRoot->IsActive());
    EXPECT_EQ(ChestsShown(), 1);

    // Shown again, the chest is placed anew, never beside the one before.
    section->Setup();
    EXPECT_EQ(ChestsShown(), 1);
}

TEST_F(GuildBossSectionTest, AnOldSetsRewardWithoutAChestShowsTheBossBeatenAndNoChest) {
    AddBoss(10000, 0);
    // The season is over; the reward of a set beaten in it still waits.
    boss->currentSeason->startedOn = kNow - TimeSpan::FromDays(14);
    // The end now lies two hours back while the next season still starts in 12 days, so the clock
    // stands between two seasons.
    boss->currentSeason->endsOn = kNow - TimeSpan::FromHours(2);
    RewardConfigDto gold;
    gold.items["currency_gold"] = LootItemDto{.min = 40};
    boss->lastSeasonResults = SimpleGuildSeasonResults{.season = 2, .bossLevelId = "level_test_boss"};
    // This set id differs from the current set's, so the reward belongs to a set whose config is
    // not at hand. The boss to show is named by the last season's results instead.
    progression.Player().guild.guildBoss.unclaimedBossReward = GuildRewardDto{.setId = "2-0-0-3", .reward = gold};
    ShowSection();

    EXPECT_TRUE(section->defeatedRoot->IsActive()) << "the old set's boss stands beaten";
    EXPECT_EQ(ChestsShown(), 0) << "a reward without a chest places none";
}

TEST_F(GuildBossSectionTest, ATapOnTheSectionOpensTheRaid) {
    AddBoss(10000, 2500);
    Required(menus->Menus().WorldMenu()).Show(nullptr);
    ShowSection();

    // As wide as the game-modes screen's column that holds it.
    Required(section->GetNode().FindRect()).SetSizeDelta({500, Required(section->GetNode().FindRect()).SizeDelta().y});
    // A frame passes so that the layout takes up the new width before the button's place on the
    // screen is read.
    engine::FrameLoop::Step();
    Node& go = Required(section->goButton.Get()).GetNode();
    engine::Canvas& canvas = Required(go.GetComponentInParent<engine::Canvas>());
    // The tap goes to the button's centre on the screen and through the input, rather than calling
    // the button's handler, so the button has to be laid out and reachable.
    TestInput::Click(ScreenRectOf(go, Required(canvas.FindCamera())).Center());
    // The raid's downloads come first.
    engine::FrameLoop::StepSeconds(1.0F);

    const GuildRaidMenu* raid = menus->Menus().GetGuildRaidMenu(false);
    // The menu pointer may be null when the raid was not opened, so it is tested before IsOpen is
    // asked.
    EXPECT_TRUE(raid != nullptr && raid->IsOpen());
}

}  // namespace
}  // namespace grix
