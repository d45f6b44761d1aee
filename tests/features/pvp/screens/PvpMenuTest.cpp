/*
 * Runs the arena's screens on a test menu stack with a clock set to noon, and reads back the nodes
 * and labels that a player would see. A test writes leagues, results, ratings or buffs into the
 * player's progression, opens the arena, steps frames so that the panels catch up, and then checks
 * what is active and what the texts say. Two fixtures share this pattern: one starts from a bare
 * progression, the other loads the sample content and a league of three tiers. Most state must be
 * in place before the arena opens, while some tests change it under the open panel to see how the
 * panel reacts.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/pvp/screens/PvpTierMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// The members depend on their order: the menus are built from the progression and keep company
// with the address of the settings, so both stand above them and are destroyed after them.
class PvpMenuTest : public testing::Test {
protected:
    // Noon leaves the results that end at 22 or 23 o'clock on this same date still ahead, and is
    // the `now` from which the season test counts its hours.
    PvpMenuTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    // The callback counts how often the arena is left, so a test can tell a key that left it from
    // one that a layer above took. The one frame stepped here lets the panel settle, but also
    // moves the clock slightly and may leave an opening sequence still running.
    PvpMenu& Show() {
        PvpMenu& menu = Required(menus->Menus().GetPvpMenu());
        menu.Show([this] { ++backs; });
        Step();
        return menu;
    }

    TestProgression progression;
    Settings settings;
    // Built with the fixture, before the constructor's body sets the clock. Player data can still
    // be changed afterwards through `progression`, as the tests do before they call Show.
    std::unique_ptr<TestMenus> menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &settings);
    int backs = 0;
};

// The progression is left with an empty league list, which is the state under test: the screen
// opens, but only its waiting group shows, with neither the tabs nor the duels.
TEST_F(PvpMenuTest, WithoutALeagueTheArenaWaitsForItAndTheBackKeyLeavesOnce) {
    PvpMenu& menu = Show();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_TRUE(menu.noStateGroup->IsActiveInHierarchy());
    EXPECT_FALSE(menu.tabButtonsGroup->IsActive());
    EXPECT_FALSE(Required(menu.GetDuelMenu()).GetNode().IsActive());

    // One press must both close the screen and run the callback once; a count of 2 would mean that
    // the closing reported itself twice.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(backs, 1);
}

// The popup flag has to fall together with the sequence. Were it left standing after the cut,
// whatever waits on IsShowingPopups would wait for a sequence that no longer runs.
TEST_F(PvpMenuTest, AReturnCutShortByACoveringScreenHoldsBackNoLaterPopup) {
    progression.Player().pvp.pvpLeagues.emplace_back();
    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    duels.StartClaimRewardSequence(false);
    Step();
    ASSERT_TRUE(duels.RewardSequenceIsRunning()) << "the sequence waits before it counts";
    ASSERT_TRUE(duels.IsShowingPopups());

    // Ends the sequence at once instead of letting it play out, so both flags are read with no
    // frame in between.
    duels.CompleteCountUpSequences();
    EXPECT_FALSE(duels.RewardSequenceIsRunning());
    EXPECT_FALSE(duels.IsShowingPopups()) << "the day's claim and the season's reset may come";
}

// The profile is asked for only after a frame, and checked for null before use. Comparing user ids
// proves that it shows the player's own profile and not merely some profile.
TEST_F(PvpMenuTest, ThePlayersCardOpensTheOwnProfile) {
    progression.Player().pvp.pvpLeagues.emplace_back();
    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    duels.OnPlayerProfileButton();
    Step();
    PlayerProfileMenu* profile = menus->Menus().GetPlayerProfileMenu(false);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsOpen());
    EXPECT_EQ(profile->ShownUserId(),
              progression.services.services->playerProfileService->GetMyBasicPlayerProfile().socialUser.userId);
}

/// A day's result whose reward gives that much of an item.
PeriodResultProgressionData Day(int season, int endHour, const ItemConfig* item, int amount) {
    // The result shares ownership of the reward, so it stays valid when the returned value is
    // copied into the player's results.
    auto reward = std::make_shared<Reward>();
    reward->loot.emplace();
    LootItem lootItem;
    // Only the address is kept, so the caller's ItemConfig must outlive the result; the tests
    // declare it first for that reason.
    lootItem.item = item;
    lootItem.probability = 1;
    // Equal bounds and a probability of 1 leave nothing to chance: Day(7, 23, &coin, 20) gives
    // exactly 20, so two rewards can be compared by amount.
    lootItem.min = amount;
    lootItem.max = amount;
    reward->loot->items.insert_or_assign("coin", lootItem);
    return {.season = season, .leagueIndex = 0, .reward = reward, .endTime = DateTime(2030, 5, 1, endHour, 0, 0)};
}

TEST_F(PvpMenuTest, ABetterDayRewardIsAChangeOnlyWithinTheSameDay) {
    ItemConfig coin;
    coin.id = "coin";
    // The snapshot is season 7, ending at 23 o'clock, with 10 coins. Each case below alters it: 20
    // coins alone is a change, but 20 coins with season 8 or an end at 22 o'clock is a different
    // day and so no change.
    const PeriodResultProgressionData before = Day(7, 24 - 1, &coin, 10);
    const struct {
        const char* what;
        std::optional<PeriodResultProgressionData> now;
        bool changed;
    } cases[] = {
        {"more of the reward the same day", Day(7, 23, &coin, 20), true},
        {"the same reward", Day(7, 23, &coin, 10), false},
        {"another day", Day(8, 23, &coin, 20), false},
        {"a day that ends at another time", Day(7, 22, &coin, 20), false},
        {"no day now", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional becomes a null pointer, the form in which HasChanged takes "no day".
        // The pointer leads into the case itself, which lives through the call.
        EXPECT_EQ(PvpDuelMenu::HasChanged(c.now ? &*c.now : nullptr, &before), c.changed);
    }
    // The same 10 coins as in the snapshot above, which counted as no change there; here it is the
    // missing snapshot alone that makes the day new.
    const PeriodResultProgressionData first = Day(7, 23, &coin, 10);
    EXPECT_TRUE(PvpDuelMenu::HasChanged(&first, nullptr)) << "no snapshot: any day is new";
}

// Two leagues are set up so that the indices 1 and 0 passed to the popup both have an entry.
TEST_F(PvpMenuTest, ASeasonResetShowsItsRewardAndNoCreatureForALowerLeague) {
    ItemConfig coin;
    coin.id = "coin";
    progression.Player().pvp.pvpLeagues.resize(2);
    PvpMenu& menu = Show();
    PvpSeasonResetPopup& popup = Required(menus->Menus().GetPvpSeasonResetPopup());
    const PeriodResultProgressionData day = Day(7, 23, &coin, 25);

    // The place goes in counted from zero and is shown counted from one, so 140 reads "141". The
    // groups are checked straight after the call, without a frame.
    popup.Show({}, 900, 140, 2, 1, 0, -1, nullptr, 0, false, "", day.reward,
               Required(menu.GetGameModeMenu()->GetModalComponent()));

    EXPECT_TRUE(popup.leagueDownGroup->IsActive());
    EXPECT_TRUE(popup.rewardGroup->IsActive());
    EXPECT_TRUE(popup.midGroup->IsActive()) << "the reward stands in the middle";
    EXPECT_FALSE(popup.creatureDiscoveryGroup->IsActive()) << "a drop finds no new creature";
    EXPECT_EQ(popup.finalPositionText->Text(), "141");
}

// A chest in the reward takes another path than loot: the popup puts the chest's model under the
// locator and takes name and button text from the chest case.
TEST_F(PvpMenuTest, ASeasonResetShowsItsChestsModelUntilItCloses) {
    // The content's catalogue, which holds the chests' models, is a data asset of the client.
    RegisterClientTypes();
    const Universe& universe = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
    // Borrows the model of the catalogue's first chest, so the test needs no asset of its own. The
    // reward below holds this config by address, so it has to live until the popup has closed.
    const ChestConfig iron{.id = "chest_test", .displayName = "Iron chest", .asset = universe.chests->chests.front()};
    auto reward = std::make_shared<Reward>();
    reward->chestReward.emplace().chest = &iron;
    progression.Player().pvp.pvpLeagues.resize(2);
    PvpMenu& menu = Show();
    PvpSeasonResetPopup& popup = Required(menus->Menus().GetPvpSeasonResetPopup());

    popup.Show({}, 1040, 2, 2, 0, 1, 1, nullptr, 0, false, "", reward,
               Required(menu.GetGameModeMenu()->GetModalComponent()));
    Step();

    ASSERT_EQ(popup.rewardLocator->ChildCount(), 1) << "the chest's own model, not a list of items";
    EXPECT_NE(popup.rewardLocator->GetChild(0).GetComponent<engine::Animator>(), nullptr) << "it moves";
    EXPECT_EQ(popup.rewardName->Text(), "Iron chest");
    EXPECT_EQ(popup.buttonText->Text(), LocalizationUtil::GetString("term:buttons/open"));
    EXPECT_FALSE(popup.trophyContainer->IsActive()) << "no trophy: no empty place for one";

    // No frame is stepped after closing, so the model must be gone as soon as Close returns and
    // cannot linger into the next time the popup shows.
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(popup.rewardLocator->ChildCount(), 0) << "the model goes with its assets";
}

// The popup depends on the difference between a snapshot and the present results, so the order
// matters: take the snapshot at 10 coins, raise the reward to 30, then start the sequence.
TEST_F(PvpMenuTest, ABetterDailyRewardAfterADuelOpensTheStatusPopupOnceOverTheArena) {
    ItemConfig coin;
    coin.id = "coin";
    PvpProgressionData& pvp = progression.Player().pvp;
    pvp.pvpLeagues.emplace_back();
    pvp.period.results = {Day(7, 23, &coin, 10)};
    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    // Must come before the results are replaced, or 30 would be compared with 30. The new result
    // keeps season 7 and its end at 23 o'clock, since HasChanged passes over another day.
    duels.SaveCurrentPositionBuffAndReward();

    // The day's reward grows while the duel is fought.
    pvp.period.results = {Day(7, 23, &coin, 30)};
    duels.StartClaimPositionChangeSequence();
    Step();

    PvpStatusUpdatedPopup& status = Required(menus->Menus().GetPvpStatusUpdatedPopup(false));
    ASSERT_TRUE(status.IsOpen());
    EXPECT_TRUE(status.rewardGroup->IsActive());
    EXPECT_TRUE(duels.IsShowingPopups()) << "nothing else pops up over it";

    // The second run compares 30 with the renewed snapshot of 30 and finds nothing to show.
    // Without that renewal the popup would open again after every such sequence.
    status.Back();
    duels.StartClaimPositionChangeSequence();
    Step();
    EXPECT_FALSE(status.IsOpen()) << "the snapshot was taken again as it opened";
}

// A lost duel takes rating and no score, so the tier bar has nothing to count: the card reads the rating that the back
// end keeps, and the loss is seen, where the card read the rating from before the duel until a duel was won.
TEST_F(PvpMenuTest, ALostDuelsRatingShowsOnTheCardAsTheArenaOpens) {
    PvpProgressionData& pvp = progression.Player().pvp;
    pvp.pvpLeagues.emplace_back();
    pvp.rating = 400;
    // Takes 16 from 400 and adds no score, which leaves 384. It happens before the arena opens, as
    // it would on the return from a duel.
    pvp.AddRatingAndScore(-16, 0);

    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    // Long enough for a count to have ended, so the card is read at rest.
    engine::FrameLoop::StepSeconds(3);

    EXPECT_EQ(duels.playerRatingText->Text(), "384");
    EXPECT_EQ(pvp.GetVisibleRating(), 384);
}

// The place that a lost duel costs counts down on the card from the place at the duel's start, so that the card ends
// at the place that the back end gives and no other player's place on the board.
TEST_F(PvpMenuTest, ALostDuelsPlaceShowsOnTheCardAsTheArenaOpens) {
    PvpProgressionData& pvp = progression.Player().pvp;
    pvp.pvpLeagues.emplace_back();
    pvp.rating = 400;
    // Places are held from zero: 90 and 93 are shown as "91" and "94". The card starts from the
    // last seen place and counts to the present one.
    pvp.lastSeenPosition = 90;
    pvp.playerPosition = 93;
    pvp.AddRatingAndScore(-16, 0);

    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    EXPECT_EQ(duels.playerPositionText->Text(), "91") << "the place at the duel's start, before the count";
    // The first reading comes after the single frame in Show, while the old place still stands;
    // these seconds then carry the count to its end.
    engine::FrameLoop::StepSeconds(8);

    EXPECT_EQ(duels.playerPositionText->Text(), "94");
    // The finished count clears the starting place, so opening the arena again has no old place to
    // count from.
    EXPECT_FALSE(pvp.lastSeenPosition);
}

// Each layer is closed and a frame stepped before the next one opens, so every reading of
// IsShowingPopups answers for one layer alone.
TEST_F(PvpMenuTest, TheDaysClaimWaitsForTheSeasonResetAndTheCoinStoreButNotForTheBuffList) {
    progression.Player().pvp.pvpLeagues.resize(2);
    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    // The arrival's own reward sequence plays first.
    for (int frame = 0; frame < 600 && duels.IsShowingPopups(); ++frame) {
        Step();
    }
    ASSERT_FALSE(duels.IsShowingPopups());

    PvpSeasonResetPopup& reset = Required(menus->Menus().GetPvpSeasonResetPopup());
    // Shown without a reward this time: it is the open popup itself that holds others back,
    // whatever it contains.
    reset.Show({}, 900, 140, 2, 1, 0, -1, nullptr, 0, false, "", nullptr,
               Required(menu.GetGameModeMenu()->GetModalComponent()));
    Step();
    EXPECT_TRUE(duels.IsShowingPopups()) << "the season's reset is a layer of the arena, not of the stack";
    reset.Close();
    Step();
    EXPECT_FALSE(duels.IsShowingPopups());

    GameModeStorePopup& store = Required(MenuOf(menus->Menus().gameModeStorePopup, true));
    store.Show(GameMode::Pvp, "", nullptr);
    Step();
    EXPECT_TRUE(duels.IsShowingPopups()) << "the arena's coin store";
    store.Close();
    Step();

    duels.OnBuffButtonPressed();
    Step();
    // The list is first proved open; otherwise the flag could be false merely because nothing had
    // opened.
    const BuffListPopup* buffs = menus->Menus().GetPvpBuffsPopup(false);
    ASSERT_TRUE(buffs != nullptr && buffs->IsOpen());
    EXPECT_FALSE(duels.IsShowingPopups()) << "the buffs' list does not hold the day's claim back";
}

// The same menu object is closed and shown again, so a panel left active would survive into the
// next visit. The check reads the reference obtained from the first opening.
TEST_F(PvpMenuTest, ATierListOpenAsTheArenaCloseIsGoneWhenItOpensAgain) {
    PvpLeagueDto league;
    league.tiers.resize(3);
    progression.Player().pvp.pvpLeagues = {league};
    PvpMenu& menu = Show();
    menu.ShowTierList();
    ASSERT_TRUE(menu.tierMenu->GetNode().IsActive());

    menu.Close();
    Step();
    Show();

    EXPECT_FALSE(menu.tierMenu->GetNode().IsActive()) << "the arena opens on its duels";
}

TEST_F(PvpMenuTest, TheBackKeyClosesTheTierRewardsBeforeTheArena) {
    PvpLeagueDto league;
    league.tiers.resize(3);
    progression.Player().pvp.pvpLeagues = {league};
    PvpMenu& menu = Show();
    PvpDuelMenu& duels = Required(menu.GetDuelMenu());
    duels.OnTierTooltipPressed();
    EXPECT_FALSE(duels.tierRewardListTooltip->IsOpen()) << "not while the return's sequence counts";
    // Cuts the opening sequence short, which is what makes the second press on the tier bar work
    // where the first was ignored.
    duels.CompleteCountUpSequences();
    duels.OnTierTooltipPressed();
    ASSERT_TRUE(duels.tierRewardListTooltip->IsOpen());

    // The layer on top takes the key: the tooltip closes, the arena stays open and its callback is
    // not run.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(duels.tierRewardListTooltip->IsOpen());
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(backs, 0);
}

TEST_F(PvpMenuTest, TheBackKeyClosesTheHallOfFameAndLeavesTheArenaOpen) {
    progression.Player().pvp.pvpLeagues.emplace_back();
    PvpMenu& menu = Show();
    menu.ShowLeaderboardPanel();
    Step();
    PvpLeaderboardMenu& board = Required(menu.GetLeaderboardMenu());
    board.OnTrophiesAndTitlesButton();
    Step();
    PvpTrophyLeaderboardMenu& hall = Required(menus->Menus().GetPvpHallOffFamePopup(false));
    ASSERT_TRUE(hall.IsOpen());

    // The second frame matters: if the same press were also passed on to the arena, it would show
    // there a frame later, as a closed menu or a count above 0.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    Step();
    EXPECT_FALSE(hall.IsOpen());
    EXPECT_TRUE(menu.IsOpen()) << "one back key leaves one screen";
    EXPECT_EQ(backs, 0);
}

// The countdown aims at the running season's start when that still lies ahead, and otherwise at
// the next season's start. In the second case 2 hours therefore win over 5 and the text says "1h".
// Once the next start has passed, neither date is counted and the text says "soon".
TEST_F(PvpMenuTest, AnEndingSeasonCountsDownToTheNextUntilItsStartHasPassed) {
    const DateTime now(2030, 5, 1, 12, 0, 0);
    // The panel's first frames take the clock a little past `now`, so the hours left show one less.
    const struct {
        const char* name;
        std::optional<DateTime> startedOn;
        DateTime nextStartOn;
        const char* clock;
    } cases[] = {
        {"the next season ahead", std::nullopt, now + TimeSpan::FromHours(5), "Season 8 starts in 4h"},
        {"the running season's start ahead of the next", now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(5),
         "Season 8 starts in 1h"},
        {"the next season's start has passed", std::nullopt, now - TimeSpan::FromMinutes(1), "Season 8 starts soon"},
        {"passed, though the running season's start lies ahead", now + TimeSpan::FromHours(2),
         now - TimeSpan::FromMinutes(1), "Season 8 starts soon"},
    };
    progression.Player().pvp.pvpLeagues.emplace_back();
    // The arena opens once and the panel is used again for every case, so each case also checks
    // that nothing of the last one stays behind.
    PvpDuelMenu& duels = Required(Show().GetDuelMenu());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole season state is replaced, so no date carries over from the case before. The
        // text names season 8, one above the running season 7.
        progression.Player().pvp.season =
            PvpSeasonState{.season = 7, .seasonStartedOn = c.startedOn, .nextSeasonStartOn = c.nextStartOn};
        // Only the next season's start decides this: in the last case it is true although the
        // running season's start is still two hours away.
        EXPECT_EQ(duels.NextSeasonHasStarted(), c.nextStartOn < now);
        duels.SetSeasonIsEndingState(true);
        EXPECT_TRUE(duels.seasonIsEndingGroup->IsActive());
        EXPECT_FALSE(duels.duelGroup->IsActive());
        // A search from the back limited to position 0 matches only at the very start, so this
        // tests a prefix and ignores any minutes that follow the hours.
        EXPECT_EQ(duels.timeUntilNextSeasonClock->timeLeftText->Text().rfind(c.clock, 0), 0U)
            << duels.timeUntilNextSeasonClock->timeLeftText->Text();
    }
}

// Visibility is switched on the card's content and not on its node, and the test reads the content
// for that reason.
TEST_F(PvpMenuTest, ADuelCardsContentIsHiddenAndShownByItsNode) {
    Node& card = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/pvp/pvp_duel_element.xml")),
                                     &menus->AddScreen("Cards").GetNode());
    PvpDuelElement& element = Required(card.GetComponent<PvpDuelElement>());
    PvpDuelMenu::SetElementVisible(card, false);
    EXPECT_FALSE(element.content->IsActive());
    PvpDuelMenu::SetElementVisible(card, true);
    EXPECT_TRUE(element.content->IsActive());
    Node& other = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/pvp/pvp_tier_element.xml")),
                                      &menus->AddScreen("Other").GetNode());
    PvpDuelMenu::SetElementVisible(other, false);
    EXPECT_TRUE(other.IsActive()) << "a node without a duel card is left alone";
}

/// The arena over the sample content, whose buffs and arena place the panel's buff row reads.
class ArenaBuffsTest : public testing::Test {
protected:
    // The menus are made in the body here, since the sample content must be loaded before
    // progression.Make() builds on it. The clock is set before either.
    ArenaBuffsTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &settings);
        PvpLeagueDto league;
        league.tiers.resize(3);
        // Three tiers of 4 points make a track of 12: the first ends at 4, the second at 8, the
        // third at 12. The tests' scores of 1, 5 and 12 are chosen against these bounds.
        for (PvpTierConfigDto& tier : league.tiers) {
            tier.scoreDelta = 4;
            tier.reward = RewardConfigDto{};
            tier.reward->items.insert_or_assign("currency_pvp", LootItemDto{.min = 10});
        }
        progression.Player().pvp.pvpLeagues = {league};
    }

    /// The player holds the buff from an hour ago for that many hours more.
    void Hold(const std::string& buffId, int hoursLeft) {
        const DateTime now = TimeManager::ServerTimeUtc();
        progression.Player().buffs.GetOrAddBuff(buffId).availableTime =
            TimeSlot{now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(hoursLeft)};
    }

    // Hands back the duels panel instead of the arena, with an empty callback, as no test of this
    // fixture counts how the arena is left.
    PvpDuelMenu& Show() {
        PvpMenu& menu = Required(menus->Menus().GetPvpMenu());
        menu.Show({});
        Step();
        return Required(menu.GetDuelMenu());
    }

    // Counts 60 frames to the second and drops any part of a frame: 1.5 seconds make 90 steps.
    static void StepSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
        }
    }

    TestProgression progression;
    Settings settings;
    std::unique_ptr<TestMenus> menus;
};

// The boosts in effect in the arena stand beside the button that buys them, each with its time left, and go as they
// run out; the buff of the player's place is the player card's, not theirs.
TEST_F(ArenaBuffsTest, ABoughtBoostShowsWithItsTimeLeftUntilItRunsOut) {
    // Both buffs get the same 5 hours, so the one icon in the row comes from the kind of buff and
    // not from its time. The frames stepped afterwards have used up part of a minute, hence "4h
    // 59m".
    Hold("buff_pvp_mana", 5);
    Hold("buff_pvp_rating", 5);
    PvpDuelMenu& duels = Show();
    StepSeconds(1.5f);

    ASSERT_TRUE(duels.buffIconsRoot->IsActiveInHierarchy());
    const std::vector<StatBuffIcon*> icons = duels.buffIconsRoot->GetComponentsInChildren<StatBuffIcon>();
    ASSERT_EQ(icons.size(), 1U) << "the mana boost; the rating buff is the place's";
    EXPECT_EQ(Required(icons.front()->amount.Get()).Text(), "4h 59m");
    EXPECT_TRUE(duels.playerBuffGroup->IsActiveInHierarchy()) << "the place's buff on the player's card";

    // Six hours on from the present client time is past the 5 hours held. The frames that follow
    // give the row time to notice, as it is not checked at once.
    engine::DeviceClock::Set(TimeManager::CurrentClientTimeUtc() + TimeSpan::FromHours(6));
    StepSeconds(1.5f);
    EXPECT_FALSE(duels.buffIconsRoot->IsActiveInHierarchy()) << "run out";
}

// The tier bar carries one figure, the score within the tier being played for, on the bar's own plate, which covers
// whatever segment icon lies under the bar's middle; the fill is that score's share of the whole track.
TEST_F(ArenaBuffsTest, TheTierBarReadsOneFigureOnItsPlate) {
    PvpProgressionData& pvp = progression.Player().pvp;
    // Prepares the tiers from the league's own before the score is set and the arena opens. A
    // score of 1 then lies in the first tier, which needs 4, and so reads "1/4".
    pvp.InitExtendedPvpTiers(pvp.pvpLeagues.front().tiers);
    pvp.score = 1;
    PvpDuelMenu& duels = Show();
    StepSeconds(0.5f);

    const SegmentedProgressBar& bar = Required(duels.tierProgress->segmentedProgressBar.Get());
    std::vector<std::string> figures;
    // Collects the visible labels under the bar that contain a slash, so a second figure would
    // fail the test even if the first were right. Inactive labels are passed over.
    for (const engine::Label* label : duels.tierProgress->GetNode().GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy() && label->Text().find('/') != std::string::npos) {
            figures.push_back(label->Text());
        }
    }
    EXPECT_THAT(figures, testing::ElementsAre("1/4"));
    // Both names must lead to the same label; with two of them, text set through one would leave
    // the other stale.
    EXPECT_EQ(duels.tierProgress->progressTextOnBar.Get(), bar.progressText.Get());
    EXPECT_NEAR(bar.fillImage->FillAmount(), 1.0f / 12, 1e-4) << "a quarter of the first of three tiers of 4";
}

// Beside the tier bar stands the reward of the tier being played for, and none once every tier is done.
TEST_F(ArenaBuffsTest, TheNextTiersRewardGoesOnceEveryTierIsDone) {
    PvpProgressionData& pvp = progression.Player().pvp;
    pvp.season.topTierStartRating = 8;
    pvp.InitExtendedPvpTiers(pvp.pvpLeagues.front().tiers);
    // 5 lies in the second tier, so a reward is still ahead; 12 fills all three tiers of 4, so
    // none is left.
    for (const int score : {5, 12}) {
        SCOPED_TRACE(score);
        pvp.Cheat_SetScore(score);
        PvpDuelMenu& duels = Show();
        duels.CompleteCountUpSequences();
        StepSeconds(0.5f);
        EXPECT_EQ(duels.nextTierRewardGroup->IsActiveInHierarchy(), !pvp.AllTiersCompleted());
        // Closed and stepped so that the next score is met by a fresh opening and not by a panel
        // already showing.
        Required(menus->Menus().GetPvpMenu()).Close();
        Step();
    }
    EXPECT_TRUE(pvp.AllTiersCompleted());
}

// A duel that completes a tier opens the tier-up, which names the tier that the player is in now and the score at
// which the next one follows.
TEST_F(ArenaBuffsTest, TheTierUpNamesTheTierThePlayerIsInNowAndTheScoreOfTheNext) {
    PvpProgressionData& pvp = progression.Player().pvp;
    pvp.season.topTierStartRating = 8;
    pvp.InitExtendedPvpTiers(pvp.pvpLeagues.front().tiers);
    // From 0 to 5 points passes the first tier's end at 4, so the tier at index 0 becomes the
    // unclaimed one. The popup counts from one and speaks of the tier after it: index 1 reads
    // "Tier 2".
    pvp.AddRatingAndScore(15, 5);
    pvp.CheckForTierUp();
    ASSERT_TRUE(pvp.HasUnclaimedTierUpReward());
    ASSERT_EQ(pvp.GetUnclaimedTierRewardIndex(), 0);
    PvpDuelMenu& duels = Show();
    duels.CompleteCountUpSequences();
    duels.ShowTierUpPopup();
    StepSeconds(1);

    const TierUpPopup& popup = Required(menus->Menus().GetPvpTierUpPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(Required(popup.tierUpText.Get()).Text(), "You are now in Tier 2");
    EXPECT_EQ(Required(popup.ratingText.Get()).Text(), std::to_string(pvp.GetEndScore(1)));
    const engine::Label& next = Required(Required(popup.requiresGroup.Get()).GetComponentInChildren<engine::Label>());
    EXPECT_EQ(next.Text(), "Next tier at") << "the score shown is where the next tier begins";
}

// A creature that a tier ahead lets the player find stands in its strip over the tier bar, no taller than the strip
// and wholly above the bar, so that the bar's figures stay readable; without one the strip takes no room.
TEST_F(ArenaBuffsTest, ATiersCreatureStandsInItsStripAboveTheBarWhichTakesRoomOnlyWhileItHoldsOne) {
    PvpProgressionData& pvp = progression.Player().pvp;
    pvp.InitExtendedPvpTiers(pvp.pvpLeagues.front().tiers);
    PvpDuelMenu& duels = Show();
    duels.CompleteCountUpSequences();
    StepSeconds(0.5f);
    Node& strip = Required(duels.discovervableUnitsRoot.Get());
    EXPECT_FALSE(strip.IsActive()) << "no tier of the sample league lets the player find a creature";

    // A real item of the sample content, as no tier in this league offers a creature; the list is
    // therefore handed to the panel directly.
    const ItemConfig& stone = Required(progression.Content().GetItem("summon_shard_valkyrie", false));
    duels.ShowDiscoverableCreatures({&stone}, {1});
    Step();
    ASSERT_TRUE(strip.IsActiveInHierarchy());
    ASSERT_EQ(strip.ChildCount(), 1);
    const engine::RectTransform& icon = strip.GetChild(0).GetRect();
    const engine::RectTransform& bar = Required(duels.tierProgress.Get()).GetNode().GetRect();
    // Corner 0 is used as a lower corner and corner 2 as an upper one, both in world space, so
    // nodes with different parents can be compared. The half unit of slack absorbs rounding in the
    // layout.
    const auto bottomOf = [](const engine::RectTransform& rect) { return rect.WorldCorners()[0].y; };
    const auto topOf = [](const engine::RectTransform& rect) { return rect.WorldCorners()[2].y; };
    EXPECT_LE(topOf(icon) - bottomOf(icon), topOf(strip.GetRect()) - bottomOf(strip.GetRect()) + 0.5f);
    EXPECT_GE(bottomOf(icon), topOf(bar) - 0.5f) << "the creature stands above the bar, not over its figures";

    duels.ShowDiscoverableCreatures({}, {});
    EXPECT_FALSE(strip.IsActive());
}

// The buffs' list shows the two boosts as cards of one height, their buy buttons level, and over the store's stock
// each booster under its own name, where both stood as "Boost" and the shorter effect's card stood shorter.
TEST_F(ArenaBuffsTest, TheBuffsListsCardsStandLevelAndItsStockNamesEachBooster) {
    // Fixes the canvas before anything opens, so the cards are laid out at a known size and the
    // wrapping of the long text does not depend on a default.
    menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetSize({540, 960});
    PvpDuelMenu& duels = Show();
    duels.OnBuffButtonPressed();
    StepSeconds(1);
    const BuffListPopup& popup = Required(menus->Menus().GetPvpBuffsPopup(false));
    ASSERT_TRUE(popup.IsOpen());

    const std::vector<GuildBuffCard*> cards = popup.buffRoot->GetComponentsInChildren<GuildBuffCard>();
    ASSERT_EQ(cards.size(), 2U);
    // One effect told in a line, the other in three.
    cards[0]->effectText->SetText("Short.");
    // The texts are set on cards already open, so a few frames must pass before the sizes are
    // read; otherwise the heights would be those of the old texts.
    cards[1]->effectText->SetText("An effect told at length, over the three lines that it takes on the card.");
    StepSeconds(0.1f);
    const auto heightOf = [](const Node& node) { return node.GetRect().Size().y; };
    EXPECT_FLOAT_EQ(heightOf(cards[0]->GetNode()), heightOf(cards[1]->GetNode()));
    const auto footOf = [](const GuildBuffCard* card) {
        return Required(card->useButtonGroup.Get()).GetRect().WorldCorners()[0].y;
    };
    EXPECT_NEAR(footOf(cards[0]), footOf(cards[1]), 0.5f) << "the buy buttons stand level";

    // Taken from the booster popup's own layout, so the titles are looked up for the place where
    // the stock is really displayed.
    const std::string& location = Required(progression.Content().GetStoreLayoutConfig("pvp_booster_popup"))
                                      .tabs.at(0)
                                      .sections.at(0)
                                      .displayLocation;
    std::vector<std::string> titles;
    // The rating item comes before the mana item, and the titles are expected in this same order.
    for (const std::shared_ptr<const Product>& booster : {progression.Content().standardProducts.buffPvpRatingItem,
                                                          progression.Content().standardProducts.buffPvpManaItem}) {
        const std::optional<ProductVisual> visual = SpecialOfferLayoutTemplate::GetOfferVisual(
            booster, nullptr, location, ProductState::Active, progression.Content(), progression.Player(),
            progression.services.universe);
        ASSERT_TRUE(visual.has_value());
        titles.push_back(visual->panelVisual.GetHeaderText());
    }
    EXPECT_THAT(titles, testing::ElementsAre("Rating ward", "Mana draught"));
}

}  // namespace
}  // namespace grix
