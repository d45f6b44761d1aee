#include "platform/notifications/LocalNotificationTriggers.h"

#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "platform/notifications/LocalNotificationSystem.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {
namespace {

DateTime Now() {
    return TimeManager::CurrentClientTimeUtc();
}

std::string Text(std::string_view term) {
    return LocalizationUtil::GetString(term);
}

/// A reminder that follows every victory at one kind of location: it always counts from the last one.
class VictoryNotification : public INotificationTrigger, public Tracked {
public:
    VictoryNotification(LocalNotificationSystem& system, UserProgression& userProgression, LocationType locationType,
                        std::string notificationId, TimeSpan delay, int niceTimeOffsetMinutes, std::string term)
        : system(system),
          locationType(locationType),
          notificationId(std::move(notificationId)),
          delay(delay),
          niceTimeOffsetMinutes(niceTimeOffsetMinutes),
          term(std::move(term)) {
        userProgression.encounterProgression->onEncounterCompleted.Subscribe(this, &VictoryNotification::OnCompleted);
    }

    void OnStart() override {}

private:
    void OnCompleted(const std::shared_ptr<Encounter>& encounter, const EncounterEndData& endData, bool /*raid*/) {
        if (encounter == nullptr || encounter->location == nullptr || !endData.victory ||
            encounter->location->type != locationType) {
            return;
        }
        NotificationUtil::RescheduleAtNiceTime(system, notificationId, Text(term), Now() + delay,
                                               niceTimeOffsetMinutes);
    }

    LocalNotificationSystem& system;
    const LocationType locationType;
    const std::string notificationId;
    const TimeSpan delay;
    const int niceTimeOffsetMinutes;
    const std::string term;
};

class EnergyFullNotification : public INotificationTrigger, public Tracked {
public:
    static constexpr float outOfEnergyCutOff = 0.25F;
    static constexpr const char* notificationId = "energy_full";

    EnergyFullNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData)
        : system(system), energy(userProgressionData.energy) {
        EnergyProgressionData::onEnergyChanged.Subscribe(this, &EnergyFullNotification::OnStart);
    }

    void OnStart() override {
        const DateTime now = Now();
        const int maxEnergy = energy.GetCurrentMaxEnergy();
        const float fraction =
            maxEnergy > 0 ? static_cast<float>(energy.GetCurrentEnergy(now)) / static_cast<float>(maxEnergy) : 1.0F;
        if (!(fraction < outOfEnergyCutOff)) {
            system.CancelScheduledNotification(notificationId);
            return;
        }
        NotificationUtil::RescheduleAtNiceTime(system, notificationId,
                                               Text("term:notification/notification_energy_full"),
                                               energy.GetNextFullEnergyTime(now), 15);
    }

private:
    LocalNotificationSystem& system;
    EnergyProgressionData& energy;
};

class FreeChestNotification : public INotificationTrigger, public Tracked {
public:
    static constexpr const char* notificationId = "free_chest";

    FreeChestNotification(LocalNotificationSystem& system, UserProgression& userProgression,
                          const GameConfig& gameConfig)
        : system(system), userProgressionData(userProgression.userProgressionData), gameConfig(gameConfig) {
        userProgression.productProgression->onPurchase.Subscribe(this, &FreeChestNotification::OnPurchase);
    }

    void OnStart() override {
        const FtueProgressionData& ftue = userProgressionData.ftue;
        if (!ftue.HasUnlockedThirdUnit() || !ftue.IsFreeChestsUnlocked()) {
            system.CancelScheduledNotification(notificationId);
            return;
        }
        const std::shared_ptr<const Product>& product = gameConfig.standardProducts.freeChestProduct;
        if (product == nullptr) {
            return;
        }
        const int stored =
            userProgressionData.store.GetNumCurrentBufferedActivations(product, TimeManager::ServerTimeUtc());
        if (stored < product->purchaseCooldown.maxBufferedAttempts) {
            Reschedule();
        } else {
            system.CancelScheduledNotification(notificationId);
        }
    }

private:
    void OnPurchase(const std::shared_ptr<const Product>& purchased) {
        const std::shared_ptr<const Product>& product = gameConfig.standardProducts.freeChestProduct;
        if (purchased != nullptr && product != nullptr && purchased->productId == product->productId) {
            Reschedule();
        }
    }

