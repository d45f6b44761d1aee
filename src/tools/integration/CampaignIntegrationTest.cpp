/*
 * Drives a player through the campaign as a polled loop: updates start steps, and the callback of
 * each step that succeeds asks for another. The steps are tried in a fixed priority, so heroic
 * encounters and raids wait until chests, rewards, story and quests have nothing left to start.
 * The raid restart test runs apart from that loop, as a chain of callbacks that raids until it is
 * refused. The arena test waits for an event, while the dynamic products test completes right
 * after its request. The two sets of started locations keep the heroic and raid steps from
 * repeating a location within one run.
 */
#include "tools/integration/CampaignIntegrationTest.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/settings/Locks.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/raids/logic/RaidProgression.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/QuestResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"

namespace grix {
namespace {

constexpr int kEnergyForTheRun = 1000000;
constexpr int kGoldTopUp = 1000000;
constexpr int kGoldLowMark = 999999;
// Index of an encounter within its location: 0 is the main-story one, 1 the heroic one.
constexpr int kHeroicEncounter = 1;
constexpr const char* kCampaignLineup = "Campaign";

// Gives the log a readable name. A value outside the four cases falls through to the last return.
const char* NameOf(RaidProgression::RaidLocationResult result) {
    switch (result) {
        case RaidProgression::RaidLocationResult::NotEnoughEnergy:
            return "NotEnoughEnergy";
        case RaidProgression::RaidLocationResult::NotEnoughRaidTickets:
            return "NotEnoughRaidTickets";
        case RaidProgression::RaidLocationResult::MaxRaidsReached:
            return "MaxRaidsReached";
        case RaidProgression::RaidLocationResult::Ok:
            return "Ok";
    }
    return "Unknown";
}

}  // namespace

// Keeps references and copies nothing, so all three objects must outlive the test.
CampaignIntegrationTest::CampaignIntegrationTest(GameConfig& gameConfig, UserProgression& userProgression,
                                                 const Universe& universe)
    : gameConfig(gameConfig), userProgression(userProgression), universe(universe) {}

CampaignIntegrationTest::~CampaignIntegrationTest() = default;

// TestRaidRestart needs a location whose encounter 0 has been completed, which is what the
// campaign's story steps work towards, so the order of the entries matters when they run in
// sequence.
std::vector<NamedTestMethod> CampaignIntegrationTest::GetTests() {
    return {{"CampaignProgressAsync", Bind(this, [this](TestCallback callback) { CampaignProgressAsync(callback); })},
            {"GetPvps", Bind(this, [this](TestCallback callback) { GetPvps(callback); })},
            {"TestGetDynamicProducts", Bind(this, [this](TestCallback callback) { TestGetDynamicProducts(callback); })},
            {"TestRaidRestart", Bind(this, [this](TestCallback callback) { TestRaidRestart(callback); })}};
}

// Starts no step itself: the first one begins at the next OnUpdate. Emptying both sets lets a
// repeated run play the heroic encounters and raids again.
void CampaignIntegrationTest::CampaignProgressAsync(TestCallback callback) {
    startedHeroicLocations = {};
    startedRaidedLocations = {};
    campaignTestCallback = std::move(callback);
    startNextCampaignStep = true;
    campaignRequests = 0;
    userProgression.energyProgression->Cheat_Energy(kEnergyForTheRun);
}

void CampaignIntegrationTest::OnUpdate() {
    if (!campaignTestCallback || !startNextCampaignStep) {
        return;
    }
    // Lowered before the step begins, because a step may complete its callback before
    // NextCampaignStep returns, and that raises the flag again.
    startNextCampaignStep = false;
    // Counted up front for the same reason: a callback that completes inside the step then takes
    // the count from 1 to 0, not to -1.
    ++campaignRequests;
    const TestCallback stepCallback = Bind(this, [this](const MaybeError& error) {
        --campaignRequests;
        IntegrationTestRunner::ReportProgress();
        // A failed step ends the whole test with its error and does not ask for another step.
        if (error) {
            CallOnce(campaignTestCallback, error);
            return;
        }
        startNextCampaignStep = true;
    });

    // True means that a step was started, not that it has finished. The next update may therefore
    // start another one while this one is still in flight, and campaignRequests can exceed 1.
    if (NextCampaignStep(stepCallback)) {
        startNextCampaignStep = true;
        return;
    }
    // Nothing was started, so the count is taken back. With two steps still in flight it goes from
    // 3 to 2 and the test waits; each callback lowers it and asks for another look. After the last
    // one the count goes 0, 1, 0 and the test succeeds.
    --campaignRequests;
    if (campaignRequests <= 0) {
        CallOnce(campaignTestCallback, std::nullopt);
    }
}

// Runs ahead of each step, so what earlier steps brought in is put to use for the next. Units are
// summoned before the upgrades are applied, so that new ones are upgraded too.
void CampaignIntegrationTest::Prepare() {
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    UserProgressionData& player = userProgression.userProgressionData;
    // The mark is inclusive: 999999 gold triggers the top-up, 1000000 does not.
    if (player.items.GetAmountOf(gold) <= kGoldLowMark) {
        userProgression.itemProgression->Cheat_AddItem(gold, kGoldTopUp, true);
    }
    player.inbox.PopAndApplyDelayedXp();
    UnitProgression& units = *userProgression.unitProgression;
    units.SummonAllAvailableUnits();
    units.Cheat_SummonAllUnits();
    units.ApplyAllAvailableUnitUpgrades();
}

// Each call starts again from the top, so a chest or reward that becomes available late in the run
// still goes ahead of the next heroic encounter. A branch that returns true must see to it that
// the callback is completed, or campaignRequests stays above zero and the test does not end.
bool CampaignIntegrationTest::NextCampaignStep(TestCallback callback) {
    Prepare();

    if (OpenFreeChest(callback)) {
        return true;
    }
    // This cheat takes no callback, so the step is completed by hand here, as is the hero level
    // step below.
    if (userProgression.ftueProgression->CheatFtue(true)) {
        GrixLogger::LogDebug("Cheat ftue completed");
        IntegrationTest::Complete(callback, std::nullopt);
        return true;
    }
    const bool claiming = userProgression.rewardScheduleProgression->ClaimAvailableScheduledReward(
        Bind(this,
             [this, callback](const auto&, const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
                 // The result can be null, even without an error. When there is one, it is claimed
                 // before the step completes.
                 if (rewardResult) {
                     userProgression.inboxProgression->ClaimRewardResult(rewardResult);
                 }
                 GrixLogger::LogDebug("Claim available scheduled reward completed");
                 IntegrationTest::Complete(callback, error);
             }));
    if (claiming) {
        GrixLogger::LogDebug("Claim available scheduled reward...");
        return true;
    }
    if (StartMainStoryOrQuest(callback)) {
        return true;
    }

    // Without locks the required level is 0. With a required level of 20, a hero at 12 is set to
    // 20 as one step, and the next call finds 20 < 20 false and moves on.
    const int heroicLevel = gameConfig.locks ? gameConfig.locks->heroicUnlock.minHeroLevel : 0;
    if (userProgression.userProgressionData.hero.level < heroicLevel) {
        userProgression.heroProgression->Cheat_SetHeroLevel(heroicLevel);
        GrixLogger::LogDebug("CheatSetHeroLevelToHeroicUnlock");
        IntegrationTest::Complete(callback, std::nullopt);
        return true;
    }
    // Heroic encounters and raids wait until the server has caught up with everything before them.
    if (userProgression.gameServices.GetGameEventQueueSize() > 0) {
        // Waiting counts as a completed step, which makes the driver look again at a later update.
        // Returning false instead could end the test with heroic encounters and raids still to
        // play.
        IntegrationTest::Complete(callback, std::nullopt);
        return true;
    }
    // Raids are looked at only when no heroic encounter could be started.
    return StartHeroicEncounter(callback) || StartRaid(callback);
}

bool CampaignIntegrationTest::OpenFreeChest(TestCallback callback) {
    ProductProgression& products = *userProgression.productProgression;
    const std::shared_ptr<const Product>& chest = gameConfig.standardProducts.freeChestProduct;
    if (chest == nullptr || !products.CanPurchaseProductWithOnlineCheck(chest, 1, false, false)) {
        return false;
    }
    // Passes on whether the purchase was started; if it was not, NextCampaignStep goes on to the
    // other kinds of step.
    return products.PurchaseProduct(
        chest, true, PurchaseContext::Store, 1, nullptr, {},
        Bind(this, [this, callback](const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
            if (rewardResult) {
                userProgression.inboxProgression->ClaimRewardResult(rewardResult);
            }
            IntegrationTest::Complete(callback, error);
        }));
}

// Scans from the first location at each call and tries the story encounter, then a quest, before
// moving to the next location. It keeps no record of what was played: it relies on both calls
// returning false once a location has nothing to start.
bool CampaignIntegrationTest::StartMainStoryOrQuest(const TestCallback& callback) {
    for (const LocationConfig* location : gameConfig.allLocations) {
        const bool started = userProgression.encounterProgression->CheatMainStoryEncounter(
            location, 0,
            [location, callback](MaybeError error) {
                GrixLogger::LogDebug("CheatMainStoryEncounter completed: {}", location->id);
                IntegrationTest::Complete(callback, error);
            },
            true, true, true);
        if (started) {
            return true;
        }
        const bool questStarted = userProgression.questsProgression->TryClaimOrStartAnActiveQuestAtLocation(
            location, [callback](MaybeError error) {
                GrixLogger::LogDebug("CheatCompleteOrStartAnActiveQuestAtLocation");
                IntegrationTest::Complete(callback, error);
            });
        if (questStarted) {
            return true;
        }
    }
    return false;
}

// Tries each location with a heroic encounter at most once per run, and goes on to the next when
// one does not start.
bool CampaignIntegrationTest::StartHeroicEncounter(const TestCallback& callback) {
    UnitProgression& units = *userProgression.unitProgression;
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (!location->IsMainStory() || !location->HasHeroic() || startedHeroicLocations.contains(location)) {
            continue;
        }
        const std::shared_ptr<const EncounterConfig> heroic = location->GetEncounterInData(kHeroicEncounter);
        // A missing encounter is treated like one without a restriction.
        const LineupRestriction restriction =
            LineupRestriction::Create(heroic ? heroic->lineupRestriction : std::nullopt, "Test");
        // The line-up is stored, unit by unit under its element, before the encounter starts, so
        // that it meets the restriction of this very location.
        for (const UnitTypeConfig* unit : UnitUtils::GetMostPowerfulLineup(
                 &restriction, gameConfig, userProgression.userProgressionData, nullptr, nullptr)) {
            units.UpdateLineup(unit->element, kCampaignLineup, unit->id, true, true);
        }
        // Recorded before the outcome is known, so a location that does not start is not tried
        // again by later steps.
        startedHeroicLocations.insert(location);

        const bool started = userProgression.encounterProgression->CheatMainStoryEncounter(
            location, kHeroicEncounter,
            [location, callback](MaybeError error) {
                GrixLogger::LogDebug("CheatHeroicEncounter completed: {}", location->id);
                IntegrationTest::Complete(callback, error);
            },
            true, true, false);
        if (started) {
            return true;
        }
    }
    return false;
}

