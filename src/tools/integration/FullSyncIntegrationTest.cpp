/*
 * Takes one player's record through cheats, battles, purchases and claims, then compares snapshots
 * of it taken before and after a full synchronisation. GetTests fixes the order of the steps,
 * which share no result but the record in userProgression. The work is asynchronous, so loops are
 * written as methods that call themselves again from a callback: PlayLocation, ClaimNextQuest,
 * WaitForUpdates, and WaitForSettledProgress by way of CheckSettled. Each path hands the step's
 * callback on until one end completes it. The long loops report progress to the runner, whose
 * stall limit counts for a whole step and not for one round.
 */
#include "tools/integration/FullSyncIntegrationTest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/sync/GameStateSynchronizer.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"

namespace grix {
namespace {

// Credited once, before the first battle, so it has to cover the retries as well: up to
// kTriesPerLocation battles for each location.
constexpr int kEnergyForTheRun = 1000000;
constexpr int kGoldForTheRun = 1000000;
constexpr int kGiftGold = 70;
/// Rounds of the client's automatic steps in which the record may still change before the comparison gives up: each
/// claim or start may open the next.
constexpr int kSettleTries = 20;

Error Failure(std::string message) {
    return Error("VALIDATION_ERROR", std::move(message));
}

/// Fails the running step with the first discrepancy warning that the synchroniser raises while it lives.
struct WarningWatch : Tracked {
    WarningWatch() {
        GameStateSynchronizer::onSyncWarning.Subscribe(this, [](std::string_view warning) {
            // The runner ends the step here, not the step's own callback. When the comparison
            // completes the same step later, the runner ignores that second call.
            IntegrationTestRunner::FailRunningStep(Failure(fmt::format("A full synchronisation warned: {}", warning)));
        });
    }
    ~WarningWatch() { GameStateSynchronizer::onSyncWarning.Unsubscribe(this); }
    // The subscription is keyed by this object's address, and a copy would have none of its own
    // under its address.
    WarningWatch(const WarningWatch&) = delete;
    WarningWatch& operator=(const WarningWatch&) = delete;
};

}  // namespace

FullSyncIntegrationTest::FullSyncIntegrationTest(PlatformIntegrationTest& platformIntegrationTest,
                                                 GameConfig& gameConfig, UserProgression& userProgression)
    : platformIntegrationTest(platformIntegrationTest), gameConfig(gameConfig), userProgression(userProgression) {
    // Without a first location the loop adds nothing and firstWorld stays empty, which
    // PlayFirstWorld reports as a failure. The vector holds plain pointers into the content, so
    // gameConfig must outlive this suite.
    const LocationConfig* first = gameConfig.standardLocations.firstLocation;
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (first != nullptr && location->IsMainStory() && location->world == first->world && !location->dev) {
            firstWorld.push_back(location);
        }
    }
}

FullSyncIntegrationTest::~FullSyncIntegrationTest() = default;

