/*
 * Drives the guild raid screen through an in-memory game: a fixture builds a guild, its season and
 * its dungeons in plain progression data, then opens the menu on a test canvas, and the tests read
 * back element states, texts, rectangles and popups. Nothing refreshes by itself when the data is
 * edited, so a test sets its data before Show(), or edits it afterwards and then reopens,
 * refreshes, refocuses or steps the frame loop. Step() advances frames, while services.Run() is
 * where a claim sent to the fake back end gets its answer. Several tests rely on that split to
 * look at a claim still in flight.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/PurchasePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "support/ScreenSizes.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;
using SetState = GuildBossSetElement::State;

// Every season date in the tests is an offset from this instant, so the tests do not depend on the
// day they run.
const DateTime kNow(2026, 3, 4, 12, 0, 0);

/// A guild two days into a season, fighting the second set of its first dungeon, on the screen of a running client.
class GuildRaidMenuTest : public testing::Test {
protected:
    // Builds the state the tests start from: season 3, tier 0, set 1 being fought, with no
    // encounters and no chest or season reward waiting. A test adds what it needs before Show().
    GuildRaidMenuTest() {
        // The clock is pinned before the progression and the menus are made, so they find the same
        // "now" as the season dates below.
        engine::DeviceClock::Set(kNow);
        bossLevel.data.id = "guild_boss_1";
        bossLevel.iconBlueprint = AssetBundleBlueprintReference("ui/guildboss/bosses/troll_warlord.xml");
        // The universe holds a pointer to the fixture's own level, not a copy. A test can
        // therefore still change bossLevel after this, as the one that gives the boss a name does.
        // The level goes in before Make() runs.
        progression.services.universe.levels.push_back(&bossLevel);
        chestLook.id = "chest_wood";
        chestLook.blueprintReference = AssetBundleBlueprintReference("ui/postgame/loot_chest_wood.xml");
        chest.asset = &chestLook;
        // Make() has to come before the guild's data is filled in: the lines below write into the
        // player and read the content of the progression it has made.
        menus = std::make_unique<TestMenus>(progression.Make());
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        auto boss = std::make_shared<GuildBossProgressionData>();
        // With kNow at noon on 4 March, the season runs from 2 March to 15 March and the next one
        // starts on 16 March, so the clock stands inside a running season. The test between
        // seasons replaces this whole value.
        boss->currentSeason = GuildSeason{.season = 3,
                                          .startedOn = kNow - TimeSpan::FromDays(2),
                                          .endsOn = kNow + TimeSpan::FromDays(11),
                                          .nextSeasonStartsOn = kNow + TimeSpan::FromDays(12)};
        // Two tiers of three sets each. The visuals are numbered from one and the tiers from zero,
        // so tier 0 wears "guild_boss_dungeon_1" and tier 1 "guild_boss_dungeon_2".
        for (int tier = 0; tier < 2; ++tier) {
            GuildBossTier shown{.tier = tier, .visualsId = "guild_boss_dungeon_" + std::to_string(tier + 1)};
            for (int set = 0; set < 3; ++set) {
                shown.sets.push_back(GuildBossSetConfig{.set = set, .bossLevelId = "guild_boss_1"});
            }
            // `shown` is moved from here, which is fine because a fresh one is made on each pass.
            boss->tiers.push_back(std::move(shown));
        }
        // Set 1 of 0 to 2 leaves one set behind the fight and one ahead of it, so a single dungeon
        // shows all three set states.
        boss->currentSet = std::make_shared<CurrentGuildBossSet>();
        boss->currentSet->tier = 0;
        boss->currentSet->set = 1;
        // The id and the set index are separate fields that a test must move itself. A chest is
        // told to be the fought set's or an earlier one's by comparing ids: "3-0-0-0" is an
        // earlier set's here, "3-0-0-1" the current one's.
        boss->currentSet->setId = "3-0-0-1";
        guild.guildState->guildBoss = boss;
    }

    // Appends to the set being fought, so the order of the calls is the index by which tests later
    // reach encounters[i]. The id is taken from the count before the push: the first encounter is
    // "0", the second "1". An hpLeft of 0 makes it a beaten one. It needs a guild state and must
    // not be called once a test has cleared it.
    void AddEncounter(GuildBossEncounterType type, int hp, int hpLeft) {
        CurrentGuildBossSet& set = *progression.Player().guild.guildState->guildBoss->currentSet;
        set.encounters.push_back(GuildBossEncounterProgressionData{.type = type,
                                                                   .encounterId = std::to_string(set.encounters.size()),
                                                                   .levelId = "guild_boss_1",
                                                                   .enemyHp = hp,
                                                                   .enemyHpLeft = hpLeft});
    }

    /// The chest of 40 gold of the boss of set `setId` (the tier's set `setIndex`), left for the player to claim.
    void LeaveTheBossChest(const std::string& setId, const std::string& setIndex) {
        // The amount is given by its minimum alone, and the canned claim answers in the tests hand
        // out the same 40 gold.
        RewardConfigDto gold;
        gold.items["gold"] = LootItemDto{.min = 40};
        progression.Player().guild.guildBoss.unclaimedBossReward =
            GuildRewardDto{.setId = setId, .tierIndex = "0", .setIndex = setIndex, .reward = gold};
    }

    // Opens the raid and runs one frame. It may be called again after Close(): the reopening test
    // goes on using the reference from its first call, so the menu stack has to hand out the same
    // menu. The callback counts into `backs` how often the raid was left by going back.
    GuildRaidMenu& Show() {
        GuildRaidMenu& menu = Required(menus->Menus().GetGuildRaidMenu());
        menu.Show([this] { ++backs; });
        Step();
        return menu;
    }

    /// Until the set list has slid out and the new tier's sets in.
    static void SettleTiers(const GuildRaidMenu& menu) {
        // A fixed number of frames instead of a wait on the flag, so a transition that hangs ends
        // in a failed expectation and not in an endless loop.
        for (int frame = 0; frame < 120; ++frame) {
            Step();
        }
        EXPECT_FALSE(menu.IsTransitioningToNewTier());
    }

    // The states in the order of the list, for comparing a whole dungeon at once. It reads the
    // tier on show, so after a tier button it means something only once SettleTiers() has run.
    static std::vector<SetState> States(const GuildRaidMenu& menu) {
        std::vector<SetState> states;
        for (const GuildBossSetElement* set : menu.SetElements()) {
            states.push_back(set->GetState());
        }
        return states;
    }

    // Makes a new object on every call, with the same content each time. Tests compare these
    // rewards by pointer, which tells where a popup got its reward from even though all of them
    // hold the same chest.
    std::shared_ptr<const Reward> ChestReward() {
        auto reward = std::make_shared<Reward>();
        // The reward points at the fixture's chest, which points at chestLook, so a reward must
        // not be used after the fixture is gone.
        reward->chestReward.emplace().chest = &chest;
        return reward;
    }

    // Declared ahead of `progression` and `menus`, which hold pointers to these three. Members are
    // destroyed in reverse order, so the level and the chest outlive everything that refers to
    // them.
    Level bossLevel;
    Chest chestLook;
    ChestConfig chest;
    TestProgression progression;
    // Built from `progression` and declared after it, so the menus are torn down first, while the
    // progression they work on still exists.
    std::unique_ptr<TestMenus> menus;
    int backs = 0;
};

// The states follow from comparing positions with the fought set, tier 0 set 1: set 0 lies before
// it, set 1 is it, set 2 lies after it. In tier 1 even set 0 is ahead, because the tier counts
// before the set.
TEST_F(GuildRaidMenuTest, TheDungeonsSetsStandBeatenFoughtOrAheadAndTheNextDungeonIsAllAhead) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();

    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(States(menu), (std::vector<SetState>{SetState::Completed, SetState::Active, SetState::NotReached}));

    menu.OnNextTierButton();
    // The visible tier changes only partway through the transition, so both it and the set
    // elements are read after settling.
    SettleTiers(menu);
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 1);
    EXPECT_EQ(States(menu), (std::vector<SetState>{SetState::NotReached, SetState::NotReached, SetState::NotReached}));
    menu.OnPreviousTierButton();
    SettleTiers(menu);
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 0);

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu.IsOpen());
    // Leaving by the back key goes through the callback passed to Show(), exactly once.
    EXPECT_EQ(backs, 1);
}

// There are five crystal slots, so six crystals overflow them by one, and the boss comes seventh
// in the list. Code that stopped at the first encounter without a slot would lose the boss.
TEST_F(GuildRaidMenuTest, CrystalsBeyondTheSlotsAreLeftOutAndTheBossListedAfterThemStillShows) {
    for (int crystal = 0; crystal < 6; ++crystal) {
        // Only the first crystal is at 0, so exactly one of those shown should be shattered.
        AddEncounter(GuildBossEncounterType::Red, 500, crystal == 0 ? 0 : 500);
    }
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();

    const GuildBossSetElement& active = *menu.SetElements().at(1);
    ASSERT_EQ(active.GetState(), SetState::Active);
    const ProgressBar2& bossHp = *active.bossElement->hpBar;
    ASSERT_TRUE(bossHp.progressText);
    // Only the leading figures are compared, here and in the other health checks. The full text is
    // streamed out for when the check fails.
    EXPECT_TRUE(bossHp.progressText->Text().starts_with("600/1000")) << bossHp.progressText->Text();
    int shattered = 0;
    for (const Ref<Node>& slot : active.crystalSlots) {
        const auto* crystal = slot->GetComponentInChildren<GuildBossEncounterElement>(true);
        // Asserted for each slot before it is dereferenced, which also proves that no slot stays
        // empty when there are more crystals than slots.
        ASSERT_NE(crystal, nullptr);
        shattered += crystal->completedGroup->IsActive() ? 1 : 0;
    }
    EXPECT_EQ(shattered, 1);
}

// Tells two cases apart by the set being fought: with the same set the list keeps its elements and
// only their figures change, with another set the list is built anew.
TEST_F(GuildRaidMenuTest, ReopeningOnTheSameSetKeepsItsElementsWithTheirHealthAndANewSetBuildsTheListAgain) {
    AddEncounter(GuildBossEncounterType::Red, 500, 500);
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();
    const GuildBossSetElement* fought = menu.SetElements().at(1);
    // Looks the crystal up again on each call instead of keeping a pointer, so it reads whatever
    // element stands in the first slot at that moment.
    const auto crystalHp = [](const GuildBossSetElement& set) {
        return set.crystalSlots.at(0)
            ->GetComponentInChildren<GuildBossEncounterElement>(true)
            ->hpBar->progressText->Text();
    };
    EXPECT_TRUE(crystalHp(*fought).starts_with("500/500")) << crystalHp(*fought);
    menu.Close();

    // Another member's battle wore the crystal and the boss down while the raid was closed.
    CurrentGuildBossSet& set = *progression.Player().guild.guildState->guildBoss->currentSet;
    // The index is the order of AddEncounter(): 0 is the red crystal, 1 the boss.
    set.encounters[0].enemyHpLeft = 0;
    set.encounters[1].enemyHpLeft = 250;
    Show();
    // The same address means that the element was kept. It is an ASSERT because the lines below go
    // on reading through `fought`, which would point at a replaced element if the list had been
    // rebuilt.
    ASSERT_EQ(menu.SetElements().at(1), fought);
    EXPECT_TRUE(crystalHp(*fought).starts_with("0/500")) << crystalHp(*fought);
    EXPECT_TRUE(fought->bossElement->hpBar->progressText->Text().starts_with("250/1000"));
    EXPECT_TRUE(fought->crystalSlots.at(0)
                    ->GetComponentInChildren<GuildBossEncounterElement>(true)
                    ->completedGroup->IsActive());
    menu.Close();

    // The boss fell and the next set is fought: the list is built from it.
    set.set = 2;
    set.setId = "3-0-0-2";
    set.encounters[1].enemyHpLeft = 1000;
    Show();
    // The fight has moved from set 1 to set 2, so set 1 now counts as beaten. `fought` is not
    // touched any more, since it belonged to the earlier list.
    EXPECT_EQ(States(menu), (std::vector<SetState>{SetState::Completed, SetState::Completed, SetState::Active}));
}

TEST_F(GuildRaidMenuTest, AWaitingSeasonRewardShowsItsResultsAndIsClaimedFromThePopupIntoTheLoot) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    RewardConfigDto gold;
    gold.items["gold"] = LootItemDto{.min = 40};
    // Indices and positions are counted from zero here and shown from one: position 11 reads "12",
    // and final set 2 of a tier of 3 reads "3 of 3".
    progression.Player().guild.guildBoss.unclaimedSeasonEndReward =
        GuildSeasonEndRewardDto{.season = 2,
                                .finalTierIndex = 1,
                                .finalSetIndex = 2,
                                .totalSetsInFinalTier = 3,
                                .visualId = "guild_boss_dungeon_2",
                                .finalPosition = 11,
                                .finalSetBossDamageDealt = 18450,
                                .finalSetCrystalDamageDealt = 6120,
                                .reward = gold};
    // The answer is stored under the request's name, and TimesApplied() below counts by the same
    // name, so the two strings have to match.
    progression.services.backEnd.SetResponseData("CLAIM_GUILD_BOSS_SEASON_END_REWARD",
                                                 R"({"rewardResult":{"otherItems":[{"itemId":"gold","amount":40}]}})");
    GuildRaidMenu& menu = Show();
    // Show() has already run one frame. This further one lets the popup that the raid brings up by
    // itself appear.
    Step();

    GuildBossSeasonResetPopup* popup = menus->Menus().GetGuildBossSeasonResetPopup(false);
    // The lookup may give null, so that is tested first, and the ASSERT stops the test before the
    // texts are read through the pointer.
    ASSERT_TRUE(popup != nullptr && popup->IsOpen());
    EXPECT_EQ(popup->positionText->Text(), "12") << "places are shown from one";
    EXPECT_EQ(popup->bossDamageText->Text(), "18450");
    EXPECT_EQ(popup->crystalDamageText->Text(), "6120");
    EXPECT_NE(popup->setReachedText->Text().find("3 of 3"), std::string::npos) << popup->setReachedText->Text();
    // The fixture's season 3 has started and not yet ended, so there is no next season to
    // announce.
    EXPECT_EQ(popup->nextSeasonText->Text(), "") << "a season is running";

    Required(popup->claimButton.Get()).onClick();
    // Checked before anything is run, so the button must be disabled within the click itself. A
    // second tap in the same frame could otherwise send a second claim.
    EXPECT_FALSE(popup->claimButton->IsInteractable()) << "the claim runs once";
    // The popup stays open until the back end has answered, and closes only then.
    EXPECT_TRUE(progression.services.Run([&] { return !popup->IsOpen(); })) << "the claim is answered";
    EXPECT_FALSE(progression.progression->guildBossProgression->HasUnclaimedSeasonReset());
    EXPECT_EQ(progression.services.backEnd.TimesApplied("CLAIM_GUILD_BOSS_SEASON_END_REWARD"), 1);
    LootOpeningMenu* loot = menus->Menus().GetLootOpeningMenu(false);
    EXPECT_TRUE(loot != nullptr && loot->IsOpen()) << "the season's chest opens";
    const PostGameBackdrop* backdrop = menus->Menus().GetPostGameBackdrop(false);
    EXPECT_TRUE(backdrop != nullptr && backdrop->IsOpen()) << "over the post-game backdrop";
    EXPECT_TRUE(menu.IsOpen());
}

// After the season's end, once its reward is claimed: the raid shows how the guild finished, with the season's board.
TEST_F(GuildRaidMenuTest, BetweenSeasonsTheClaimedSeasonLeavesItsResultsWithTheLeaderboardButton) {
    // Needs both records of the same season 3: the unclaimed reward, which brings up the popup,
    // and lastSeasonResults, which outlives the claim and feeds the panel behind it.
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildBossProgressionData& boss = *progression.Player().guild.guildState->guildBoss;
    // As the back end tells it between seasons: the next season, not yet started, beside the one that ended.
    boss.currentSeason = GuildSeason{.season = 4,
                                     .startedOn = kNow + TimeSpan::FromDays(1),
                                     .endsOn = kNow + TimeSpan::FromDays(14),
                                     .nextSeasonStartsOn = kNow + TimeSpan::FromDays(1),
                                     .seasonTogglesOn = kNow + TimeSpan::FromDays(1)};
    // Zero-based like the reward's fields: final tier 1 of 2 is the last dungeon, whose visuals
    // are "guild_boss_dungeon_2", and final set 2 of 3 is its last set.
    boss.lastSeasonResults = SimpleGuildSeasonResults{.season = 3,
                                                      .finalTier = 1,
                                                      .totalTiers = 2,
                                                      .finalSet = 2,
                                                      .numSetsInTier = 3,
                                                      .bossLevelId = "guild_boss_1",
                                                      .finalTierVisualId = "guild_boss_dungeon_2",
                                                      .positionInLeaderboard = 11,
                                                      .totalPositionsInLeaderboard = 40};
    RewardConfigDto gold;
    gold.items["gold"] = LootItemDto{.min = 40};
    // The season alone is given besides the gold, since this test does not read the popup's
    // figures.
    progression.Player().guild.guildBoss.unclaimedSeasonEndReward =
        GuildSeasonEndRewardDto{.season = 3, .reward = gold};
    progression.services.backEnd.SetResponseData("CLAIM_GUILD_BOSS_SEASON_END_REWARD",
                                                 R"({"rewardResult":{"otherItems":[{"itemId":"gold","amount":40}]}})");
    GuildRaidMenu& menu = Show();
    Step();
    GuildBossSeasonResetPopup& popup = Required(menus->Menus().GetGuildBossSeasonResetPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    // The panel stands already while the reward is unclaimed, so the claim only uncovers it.
    EXPECT_TRUE(menu.seasonHasEndedGroup->IsActiveInHierarchy()) << "the results stand behind the reward's popup";
    Required(popup.claimButton.Get()).onClick();
    ASSERT_TRUE(progression.services.Run([&] { return !popup.IsOpen(); }));
    // Tapped through as the player does, back to the raid.
    LootOpeningMenu& loot = Required(menus->Menus().GetLootOpeningMenu(false));
    // Goes on until the loot is closed and nothing covers the raid. Those are two conditions
    // because something may still lie over the raid after the loot has gone; then frames pass
    // without a tap. The limit is 40 rounds of 30 frames, and the assertion after the loop reports
    // a raid that is still covered.
    for (int tap = 0; tap < 40 && (loot.IsOpen() || menu.IsCovered()); ++tap) {
        if (loot.IsOpen()) {
            loot.OnUserTap();
        }
        for (int frame = 0; frame < 30; ++frame) {
            Step();
        }
    }
    ASSERT_FALSE(menu.IsCovered());

    ASSERT_TRUE(menu.IsOpen());
    const Node& ended = Required(menu.seasonHasEndedGroup.Get());
    EXPECT_TRUE(ended.IsActiveInHierarchy()) << "the season's end stands where the dungeons stood";
    const auto panels = ended.GetComponentsInChildren<GuildBossSeasonEndPanel>();
    // Asserted before front() is used, which needs a panel to be there. The count also rules out a
    // panel shown twice.
    ASSERT_EQ(panels.size(), 1u) << "one panel, shown";
    EXPECT_NE(panels.front()->guildProgressText->Text(), "");
    const auto buttons = panels.front()->GetNode().GetComponentsInChildren<engine::Button>();
    ASSERT_EQ(buttons.size(), 1u) << "the season's board, shown";
    EXPECT_TRUE(buttons.front()->IsInteractable());

    // The handler is called directly, without a pointer event, so this covers what the button does
    // and not whether it can be hit.
    buttons.front()->onClick();
    Step();
    EXPECT_FALSE(menu.IsOpen()) << "the board is the guild screen's, which the raid would cover";
}

// A player whom the guild kicked, or who never joined, opens the raid from the game modes: it asks for a guild and
// says nothing of a season, where its header read "Season  has ended" under a season that runs on.
TEST_F(GuildRaidMenuTest, WithoutAGuildTheRaidAsksForOneAndSaysNoSeasonHasEnded) {
    // Undoes what the fixture set up. The id and the state are both cleared, because the raid
    // could tell a missing guild by either.
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId.clear();
    guild.guildState = nullptr;
    GuildRaidMenu& menu = Show();
    // Gives the screen time beyond its first frame, so a header that came up a moment later would
    // be caught too.
    StepSeconds(1.5f);

    EXPECT_TRUE(menu.noGuildStateGroup->IsActiveInHierarchy());
    EXPECT_FALSE(menu.seasonEndsText->GetNode().IsActiveInHierarchy()) << menu.seasonEndsText->Text();
    // The icon is checked as well as the text, since a hidden text beside a visible timer icon
    // would still hint at a season.
    EXPECT_FALSE(Required(menu.seasonTimerIcon.Get()).IsActiveInHierarchy());
}

// One press of the back key takes both screens away, and no claim is sent on the way: the reward
// is still unclaimed at the end, to be offered again.
TEST_F(GuildRaidMenuTest, TheBackKeyPassesTheSeasonPopupByAndLeavesTheRaidWithIt) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    RewardConfigDto gold;
    gold.items["gold"] = LootItemDto{.min = 40};
    // No claim is made here, so the back end gets no answer to give.
    progression.Player().guild.guildBoss.unclaimedSeasonEndReward = GuildSeasonEndRewardDto{.reward = gold};
    GuildRaidMenu& menu = Show();
    Step();
    GuildBossSeasonResetPopup& popup = Required(menus->Menus().GetGuildBossSeasonResetPopup(false));
    ASSERT_TRUE(popup.IsOpen());

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();

    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(popup.IsOpen()) << "closed with the raid, its reward still waiting";
    EXPECT_TRUE(progression.progression->guildBossProgression->HasUnclaimedSeasonReset());
}

// Follows the visible tier through a transition: it changes when the old list is out and the new
// one starts sliding in. A tap before that moment counts from the old tier, a tap after it from
// the new one.
TEST_F(GuildRaidMenuTest, TwoQuickTapsOnTheNextTierRunOneAfterTheOtherAndTheFirstSwitchAfterShowDoesNotSlide) {
    GuildProgressionData& guild = progression.Player().guild;
    // Adds tiers 2 and 3 to the fixture's 0 and 1, so that there is a next tier for every tap: 0
    // to 1, then 2, then 3.
    for (int tier = 2; tier < 4; ++tier) {
        GuildBossTier shown{.tier = tier, .visualsId = "guild_boss_dungeon_3"};
        shown.sets.push_back(GuildBossSetConfig{.set = 0, .bossLevelId = "guild_boss_1"});
        guild.guildState->guildBoss->tiers.push_back(std::move(shown));
    }
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 0) << "shown at once";
    EXPECT_FALSE(menu.IsTransitioningToNewTier());

    menu.OnNextTierButton();
    Step();
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 0) << "the set list slides out first";
    // Tier 0 is still the visible one, so "next" is tier 1 again. Two taps therefore end on tier 1
    // and not on tier 2.
    menu.OnNextTierButton();
    SettleTiers(menu);
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 1) << "the second tap came while the first waited, and retargeted it";

    menu.OnNextTierButton();
    // Long enough for the list to have slid out and been swapped, and short enough for the slide
    // in to be still running. The two assertions below check that the step landed in that window,
    // because the next tap is meaningless outside it.
    Step(0.3F);
    ASSERT_EQ(menu.GetCurrentVisibleTier(), 2) << "out, and sliding in";
    ASSERT_TRUE(menu.IsTransitioningToNewTier());
    // Now tier 2 is the visible one, so this tap means tier 3. It must not be dropped although a
    // transition is running.
    menu.OnNextTierButton();
    SettleTiers(menu);
    EXPECT_EQ(menu.GetCurrentVisibleTier(), 3) << "a tap during the slide is queued and runs after it";
}

// Another member's win refreshes the guild's state on a member who watches: the strip, at rest on the first dungeon,
// stays on it, which it can centre like any other.
TEST_F(GuildRaidMenuTest, TheStripAtRestOnItsFirstDungeonStaysThereAfterARefresh) {
    // A size is set before the menu is built, because the strip's scroll targets come from its
    // layout.
    menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetSize({540, 960});
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();
    SettleTiers(menu);
    const ScrollRectWithSnap& strip = *menu.tierScroller;
    // Targets are scroll positions as shares of the whole way, from 0 to 1. With two dungeons they
    // are the two ends, 0 and 1.
    const std::vector<float> targets = strip.GetTargets();
    ASSERT_EQ(targets.size(), 2U);
    EXPECT_NEAR(targets.front(), 0, 1e-3F) << "the first dungeon centres at the strip's start";
    EXPECT_NEAR(targets.back(), 1, 1e-3F) << "and the last at its end";
    // The strip's own position is checked before the refresh too, so the check after it proves
    // that it stayed and not that it came back.
    EXPECT_NEAR(strip.HorizontalPosition(), 0, 1e-3F);

    CurrentGuildBossSet& set = *progression.Player().guild.guildState->guildBoss->currentSet;
    set.set = 2;
    set.setId = "3-0-0-2";
    // Raises the event by hand, as the data above was changed without going through the guild's
    // own logic. The raid stays open all the while.
    progression.progression->guildProgression->onRefreshGuildState();
    SettleTiers(menu);

    EXPECT_EQ(menu.GetCurrentVisibleTier(), 0);
    EXPECT_NEAR(strip.HorizontalPosition(), 0, 1e-3F);
    // Shows that the refresh was really taken up: the set list has moved on to set 2 while the
    // strip kept its place.
    EXPECT_EQ(States(menu), (std::vector<SetState>{SetState::Completed, SetState::Completed, SetState::Active}));
}

// No dungeon's name is cut at the strip's edges: the strip shows the dungeon on show in its middle and its neighbours
// whole, on a phone and again on a tablet.
TEST_F(GuildRaidMenuTest, TheStripShowsItsDungeonsWholeOnEitherScreen) {
    engine::RectTransform& canvas = menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>();
    // Only a starting size for building the menu. The loop then resizes the canvas under the open
    // raid, so the layout has to follow a change of screen.
    canvas.SetSize({540, 960});
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();
    for (const auto [width, height] : kScreenSizes) {
        const Vector2 size(static_cast<float>(width), static_cast<float>(height));
        SCOPED_TRACE(size.x);
        canvas.SetSize(size);
        SettleTiers(menu);

        const Rect strip = engine::WorldRectOf(menu.tierScroller->GetRect());
        // Half a pixel of slack, so that rounding at an edge does not count as a cut.
        constexpr float kPixel = 0.5F;
        std::vector<Rect> whole;
        for (const Node* tier : menu.tiersRoot->Children()) {
            const Rect shown = engine::WorldRectOf(tier->GetRect());
            // A dungeon has to be wholly inside the strip or wholly outside it. With a strip from
            // 0 to 500, one from 400 to 600 is neither, and fails as cut.
            const bool inside = shown.x >= strip.x - kPixel && shown.Max().x <= strip.Max().x + kPixel;
            const bool outside = shown.Max().x <= strip.x + kPixel || shown.x >= strip.Max().x - kPixel;
            EXPECT_TRUE(inside || outside) << "a dungeon from " << shown.x << " to " << shown.Max().x
                                           << " is cut by the strip from " << strip.x << " to " << strip.Max().x;
            if (inside) {
                whole.push_back(shown);
            }
        }
        // The fixture has just two tiers, so both must be inside. Without this count the check
        // above would also pass with every dungeon outside the strip.
        ASSERT_EQ(whole.size(), 2U) << "the first dungeon, and the second beside it";
        // Children are visited in order, so the front one is tier 0, the tier on show.
        EXPECT_NEAR(whole.front().Center().x, strip.Center().x, 1) << "the dungeon on show stands in the middle";
    }
}

// Five whole crystals share the row: each one's "6000/6000" stands inside its bar, clear of the bar's rounded ends, on
// a phone and on a tablet, where it ran to both edges of the bar.
TEST_F(GuildRaidMenuTest, EveryCrystalsHealthStandsInsideItsBarOnEitherScreen) {
    engine::RectTransform& canvas = menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>();
    canvas.SetSize({540, 960});
    // One crystal of each type fills the five slots exactly. Being unhurt, they carry the longest
    // text that their health can give, with all eight digits.
    for (const GuildBossEncounterType type :
         {GuildBossEncounterType::Red, GuildBossEncounterType::Yellow, GuildBossEncounterType::Green,
          GuildBossEncounterType::Blue, GuildBossEncounterType::Purple}) {
        AddEncounter(type, 6000, 6000);
    }
    AddEncounter(GuildBossEncounterType::Boss, 48000, 48000);
    GuildRaidMenu& menu = Show();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(width);
        canvas.SetSize(Vector2(static_cast<float>(width), static_cast<float>(height)));
        SettleTiers(menu);
        // Fetched anew for each screen, after settling, so it is the element now in the list that
        // is measured.
        const GuildBossSetElement& active = *menu.SetElements().at(1);
        int shown = 0;
        for (const Ref<Node>& slot : active.crystalSlots) {
            const auto* crystal = slot->GetComponentInChildren<GuildBossEncounterElement>(true);
            ASSERT_NE(crystal, nullptr);
            const ProgressBar2& bar = *crystal->hpBar;
            ASSERT_TRUE(bar.progressText);
            const engine::Label& value = Required(bar.progressText.Get());
            EXPECT_TRUE(value.Text().starts_with("6000/6000")) << value.Text();
            const Rect pill = engine::WorldRectOf(bar.GetRect());
            // Measures the text as it is laid out and not the label's rectangle, which may be
            // wider than the text. The bounds are in the label's own space, so the next two lines
            // carry them to world space, where the bar's rectangle is.
            const Rect drawn = value.Block().Arrange(value.GetRect().LocalRect()).bounds;
            const float left = value.GetNode().TransformPoint(Vector3(drawn.Min().x, 0, 0)).x;
            const float right = value.GetNode().TransformPoint(Vector3(drawn.Max().x, 0, 0)).x;
            // The bar's ends are round with half its height.
            const float end = pill.height / 2;
            // For a bar from 0 to 100 with a height of 20, the ends take 10 each, and the text has
            // to lie between 10 and 90.
            EXPECT_GE(left, pill.x + end) << "the health starts in the bar's rounded end";
            EXPECT_LE(right, pill.Max().x - end) << "the health ends in the bar's rounded end";
            ++shown;
        }
        // Guards the loop, which would check nothing and pass if there were no slots.
        EXPECT_EQ(shown, 5);
    }
}

TEST_F(GuildRaidMenuTest, AChestClaimRefusedBeforeItIsSentLeavesTheOpenButtonReady) {
    // The boss is beaten but LeaveTheBossChest() is not called, so there is a fight to open a
    // chest for and no chest.
    AddEncounter(GuildBossEncounterType::Boss, 1000, 0);
    GuildRaidMenu& menu = Show();
    GuildBossEncounterElement& boss = *menu.SetElements().at(1)->bossElement;

    // No chest waits in the player's record: the claim is refused at once, and no answer will come.
    boss.OnOpenButton();

    // The spinner and the disabled button are normally cleared when an answer arrives. Here none
    // does, so the refusal itself has to leave the button as it was.
    EXPECT_FALSE(boss.openButtonSpinner->IsActive());
    EXPECT_TRUE(boss.openButton->IsInteractable());
    EXPECT_EQ(progression.services.backEnd.TimesApplied("CLAIM_GUILD_BOSS_REWARD_3"), 0);
}

TEST_F(GuildRaidMenuTest, EachTierOfTheStripWearsTheHeaderStyleOfItsOwnVisuals) {
    GuildProgressionData& guild = progression.Player().guild;
    // Makes the visuals differ from the position: tier 1 would get style 1 by its index, and gets
    // style 2 by its visuals. It has to be set before Show() builds the strip.
    guild.guildState->guildBoss->tiers[1].visualsId = "guild_boss_dungeon_3";
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();

    const std::vector<GuildBossTierElement*>& tiers = menu.TierElements();
    ASSERT_EQ(tiers.size(), 2U);
    // The first dungeon's visuals name header style 0 and the third's style 2, whichever tier is being fought.
    for (const auto& [tier, style] : {std::pair{0, 0}, {1, 2}}) {
        // The pairs are tier and expected style. Tier 0 alone would not tell the two rules apart,
        // as it gives 0 either way.
        SCOPED_TRACE(tier);
        const Node& styles = *tiers[static_cast<size_t>(tier)]->stylesRoot;
        // Goes through all the styles, so a second one left active fails as surely as the right
        // one missing.
        for (int child = 0; child < styles.ChildCount(); ++child) {
            EXPECT_EQ(styles.GetChild(child).IsActive(), child == style) << child;
        }
    }
}

TEST_F(GuildRaidMenuTest, EverySetShowsItsBossAndTheChestsAheadShowWhatTheyHoldWhenTapped) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildBossProgressionData& boss = *progression.Player().guild.guildState->guildBoss;
    // Three equal chests as three objects, one for each place a reward can come from, so the
    // pointer in the popup names its source.
    const std::shared_ptr<const Reward> ahead = ChestReward();
    const std::shared_ptr<const Reward> fought = ChestReward();
    const std::shared_ptr<const Reward> listed = ChestReward();
    // Set 1 gets two rewards: this one in the dungeon's list, and another on the current set. Its
    // chest shows the current set's, its info button the listed one.
    boss.tiers[0].sets[1].reward = listed;
    boss.tiers[0].sets[2].reward = ahead;
    boss.currentSet->rewardConfig = fought;
    GuildRaidMenu& menu = Show();

    const std::vector<GuildBossSetElement*>& sets = menu.SetElements();
    ASSERT_EQ(sets.size(), 3U);
    // Each state has its own place for the boss's picture, and these three follow the states of
    // sets 0, 1 and 2. A count of 1 also catches a picture that was added twice.
    EXPECT_EQ(sets[0]->completedBossAvatarLocator->ChildCount(), 1);
    EXPECT_EQ(sets[1]->activeBossAvatarLocator->ChildCount(), 1);
    EXPECT_EQ(sets[2]->notReachedBossAvatarLocator->ChildCount(), 1);
    EXPECT_EQ(sets[0]->chestContainer->GetComponentInChildren<ChestContainer>(true), nullptr) << "a beaten set's chest "
                                                                                                 "is opened";

    PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup());
    const struct {
        const char* chestOf;
        std::function<void()> press;
        std::shared_ptr<const Reward> reward;
    } presses[] = {
        {"the set ahead",
         [&] { Required(sets[2]->chestContainer->GetComponentInChildren<ChestContainer>()).OnChestButton(); }, ahead},
        {"the set fought",
         [&] { Required(sets[1]->activeChestContainer->GetComponentInChildren<ChestContainer>()).OnChestButton(); },
         fought},
        {"the set fought, by its info button, as the dungeon lists it", [&] { sets[1]->OnChestButton(); }, listed},
    };
    // The lambdas look their buttons up when they are called, and refer to `sets`, which is the
    // menu's own list, so the raid has to stay open through the loop.
    for (const auto& press : presses) {
        SCOPED_TRACE(press.chestOf);
        press.press();
        Step();
        EXPECT_TRUE(popup.IsOpen());
        EXPECT_EQ(popup.GetReward(), press.reward);
        // Closed between presses, so that IsOpen() speaks for the press just made and not for the
        // one before.
        popup.Close();
        Step();
    }
}

TEST_F(GuildRaidMenuTest, ACrystalsBarHasADividerPastEachBuffStepAndAnInvisibleOneAtItsLeftEnd) {
    AddEncounter(GuildBossEncounterType::Red, 500, 250);
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    // Has to be in place before Show(), which lays the dividers out. Three steps give two
    // thresholds between them.
    progression.Player().guild.guildState->guildBoss->currentSet->encounters[0].buffConfigData.buffStepCount = 3;
    GuildRaidMenu& menu = Show();
    Step();

    const auto& crystal =
        Required(menu.SetElements().at(1)->crystalSlots.at(0)->GetComponentInChildren<GuildBossEncounterElement>(true));
    // The count is taken from the game's own logic and then pinned to 2, so the shares checked
    // below are sure to be those of a bar in thirds.
    const int steps = static_cast<int>(
        progression.progression->guildBossBuffProgression->GetBuffThresholdsPercentFrom(GuildBossEncounterType::Red)
            .size());
    ASSERT_EQ(steps, 2) << "three buff levels, two steps between them";
    const Node& dividers = *crystal.dividerContainer;
    ASSERT_EQ(dividers.ChildCount(), steps + 1);
    // At i + 1 of k + 1 from the bar's right end, whatever its width.
    for (int index = 0; index <= steps; ++index) {
        SCOPED_TRACE(index);
        const Node& divider = dividers.GetChild(index);
        // With two steps the bar is cut in three: index 0 stands at 2/3, index 1 at 1/3 and index
        // 2 at 0, the left end.
        const float share = 1 - static_cast<float>(index + 1) / static_cast<float>(steps + 1);
        // Equal left and right anchors tie the divider to a share of the bar's width, so it keeps
        // its place when the bar is resized.
        EXPECT_FLOAT_EQ(divider.GetRect().AnchorMin().x, share);
        EXPECT_FLOAT_EQ(divider.GetRect().AnchorMax().x, share);
        // The one at the left end has a node but no image, so there is one child more than there
        // are lines to see.
        EXPECT_EQ(divider.GetComponent<engine::UiImage>() != nullptr, index < steps) << "the last one is not drawn";
    }
}

// The raid takes the top bar over while it is open and has to hand it back on Close(), or the
// guild's context would stay on the next screen.
TEST_F(GuildRaidMenuTest, TheFoughtSetCarriesTheGuildsBuffCardsAndTheTopBarIsTheGuildsWhileTheRaidShows) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    TopBar& topBar = Required(menus->Menus().TopBar());
    GuildRaidMenu& menu = Show();
    EXPECT_EQ(topBar.GetContext(), TopBarContext::Guild);

    const GuildBossSetElement& fought = *menu.SetElements().at(1);
    const auto& products = progression.Content().standardProducts;
    int buffs = 0;
    // A product may be absent from the content, and only those present get a card, so the expected
    // number is counted here and not written down.
    for (const auto& product : {products.guildBossCritBuffSocial, products.guildBossBlockBuffSocial}) {
        buffs += product != nullptr ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(fought.guildBuffRoot->GetComponentsInChildren<GuildBuffCard>(true).size()), buffs);
    // The overview lists both buffs whatever the content sells, unlike the cards above.
    EXPECT_EQ(Required(fought.boosterOverviewButton.Get()).GetBuffItems().size(), 2U) << "crit and block";

    menu.Close();
    EXPECT_EQ(topBar.GetContext(), TopBarContext::None);
}

TEST_F(GuildRaidMenuTest, ComingBackToTheGameShowsTheFiguresThatArrivedMeanwhile) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    GuildRaidMenu& menu = Show();
    const ProgressBar2& hp = *menu.SetElements().at(1)->bossElement->hpBar;

    // Changes the figure without raising the refresh event, so coming back into focus is all that
    // can bring it to the bar.
    progression.Player().guild.guildState->guildBoss->currentSet->encounters[0].enemyHpLeft = 300;
    engine::Application::NotifyFocus(false);
    // No frame is run after this: the bar must be up to date as soon as the focus change has been
    // handled. The reference to the bar was taken before, so its element has to be kept as well.
    engine::Application::NotifyFocus(true);

    EXPECT_TRUE(hp.progressText->Text().starts_with("300/1000")) << hp.progressText->Text();
}

TEST_F(GuildRaidMenuTest, AnEarlierSetsChestComesWithTheBossDefeatedTitleAndTheBossesName) {
    AddEncounter(GuildBossEncounterType::Boss, 1000, 600);
    // The chest names set "3-0-0-0" while "3-0-0-1" is being fought, and that difference is what
    // calls for the popup.
    LeaveTheBossChest("3-0-0-0", "0");
    // A localization term and not a text for display; the popup is expected to show its
    // translation. It can be set this late because the universe points at this very level.
    bossLevel.name = "levels/guild_boss_1";
    Show();
    Step();

    const TierUpPopup* popup = menus->Menus().GetGuildBossDefeatedPopup(false);
    ASSERT_TRUE(popup != nullptr && popup->IsOpen());
    // The template's own title is the arena's; showing the popup looks its term up again.
    EXPECT_EQ(popup->tierUpHeader->Text(), LocalizationUtil::GetString("guild_boss/boss_defeated_header"));
    EXPECT_EQ(popup->tierUpText->Text(), LocalizationUtil::GetString("levels/guild_boss_1"));
}

// The boss's own Open is tapped, and the guild moves on to the next set while its claim is on its way: the chest is
// an earlier set's now, and the boss-defeated popup shows it, waiting on the claim; once it is claimed, the popup
// goes, and does not stand there offering a chest that is no longer there.
TEST_F(GuildRaidMenuTest, TheBossDefeatedPopupGoesOnceTheBosssOwnOpenHasClaimedItsChest) {
    // Here the chest's id equals the fought set's, so at first it belongs to the boss's own Open
    // button and no popup is due.
    AddEncounter(GuildBossEncounterType::Boss, 1000, 0);
    LeaveTheBossChest("3-0-0-1", "1");
    progression.services.backEnd.SetResponseData("CLAIM_GUILD_BOSS_REWARD_3",
                                                 R"({"rewardResult":{"otherItems":[{"itemId":"gold","amount":40}]}})");
    GuildRaidMenu& menu = Show();
    Step();
    const TierUpPopup* popup = menus->Menus().GetGuildBossDefeatedPopup(false);
    EXPECT_FALSE(popup != nullptr && popup->IsOpen()) << "the fought set's own chest is opened on its boss";

    menu.SetElements().at(1)->bossElement->OnOpenButton();
    ASSERT_TRUE(progression.progression->guildBossProgression->IsClaimingBossReward());
    // Only the id is moved, which is enough to turn the waiting chest into an earlier set's. Done
    // while the claim is in flight, so the popup and the claim now meet over one chest.
    progression.Player().guild.guildState->guildBoss->currentSet->setId = "3-0-0-2";
    Step();
    // Frames do not answer the claim, only Run() does. This makes sure that the popup below came
    // up during the claim and not after it.
    ASSERT_TRUE(progression.progression->guildBossProgression->IsClaimingBossReward())
        << "the claim is still on its way";
    popup = menus->Menus().GetGuildBossDefeatedPopup(false);
    ASSERT_TRUE(popup != nullptr && popup->IsOpen()) << "the chest is an earlier set's now";

    EXPECT_TRUE(progression.services.Run(
        [&] { return !progression.progression->guildBossProgression->IsClaimingBossReward(); }));
    // One claim in all: the popup taking the chest over must not have sent another.
    EXPECT_EQ(progression.services.backEnd.TimesApplied("CLAIM_GUILD_BOSS_REWARD_3"), 1);
    LootOpeningMenu* loot = menus->Menus().GetLootOpeningMenu(false);
    ASSERT_TRUE(loot != nullptr && loot->IsOpen()) << "the chest opens";
    // The loot is closed first, so the popup gets a few frames to go with nothing lying over it.
    loot->Close();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_FALSE(popup->IsOpen()) << "the chest that it offered has been claimed";
    EXPECT_TRUE(menu.IsOpen());
}

// The boss-defeated popup offers the chest that the boss's own Open is claiming: its Open waits on that claim, the
// same on every frame, and a tap on it is not taken; once the back end has refused the claim, the chest still
// waits, and the popup's Open can be pressed again.
TEST_F(GuildRaidMenuTest, TheBossDefeatedPopupsOpenWaitsOnTheBosssOwnClaimOnEveryFrame) {
    // Online: the popup's button follows the connection, and counts the cheat mode as one.
    progression.Test().settings.SetCheatMode(true);
    // The same beginning as the test above, a beaten boss with its own chest, but the claim is
    // going to be refused, so the chest outlasts it.
    AddEncounter(GuildBossEncounterType::Boss, 1000, 0);
    LeaveTheBossChest("3-0-0-1", "1");
    progression.services.backEnd.SetFailure("CLAIM_GUILD_BOSS_REWARD_3", "NOT_ALLOWED");
    GuildRaidMenu& menu = Show();
    Step();
    GuildBossProgression& guildBoss = *progression.progression->guildBossProgression;
    menu.SetElements().at(1)->bossElement->OnOpenButton();
    ASSERT_TRUE(guildBoss.IsClaimingBossReward());
    // Moved after the tap, so the claim was started from the boss and the popup has to learn of it
    // from the shared progression.
    progression.Player().guild.guildState->guildBoss->currentSet->setId = "3-0-0-2";
    const TierUpPopup* popup = nullptr;
    // Looks at every frame and not just the last, because a button that flickered between ready
    // and waiting would pass a single look. The popup is looked up again each time and kept for
    // the checks after the loop.
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        popup = menus->Menus().GetGuildBossDefeatedPopup(false);
        ASSERT_TRUE(popup != nullptr && popup->IsOpen());
        EXPECT_FALSE(popup->button->IsInteractable()) << "frame " << frame;
        EXPECT_TRUE(popup->buttonSpinner->IsActive()) << "frame " << frame;
    }
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // A pointer click at the button's place on the screen, which needs the UI camera to turn its
    // rectangle into screen coordinates. It goes the way of a player's tap, so the disabled button
    // is what has to turn it away.
    TestInput::Click(ScreenRectOf(popup->button->GetNode(), camera).Center());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->button->IsInteractable()) << "the tap leaves the popup waiting on the claim";
    EXPECT_TRUE(popup->buttonSpinner->IsActive());

    // The claim ends here by being refused, which clears the claiming state but leaves the reward
    // with the player.
    ASSERT_TRUE(progression.services.Run([&] { return !guildBoss.IsClaimingBossReward(); }));
    Step();
    // Tells that the progression still offers the chest, so the popup staying open below is right
    // and not just late in closing.
    ASSERT_TRUE(guildBoss.CanClaimOldBossReward());
    ASSERT_TRUE(popup->IsOpen()) << "the chest still waits";
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_TRUE(popup->button->IsInteractable()) << "frame " << frame;
        EXPECT_FALSE(popup->buttonSpinner->IsActive()) << "frame " << frame;
    }
    // Taken this time: the claim's answer may come within the tap's own frames, so the back end's count tells.
    progression.services.backEnd.ClearFailure("CLAIM_GUILD_BOSS_REWARD_3");
    // A refused claim does not count as applied, so the count of 1 waited for below is this tap's
    // own claim.
    popup->button->Click();
    EXPECT_TRUE(progression.services.Run([&] {
        return progression.services.backEnd.TimesApplied("CLAIM_GUILD_BOSS_REWARD_3") == 1;
    })) << "the popup's Open claims the chest";
}

}  // namespace
}  // namespace grix
