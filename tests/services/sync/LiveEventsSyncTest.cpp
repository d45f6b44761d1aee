/*
 * Feeds JSON in the server's format through the live-event part of GameStateSynchronizer and
 * checks the records that come out. The fixture offers two routes: Apply sends a full player state
 * through SetProgression, with results read from test.player, while Translate calls the section's
 * translation directly and stores its result in translated. EventOf looks up events from the first
 * route and TranslatedOf those from the second, so a test has to pair the lookup with the route it
 * used. The JSON is joined from raw string pieces, so each piece must bring the commas and
 * brackets that its neighbours lack.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/Json.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestGameConfigUpdates.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// The live-event section of full states, applied to a small player record.
class LiveEventsSync : public testing::Test {
protected:
    // Members are initialised before this body runs, so the player is bound after sync has been
    // built and before a test calls Apply or Translate.
    LiveEventsSync() { test.Bind(); }

    /// Applies a full state whose hero holds only the given live-events record.
    void Apply(const std::string& liveEvents) {
        // An empty argument leaves the liveEvents key out altogether instead of sending an empty
        // value. The parentheses are needed because + binds tighter than the conditional operator.
        const std::string hero = R"({"gameConfigState": {"gameConfigVersion": "v1"})" +
                                 (liveEvents.empty() ? std::string() : R"(, "liveEvents": )" + liveEvents) + "}";
        const auto state =
            Json::DeserializeObject<PlayerStateDto>(R"({"timestamp": "1700000000000", "hero": )" + hero + "}", "");
        // The state is a local passed by address, so that pointer is valid just until Apply
        // returns.
        sync.SetProgression(&state, true);
    }

    /// A live event as the server sends it, starting in 2023 and ending in 2033.
    static std::string Event(const std::string& id, const std::string& more = "", const std::string& config = R"({})") {
        // Both config and more go in as raw JSON, and more has to begin with its own comma:
        // passing , "childEvents": [] gives "config": {}, "childEvents": [] before the closing
        // brace.
        return R"({"liveEventId": ")" + id + R"(", "type": "Season", "startsOn": "1690000000000",
            "endsOn": "2000000000000", "config": )" +
               config + more + "}";
    }

    /// The events of a live-events record as the section translates them, before the container binds them.
    std::vector<std::shared_ptr<LiveEventProgressionData>> Translate(const std::string& liveEvents) {
        const auto state = Json::DeserializeObject<LiveEventsPlayerStateDto>(liveEvents, "");
        // The assignment replaces the events of an earlier call, so a test may translate in a loop
        // and look up the same id for every case. If the translation throws, translated keeps its
        // former content.
        translated =
            GameStateSynchronizer::GetLiveEventsProgressionData(&state.liveEvents, test.player, test.content, nullptr)
                .value();
        // This copies the vector but not the events, which stay shared with translated.
        return translated;
    }

    // Searches the result of the latest Translate. An unknown id throws with that id as its
    // message, so a missing event fails the test by name. The reference points into an object held
    // by translated, so look it up again after another Translate.
    LiveEventProgressionData& TranslatedOf(const std::string& id) {
        for (const auto& liveEvent : translated) {
            if (liveEvent->liveEventId == id) {
                return *liveEvent;
            }
        }
        throw std::out_of_range(id);
    }

    // Lists the player's events in stored order as id<parent, which lets one comparison check both
    // order and parentage. An event without a parent ends in the bare sign, as in "parent<".
    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const auto& liveEvent : test.player.liveEvents.liveEvents) {
            ids.push_back(liveEvent->liveEventId + "<" + liveEvent->parentLiveEventId);
        }
        return ids;
    }

    // Works like TranslatedOf, but on the player's own record. Look the event up again after
    // another Apply instead of keeping the reference, since a new state may replace it.
    LiveEventProgressionData& EventOf(const std::string& id) {
        for (const auto& liveEvent : test.player.liveEvents.liveEvents) {
            if (liveEvent->liveEventId == id) {
                return *liveEvent;
            }
        }
        throw std::out_of_range(id);
    }

    // Declaration order matters here: members are initialised from top to bottom, and sync takes
    // its arguments from test, buildSettings and gameConfigs.
    TestPlayer test;
    BuildSettings buildSettings;
    TestGameConfigUpdates gameConfigs;
    GameStateSynchronizer sync{
        buildSettings,        nullptr, test.content, test.player, gameConfigs.upgrades, gameConfigs.builtIn,
        gameConfigs.downloads};
    std::vector<std::shared_ptr<LiveEventProgressionData>> translated;
};

// The first state puts one event in place, so the emptiness checked at the end comes from the
// second state and not from a fresh player.
TEST_F(LiveEventsSync, StateWithoutLiveEventsLeavesNone) {
    Apply(R"({"liveEvents": [)" + Event("e1") + "]}");
    ASSERT_EQ(test.player.liveEvents.liveEvents.size(), 1U);

    Apply("");

    EXPECT_TRUE(test.player.liveEvents.liveEvents.empty());
    EXPECT_TRUE(test.player.liveEvents.liveEventPreviews.empty());
}

// Nested events end up in one flat list, depth first: grandchild comes right after child1 and
// before child2. Its parent is the outermost event, so it reads "grandchild<parent" and not
// "grandchild<child1".
TEST_F(LiveEventsSync, ChildEventsFollowTheirParentAndNameIt) {
    const std::string grandchild = Event("grandchild");
    const std::string child1 = Event("child1", R"(, "childEvents": [)" + grandchild + "]");
    Apply(R"({"liveEvents": [)" + Event("parent", R"(, "childEvents": [)" + child1 + ", " + Event("child2") + "]") +
          "]}");

    EXPECT_EQ(EventIds(), (std::vector<std::string>{"parent<", "child1<parent", "grandchild<parent", "child2<parent"}));
}

TEST_F(LiveEventsSync, UnusableEventsAndPreviewsAreLeftOut) {
    Translate(R"({"liveEvents": [
        {"liveEventId": "no_start", "type": "Season", "config": {}},
        {"liveEventId": "no_config", "type": "Season", "startsOn": "1"},
        {"liveEventId": "odd", "type": "Nonsense", "startsOn": "1", "config": {}},
        {"liveEventId": "hunt", "type": "treasurehunt", "startsOn": "1", "config": {}},
        {"liveEventId": "open", "type": "bossarena", "startsOn": "1", "config": {}}]})");
    Apply(R"({"liveEventPreviews": [
        {"liveEventId": "p1", "type": "Season", "startsOn": "1", "endsOn": "2"},
        {"liveEventId": "p2", "type": "RAINBOW", "startsOn": "1", "endsOn": "2"},
        {"liveEventId": "p3", "type": "Season", "startsOn": "1"}]})");

    // Of the five events, just "open" remains. A missing endsOn does not disqualify an event, it
    // merely leaves the time slot unset, whereas the preview p3 is dropped for the same gap.
    ASSERT_EQ(translated.size(), 1U);
    EXPECT_FALSE(TranslatedOf("open").activeTimeSlot.has_value());
    EXPECT_TRUE(TestLog::Contains("Skipping live event missing startsOn: no_start"));
    EXPECT_TRUE(TestLog::Contains("Skipping live event unknown type: odd"));
    // The lower-case "treasurehunt" is recognised as a type but not supported, so its message
    // differs from the one for "Nonsense", which matches no type.
    EXPECT_TRUE(TestLog::Contains("Skipping live event unsupported type: hunt"));
    EXPECT_TRUE(TestLog::Contains("Skipping live event preview missing endsOn"));
    ASSERT_EQ(test.player.liveEvents.liveEventPreviews.size(), 1U);
    EXPECT_EQ(test.player.liveEvents.liveEventPreviews[0].liveEventId, "p1");
}

TEST_F(LiveEventsSync, EventsThatStayKeepWhatOnlyTheClientKnows) {
    Apply(R"({"liveEvents": [)" + Event("stays") + "]}");
    // Set by hand because the state JSON in this test has no such value. If it is still there
    // after the second Apply, it was carried over from the old record with the same id.
    EventOf("stays").bestRunOnEncounter = {120, 80};

    Apply(R"({"liveEvents": [)" + Event("stays") + ", " + Event("new") + "]}");

    EXPECT_EQ(EventOf("stays").bestRunOnEncounter, (std::vector<int>{120, 80}));
    EXPECT_TRUE(EventOf("new").bestRunOnEncounter.empty());
}

TEST_F(LiveEventsSync, EncountersReadTheirRarityExactlyAndTheirParameters) {
    Translate(R"({"liveEvents": [)" + Event("e1", "", R"({"parameters": {"season_type": "POPUP"}, "encounters": [
        {"rarity": "epic", "encounterType": "bossarena", "parameters": {"ScalePercentPerTurn": "15", "LineupId": "l"}},
        {"rarity": "Epic", "encounterType": "Other", "parameters": {"FestivalPhase": "2"}}]})") +
              "]}");

    const LiveEventProgressionData& liveEvent = TranslatedOf("e1");
    EXPECT_EQ(liveEvent.seasonType, SeasonalEventType::Popup);
    ASSERT_EQ(liveEvent.encounters.size(), 2U);
    // Rarity is matched by exact letter case, so "epic" falls back to Common while "Epic" in the
    // second encounter is read as Epic. The encounter type is more lenient: "bossarena" still
    // gives BossArena.
    EXPECT_EQ(liveEvent.encounters[0]->rarity, Rarity::Common);
    EXPECT_EQ(liveEvent.encounters[0]->encounterType, LiveEventEncounterType::BossArena);
    EXPECT_EQ(liveEvent.encounters[0]->scalePercentPerTurn, 15);
    EXPECT_EQ(liveEvent.encounters[0]->lineupId, "l");
    EXPECT_FALSE(liveEvent.encounters[0]->festivalEventEncounterData.has_value());
    EXPECT_EQ(liveEvent.encounters[1]->rarity, Rarity::Epic);
    EXPECT_EQ(liveEvent.encounters[1]->encounterType, LiveEventEncounterType::Unknown);
    // FestivalPhase alone is enough to create the festival data. The group and style that were not
    // sent stay at 0 and Unknown.
    ASSERT_TRUE(liveEvent.encounters[1]->festivalEventEncounterData.has_value());
    EXPECT_EQ(liveEvent.encounters[1]->festivalEventEncounterData->phase, 2);
    EXPECT_EQ(liveEvent.encounters[1]->festivalEventEncounterData->encounterGroup, 0);
    EXPECT_EQ(liveEvent.encounters[1]->festivalEventEncounterData->encounterStyle, FestivalEncounterStyle::Unknown);
}

// The text "15%" is refused as a whole and not read as 15, which std::stoi alone would do. The
// exception leaves the translation, so one bad number stops the entire call, unlike a missing
// startsOn, which costs just that event.
TEST_F(LiveEventsSync, EncounterNumberThatIsNoNumberIsBrokenInput) {
    EXPECT_THROW(
        Translate(R"({"liveEvents": [)" +
                  Event("e1", "", R"({"encounters": [{"parameters": {"ScalePercentPerTurn": "15%"}}]})") + "]}"),
        std::invalid_argument);
}

// A festival flag brings the meta event with it, while the trade-in flag brings the meta event
// alone. Both need a season, so BossArena gets neither even with both flags set. Type and flag
// values are read in any letter case, as "season" and "TRUE" show.
TEST_F(LiveEventsSync, SeasonParametersDecideTheFestivalAndItsPresentation) {
    const struct {
        const char* type;
        const char* parameters;
        bool metaEvent;
        bool festival;
    } cases[] = {{"Season", R"({"festival_event": "TRUE"})", true, true},
                 {"season", R"({"event_trade_in": "true"})", true, false},
                 {"BossArena", R"({"festival_event": "true", "event_trade_in": "true"})", false, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Translate(R"({"liveEvents": [{"liveEventId": "e1", "type": ")" + std::string(c.type) +
                  R"(", "startsOn": "1", "config": {"parameters": )" + c.parameters + "}}]}");

        const LiveEventProgressionData& liveEvent = TranslatedOf("e1");
        EXPECT_EQ(liveEvent.metaEvent2.has_value(), c.metaEvent);
        EXPECT_EQ(liveEvent.festival.has_value(), c.festival);
    }
}

TEST_F(LiveEventsSync, ParametersAndRecordsGiveTheEventsSmallFeatures) {
    // The error is announced before the translation that logs it.
    TestLog::ExpectError("Can't add duplicate live event product config for: p1");
    Translate(R"({"liveEvents": [)" + Event("e1", "", R"({"parameters": {"DisplayLocations": "a, b,",
        "multi_offer": "true", "store_id": "s1", "header_height": "90", "store_promotional_asset_id": "promo"},
        "products": {"dynamicProducts": [{"productId": "p1"}, {"productId": "p1"}],
                     "products": [{"productId": "p1", "purchasedOnce": true}]},
        "scoreRewardsLanes": [{"scoreTierRewardId": "lane", "tiers": [{"score": 10}, {"score": 30}]}]})") +
              "," + Event("e2", "", R"({"products": {"dynamicProducts": [{"productId": "p1"}]}})") + "]}");

    const LiveEventProgressionData& liveEvent = TranslatedOf("e1");
    // The text "a, b," is split at commas and trimmed, and the piece after the last comma is kept
    // as an empty entry, which makes three.
    EXPECT_EQ(liveEvent.displayLocations, (std::vector<std::string>{"a", "b", ""}));
    ASSERT_TRUE(liveEvent.multiOfferEvent.has_value());
    EXPECT_EQ(liveEvent.multiOfferEvent->storeId, "s1");
    EXPECT_EQ(liveEvent.multiOfferEvent->storePopupConfigStore.headerHeight, 90);
    EXPECT_EQ(liveEvent.multiOfferEvent->storePopupConfigStore.promotionalAssetId, "promo");
    // The store's asset id goes to the store configuration and must not spill over into the
    // popup's.
    EXPECT_EQ(liveEvent.multiOfferEvent->storePopupConfigPopup.promotionalAssetId, "");
    ASSERT_TRUE(liveEvent.products.has_value());
    // Two configurations for p1 arrive but one is kept; the second causes the expected error.
    EXPECT_EQ(liveEvent.products->configs.size(), 1U);
    EXPECT_TRUE(liveEvent.products->states.at("p1").purchasedOnce);
    EXPECT_TRUE(liveEvent.productsConfig.has_value());
    ASSERT_EQ(liveEvent.scoreRewardLanes.size(), 1U);
    EXPECT_EQ(liveEvent.scoreRewardLanes[0].tiers.size(), 2U);
    EXPECT_FALSE(liveEvent.scoreRewardLanes[0].claimableRewards.has_value());

    // Product configurations without states make no event products.
    EXPECT_FALSE(TranslatedOf("e2").products.has_value());
    EXPECT_FALSE(TranslatedOf("e2").productsConfig.has_value());
    EXPECT_FALSE(TranslatedOf("e2").displayLocations.has_value());
}

}  // namespace
}  // namespace grix