std::vector<NamedTestMethod> FullSyncIntegrationTest::GetTests() {
    const auto step = [this](std::string name, void (FullSyncIntegrationTest::*method)(TestCallback)) {
        return NamedTestMethod{std::move(name),
                               Bind(this, [this, method](TestCallback callback) { (this->*method)(callback); })};
    };
    // The order matters. The reset comes first because a location completed earlier would count as
    // won. Units are summoned before the battles, which need a team, and again afterwards for
    // whatever the battles added. The event queue is emptied just before the last step compares
    // the record.
    return {platformIntegrationTest.Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
            step("SummonAndRankUp", &FullSyncIntegrationTest::SummonAndRankUp),
            step("PlayFirstWorld", &FullSyncIntegrationTest::PlayFirstWorld),
            step("SummonAndRankUp", &FullSyncIntegrationTest::SummonAndRankUp),
            step("BuyFreeChest", &FullSyncIntegrationTest::BuyFreeChest),
            platformIntegrationTest.Step("CraftAllRecipes", &PlatformIntegrationTest::CraftAllRecipes),
            step("ClaimQuests", &FullSyncIntegrationTest::ClaimQuests),
            step("ClaimInbox", &FullSyncIntegrationTest::ClaimInbox),
            {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
            step("FullSyncChangesNothing", &FullSyncIntegrationTest::FullSyncChangesNothing)};
}

void FullSyncIntegrationTest::PlayFirstWorld(TestCallback callback) {
    if (firstWorld.empty()) {
        IntegrationTest::Complete(callback, Failure("The content has no first world to play"));
        return;
    }
    // Checked before any energy is added, so content without this bot fails with a clear reason
    // and not in the middle of a battle.
    if (gameConfig.GetAiConfig(BotType::Hard) == nullptr) {
        IntegrationTest::Complete(callback, Failure("The content has no bot to play with"));
        return;
    }
    userProgression.energyProgression->Cheat_Energy(kEnergyForTheRun);
    PlayLocation(0, 0, std::move(callback));
}

// Plays one battle and calls itself again from the battle's callback. `index` is the position in
// firstWorld and `tries` counts the battles already lost there. Reaching the end of the list is
// the success case and is tested first, because firstWorld[index] would be out of range there.
void FullSyncIntegrationTest::PlayLocation(size_t index, int tries, TestCallback callback) {
    UserProgressionData& player = userProgression.userProgressionData;
    if (index == firstWorld.size()) {
        IntegrationTest::Complete(callback, std::nullopt);
        return;
    }
    const LocationConfig* location = firstWorld[index];
    // `tries` starts at 0, so with a limit of 10 the battles run at 0 to 9 and the call with 10
    // fails without playing.
    if (tries == kTriesPerLocation) {
        IntegrationTest::Complete(callback,
                                  Failure(fmt::format("The bots lost {} {} times", location->id, kTriesPerLocation)));
        return;
    }
    const Level* level = LocationConfigExtension::GetLevelAsset(*location, 0);
    if (level == nullptr) {
        IntegrationTest::Complete(callback, Failure(fmt::format("{} has no level to play", location->id)));
        return;
    }
    // Built anew for every attempt, so a retry fields the strongest team of the record as it is
    // now, including what the last battle's rewards changed. The callback shares ownership, since
    // it reads the location after this call has returned.
    auto encounter = std::make_shared<Encounter>(location, level, 0);
    encounter->totalEnergyCost = location->GetEnergyCost(0);
    PlayedBattle::FieldStrongest(*encounter, player, gameConfig);

    const auto played = Bind(this, [this, index, tries, encounter, callback](const MaybeError& error) {
        // The whole world is a single step to the runner, so without this report after each battle
        // a long run could reach the stall limit although it is moving.
        IntegrationTestRunner::ReportProgress();
        if (error) {
            IntegrationTest::Complete(callback, error);
            return;
        }
        // The call does the work and the body stays empty: it claims one reward at a time until
        // none is left. The delayed experience is applied after that, and both happen before the
        // next team is chosen.
        while (userProgression.inboxProgression->ClaimNextReward()) {
        }
        userProgression.userProgressionData.inbox.PopAndApplyDelayedXp();
        // The win is read from the player's record and not from the battle's result, so a battle
        // that was won but not recorded counts as a lost try.
        const bool won =
            userProgression.userProgressionData.locations.HasCompletedEncounterOnce(encounter->location, 0);
        // A win at index 2 after three losses goes on with (3, 0); a fourth loss there goes on
        // with (2, 4).
        PlayLocation(won ? index + 1 : index, won ? 0 : tries + 1, callback);
    });
    platformIntegrationTest.StartAndPlay(encounter, played);
}

void FullSyncIntegrationTest::SummonAndRankUp(TestCallback callback) {
    // The step runs twice in GetTests, so the player is given this amount twice, 2000000 in all.
    // It comes before the summons and upgrades that are to be paid for.
    userProgression.itemProgression->Cheat_AddItem(gameConfig.standardItems.goldItem, kGoldForTheRun, true);
    UnitProgression& units = *userProgression.unitProgression;
    units.SummonAllAvailableUnits();
    // The rest of the collection too, each summoned as a player would, once its shards are topped up by cheat.
    for (const auto& [id, unit] : gameConfig.units) {
        // Units that are not available or not meant for players are left out, even by cheat.
        if (unit->available && unit->player) {
            units.Cheat_SummonUnit(unit, true, true);
        }
    }
    // Has to follow both ways of summoning, or the units added by the loop above would miss this
    // round of upgrades.
    units.ApplyAllAvailableUnitUpgrades();
    const auto& owned = userProgression.userProgressionData.units.units;
    if (owned.empty()) {
        IntegrationTest::Complete(callback, Failure("No unit was summoned"));
        return;
    }
    IntegrationTest::Complete(callback, std::nullopt);
}

void FullSyncIntegrationTest::BuyFreeChest(TestCallback callback) {
    ProductProgression& products = *userProgression.productProgression;
    const std::shared_ptr<const Product>& chest = gameConfig.standardProducts.freeChestProduct;
    // Asked first, so that missing content or a chest that is not on offer fails with its own
    // message and no purchase is tried.
    if (chest == nullptr || !products.CanPurchaseProductWithOnlineCheck(chest, 1, false, false)) {
        IntegrationTest::Complete(callback, Failure("The free chest cannot be bought"));
        return;
    }
    products.PurchaseProduct(
        chest, true, PurchaseContext::Store, 1, nullptr, {},
        Bind(this, [this, callback](const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
            // A reward is claimed whenever one came, before the step ends with the purchase's own
            // error or success, so the next step starts with the chest's content already claimed.
            if (rewardResult) {
                userProgression.inboxProgression->ClaimRewardResult(rewardResult);
            }
            IntegrationTest::Complete(callback, error);
        }));
}

void FullSyncIntegrationTest::ClaimQuests(TestCallback callback) {
    ClaimNextQuest(std::move(callback));
}

// Handles one quest per call and lets the quest's callback start the next call. It ends when a
// full pass over the locations finds nothing to claim or start.
void FullSyncIntegrationTest::ClaimNextQuest(TestCallback callback) {
    const TestCallback next = Bind(this, [this, callback](const MaybeError& error) {
        IntegrationTestRunner::ReportProgress();
        if (error) {
            IntegrationTest::Complete(callback, error);
            return;
        }
        ClaimNextQuest(callback);
    });
    // Each call searches from the first location again, because claiming a quest may open another
    // at a location already passed. On true the method returns at once and leaves the rest to
    // `next`, so two quests are never under way together.
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (userProgression.questsProgression->TryClaimOrStartAnActiveQuestAtLocation(
                location, [next](MaybeError error) { next(error); })) {
            return;
        }
    }
    IntegrationTest::Complete(callback, std::nullopt);
}

