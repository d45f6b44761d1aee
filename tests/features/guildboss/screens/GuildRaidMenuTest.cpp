#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using SetState = GuildBossSetElement::State;

const DateTime kNow(2026, 3, 4, 12, 0, 0);

/// A guild two days into a season, fighting the second set of its first dungeon, on the screen of a running client.
class GuildRaidMenuTest : public testing::Test {
protected:
    GuildRaidMenuTest() {
        engine::DeviceClock::Set(kNow);
        menus = std::make_unique<TestMenus>(progression.Make());
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        auto boss = std::make_shared<GuildBossProgressionData>();
        boss->currentSeason = GuildSeason{.season = 3,
                                          .startedOn = kNow - TimeSpan::FromDays(2),
                                          .endsOn = kNow + TimeSpan::FromDays(11),
                                          .nextSeasonStartsOn = kNow + TimeSpan::FromDays(12)};
        for (int tier = 0; tier < 2; ++tier) {
            GuildBossTier shown{.tier = tier, .visualsId = "guild_boss_dungeon_" + std::to_string(tier + 1)};
            for (int set = 0; set < 3; ++set) {
                shown.sets.push_back(GuildBossSetConfig{.set = set, .bossLevelId = "guild_boss_1"});
            }
            boss->tiers.push_back(std::move(shown));
        }
        boss->currentSet = std::make_shared<CurrentGuildBossSet>();
        boss->currentSet->tier = 0;
        boss->currentSet->set = 1;
        boss->currentSet->setId = "3-0-0-1";
        guild.guildState->guildBoss = boss;
    }

    void AddEncounter(GuildBossEncounterType type, int hp, int hpLeft) {
        CurrentGuildBossSet& set = *progression.Player().guild.guildState->guildBoss->currentSet;
        set.encounters.push_back(GuildBossEncounterProgressionData{.type = type,
                                                                   .encounterId = std::to_string(set.encounters.size()),
                                                                   .levelId = "guild_boss_1",
                                                                   .enemyHp = hp,
                                                                   .enemyHpLeft = hpLeft});
    }

    GuildRaidMenu& Show() {
        GuildRaidMenu& menu = Required(menus->Menus().GetGuildRaidMenu());
        menu.Show([this] { ++backs; });
        Step();
        return menu;
    }

    static std::vector<SetState> States(const GuildRaidMenu& menu) {
        std::vector<SetState> states;
        for (const GuildBossSetElement* set : menu.SetElements()) {
            states.push_back(set->GetState());
        }
        return states;
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    int backs = 0;
};

TEST_F(GuildRaidMenuTest, TheDungeonsSetsStandBeatenFoughtOrAheadAndTheNextDungeonIsAllAhead) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();

    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(States(menu), (std::vector<SetState>{SetState::Completed, SetState::Active, SetState::NotReached}));

    menu.OnNextTierButton();
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 1);
    EXPECT_EQ(States(menu), (std::vector<SetState>{SetState::NotReached, SetState::NotReached, SetState::NotReached}));
    menu.OnPreviousTierButton();
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 0);

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(backs, 1);
}

TEST_F(GuildRaidMenuTest, CrystalsBeyondTheSlotsAreLeftOutAndTheBossListedAfterThemStillShows) {
    for (int crystal = 0; crystal < 6; ++crystal) {
        AddEncounter(GuildBossEncounterType::Red, 500, crystal == 0 ? 0 : 500);
    }
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();

    const GuildBossSetElement& active = *menu.SetElements().at(1);
    ASSERT_EQ(active.GetState(), SetState::Active);
    const ProgressBar2& bossHp = *active.bossElement->hpBar;
    ASSERT_TRUE(bossHp.progressText);
    EXPECT_TRUE(bossHp.progressText->Text().starts_with("600/1000")) << bossHp.progressText->Text();
    int shattered = 0;
    for (const Ref<Node>& slot : active.crystalSlots) {
        const auto* crystal = slot->GetComponentInChildren<GuildBossEncounterElement>(true);
        ASSERT_NE(crystal, nullptr);
        shattered += crystal->completedGroup->IsActive() ? 1 : 0;
    }
    EXPECT_EQ(shattered, 1);
}

}  // namespace
}  // namespace grix