// Raids a location once per run, and only after its heroic encounter has been completed, since
// that is the encounter it raids.
bool CampaignIntegrationTest::StartRaid(const TestCallback& callback) {
    const LocationsProgressionData& locations = userProgression.userProgressionData.locations;
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (locations.GetLocationProgress(location) == nullptr || !location->HasRaid() ||
            !locations.HasCompletedEncounterOnce(location, kHeroicEncounter) ||
            startedRaidedLocations.contains(location)) {
            continue;
        }
        startedRaidedLocations.insert(location);
        auto encounter = std::make_shared<Encounter>(
            location, LocationConfigExtension::GetLevelAsset(*location, kHeroicEncounter), kHeroicEncounter);
        const RaidProgression::RaidLocationResult result = userProgression.raidProgression->RaidLocation(
            encounter, false,
            [callback](int, const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                GrixLogger::LogDebug("Raid completed");
                IntegrationTest::Complete(callback, error);
            },
            true);
        if (result == RaidProgression::RaidLocationResult::Ok) {
            return true;
        }
        // The refusal has already reached the callback, and with it the test's failure.
        GrixLogger::LogError("Raid location failed with status: {}", NameOf(result));
        // True even though no raid began: the callback has already accounted for this step, and
        // false would make OnUpdate lower campaignRequests a second time.
        return true;
    }
    return false;
}

