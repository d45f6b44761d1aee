#include "progress/save/UserProgressionDataMigrator.h"

#include <array>

#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

namespace {

using Step = void (*)(UserProgressionData&);

/// The step for version N is at N - 1.
constexpr std::array<Step, 13> kSteps = {
    UserProgressionDataMigrator::Version1,  UserProgressionDataMigrator::Version2,
    UserProgressionDataMigrator::Version3,  UserProgressionDataMigrator::Version4,
    UserProgressionDataMigrator::Version5,  UserProgressionDataMigrator::Version6,
    UserProgressionDataMigrator::Version7,  UserProgressionDataMigrator::Version8,
    UserProgressionDataMigrator::Version9,  UserProgressionDataMigrator::Version10,
    UserProgressionDataMigrator::Version11, UserProgressionDataMigrator::Version12,
    UserProgressionDataMigrator::Version13,
};

}  // namespace

void UserProgressionDataMigrator::Migrate(UserProgressionData& data) {
    // A document without a version is not an old one: its records simply keep what they were made with.
    const int stored = data.version;
    if (stored >= 1 && stored <= static_cast<int>(kSteps.size())) {
        for (size_t step = static_cast<size_t>(stored) - 1; step < kSteps.size(); ++step) {
            kSteps[step](data);
        }
    }
    data.version = UserProgressionData::currentVersion;
}

void UserProgressionDataMigrator::Version1(UserProgressionData& data) {
    GrixLogger::LogDebug(LogCategory::Saving, "Migrating loot rewards");
    data.liveEvents.Reset(false);
    data.bounties.Reset();
    data.store.ResetDynamicProducts();
    data.rewardSchedules.Reset(false);
}

void UserProgressionDataMigrator::Version2(UserProgressionData& data) {
    data.liveEvents.Reset(false);
}

void UserProgressionDataMigrator::Version3(UserProgressionData& data) {
    data.inbox.Reset();
    data.store.ResetDynamicProducts();
    data.liveEvents.Reset(false);
}

void UserProgressionDataMigrator::Version4(UserProgressionData& data) {
    data.rewardSchedules.ResetSubscriptions();
    data.store.ResetDynamicProducts();
}

void UserProgressionDataMigrator::Version5(UserProgressionData& data) {
    data.store.ResetDynamicProducts();
}

void UserProgressionDataMigrator::Version6(UserProgressionData& data) {
    data.liveEvents.Reset(false);
}

void UserProgressionDataMigrator::Version7(UserProgressionData& data) {
    data.inbox.Reset();
    data.leaderboards.Reset();
    data.liveEvents.Reset(true);
}

void UserProgressionDataMigrator::Version8(UserProgressionData& data) {
    data.liveEvents.Reset(true);
}

void UserProgressionDataMigrator::Version9([[maybe_unused]] UserProgressionData& data) {
    // The player is told once that the account can be moved to another device.
    data.tos.showTransferMessage = true;
}

void UserProgressionDataMigrator::Version10([[maybe_unused]] UserProgressionData& data) {
    data.quests.Reset(true);
    data.liveEvents.Reset(true);
}

void UserProgressionDataMigrator::Version11(UserProgressionData& data) {
    // Older builds could equip an item without holding it.
    for (const auto& [slot, itemId] : data.hero.equipmentMap.map) {
        if (data.items.GetAmountOf(itemId) == 0) {
            data.items.items[itemId] = 1;
        }
    }
}

void UserProgressionDataMigrator::Version12(UserProgressionData& data) {
    data.liveEvents.Reset(true);
}

void UserProgressionDataMigrator::Version13(UserProgressionData& data) {
    data.liveEvents.Reset(true);
}

}  // namespace grix
