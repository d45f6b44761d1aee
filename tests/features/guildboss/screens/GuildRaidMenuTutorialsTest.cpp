/*
 * Checks which tutorial popups the director shows when the guild raid menu opens, and which steps
 * they leave completed in the player's progression. The fixture fills the progression and the
 * raid's content, builds the menus on them and shows the world menu, through which the director is
 * reached. A test then opens the raid, lets frames pass and reads the director's state, its popup
 * and the completed steps. Device clock, frame loop and forced navigation are global state, so the
 * destructor clears the navigation for the next test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/LogicTypes.h"
#include "content/tutorials/MetaTutorials.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

const DateTime kNow(2026, 3, 4, 12, 0, 0);

/// A player past the first lessons whose guild is two days into its first raid season, with the designed lessons,
/// on the map of a running client.
class GuildRaidMenuTutorialsTest : public testing::Test {
protected:
    GuildRaidMenuTutorialsTest() {
        engine::DeviceClock::Set(kNow);
        RegisterLogicTypes();
        SampleContent::Load(progression.Content());
        progression.services.universe.metaTutorials2 =
            LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
        UserProgression& made = progression.Make();
        // The raid opens at hero level 8.
        progression.Player().hero.level = 20;
        // With these two steps already completed, the first lesson that the director picks in the
        // raid is the boss one.
        for (FtueStep done : {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial}) {
            progression.Player().ftue.SetStepCompleted(done);
        }
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        auto boss = std::make_shared<GuildBossProgressionData>();
        // The fixed date falls inside the season: two days have run and eleven are left, with a
        // day between its end and the next start.
        boss->currentSeason = GuildSeason{.season = 0,
                                          .startedOn = kNow - TimeSpan::FromDays(2),
                                          .endsOn = kNow + TimeSpan::FromDays(11),
                                          .nextSeasonStartsOn = kNow + TimeSpan::FromDays(12)};
        GuildBossTier tier{.tier = 0, .visualsId = "guild_boss_dungeon_1"};
        tier.sets.push_back(GuildBossSetConfig{.set = 0, .bossLevelId = "guild_boss_1"});
        boss->tiers.push_back(std::move(tier));
        boss->currentSet = std::make_shared<CurrentGuildBossSet>();
        boss->currentSet->setId = "0-0-0-0";
        // The id is taken from the list's size before the push, so Red gets "0" and Boss gets "1".
        // Red is the crystal encounter that the second lesson needs, and one test removes it to
        // leave the boss alone.
        for (const auto type : {GuildBossEncounterType::Red, GuildBossEncounterType::Boss}) {
            boss->currentSet->encounters.push_back(
                GuildBossEncounterProgressionData{.type = type,
                                                  .encounterId = std::to_string(boss->currentSet->encounters.size()),
                                                  .levelId = "guild_boss_1",
                                                  .enemyHp = 1000,
                                                  .enemyHpLeft = 1000});
        }
        guild.guildState->guildBoss = boss;
        menus = std::make_unique<TestMenus>(made, MenuRootServices{}, &progression.Test().settings);
        shell = &Required(menus->Menus().WorldMenu());
        shell->Show(nullptr);
    }

    ~GuildRaidMenuTutorialsTest() override { ForceNavigation::Clear(); }

    WorldFtueTutorialManager& Director() { return Required(shell->GetWorldFtueTutorialManager()); }

    // The second of frames lets the director react, so callers can read its state straight after
    // the return.
    GuildRaidMenu& OpenRaid() {
        GuildRaidMenu& raid = Required(menus->Menus().GetGuildRaidMenu());
        raid.Show({});
        engine::FrameLoop::StepSeconds(1.0F);
        return raid;
    }

    // An empty name stands both for no current tutorial and for a tutorial without a modal.
    std::string PopupShown() {
        const BasicPopupContainer* popup = Director().GetCurrentTutorial();
        const MetaTutorial::Modal* modal = popup != nullptr ? popup->GetCurrentModal() : nullptr;
        return modal != nullptr ? modal->name : std::string();
    }

    // Needs a current tutorial. The step after the close gives its completion time to reach the
    // progression before a test asks Done.
    void ClosePopup() {
        Required(Director().GetCurrentTutorial()).CloseAndTrack();
        engine::FrameLoop::StepSeconds(0.5F);
    }

    bool Done(FtueStep step) { return progression.Player().ftue.IsStepCompleted(step); }

    // Declared before the menus, which are built on it: members are destroyed in reverse order, so
    // the menus go first.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
};

TEST_F(GuildRaidMenuTutorialsTest, TheRaidExplainsItsBossWithTheBossMarkedAndThenItsCrystals) {
    GuildRaidMenu& raid = OpenRaid();

    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGuildBossMenuBossTutorial);
    EXPECT_EQ(PopupShown(), "guild_boss_menu_boss");
    // Kept by reference, so that the same highlight is read with the popup up and again after it
    // has closed.
    const GuildBossSetElement& set = *raid.SetElements().at(0);
    EXPECT_TRUE(set.tutorialHighlight->IsActive()) << "the raid is in its lesson's mode";
    ClosePopup();
    EXPECT_TRUE(Done(FtueStep::GuildBossMenuBossTutorialShown));
    EXPECT_FALSE(set.tutorialHighlight->IsActive());

    engine::FrameLoop::StepSeconds(0.5F);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGuildBossMenuCrystalTutorial);
    EXPECT_EQ(PopupShown(), "guild_boss_menu_crystal");
    ClosePopup();
    EXPECT_TRUE(Done(FtueStep::GuildBossMenuCrystalTutorialShown));

    engine::FrameLoop::StepSeconds(0.5F);
    EXPECT_EQ(Director().GetTutorialState(), State::NotShowing) << "each is shown once";
}

// The raid's own lessons passed, the map's lesson that points at the raid's place comes no more.
TEST_F(GuildRaidMenuTutorialsTest, APlayerWhoHasOpenedTheRaidIsNotSentToItsPlaceOnTheMap) {
    // The fixture leaves this step open, so its completion below can only come from opening the
    // raid and closing its first popup.
    ASSERT_FALSE(Done(FtueStep::GuildBossTutorialShown));

    OpenRaid();
    ClosePopup();

    EXPECT_TRUE(Done(FtueStep::GuildBossTutorialShown));
}

TEST_F(GuildRaidMenuTutorialsTest, ASetWithoutCrystalsHasNothingToSayOfThem) {
    progression.Player().guild.guildState->guildBoss->currentSet->encounters.erase(
        progression.Player().guild.guildState->guildBoss->currentSet->encounters.begin());
    // With the boss lesson done, the crystal lesson is the only one of the raid's two that is
    // left. Without this line the boss popup would come up and the state could not be NotShowing.
    progression.Player().ftue.SetStepCompleted(FtueStep::GuildBossMenuBossTutorialShown);

    OpenRaid();

    EXPECT_EQ(Director().GetTutorialState(), State::NotShowing);
    // The step stays open: a lesson that was skipped does not count as seen.
    EXPECT_FALSE(Done(FtueStep::GuildBossMenuCrystalTutorialShown));
}

}  // namespace
}  // namespace grix