// Takes the first location that has raids and a completed encounter 0. Without one, or without the
// restart product, the test fails at once.
void CampaignIntegrationTest::TestRaidRestart(TestCallback callback) {
    raidRestartCallback = std::move(callback);
    raidRestartBought = false;
    raidRestartLocation = nullptr;
    const LocationsProgressionData& locations = userProgression.userProgressionData.locations;
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (location->HasRaid() && locations.HasCompletedEncounterOnce(location, 0)) {
            raidRestartLocation = location;
            break;
        }
    }
    if (raidRestartLocation == nullptr || gameConfig.standardProducts.restartRaidProduct == nullptr) {
        GrixLogger::LogError("TESTS - no won location to raid, or no product that restarts raids");
        // The member is emptied as the callback is handed over, so a new run begun from that
        // callback can set it without being overwritten.
        IntegrationTest::Complete(std::exchange(raidRestartCallback, {}), true);
        return;
    }
    RaidAgain();
}

// Repeats itself through its own callback, with no count of its own: the refusal at the limit is
// what breaks the chain. With a limit of 3, raids one to three succeed, the fourth is refused and
// leads to the restart, and the fifth succeeds and ends the test.
void CampaignIntegrationTest::RaidAgain() {
    auto encounter = std::make_shared<Encounter>(raidRestartLocation,
                                                 LocationConfigExtension::GetLevelAsset(*raidRestartLocation, 0), 0);
    encounter->totalEnergyCost = raidRestartLocation->GetEnergyCost(0);
    // Tickets and energy by cheat; the limit holds all the same.
    userProgression.raidProgression->RaidLocation(
        encounter, false,
        Bind(this,
             [this](int, const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                 if (error) {
                     OnRaidRefused(error);
                 } else if (raidRestartBought) {
                     GrixLogger::LogDebug("TESTS - raided again after the restart");
                     IntegrationTest::Complete(std::exchange(raidRestartCallback, {}), MaybeError());
                 } else {
                     RaidAgain();
                 }
             }),
        true);
}