    void Reschedule() {
        const std::shared_ptr<const Product>& product = gameConfig.standardProducts.freeChestProduct;
        if (product == nullptr) {
            return;
        }
        const DateTime now = Now();
        const TimeSpan untilNext =
            userProgressionData.store.GetTimeUntilNextBuffer(product, now + TimeSpan::FromSeconds(5)).timeLeft;
        NotificationUtil::RescheduleAtNiceTime(system, notificationId,
                                               Text("term:notification/notification_free_chest"), now + untilNext, 0);
    }

    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

class ReactivationNotification : public INotificationTrigger {
public:
    explicit ReactivationNotification(LocalNotificationSystem& system) : system(system) {}

    void OnStart() override {
        const DateTime now = Now();
        NotificationUtil::RescheduleAtNiceTime(system, "reactivation1",
                                               Text("term:notification/notification_reactivation_1"),
                                               now + TimeSpan::FromDays(2), 0);
        NotificationUtil::RescheduleAtNiceTime(system, "reactivation2",
                                               Text("term:notification/notification_reactivation_2"),
                                               now + TimeSpan::FromDays(7), 0);
    }

private:
    LocalNotificationSystem& system;
};

class DailyQuestsNotification : public INotificationTrigger, public Tracked {
public:
    DailyQuestsNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData)
        : system(system) {
        userProgressionData.locations.onEncounterStart.Subscribe(this, &DailyQuestsNotification::OnEncounterStart);
    }

    void OnStart() override {}

private:
    void OnEncounterStart() {
        // Nine in the morning of the day after today, in the player's own time.
        const DateTime localNow = engine::DeviceClock::ToLocalTime(Now());
        const DateTime dueLocal = localNow.Date().AddDays(1).AddHours(9);
        system.RescheduleNotification("daily_quests", Text("term:notification/notification_daily_quest"),
                                      NotificationUtil::LocalToUtc(dueLocal));
    }

    LocalNotificationSystem& system;
};

class CrusadeNotification : public INotificationTrigger, public Tracked {
public:
    static constexpr const char* energyNotificationId = "crusade_attempt_reminder";
    static constexpr const char* ticketNotificationId = "crusade_ticket_reminder";

    CrusadeNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData) : system(system) {
        userProgressionData.crusades.onCrusadeEncounterCompleted.Subscribe(this, &CrusadeNotification::OnCompleted);
    }

    void OnStart() override {}

private:
    void OnCompleted(const Encounter& /*encounter*/, CrusadeProgressionData& crusade) {
        const std::string crusadeTicketId = std::string(ticketNotificationId) + "_" + crusade.crusadeProgressId;
        system.CancelScheduledNotification(energyNotificationId);
        system.CancelScheduledNotification(ticketNotificationId);
        system.CancelScheduledNotification(crusadeTicketId);

        const TimeSpan untilNextStart = crusade.GetStartNewCrusadeCooldown().timeLeft;
        if (crusade.IsPlayerDefeated() && untilNextStart > TimeSpan::Zero()) {
            NotificationUtil::RescheduleAtNiceTime(system, crusadeTicketId,
                                                   Text("term:notification/notification_crusade_new_ticket"),
                                                   Now() + untilNextStart, 120);
        }
    }

    LocalNotificationSystem& system;
};

/// The reminders of one kind of live event: each update takes them all back and places them anew, numbered in the
/// record's order, up to a most at once. It runs at start and after every full synchronisation.
class LiveEventNotificationBase : public INotificationTrigger, public Tracked {
public:
    LiveEventNotificationBase(LocalNotificationSystem& system, UserProgressionData& userProgressionData,
                              std::string notificationId, int maxScheduled)
        : system(system),
          userProgressionData(userProgressionData),
          notificationId(std::move(notificationId)),
          maxScheduled(maxScheduled) {
        GlobalEvents::onGameStateSynced.Subscribe(this, &LiveEventNotificationBase::OnStart);
    }

    void OnStart() override {
        for (int index = 0; index < maxScheduled; ++index) {
            system.CancelScheduledNotification(IdOf(index));
        }
        int placed = 0;
        const DateTime serverNow = TimeManager::ServerTimeUtc();
        for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
            if (placed >= maxScheduled) {
                break;
            }
            if (liveEvent != nullptr && Place(*liveEvent, serverNow, IdOf(placed))) {
                ++placed;
            }
        }
    }

protected:
    /// Whether a reminder of this event was placed under the id.
    virtual bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) = 0;

    static bool IsUpcoming(const LiveEventProgressionData& liveEvent, DateTime serverNow) {
        return liveEvent.activeTimeSlot.has_value() && !liveEvent.IsActive(serverNow) &&
               liveEvent.activeTimeSlot->start > serverNow;
    }

    std::string IdOf(int index) const { return notificationId + std::to_string(index); }

    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;

private:
    const std::string notificationId;
    const int maxScheduled;
};