void FullSyncIntegrationTest::ClaimInbox(TestCallback callback) {
    userProgression.inboxProgression->Cheat_AddGift("A gift to claim",
                                                    {ItemAmountConfig(gameConfig.standardItems.goldItem, kGiftGold)});
    // The gift is the server's own; the client sees it at the next full synchronisation.
    platformIntegrationTest.WaitForEmptyGameEventQueue(Bind(this, [this, callback](const MaybeError&) {
        platformIntegrationTest.WaitForFullSync(Bind(this, [this, callback](const MaybeError&) {
            UserProgressionData& player = userProgression.userProgressionData;
            // Without this check an empty inbox would pass unnoticed, since the claiming loop
            // below would simply do nothing.
            if (player.inbox.items.empty()) {
                IntegrationTest::Complete(callback, Failure("The server's gift is not in the inbox"));
                return;
            }
            while (userProgression.inboxProgression->ClaimNextReward()) {
            }
            player.inbox.PopAndApplyDelayedXp();
            IntegrationTest::Complete(callback, std::nullopt);
        }));
        // Asked for after the wait above is registered, so the wait cannot miss the end of this
        // synchronisation.
        userProgression.gameServices.SyncGameState();
    }));
}

void FullSyncIntegrationTest::FullSyncChangesNothing(TestCallback callback) {
    WaitForSettledProgress(kSettleTries, Bind(this, [this, callback](const MaybeError& error) {
                               if (error) {
                                   IntegrationTest::Complete(callback, error);
                                   return;
                               }
                               CompareAcrossAFullSync(callback);
                           }));
}