// Expects exactly one kind of refusal, the raid limit, and only before the restart. Any other
// code, or the limit again after the restart, fails the test. The error must hold a value, as it
// is read without a check.
void CampaignIntegrationTest::OnRaidRefused(const MaybeError& error) {
    if (error->ErrorCode() != "MAX_RAIDS_REACHED" || raidRestartBought) {
        GrixLogger::LogError("TESTS - the raid was refused: {}", error->ErrorCode());
        IntegrationTest::Complete(std::exchange(raidRestartCallback, {}), error);
        return;
    }
    GrixLogger::LogDebug("TESTS - {} raided to its limit; buying its restart", raidRestartLocation->id);
    // Supplies what the player lacks of the price, so it has to come before the purchase.
    userProgression.itemProgression->Cheat_AddMissingItems(
        gameConfig.standardProducts.restartRaidProduct->GetCost(userProgression.userProgressionData.hero.level, 0, 1)
            .GetCostAsList());
    const bool started = userProgression.raidProgression->RestartRaid(
        raidRestartLocation, Bind(this, [this](const std::shared_ptr<RewardResult>&, const MaybeError& restartError) {
            if (restartError) {
                IntegrationTest::Complete(std::exchange(raidRestartCallback, {}), restartError);
                return;
            }
            // Set before the next raid, whose callback reads it: otherwise that success would
            // count as one more raid towards the limit.
            raidRestartBought = true;
            RaidAgain();
        }));
    if (!started) {
        GrixLogger::LogError("TESTS - the restart of the raids could not be bought");
    }
}

void CampaignIntegrationTest::GetPvps(TestCallback callback) {
    getPvpsCallback = std::move(callback);
    PvpProgression& pvp = *userProgression.pvpProgression;
    // Subscribed before the request, so that an answer raised during the call is not missed.
    pvp.onGetPvpData.Subscribe(this, &CampaignIntegrationTest::OnGetPvpData);
    pvp.RequestPvpData(true, false);
}

void CampaignIntegrationTest::OnGetPvpData(bool success, const std::vector<PvpEncounterProgressionData>* encounters,
                                           const std::string* encounterSetId) {
    // One answer per request: the handler leaves before anything else can raise it again.
    userProgression.pvpProgression->onGetPvpData.Unsubscribe(this, &CampaignIntegrationTest::OnGetPvpData);
    // A failure leaves pvpState as it was.
    if (!success) {
        CallOnce(getPvpsCallback, Error("VALIDATION_ERROR", "The arena's opponents could not be fetched"));
        return;
    }
    // Copies the data, since the pointers belong to the caller, and turns a null into an empty
    // list or string. This precedes the callback, so whoever it reaches can already read the new
    // state.
    pvpState = {encounters ? *encounters : std::vector<PvpEncounterProgressionData>{},
                encounterSetId ? *encounterSetId : std::string()};
    CallOnce(getPvpsCallback, std::nullopt);
}

// Success means that the request was made; the test does not wait for the products.
void CampaignIntegrationTest::TestGetDynamicProducts(TestCallback callback) {
    GrixLogger::LogDebug("TestGetDynamicProducts");
    userProgression.productProgression->RequestAllDynamicProducts();
    IntegrationTest::Complete(callback, std::nullopt);
}

}  // namespace grix
