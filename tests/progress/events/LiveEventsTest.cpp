/*
 * Checks how a player's live events are held and how they behave over time: arrival and binding,
 * parent and child links, saving, scores, claims and removal. The fixture binds a player to one
 * location and one level at a stopped clock and counts the save notifications. Its helpers either
 * build a bare record or also pass it to the progression, which binds it and refuses one whose
 * location or level is not found. Time rules are checked by moving the device clock, by placing
 * slots around it or by passing an instant in. The last two tests need no player and work on
 * single records.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/ui/MenuSetupBase.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// The unnamed namespace keeps this apart from the constant of the same name in the other test
// source, so both can be linked into one program.
const DateTime kNow(2026, 5, 1, 12, 0, 0);

/// A player bound to content with one location and one level, at a stopped clock.
class LiveEvents : public testing::Test {
protected:
    LiveEvents() {
        engine::DeviceClock::Set(kNow);
        content.Add(content.locations, "arena");
        content.scorePools->scorePools["event-score"] = {ScorePoolType::Sum};
        boss.data.id = "boss";
        // The universe keeps a pointer to the level, which is why boss is a member declared before
        // it: it is destroyed after the universe.
        universe.levels.push_back(&boss);
        data.InitModel(&universe, content, settings);
        // Counting save notifications lets a test tell a call that kept a change from one that
        // found nothing to do.
        data.onSave.Subscribe(&data, [this] { ++saves; });
    }

    // Only builds the record; nothing is bound yet. A season gets an empty location id, which
    // adding accepts, while the other types are given the one location that exists.
    std::shared_ptr<LiveEventProgressionData> Event(const std::string& id, LiveEventType type,
                                                    const std::string& parent = {}) const {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = id;
        event->liveEventConfigId = id + "-config";
        event->type = type;
        event->locationId = type == LiveEventType::Season ? "" : "arena";
        event->parentLiveEventId = parent;
        return event;
    }

    // Adds at once, so whatever a test sets on the returned event comes after binding. Tests that
    // need their encounters bound call Event, fill the record and then add it themselves.
    std::shared_ptr<LiveEventProgressionData> Added(const std::string& id, LiveEventType type,
                                                    const std::string& parent = {}) {
        auto event = Event(id, type, parent);
        EXPECT_TRUE(events.Add(event, &universe));
        return event;
    }

    static ScoreRewardsProgressionData Lane(const std::string& id, const std::vector<int>& scores) {
        ScoreRewardsProgressionData lane;
        lane.scoreTierRewardId = id;
        for (const int score : scores) {
            lane.tiers.push_back({.score = score});
        }
        return lane;
    }

    // Points at the only level in the universe, so it binds unless a test changes levelId. Inside
    // the fixture this name hides the type grix::Encounter, which is why later tests write the
    // qualified name.
    static std::shared_ptr<LiveEventEncounterProgressionData> Encounter(const std::string& id) {
        auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
        encounter->encounterId = id;
        encounter->levelId = "boss";
        return encounter;
    }

    GameConfig content;
    Level boss;
    Universe universe;
    Settings settings;
    UserProgressionData data;
    // Refers into data, so it has to be declared after it. It stays valid across InitModel and
    // Reset because the object itself is not replaced.
    LiveEventsProgressionData& events = data.liveEvents;
    int saves = 0;
};

TEST_F(LiveEvents, LinksChildrenWhateverTheirOrderInTheSave) {
    const auto child = Event("child", LiveEventType::Season, "parent");
    const auto parent = Event("parent", LiveEventType::Season);
    // The child stands before its parent in the saved list, so a link made while reading that
    // entry would not find the parent yet.
    events.liveEvents = {child, parent};
    const std::string saved = ToJson(events, {.omitDefaults = true});

    UserProgressionData loaded;
    ReadJson(saved, loaded.liveEvents);
    // OnLoad makes the links once the whole list has been read. No content is bound here, so
    // linking does not depend on InitModel.
    loaded.OnLoad();
    const auto loadedParent = loaded.liveEvents.GetLiveEvent("parent");
    ASSERT_NE(loadedParent, nullptr);
    EXPECT_EQ(loadedParent->GetChild("child"), loaded.liveEvents.GetLiveEvent("child"));
    EXPECT_EQ(loaded.liveEvents.GetLiveEvent("child")->parent.lock(), loadedParent);
}

TEST_F(LiveEvents, AnArrivingChildBeforeItsParentStaysUnlinked) {
    // Unlike loading, Add looks for the parent only at the moment the child arrives. The parent
    // that comes next does not pick the child up, so the child keeps an expired parent pointer and
    // can be removed by itself.
    TestLog::ExpectError("Failed to find live event: parent");
    const auto child = Added("child", LiveEventType::Season, "parent");
    Added("parent", LiveEventType::Season);
    EXPECT_TRUE(child->parent.expired());
    EXPECT_TRUE(events.RemoveLiveEvent(child.get(), false)) << "an unlinked child counts as a top-level event";
}

TEST_F(LiveEvents, RefusesAChildThatIsLinkedAlreadyOrWouldMakeACycle) {
    TestLog::ExpectError("Tried to add a child live event multiple times: child to parent top");
    TestLog::ExpectError("Tried to add a live event child as child to other, already has parent top");
    TestLog::ExpectError("Tried to add the live event top as a child of its own descendant grandchild");
    TestLog::ExpectError("Tried to add null child live event");
    const auto top = Added("top", LiveEventType::Season);
    const auto child = Added("child", LiveEventType::Season, "top");
    const auto grandchild = Added("grandchild", LiveEventType::Season, "child");
    const auto other = Added("other", LiveEventType::Season);

    // The links are top, child, grandchild, with other standing apart. Each of these calls is
    // refused with its own error and changes no link: a repeated child, a child that has another
    // parent, an ancestor put under its own descendant, and null.
    top->AddChild(child);
    other->AddChild(child);
    grandchild->AddChild(top);
    top->AddChild(nullptr);
    EXPECT_EQ(top->children.size(), 1);
    EXPECT_TRUE(grandchild->children.empty());
    EXPECT_TRUE(top->parent.expired());
    EXPECT_EQ(LiveEventsProgressionData::GetLeaderboardIdFromEventOrParent(*grandchild), std::nullopt);
    // The lookup climbs the whole chain: grandchild and child name no leaderboard, so the id set
    // two levels up is returned.
    top->leaderboardId = "board";
    EXPECT_EQ(LiveEventsProgressionData::GetLeaderboardIdFromEventOrParent(*grandchild), "board");
}

TEST_F(LiveEvents, RemovingAnEventTakesItsDescendantsAndResetsItsPools) {
    TestLog::ExpectError("Can't remove child live event: child");
    const auto top = Added("top", LiveEventType::Season);
    // An event can name pools in two ways, as its own pool and as values of the scorePools map.
    // Removal has to reset both kinds, so each gets a score first.
    top->scorePoolId = "event-score";
    top->scorePools["points"] = "quest-score";
    const auto child = Added("child", LiveEventType::Season, "top");
    Added("grandchild", LiveEventType::Season, "child");
    Added("bystander", LiveEventType::Season);
    top->ContributeScore(40);
    data.scorePools.ContributeScore(5, "quest-score", "quest");

    // A linked child can't go without its parent. Removing top takes child and grandchild along,
    // which leaves one of the four events.
    EXPECT_FALSE(events.RemoveLiveEvent(child.get(), false));
    EXPECT_TRUE(events.RemoveLiveEvent(top.get(), false));
    ASSERT_EQ(events.liveEvents.size(), 1);
    EXPECT_EQ(events.liveEvents.front()->liveEventId, "bystander");
    EXPECT_EQ(data.scorePools.GetScore("event-score"), 0);
    EXPECT_EQ(data.scorePools.GetScore("quest-score"), 0);
    // The logged count covers direct children only: 1, although two descendants go.
    EXPECT_TRUE(TestLog::Contains("Removing live event with id: top with 1 children"));
    EXPECT_FALSE(events.RemoveLiveEvent("top", true));
}

TEST_F(LiveEvents, RefusesEventsThatDoNotBind) {
    TestLog::ExpectError("Failed to add live event: lost");
    TestLog::ExpectError("Failed to find location nowhere for live event lost");
    TestLog::ExpectError("Failed to get location 'nowhere'");
    TestLog::ExpectError("Failed to add live event: unknown-level");
    TestLog::ExpectError("Failed to find level missing for live event unknown-level");
    auto lost = Event("lost", LiveEventType::BossArena);
    lost->locationId = "nowhere";
    auto unknownLevel = Event("unknown-level", LiveEventType::BossArena);
    unknownLevel->encounters = {Encounter("fight")};
    unknownLevel->encounters.front()->levelId = "missing";

    // A refused event must leave nothing behind. The encounter named fight belongs to an event
    // whose level was not found, so it must not stay in the cache after the failed add.
    EXPECT_FALSE(events.Add(lost, &universe));
    EXPECT_FALSE(events.Add(unknownLevel, &universe));
    EXPECT_TRUE(events.Add(Event("season", LiveEventType::Season), &universe)) << "a season needs no location";
    EXPECT_EQ(events.liveEvents.size(), 1);
    EXPECT_TRUE(events.liveEventEncounterCache.empty());
}

TEST_F(LiveEvents, KeepsEveryBoundEncounterByIdAndTellsWhichAreWon) {
    TestLog::ExpectError("Could not find liveEventEncounter for checking locked state (treat as false): ghost");
    auto event = Event("arena-event", LiveEventType::BossArena);
    event->encounters = {Encounter("first"), Encounter("second")};
    ASSERT_TRUE(events.Add(event, &universe));
    event->encounters[1]->numCompleted = 1;

    EXPECT_EQ(events.liveEventEncounterCache.size(), 2);
    EXPECT_EQ(event->encounters[1]->encounterIndex, 1);
    EXPECT_EQ(event->encounters[1]->ownerLiveEvent.lock(), event);
    // Each group has to be met, and one won encounter is enough to meet it. Only second is won, so
    // both groups here pass. Below, the group of first and ghost fails, because first is not won
    // and an unknown id counts as not won.
    const std::vector<std::vector<std::string>> groups = {{"first", "second"}, {"second"}};
    EXPECT_TRUE(events.HasCompletedEncounters(&groups));
    const std::vector<std::vector<std::string>> unmet = {{"second"}, {"first", "ghost"}};
    EXPECT_FALSE(events.HasCompletedEncounters(&unmet));
    const std::vector<std::vector<std::string>> none;
    EXPECT_TRUE(events.HasCompletedEncounters(&none));
    // A group without ids counts as met, although a plain search for a won encounter in it would
    // find none.
    const std::vector<std::vector<std::string>> emptyGroup = {{}};
    EXPECT_TRUE(events.HasCompletedEncounters(&emptyGroup));

    // The cache of encounters by id has to shrink with the event list, or it would go on answering
    // for an event that is gone.
    EXPECT_TRUE(events.RemoveLiveEvent(event.get(), false));
    EXPECT_TRUE(events.liveEventEncounterCache.empty());
}

TEST_F(LiveEvents, CleansOutEventsOnlyOnceTheirVisibilityHasEnded) {
    const auto ended = Added("ended", LiveEventType::BossArena);
    // One tick past the end of visibility is enough to be removed, while an event whose
    // visibleUntil equals the current time stays: the comparison is strict.
    ended->visibleUntil = kNow - TimeSpan::FromTicks(1);
    const auto atTheEnd = Added("at-the-end", LiveEventType::BossArena);
    atTheEnd->visibleUntil = kNow;
    const auto unstartedSeason = Added("unstarted", LiveEventType::Season);
    unstartedSeason->visibleUntil = kNow - TimeSpan::FromHours(1);
    const auto startedSeason = Added("started", LiveEventType::Season);
    startedSeason->visibleUntil = kNow - TimeSpan::FromHours(1);
    // Started is the only difference from the season above, and it is what keeps this unclaimed
    // season although its visibility ended an hour ago.
    startedSeason->started = true;
    const auto child = Added("child", LiveEventType::BossArena, "at-the-end");
    child->visibleUntil = kNow - TimeSpan::FromHours(1);

    events.CleanOutOldLiveEvents(kNow);
    // Two events go, ended and unstarted, but there is one save for the whole sweep.
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(events.liveEvents.size(), 3);
    EXPECT_NE(events.GetLiveEventProgressionData("at-the-end"), nullptr);
    EXPECT_NE(events.GetLiveEventProgressionData("started"), nullptr);
    EXPECT_NE(events.GetLiveEventProgressionData("child"), nullptr) << "a child goes only with its parent";

    events.CleanOutOldLiveEvents(kNow);
    EXPECT_EQ(saves, 1) << "nothing removed, nothing saved";
}

TEST_F(LiveEvents, AnArrivingEventReplacesItsPreview) {
    TestLog::ExpectError("Trying to add live event preview for already existing live event preview later");
    const auto preview = [](const std::string& id, DateTime start) {
        return LiveEventPreviewProgressionData{.liveEventId = id,
                                               .type = LiveEventType::Season,
                                               .activeTimeSlot = {start, start + TimeSpan::FromDays(1)},
                                               .progressId = "bounty"};
    };
    events.Add(preview("soon", kNow + TimeSpan::FromDays(1)));
    events.Add(preview("later", kNow + TimeSpan::FromDays(2)));
    events.Add(preview("later", kNow + TimeSpan::FromDays(2)));
    events.Add(preview("running", kNow - TimeSpan::FromDays(1)));
    // The next preview is the one with the earliest start still ahead. The preview named running
    // began a day ago and is passed over although it starts before the others.
    EXPECT_EQ(events.GetNextLiveEventPreviewForGameModeProgressId("bounty")->liveEventId, "soon");
    EXPECT_EQ(events.GetNextLiveEventPreviewForGameModeProgressId("crusade"), nullptr);

    Added("soon", LiveEventType::Season);
    EXPECT_EQ(events.GetLiveEventPreview("soon"), nullptr);
    EXPECT_EQ(events.GetNextLiveEventPreviewForGameModeProgressId("bounty")->liveEventId, "later");
    events.Add(preview("soon", kNow + TimeSpan::FromDays(3)));
    // Of soon, later and running, the arrival of soon removed one. The second preview for soon is
    // turned away, so two remain.
    EXPECT_EQ(events.liveEventPreviews.size(), 2) << "no preview for an event that is here";
}

TEST_F(LiveEvents, TracksEachArrivalOnceWhileTheEventIsHere) {
    Added("event", LiveEventType::Season);
    EXPECT_TRUE(events.TrackLiveEventReceived("event"));
    EXPECT_FALSE(events.TrackLiveEventReceived("event"));
    // An id is tracked even when no such event is held, so the first call for it answers true as
    // well.
    EXPECT_TRUE(events.TrackLiveEventReceived("gone"));

    // Binding again drops the tracked ids that have no event in the list: gone may be tracked
    // anew, but event may not. Reset clears that memory for both.
    data.InitModel(&universe, content, settings);
    EXPECT_TRUE(events.TrackLiveEventReceived("gone")) << "forgotten once it was not here at a binding";
    EXPECT_FALSE(events.TrackLiveEventReceived("event"));
    events.Reset(true);
    EXPECT_TRUE(events.TrackLiveEventReceived("event"));
}

TEST_F(LiveEvents, ASavedEventReadsBackAsItWasWritten) {
    auto event = Event("festival", LiveEventType::Season);
    event->activeTimeSlot = TimeSlot{kNow, kNow + TimeSpan::FromDays(7)};
    event->visibleUntil = kNow + TimeSpan::FromDays(8);
    event->started = true;
    event->parameters["festival_event"] = "true";
    event->encounters = {Encounter("boss-fight")};
    event->encounters.front()->autoWinPower = 900;
    event->encounters.front()->rarity = Rarity::Epic;
    event->encounters.front()->startEncounterProductId = "token";
    event->scoreRewardLanes.push_back(Lane("free", {100}));
    // The record goes into the list without Add, so this derived value is set by hand to be
    // written along with the rest.
    event->metaEvent2 = MetaEvent2::FromParameters(event->type, event->parameters);
    // The key is the enumerator's name as text, so renaming the enumerator would no longer match
    // the keys in existing saves.
    event->clientProperties[EnumName(LiveEventClientProperties::PopupShown)] = "true";
    event->treasureCavesEvent = TreasureCavesLiveEventState{.numNeeded = {3, 5}};
    events.liveEvents = {event};
    events.unitExhaustionConfigs["rest"] = {.unitExhaustedCooldown = TimeSpan::FromHours(4),
                                            .unitRefreshStaggeringCosts = {{Rarity::Rare, {10, 20}}}};

    const std::string saved = ToJson(data, {.omitDefaults = true});
    UserProgressionData loaded;
    ReadJson(saved, loaded);
    // Writing, reading and writing again must give the same text. A field that is written but not
    // read back would be absent the second time and show up here.
    EXPECT_EQ(ToJson(loaded, {.omitDefaults = true}), saved);
    // The key in the save differs from the field's name, startEncounterProductId. Changing the key
    // would make existing saves lose the value.
    EXPECT_NE(saved.find(R"("startEncounterTokenProductId":"token")"), std::string::npos);
    ASSERT_EQ(loaded.liveEvents.liveEvents.size(), 1);
    EXPECT_EQ(loaded.liveEvents.liveEvents.front()->metaEvent2->festivalGroundsFrameRarity, Rarity::Epic);

    // The record answers as it did before it was written.
    loaded.InitModel(&universe, content, settings);
    const auto read = loaded.liveEvents.GetLiveEvent("festival");
    ASSERT_NE(read, nullptr);
    // The instants lie an hour before the slot, on its first instant, on its last and two days
    // after it, so both boundaries are compared.
    for (const DateTime at :
         {kNow - TimeSpan::FromHours(1), kNow, kNow + TimeSpan::FromDays(7), kNow + TimeSpan::FromDays(9)}) {
        SCOPED_TRACE(at.ToString());
        EXPECT_EQ(read->IsActive(at), event->IsActive(at));
        EXPECT_EQ(read->HasStarted(at), event->HasStarted(at));
        EXPECT_EQ(read->HasEnded(at), event->HasEnded(at));
        EXPECT_EQ(read->IsActiveAndStarted(at), event->IsActiveAndStarted(at));
    }
    EXPECT_EQ(read->encounters.size(), event->encounters.size());
    EXPECT_EQ(read->IsTreasureHunt(), event->IsTreasureHunt());
}

TEST_F(LiveEvents, AWonFightMovesEveryLaneUpTheParentsBeforeThePoolsGetTheScore) {
    const auto top = Added("top", LiveEventType::Season);
    // Parent, child and fight all name the same pool. The 110 expected below shows that one fight
    // pays into it once, not three times.
    top->scorePoolId = "event-score";
    top->scoreRewardLanes.push_back(Lane("top", {50, 50}));
    auto child = Event("child", LiveEventType::BossArena, "top");
    child->scorePoolId = "event-score";
    child->scoreRewardLanes.push_back(Lane("child", {120}));
    auto fight = Encounter("fight");
    fight->scorePoolIds = {"event-score", "fight-score"};
    fight->scorePoolContributorId = "fight";
    fight->persistentHp = true;
    child->encounters = {fight};
    ASSERT_TRUE(events.Add(child, &universe));

    // The score of 110 moves the lanes of the child and its parent. Top's tiers of 50 and 50 are
    // both reached, while the child's single tier at 120 is not.
    child->CompleteEncounter(0, true, 30, 0, 110);
    EXPECT_EQ(top->scoreRewardLanes[0].GetNumClaimableRewards(), 2);
    EXPECT_EQ(child->scoreRewardLanes[0].GetNumClaimableRewards(), 0);
    EXPECT_EQ(data.scorePools.GetScore("event-score"), 110);
    EXPECT_EQ(data.scorePools.GetScore("fight-score"), 110);
    // With persistentHp the remaining 30 hit points are kept for the next fight. The win still
    // counts although the enemy has hit points left; the mismatch is only logged.
    EXPECT_EQ(fight->currentEnemyHp, 30);
    EXPECT_EQ(fight->numCompleted, 1);
    EXPECT_TRUE(TestLog::Contains("Enemy hp above 0 but still registered as victory."));

    // A lost fight still pays its score: 110 + 10 = 120 reaches the child's tier, while
    // numCompleted stays 1 because it counts wins.
    child->CompleteEncounter(0, false, 0, 0, 10);
    EXPECT_TRUE(TestLog::Contains("Enemy hp below 0, but registered as non-victory."));
    EXPECT_EQ(child->scoreRewardLanes[0].GetNumClaimableRewards(), 1);
    EXPECT_EQ(fight->numCompleted, 1);
    // There is one encounter, so index 5 matches nothing and its 10 points go nowhere: the pool
    // stays at 120.
    child->CompleteEncounter(5, true, 0, 0, 10);
    EXPECT_EQ(data.scorePools.GetScore("event-score"), 120);
}

TEST_F(LiveEvents, QuestPointsCountOnlyForTheEventsOwnPool) {
    const auto event = Added("season", LiveEventType::Season);
    event->scorePoolId = "event-score";
    // Points are paid only where their id maps to the event's own pool. So 30 arrive, the 50 for
    // another pool are left out, and the 70 have no mapping at all.
    event->scorePools = {{"points", "event-score"}, {"other", "another-pool"}};
    event->ContributeScoreReward({{"points", 30}, {"other", 50}, {"unknown", 70}});
    EXPECT_EQ(event->GetEventScore(), 30);
    EXPECT_EQ(data.scorePools.GetScore("another-pool"), 0);
    EXPECT_EQ(event->GetFirstScorePointsId(), "points");
}

TEST_F(LiveEvents, CutsTheBossArenaSlotIntoOnePartForEachBoss) {
    const auto event = Added("arena-event", LiveEventType::BossArena);
    event->encounters = {Encounter("a"), Encounter("b"), Encounter("c")};
    event->activeTimeSlot = TimeSlot{kNow, kNow + TimeSpan::FromHours(3)};
    // Three hours for three bosses make one hour each. A boundary belongs to the part before it,
    // so at exactly one hour boss 0 is current with no time left. After the slot the last boss
    // stays current and the time left turns negative: 3 - 5 = -2 hours. Before the slot the index
    // is -1 and the time runs to the end of the first part: 10 + 60 = 70 minutes.
    const struct {
        TimeSpan at;
        int index;
        TimeSpan left;
    } cases[] = {
        {TimeSpan::FromMinutes(30), 0, TimeSpan::FromMinutes(30)},
        {TimeSpan::FromHours(1), 0, TimeSpan::Zero()},
        {TimeSpan::FromHours(1) + TimeSpan::FromTicks(1), 1, TimeSpan::FromHours(1) - TimeSpan::FromTicks(1)},
        {TimeSpan::FromHours(5), 2, TimeSpan::FromHours(-2)},
        {TimeSpan::FromMinutes(-10), -1, TimeSpan::FromMinutes(70)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.ToString());
        // The method reads the device clock, so each case moves it. The fixture's constructor sets
        // it back for the next test.
        engine::DeviceClock::Set(kNow + c.at);
        TimeSpan left;
        EXPECT_EQ(event->GetCurrentBossArenaTimeSlot(left), c.index);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(LiveEvents, AnEventIsActiveAndEndedAtTheLastInstantOfItsSlot) {
    const auto event = Added("arena-event", LiveEventType::BossArena);
    event->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromHours(1), kNow};
    // The last instant belongs to the slot and also counts as ended. IsActive and HasEnded are
    // therefore not opposites, and a caller can't replace one with the negation of the other.
    EXPECT_TRUE(event->IsActive(kNow));
    EXPECT_TRUE(event->HasEnded(kNow));
    EXPECT_FALSE(event->IsActive(kNow + TimeSpan::FromTicks(1)));

    // Without a slot a boss arena runs at once and has no end; the time until the end is then the
    // largest TimeSpan, not zero.
    const auto forever = Added("forever", LiveEventType::BossArena);
    EXPECT_TRUE(forever->IsActiveAndStarted());
    EXPECT_FALSE(forever->HasEnded(kNow + TimeSpan::FromDays(9999)));
    EXPECT_EQ(forever->GetTimeUntilStart(), TimeSpan::Zero());
    EXPECT_EQ(forever->GetTimeUntilEnd().duration, TimeSpan::MaxValue());
}

TEST_F(LiveEvents, ASeasonStartsOnlyAfterTheRunsBeforeItAreClaimed) {
    const auto first = Added("first", LiveEventType::Season);
    // The shared config id makes the two events runs of the same season. The first run's slot is
    // over, but it blocks the second for as long as it is unclaimed.
    first->liveEventConfigId = "season";
    first->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(10), kNow - TimeSpan::FromDays(3)};
    const auto second = Added("second", LiveEventType::Season);
    second->liveEventConfigId = "season";
    second->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(1), kNow + TimeSpan::FromDays(6)};

    EXPECT_TRUE(second->IsActive(kNow));
    EXPECT_FALSE(second->IsActiveAndStarted()) << "a season must be started";
    EXPECT_TRUE(second->IsBlockedByPreviousLiveEvent());
    EXPECT_FALSE(second->TryStart());

    first->claimed = true;
    EXPECT_TRUE(second->TryStart());
    // TryStart does not leave the event startable, so a second request can't follow while the
    // first is pending.
    EXPECT_FALSE(second->CanStart()) << "while the start is under way";
}

TEST_F(LiveEvents, TheBattlePassStaysCurrentUntilItIsClaimed) {
    // This shared pointer keeps the pass alive after the claim below takes it out of the event
    // list.
    const auto pass = Event("pass", LiveEventType::Season);
    pass->parameters["battlepass_event"] = "true";
    pass->scorePoolId = "event-score";
    pass->quests.emplace();
    pass->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(30), kNow - TimeSpan::FromDays(1)};
    ASSERT_TRUE(events.Add(pass, &universe));
    EXPECT_FALSE(events.HasActiveBattlePassLiveEvent());
    EXPECT_EQ(events.GetCurrentBattlePassEvent(), nullptr) << "never started";

    // Started and unclaimed is what makes the pass current, even though its slot ended a day ago.
    // That is also why it is not active while it is current.
    pass->started = true;
    EXPECT_EQ(events.GetCurrentBattlePassEvent(), pass);
    LiveEventsProgressionData::LiveEvents ended;
    events.GetAllEndedBattlePassEvents(ended);
    EXPECT_EQ(ended.size(), 1);

    EXPECT_TRUE(events.Claim(pass.get(), kNow));
    EXPECT_EQ(events.GetCurrentBattlePassEvent(), nullptr);
    EXPECT_TRUE(events.liveEvents.empty()) << "a claimed event that has ended goes at once";
    EXPECT_GE(saves, 1);
}

TEST_F(LiveEvents, ClaimsOnlyTheKindsThatEndWithAClaim) {
    TestLog::ExpectError("Can't claim live event of type BossArena for arena-event");
    TestLog::ExpectError("Trying to claim a claimed live event season");
    const auto arena = Added("arena-event", LiveEventType::BossArena);
    const auto season = Added("season", LiveEventType::Season);
    season->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(1), kNow + TimeSpan::FromDays(1)};
    season->scoreRewardLanes.push_back(Lane("free", {10}));
    // The lane was put on after the event was bound, so it has to be bound by hand before its
    // score moves. Ten points then reach its only tier and leave one reward open.
    season->scoreRewardLanes[0].InitModel(content, "season");
    season->scoreRewardLanes[0].ScoreUpdated(0, 10);

    EXPECT_FALSE(events.Claim(arena.get(), kNow));
    EXPECT_FALSE(events.Claim(season.get(), kNow)) << "a reward is still to be claimed";
    EXPECT_TRUE(TestLog::Contains("Can't claim live event - it still has unclaimed rewards season"));

    // The open reward was the only obstacle. The claim now succeeds, but the slot runs for another
    // day, so the event stays listed and a second claim is refused with an error.
    season->scoreRewardLanes[0].Claim();
    EXPECT_TRUE(events.Claim(season.get(), kNow));
    EXPECT_NE(events.GetLiveEventProgressionData("season"), nullptr) << "it stays until it has ended";
    EXPECT_FALSE(events.Claim(season.get(), kNow));
}

TEST_F(LiveEvents, BuildsThePlayableEncounterWithTheLocationsHitPoints) {
    auto first = std::make_shared<EncounterConfig>();
    first->enemyHp = 5000;
    // GetLocation hands out a read-only pointer, and the cast lets the test change the location in
    // the fixture's own content. Each test builds a new content, so the change does not reach
    // another test.
    const_cast<LocationConfig*>(content.GetLocation("arena"))->encounters = {first};
    const auto event = Event("arena-event", LiveEventType::BossArena);
    event->encounters = {Encounter("boss-a"), Encounter("boss-b")};
    // An encounter's own hit points win over those of the location; the first encounter names none
    // and falls back to 5000.
    event->encounters[1]->enemyHp = 700;
    ASSERT_TRUE(events.Add(event, &universe));

    const std::shared_ptr<grix::Encounter> fallback = events.CreateEncounter(event.get(), 0);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->enemyMaxHp, 5000);
    EXPECT_EQ(fallback->level, &boss);
    EXPECT_EQ(fallback->liveEventId, "arena-event");
    EXPECT_EQ(events.CreateEncounter(event.get(), 1)->enemyMaxHp, 700);
    EXPECT_EQ(events.CreateEncounter(event.get(), 2), nullptr);

    const_cast<LocationConfig*>(content.GetLocation("arena"))->encounters.clear();
    // When neither the encounter nor the location gives hit points the result is -1. It also shows
    // that the earlier 5000 was not written back into the event's record.
    EXPECT_EQ(events.CreateEncounter(event.get(), 0)->enemyMaxHp, -1);
    const auto season = Added("season", LiveEventType::Season);
    EXPECT_EQ(events.CreateEncounter(season.get(), 0), nullptr) << "an event without a location has none";
}

// The back end prices an event's fight by the same rule, so the two spend the same energy.
TEST_F(LiveEvents, AFightCostsTheEnergyItsRecordNamesExceptAtABossArenasPlaceWhoseFightsArePricedByTheirPass) {
    const struct {
        LocationType place;
        int energy;
    } cases[] = {{LocationType::BossArena, 0}, {LocationType::RainbowEvent, 4}, {LocationType::TreasureHuntEvent, 4}};
    // The event's type stays the same for the whole table and only the location's type varies: the
    // place decides whether energy is charged, not the kind of event.
    const auto event = Event("event", LiveEventType::Encounter);
    event->encounters = {Encounter("fight")};
    event->encounters[0]->energyCost = 4;
    ASSERT_TRUE(events.Add(event, &universe));
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.place));
        // The event is bound already, so the new type has an effect only because CreateEncounter
        // reads the location again on each call.
        const_cast<LocationConfig*>(content.GetLocation("arena"))->type = c.place;
        const std::shared_ptr<grix::Encounter> fight = events.CreateEncounter(event.get(), 0);
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->totalEnergyCost, c.energy);
    }
}

TEST_F(LiveEvents, KeepsTheBestRunOnEachBoss) {
    const auto event = Added("arena-event", LiveEventType::BossArena);
    // Reading also grows the list: asking for index 2 makes three entries, each of which has no
    // best run yet.
    EXPECT_EQ(events.GetBestRunOnBoss(event.get(), 2), 0);
    EXPECT_EQ(event->bestRunOnEncounter.size(), 3);

    // The 400 is a new best and is saved. The 300 that follows is lower, so it changes nothing and
    // causes no second save.
    events.UpdateBestRunOnBoss(event.get(), 1, 400);
    events.UpdateBestRunOnBoss(event.get(), 1, 300);
    EXPECT_EQ(events.GetBestRunOnBoss(event.get(), 1), 400);
    EXPECT_EQ(saves, 1) << "only a new best is saved";
    EXPECT_EQ(events.GetBestRunOnBoss(event.get(), 1000000), 0);
}

TEST(TreasureCavesLiveEvent, FillsEachEncounterInTurnAndStartsOver) {
    // The needs are 3 and 5. Adding 2 and then 4 passes the first need, so the second encounter
    // begins at 0 and the total is the 3 already filled. Adding 5 fills the second need, which
    // wraps the index to 0 and the total with it.
    TreasureCavesLiveEventState state{.numNeeded = {3, 5}};
    state.AddCollected(2);
    EXPECT_EQ(state.GetTotalNumCollected(), 2);
    state.AddCollected(4);
    EXPECT_EQ(state.encounterIndex, 1);
    EXPECT_EQ(state.numCollected, 0) << "what goes beyond the need is lost";
    EXPECT_EQ(state.GetTotalNumCollected(), 3);
    state.AddCollected(5);
    EXPECT_EQ(state.encounterIndex, 0);
    EXPECT_EQ(state.GetTotalNumCollected(), 0);
    // The total up to encounter 1 is 3 + 5 = 8. Index 2 lies beyond the list and needs 0.
    EXPECT_EQ(state.GetNumNeededTotalOnEncounter(1), 8);
    EXPECT_EQ(state.GetNumNeededOnEncounter(2), 0);
}

TEST(LiveEventEncounter, AVisualOverrideMustBeOneThatTheRunningMenuSetupHas) {
    LiveEventEncounterProgressionData encounter;
    encounter.prePostGameVisualOverrideId = "winter";
    EXPECT_TRUE(encounter.Validate()) << "without views there is no menu setup to ask";

    MenuSetupBase menuSetup;
    menuSetup.prePostGameMenuVisualOverrides.visualOverrides = {{.id = "summer"}};
    // The shared root points at a local object, so Reset has to run before this test ends. The
    // checks are EXPECT and not ASSERT, which would return early and leave later tests with a
    // pointer to a destroyed setup.
    HeadlessGlobals::ShareRoot({.menuSetup = &menuSetup});
    TestLog::ExpectError("Visual Override ID:winter does not exist in MenuSetup");
    EXPECT_FALSE(encounter.Validate());

    encounter.prePostGameVisualOverrideId = "summer";
    EXPECT_TRUE(encounter.Validate());
    // An empty id means no override is asked for, so it passes even though the setup has no entry
    // for it.
    encounter.prePostGameVisualOverrideId.clear();
    EXPECT_TRUE(encounter.Validate());
    HeadlessGlobals::Reset();
}

}  // namespace
}  // namespace grix
