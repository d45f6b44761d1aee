/*
 * Follows a raid from the request to the answer. RaidLocation either refuses, giving a result and
 * an error code through the callback, or spends the ticket and energy at once and sends an event.
 * The raid is applied to the player's locations, and announced through onLocationRaided, by the
 * time the services have run and the callback has reported. The tests therefore check spending
 * before that run and the outcome after it.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/raids/logic/RaidProgression.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class RaidProgressionTest : public testing::Test, public Tracked {
protected:
    // Ticket, settings and location are put into the content before Make builds the progression.
    // The subscription comes last because Raids() reaches through that progression.
    RaidProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        TestPlayer& test = testProgression.Test();
        ticket = &test.AddItem("raid_ticket");
        test.content.standardItems.raidTicketItem = ticket;
        test.content.raid.numRaidsPerRestart = 3;
        LocationConfig& location = test.content.Add(test.content.locations, "forest_2");
        location.id = "forest_2";
        testProgression.Make();
        encounter = std::make_shared<Encounter>();
        encounter->location = &location;
        encounter->encounterIndex = 1;
        encounter->totalEnergyCost = 6;
        Raids().onLocationRaided.Subscribe(this, [this](const std::shared_ptr<Encounter>&) { raided++; });
    }

    RaidProgression& Raids() { return *testProgression.progression->raidProgression; }
    ItemProgressionData& Items() { return testProgression.Player().items; }
    EnergyProgressionData& Energy() { return testProgression.Player().energy; }
    // Energy is a figure for a given moment, so it is asked for at the current client time.
    int CurrentEnergy() { return Energy().GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()); }

    // Declared before the ticket and encounter, and so destroyed after them, since both point into
    // its content.
    TestProgression testProgression;
    const ItemConfig* ticket = nullptr;
    std::shared_ptr<Encounter> encounter;
    int raided = 0;
};

TEST_F(RaidProgressionTest, TicketsAreAskedForBeforeEnergyAndARefusalSpendsNothing) {
    // Drains the energy so that both costs are unmet at first: with 0 tickets the ticket is named,
    // and with 1 ticket and 0 of 6 energy the energy is.
    Energy().SpendEnergy(CurrentEnergy(), TimeManager::CurrentClientTimeUtc(), true);
    std::optional<std::string> code;
    const auto onRaid = [&](int, const std::shared_ptr<RewardResult>&, const MaybeError& error) {
        code = error ? error->ErrorCode() : "ok";
    };
    EXPECT_EQ(Raids().RaidLocation(encounter, false, onRaid, false),
              RaidProgression::RaidLocationResult::NotEnoughRaidTickets);
    // Nothing runs the services in between, so a refusal calls back before RaidLocation returns.
    EXPECT_EQ(code, "TOO_FEW_ITEMS");

    Items().AddItem(ticket, 1);
    EXPECT_EQ(Raids().RaidLocation(encounter, false, onRaid, false),
              RaidProgression::RaidLocationResult::NotEnoughEnergy);
    EXPECT_EQ(code, "NOT_ENOUGH_ENERGY");
    // The ticket passed its own check but is still held, so both checks come before any spending.
    EXPECT_EQ(Items().GetAmountOf(ticket), 1);
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

TEST_F(RaidProgressionTest, AnAcceptedRaidSpendsAtOnceAndIsAppliedOnTheAnswer) {
    Items().AddItem(ticket, 2);
    Energy().AddEnergy(10, TimeManager::CurrentClientTimeUtc());
    // Read after the top-up, so the test relies on the difference and not on the starting amount:
    // a reading of 30 would have to fall to 24.
    const int energy = CurrentEnergy();
    std::optional<std::string> code;
    ASSERT_EQ(Raids().RaidLocation(
                  encounter, false,
                  [&](int, const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                      code = error ? error->ErrorCode() : "ok";
                  },
                  false),
              RaidProgression::RaidLocationResult::Ok);
    EXPECT_EQ(Items().GetAmountOf(ticket), 1);
    EXPECT_EQ(CurrentEnergy(), energy - 6);
    // Stops the test unless exactly one event was sent, as the next check indexes the first.
    ASSERT_EQ(testProgression.SentTypes(), std::vector<std::string>{"RAID_LOCATION_3"});
    // Both sides are parsed, so spacing in the text does not matter.
    EXPECT_EQ(JsonValue::Parse(testProgression.Sent()[0]->eventData.text),
              JsonValue::Parse(R"({"locationId":"forest_2","encounterIndex":1,"lineup":[]})"));

    // Runs until the callback has filled in the code, which it holds by reference.
    ASSERT_TRUE(testProgression.services.Run([&] { return code.has_value(); }));
    EXPECT_EQ(code, "ok");
    EXPECT_EQ(raided, 1);
    EXPECT_EQ(testProgression.Player().locations.GetLatestPlayedLocation(), encounter->location);
}

}  // namespace
}  // namespace grix