class BountyEventNotification : public LiveEventNotificationBase {
public:
    static constexpr int maxScheduledNotifications = 2;

    BountyEventNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData)
        : LiveEventNotificationBase(system, userProgressionData, "bounty_event_", maxScheduledNotifications) {}

protected:
    bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) override {
        if (liveEvent.type != LiveEventType::Bounty || !IsUpcoming(liveEvent, serverNow)) {
            return false;
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("bounty_event_name", LocalizationUtil::GetString(liveEvent.GetDisplayName()));
        const std::string text = LocalizationUtil::GetString("term:notification/bounty_event_started", parameters);
        NotificationUtil::RescheduleAtNiceTime(system, id, text, Now() + (liveEvent.activeTimeSlot->start - serverNow),
                                               120);
        return true;
    }
};

class LiveEventNotification : public LiveEventNotificationBase {
public:
    LiveEventNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData,
                          const GameConfig& gameConfig)
        : LiveEventNotificationBase(system, userProgressionData, "live_event_",
                                    gameConfig.maxNumLocalLiveEventNotifications) {}

protected:
    bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) override {
        const std::optional<LocalEventNotificationConfig>& config = liveEvent.localEventNotificationConfig;
        if (!config || !liveEvent.activeTimeSlot || !liveEvent.IsActiveStartedAndAvailableToPlay(serverNow)) {
            return false;
        }
        if (config->gameMode == GameMode::TeamChallenge && !userProgressionData.guild.IsEligibleForGuildChallenge()) {
            return false;
        }
        const TimeSpan untilReminder =
            (liveEvent.activeTimeSlot->end - serverNow) - TimeSpan::FromDays(config->daysFromEventEnds);
        if (!(untilReminder > TimeSpan::Zero())) {
            return false;
        }
        NotificationUtil::RescheduleAtNiceTime(system, id, Text(config->term), Now() + untilReminder,
                                               config->minutesIntoNiceTime);
        return true;
    }
};

}  // namespace

LocalNotificationTriggers::LocalNotificationTriggers(LocalNotificationSystem& localNotificationSystem,
                                                     const GameConfig& gameConfig, UserProgression& userProgression) {
    UserProgressionData& record = userProgression.userProgressionData;
    notificationTriggers.push_back(std::make_unique<VictoryNotification>(
        localNotificationSystem, userProgression, LocationType::TreasureCaves, "treasure_caves_reminder",
        TimeSpan::FromHours(25), 210, "term:notification/notification_treasure_caves"));
    notificationTriggers.push_back(std::make_unique<EnergyFullNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(
        std::make_unique<FreeChestNotification>(localNotificationSystem, userProgression, gameConfig));
    notificationTriggers.push_back(std::make_unique<ReactivationNotification>(localNotificationSystem));
    notificationTriggers.push_back(std::make_unique<VictoryNotification>(
        localNotificationSystem, userProgression, LocationType::Bounty, "bounties_reminder", TimeSpan::FromHours(26),
        150, "term:notification/notification_bounties"));
    notificationTriggers.push_back(std::make_unique<VictoryNotification>(
        localNotificationSystem, userProgression, LocationType::Pvp, "pvp_reminder", TimeSpan::FromHours(26.5), 240,
        "term:notification/notification_pvp"));
    // TODO(SunGemsNotification): "store_sungems" 24 h after a purchase whose reward shows as sun gems, offset 180.
    notificationTriggers.push_back(std::make_unique<DailyQuestsNotification>(localNotificationSystem, record));
    // TODO(RainbowEventNotification): reminders of upcoming rainbow events, "rainbow_event_active_" 0 to 2.
    // TODO(BossArenaEventNotification): opening and next-boss reminders, "boss_arena_event_active_" 0 to 2.
    // TODO(TreasureHuntEventNotification): opening reminders, "treasure_hunt_event_" 0 to 5, with latest times.
    notificationTriggers.push_back(std::make_unique<BountyEventNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(std::make_unique<CrusadeNotification>(localNotificationSystem, record));
    // TODO(PvpDailyRewardNotification): "pvp_daily_reward_reminder" at the end of the current PvP period result.
    // TODO(GuildChallengeNotification): "guild_challenge_0" at the end of the preparation phase.
    notificationTriggers.push_back(
        std::make_unique<LiveEventNotification>(localNotificationSystem, record, gameConfig));
}

LocalNotificationTriggers::~LocalNotificationTriggers() = default;

void LocalNotificationTriggers::OnStart() {
    for (const std::unique_ptr<INotificationTrigger>& trigger : notificationTriggers) {
        trigger->OnStart();
    }
}

}  // namespace grix