void FullSyncIntegrationTest::WaitForSettledProgress(int triesLeft, TestCallback callback) {
    // Each round measures against its own start and not against the first round, so earlier
    // changes do not count against a record that has since come to rest.
    auto before = std::make_shared<ProgressSnapshot>(ProgressSnapshot::Of(userProgression.userProgressionData));
    const TestCallback sent = Bind(
        this, [this, triesLeft, callback, before](const MaybeError&) { CheckSettled(*before, triesLeft, callback); });
    // The updates come first, as they may produce new game events; the queue is then emptied, and
    // only after that is the record compared.
    WaitForUpdates(2 * QuestsProgression::kRotation, Bind(this, [this, sent](const MaybeError&) {
                       platformIntegrationTest.WaitForEmptyGameEventQueue(sent);
                   }));
}

void FullSyncIntegrationTest::CheckSettled(const ProgressSnapshot& before, int triesLeft, TestCallback callback) {
    const std::vector<std::string> changes =
        before.DifferencesTo(ProgressSnapshot::Of(userProgression.userProgressionData));
    if (changes.empty()) {
        IntegrationTest::Complete(callback, std::nullopt);
        return;
    }
    // The count includes the round just finished: starting from 20, the twentieth round arrives
    // here with 1, and a change in it is final.
    if (triesLeft <= 1) {
        IntegrationTest::Complete(callback, Failure(fmt::format("The progress did not settle before a full "
                                                                "synchronisation: {}",
                                                                fmt::join(changes, "; "))));
        return;
    }
    IntegrationTestRunner::ReportProgress();
    WaitForSettledProgress(triesLeft - 1, std::move(callback));
}

// Counts down one update per callback: 3 waits for three updates and completes on the call with 0.
// Zero or less completes at once, without waiting.
void FullSyncIntegrationTest::WaitForUpdates(int updates, TestCallback callback) {
    if (updates <= 0) {
        IntegrationTest::Complete(callback, std::nullopt);
        return;
    }
    platformIntegrationTest.WaitForNextUpdate(
        Bind(this, [this, updates, callback](const MaybeError&) { WaitForUpdates(updates - 1, callback); }));
}

void FullSyncIntegrationTest::CompareAcrossAFullSync(TestCallback callback) {
    auto before = std::make_shared<ProgressSnapshot>(ProgressSnapshot::Of(userProgression.userProgressionData));
    // Subscribed before the synchronisation starts and held by the callback below, so it is still
    // listening while the synchronisation runs. As a plain local it would be gone when this method
    // returns.
    auto watch = std::make_shared<WarningWatch>();
    platformIntegrationTest.WaitForFullSync(Bind(this, [this, callback, before, watch](const MaybeError&) {
        // Stored before the comparison, so `synced` holds the new record even when the step fails.
        synced = ProgressSnapshot::Of(userProgression.userProgressionData);
        const std::vector<std::string> differences = before->DifferencesTo(synced);
        if (!differences.empty()) {
            IntegrationTest::Complete(callback, Failure(fmt::format("A full synchronisation changed the progress: {}",
                                                                    fmt::join(differences, "; "))));
            return;
        }
        IntegrationTest::Complete(callback, std::nullopt);
    }));
    userProgression.gameServices.SyncGameState();
}

}  // namespace grix
