/*
 * Turns game events and the player's progress into reminders, each kind handled by its own
 * trigger. Some triggers wait for an event, such as a win or a purchase, and do nothing at start;
 * others work out their reminders afresh from the current state whenever they are started. Both go
 * through the scheduling system under fixed ids, so running a trigger again replaces its reminder
 * instead of adding one. Live events run on server time, so the time remaining until them is added
 * to the client clock.
 */
#include "platform/notifications/LocalNotificationTriggers.h"

#include "battle/definitions/levels/Level.h"
#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/store/GameConfigExtension.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/math/GlobalRandom.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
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
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {
namespace {

// The same clock that ScheduleNotification measures against, so a reminder at Now() plus three
// hours gets a delay of three hours if no night shift applies.
DateTime Now() {
    return TimeManager::CurrentClientTimeUtc();
}

// Looked up when the reminder is placed, so the device holds finished text. After a change of
// language, a waiting reminder keeps its old wording until it is placed again.
std::string Text(std::string_view term) {
    return LocalizationUtil::GetString(term);
}

/// A reminder that follows every victory at one kind of location: it always counts from the last one.
class VictoryNotification : public INotificationTrigger, public Tracked {
public:
    // Subclasses supply only the place, id, delay and text; the listening and scheduling is done
    // here. The offset matters only when the delay ends at night.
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

    // The date counts from a win, which is not looked up here, so a reminder placed in an earlier
    // run is left as it stands.
    void OnStart() override {}

private:
    void OnCompleted(const std::shared_ptr<Encounter>& encounter, const EncounterEndData& endData, bool /*raid*/) {
        // A defeat leaves the reminder of the last win in place, as does a win at another kind of
        // location. The null tests come first because the type is read through both pointers.
        if (encounter == nullptr || encounter->location == nullptr || !endData.victory ||
            encounter->location->type != locationType) {
            return;
        }
        // The fixed id makes each new win push the reminder back, so it fires only after a full
        // delay without another win there.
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

/// Reminds of the treasure caves a day after the player's last win there.
class TreasureCavesNotification : public VictoryNotification {
public:
    // A win on Monday at 20:00 gives Tuesday 21:00. One at 22:30 gives Tuesday 23:30, which is
    // night, so it moves to Wednesday 08:00 plus 210 minutes, that is 11:30.
    TreasureCavesNotification(LocalNotificationSystem& system, UserProgression& userProgression)
        : VictoryNotification(system, userProgression, LocationType::TreasureCaves, "treasure_caves_reminder",
                              TimeSpan::FromHours(25), 210, "term:notification/notification_treasure_caves") {}
};

/// Reminds of the bounties a day after the player's last win at one.
class BountiesNotification : public VictoryNotification {
public:
    // A win on Monday at 21:15 ends its 26 hours on Tuesday at 23:15 and moves to Wednesday 10:30,
    // an hour before a caves reminder shifted by the same night.
    BountiesNotification(LocalNotificationSystem& system, UserProgression& userProgression)
        : VictoryNotification(system, userProgression, LocationType::Bounty, "bounties_reminder",
                              TimeSpan::FromHours(26), 150, "term:notification/notification_bounties") {}
};

/// Reminds of the arena a day after the player's last win there.
class PvpNotification : public VictoryNotification {
public:
    // After a night shift this one comes at 12:00, so the three victory reminders do not arrive
    // together.
    PvpNotification(LocalNotificationSystem& system, UserProgression& userProgression)
        : VictoryNotification(system, userProgression, LocationType::Pvp, "pvp_reminder", TimeSpan::FromHours(26.5),
                              240, "term:notification/notification_pvp") {}
};

// Reminds the player when energy is full again, but only if it had run low. It is worked out anew
// at start and on every change of energy, so the reminder goes away once energy is back at the
// cut-off.
class EnergyFullNotification : public INotificationTrigger, public Tracked {
public:
    // A share of the maximum, with the cut-off itself counting as enough: of 60 energy, 14 is 0.23
    // and places the reminder, while 15 is exactly 0.25 and cancels it.
    static constexpr float outOfEnergyCutOff = 0.25F;
    static constexpr const char* notificationId = "energy_full";

    EnergyFullNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData)
        : system(system), energy(userProgressionData.energy) {
        // The event is static, belonging to the type and not to this player's energy record; the
        // handler reads the record given at construction.
        EnergyProgressionData::onEnergyChanged.Subscribe(this, &EnergyFullNotification::OnStart);
    }

    void OnStart() override {
        const DateTime now = Now();
        // A maximum of zero or less is treated as full, which avoids the division and leads to the
        // cancel below.
        const int maxEnergy = energy.GetCurrentMaxEnergy();
        const float fraction =
            maxEnergy > 0 ? static_cast<float>(energy.GetCurrentEnergy(now)) / static_cast<float>(maxEnergy) : 1.0F;
        if (!(fraction < outOfEnergyCutOff)) {
            system.CancelScheduledNotification(notificationId);
            return;
        }
        // Energy that fills up at 02:00 is announced at 08:15.
        NotificationUtil::RescheduleAtNiceTime(system, notificationId,
                                               Text("term:notification/notification_energy_full"),
                                               energy.GetNextFullEnergyTime(now), 15);
    }

private:
    LocalNotificationSystem& system;
    EnergyProgressionData& energy;
};

// Reminds of the next free chest while there is still room to store one. The start checks whether
// the feature is unlocked and how many chests are stored; buying the free chest places the
// reminder directly.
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
        // Both tutorial steps are required. The cancel also takes back a reminder placed earlier,
        // should either no longer hold.
        if (!ftue.HasUnlockedThirdUnit() || !ftue.IsFreeChestsUnlocked()) {
            system.CancelScheduledNotification(notificationId);
            return;
        }
        const std::shared_ptr<const Product>& product = gameConfig.standardProducts.freeChestProduct;
        // Without a free chest in the configuration, nothing is placed or canceled.
        if (product == nullptr) {
            return;
        }
        const int stored =
            userProgressionData.store.GetNumCurrentBufferedActivations(product, TimeManager::ServerTimeUtc());
        // With room for two, one stored chest means another is still to come and gets a reminder.
        // With two stored nothing more accumulates, so a waiting reminder is taken back.
        if (stored < product->purchaseCooldown.maxBufferedAttempts) {
            Reschedule();
        } else {
            system.CancelScheduledNotification(notificationId);
        }
    }

private:
    void OnPurchase(const std::shared_ptr<const Product>& purchased) {
        const std::shared_ptr<const Product>& product = gameConfig.standardProducts.freeChestProduct;
        // Compared by product id and not by pointer, so another object for the same product still
        // matches. Taking the chest frees a place, so the stored count needs no check here.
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
        // With an offset of zero, a chest that is ready at night is announced at 08:00 sharp.
        NotificationUtil::RescheduleAtNiceTime(system, notificationId,
                                               Text("term:notification/notification_free_chest"), now + untilNext, 0);
    }

    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

// Calls back a player who stays away. Every start moves both reminders ahead again, so they fire
// only if the game is not started or resumed in the meantime.
class ReactivationNotification : public INotificationTrigger {
public:
    explicit ReactivationNotification(LocalNotificationSystem& system) : system(system) {}

    void OnStart() override {
        const DateTime now = Now();
        // Started on Monday at 20:00, the two are due on Wednesday and on the next Monday at
        // 20:00. A return on Tuesday at 20:00 moves them to Thursday and the next Tuesday.
        NotificationUtil::RescheduleAtNiceTime(system, "reactivation1",
                                               Text("term:notification/notification_reactivation_1"),
                                               now + TimeSpan::FromDays(2), 0);
        // Needs an id of its own: under the first one it would replace the two-day reminder.
        NotificationUtil::RescheduleAtNiceTime(system, "reactivation2",
                                               Text("term:notification/notification_reactivation_2"),
                                               now + TimeSpan::FromDays(7), 0);
    }

private:
    LocalNotificationSystem& system;
};

// Reminds of the store a day after a purchase whose reward counts as sun gems. Each further
// purchase of that kind restarts the day.
class SunGemsNotification : public INotificationTrigger, public Tracked {
public:
    static constexpr const char* notificationId = "store_sungems";

    SunGemsNotification(LocalNotificationSystem& system, UserProgression& userProgression)
        : system(system), userProgressionData(userProgression.userProgressionData) {
        userProgression.productProgression->onPurchase.Subscribe(this, &SunGemsNotification::OnPurchase);
    }

    // Past purchases are not looked up, so a waiting reminder is neither moved nor canceled by a
    // start.
    void OnStart() override {}

private:
    void OnPurchase(const std::shared_ptr<const Product>& product) {
        if (product == nullptr) {
            return;
        }
        // The reward depends on the hero level, so it is resolved at the moment of purchase before
        // it is tested.
        const std::shared_ptr<const Reward> reward =
            product->GetReward(ProductExtension::GetHeroLevel(userProgressionData));
        if (!StoreUtil::IsSunGem(reward.get())) {
            return;
        }
        // Bought on Monday at 23:30, it would be due on Tuesday at 23:30 and moves to Wednesday
        // 11:00.
        NotificationUtil::RescheduleAtNiceTime(system, notificationId,
                                               Text("term:notification/notification_sun_gems_in_store"),
                                               Now() + TimeSpan::FromHours(24), 180);
    }

    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;
};

// Reminds of the daily quests on the morning after the last day of play. Each encounter started
// moves it, so a player who is already playing before nine does not get it that day.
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
        // The calendar day decides, not the hours passed: an encounter on Monday at 23:50 gives
        // Tuesday 09:00, one at 00:10 on Tuesday gives Wednesday 09:00.
        const DateTime dueLocal = localNow.Date().AddDays(1).AddHours(9);
        // Goes to the system directly, as nine is within the nice hours and needs no offset or
        // limit.
        system.RescheduleNotification("daily_quests", Text("term:notification/notification_daily_quest"),
                                      NotificationUtil::LocalToUtc(dueLocal));
    }

    LocalNotificationSystem& system;
};

// Tells a defeated player when a new crusade can be started. It reacts only to finished crusade
// encounters, and each one first clears the reminders and then decides whether one is still due.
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
        // The crusade's own id is appended, so reminders of different crusades do not replace each
        // other.
        const std::string crusadeTicketId = std::string(ticketNotificationId) + "_" + crusade.crusadeProgressId;
        system.CancelScheduledNotification(energyNotificationId);
        system.CancelScheduledNotification(ticketNotificationId);
        // Must come before the placing below, which uses the same id; the other way round the new
        // reminder would be canceled at once.
        system.CancelScheduledNotification(crusadeTicketId);

        const TimeSpan untilNextStart = crusade.GetStartNewCrusadeCooldown().timeLeft;
        // A player still in the crusade needs no new one, and with no cooldown left a new one can
        // be started already. In both cases the cancels above stand and nothing is placed.
        if (crusade.IsPlayerDefeated() && untilNextStart > TimeSpan::Zero()) {
            NotificationUtil::RescheduleAtNiceTime(system, crusadeTicketId,
                                                   Text("term:notification/notification_crusade_new_ticket"),
                                                   Now() + untilNextStart, 120);
        }
    }

    LocalNotificationSystem& system;
};

/// Reminds of the arena's daily reward at the end of the current period, after every arena battle, won or lost.
class PvpDailyRewardNotification : public INotificationTrigger, public Tracked {
public:
    static constexpr const char* notificationId = "pvp_daily_reward_reminder";

    PvpDailyRewardNotification(LocalNotificationSystem& system, UserProgression& userProgression)
        : system(system), userProgressionData(userProgression.userProgressionData) {
        userProgression.encounterProgression->onEncounterCompleted.Subscribe(this,
                                                                             &PvpDailyRewardNotification::OnCompleted);
    }

    void OnStart() override {}

private:
    void OnCompleted(const std::shared_ptr<Encounter>& encounter, const EncounterEndData& /*endData*/, bool /*raid*/) {
        if (encounter == nullptr || encounter->location == nullptr || encounter->location->type != LocationType::Pvp) {
            return;
        }
        // The period is chosen by server time. Without a current one, a reminder placed earlier
        // stays as it is.
        const PeriodResultProgressionData* periodResult =
            userProgressionData.pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc());
        if (periodResult == nullptr) {
            return;
        }
        // Battles within one period share the id and the end time, so they place the same reminder
        // again. A period that ends at midnight local time is announced at 13:00.
        NotificationUtil::RescheduleAtNiceTime(system, notificationId, Text("term:notification/hero_arena_coins_ready"),
                                               periodResult->endTime, 300);
    }

    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;
};

/// The reminders of one kind of live event: each update takes them all back and places them anew, numbered in the
/// record's order, up to a most at once. It runs at start and after every full synchronisation.
class LiveEventNotificationBase : public INotificationTrigger, public Tracked {
public:
    // The id given here is a prefix to which the slot number is added. A most of zero switches the
    // kind off, as both loops in OnStart then place nothing.
    LiveEventNotificationBase(LocalNotificationSystem& system, UserProgressionData& userProgressionData,
                              std::string notificationId, int maxScheduled)
        : system(system),
          userProgressionData(userProgressionData),
          notificationId(std::move(notificationId)),
          maxScheduled(maxScheduled) {
        // The handler calls the virtual Place, so the constructor only subscribes: the subclass is
        // not built yet and must not be called from here.
        GlobalEvents::onGameStateSynced.Subscribe(this, &LiveEventNotificationBase::OnStart);
    }

    void OnStart() override {
        // All slots are cleared first because events may have ended or vanished since. If three
        // were placed and one event is left, only number 0 is filled again and 1 and 2 stay empty.
        for (int index = 0; index < maxScheduled; ++index) {
            system.CancelScheduledNotification(IdOf(index));
        }
        int placed = 0;
        // Read once, so all events of one update are judged at the same moment.
        const DateTime serverNow = TimeManager::ServerTimeUtc();
        for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
            if (placed >= maxScheduled) {
                break;
            }
            // The number moves on only when Place accepts: if the first event is refused, the
            // second gets 0 and the third gets 1. That keeps the ids within the range cleared
            // above.
            if (liveEvent != nullptr && Place(*liveEvent, serverNow, IdOf(placed))) {
                ++placed;
            }
        }
    }

protected:
    /// Whether a reminder of this event was placed under the id.
    virtual bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) = 0;

    // True guarantees that activeTimeSlot is set, and callers read its start without testing
    // again. An event that starts exactly now is not upcoming.
    static bool IsUpcoming(const LiveEventProgressionData& liveEvent, DateTime serverNow) {
        return liveEvent.activeTimeSlot.has_value() && !liveEvent.IsActive(serverNow) &&
               liveEvent.activeTimeSlot->start > serverNow;
    }

    // Slot 2 of "bounty_event_" would be "bounty_event_2". Clearing and placing both build the id
    // here, so they agree.
    std::string IdOf(int index) const { return notificationId + std::to_string(index); }

    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;

private:
    const std::string notificationId;
    const int maxScheduled;
};

// Announces the start of rainbow encounter events that are still to come and that the player is
// not locked out of.
class RainbowEventNotification : public LiveEventNotificationBase {
public:
    static constexpr int maxNumberOfScheduledRainbowEventNotifications = 3;

    RainbowEventNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData)
        : LiveEventNotificationBase(system, userProgressionData, "rainbow_event_active_",
                                    maxNumberOfScheduledRainbowEventNotifications) {}

protected:
    bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) override {
        // The lock test comes last, so the progress record is asked only about upcoming rainbow
        // events.
        if (liveEvent.type != LiveEventType::Encounter || !liveEvent.IsRainbow() || !IsUpcoming(liveEvent, serverNow) ||
            userProgressionData.liveEvents.IsLiveEventBlockedByNonUnlockableCollectionLock(&liveEvent)) {
            return false;
        }
        // The difference of two server times is carried over to the client clock: with the server
        // at 12:00, a start at 15:00 and a client at 12:07, the reminder is set for 15:07 client
        // time, still three hours away.
        NotificationUtil::RescheduleAtNiceTime(system, id, Text("term:notification/rainbow_event_active"),
                                               Now() + (liveEvent.activeTimeSlot->start - serverNow), 60);
        // No latest time was given above, so the call cannot refuse and the slot counts as used.
        return true;
    }
};

/// Tells of a boss arena that opens, and, while one runs, of its next boss once the player has beaten the current one
/// and can reach the next.
class BossArenaEventNotification : public LiveEventNotificationBase {
public:
    // Static, so it can be passed to the base constructor before this object's own members exist.
    static constexpr const char* notificationId = "boss_arena_event_active_";
    static constexpr int maxNumberOfScheduledBossArenaEventNotifications = 3;
    static constexpr int niceTimeOffsetMinutes = 90;

    BossArenaEventNotification(LocalNotificationSystem& system, UserProgression& userProgression,
                               const GameConfig& gameConfig)
        : LiveEventNotificationBase(system, userProgression.userProgressionData, notificationId,
                                    maxNumberOfScheduledBossArenaEventNotifications),
          gameConfig(gameConfig) {
        // Listens to the event raised after the state is updated, since the check for the next
        // boss reads completed encounters from the progress record.
        userProgression.encounterProgression->onEncounterCompletedAndStateUpdated.Subscribe(
            this, &BossArenaEventNotification::OnCompletedAndStateUpdated);
    }

protected:
    bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) override {
        if (liveEvent.type != LiveEventType::BossArena || !liveEvent.activeTimeSlot) {
            return false;
        }
        // Before the opening only the opening is announced. The reminder for the next boss comes
        // with a later update, once the event runs.
        if (IsUpcoming(liveEvent, serverNow)) {
            NotificationUtil::RescheduleAtNiceTime(system, id, Text("term:notification/boss_arena_open"),
                                                   Now() + (liveEvent.activeTimeSlot->start - serverNow),
                                                   niceTimeOffsetMinutes);
            return true;
        }
        // Neither upcoming nor running, so the event is over and takes no slot.
        if (!liveEvent.IsActive(serverNow)) {
            return false;
        }
        TimeSpan timeLeft;
        // Gives the index of the current boss and fills timeLeft with the time its slot still
        // runs, which is when the next boss appears.
        const int bossIndex = liveEvent.GetCurrentBossArenaTimeSlot(timeLeft);
        if (!IsNextBossReachable(liveEvent, bossIndex)) {
            return false;
        }
        NotificationUtil::RescheduleAtNiceTime(system, id, Text("term:notification/boss_arena_next_boss"),
                                               Now() + timeLeft, niceTimeOffsetMinutes);
        return true;
    }

private:
    void OnCompletedAndStateUpdated(const std::shared_ptr<Encounter>& encounter, const EncounterEndData& /*endData*/,
                                    const std::optional<CompleteEncounterResponse>& /*response*/) {
        const LocationConfig* bossEvent = gameConfig.standardLocations.bossEvent;
        // Only battles at the configured boss location can change the answer. The whole update
        // then runs again, so a boss beaten just now gets its reminder without waiting for a
        // synchronisation.
        if (encounter != nullptr && bossEvent != nullptr && encounter->location == bossEvent) {
            OnStart();
        }
    }

    bool IsNextBossReachable(const LiveEventProgressionData& liveEvent, int bossIndex) const {
        const int bossCount = static_cast<int>(liveEvent.encounters.size());
        // With five bosses, indices 0 to 3 have a successor; 4 is the last and a negative index
        // means no current boss. The count is a signed int, so an empty list gives -1 here and is
        // refused instead of wrapping round.
        if (bossIndex < 0 || bossIndex >= bossCount - 1) {
            return false;
        }
        const LocationsProgressionData& locations = userProgressionData.locations;
        // While the current boss is unbeaten, the next one is not announced.
        if (!locations.HasCompletedEncounterOnce(gameConfig.standardLocations.bossEvent, bossIndex)) {
            return false;
        }
        const Level* nextLevel = liveEvent.GetLevel(bossIndex + 1);
        if (nextLevel == nullptr) {
            return false;
        }
        const LocationConfig* requiredLocation =
            GameConfigExtension::GetLocation(gameConfig, nextLevel->bossEventRequiredLocation.Get());
        // The next level names a location that the player must have completed. One that the
        // configuration does not know counts as not reachable.
        return requiredLocation != nullptr && locations.IsLocationCompletedOnce(requiredLocation);
    }

    const GameConfig& gameConfig;
};

/// Tells of a treasure hunt that opens, early enough before it closes to be played; when the night would push the
/// reminder too late, it hurries the player instead, and when even that is too late it stays silent.
class TreasureHuntEventNotification : public LiveEventNotificationBase {
public:
    static constexpr int maxScheduledNotifications = 6;

    TreasureHuntEventNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData)
        : LiveEventNotificationBase(system, userProgressionData, "treasure_hunt_event_", maxScheduledNotifications) {}

protected:
    // Tries two texts under one id, each with its own latest time. Opening at 23:30, the hunt gets
    // a nice time of 08:30. If it closes at 10:00, the limit is 09:00 and the opening text is
    // used; at 09:00, the limit of 08:00 fails but the hurry limit of 08:54 holds; at 08:20, both
    // fail.
    bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) override {
        if (liveEvent.type != LiveEventType::Encounter || !IsTreasureHuntWithData(liveEvent) ||
            !IsUpcoming(liveEvent, serverNow) ||
            userProgressionData.liveEvents.IsLiveEventBlockedByNonUnlockableCollectionLock(&liveEvent)) {
            return false;
        }
        const DateTime now = Now();
        // Opening and closing move to the client clock by the same shift, so the length of the
        // hunt is kept and the limits below compare like with like.
        const DateTime opensAt = now + (liveEvent.activeTimeSlot->start - serverNow);
        const DateTime closesAt = now + (liveEvent.activeTimeSlot->end - serverNow);
        // Drawn again on every update, so the wording of a waiting reminder can change with a
        // synchronisation.
        const std::string openingTerm = "term:notification/treasure_hunt_" + std::to_string(GlobalRandom::Next(0, 2));
        if (!NotificationUtil::RescheduleAtNiceTime(system, id, Text(openingTerm), opensAt, 30,
                                                    closesAt - TimeSpan::FromHours(1))) {
            // Reached only when the first call refused, and a refused call schedules nothing. The
            // slot was cleared at the start of the update, so with a second refusal it stays
            // empty.
            NotificationUtil::RescheduleAtNiceTime(system, id, Text("term:notification/treasure_hunt_hurry"), opensAt,
                                                   30, closesAt - TimeSpan::FromMinutes(6));
        }
        // The id is used up even when neither text fitted.
        return true;
    }

private:
    static bool IsTreasureHuntWithData(const LiveEventProgressionData& liveEvent) {
        const LiveEventEncounterProgressionData* first = liveEvent.GetEncounter(0);
        // The pointer is tested before it is read, so an event without a first encounter is simply
        // not a treasure hunt.
        return first != nullptr && first->treasureHunt.has_value() && liveEvent.IsTreasureHunt();
    }
};

// Announces the start of bounty events by name. Unlike the rainbow and treasure hunt reminders, it
// does not ask about collection locks.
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
        // The event's name is itself a term and is translated first, then filled into the
        // sentence.
        parameters.AddParameter("bounty_event_name", LocalizationUtil::GetString(liveEvent.GetDisplayName()));
        const std::string text = LocalizationUtil::GetString("term:notification/bounty_event_started", parameters);
        // A start at 05:00 local time is announced at 10:00.
        NotificationUtil::RescheduleAtNiceTime(system, id, text, Now() + (liveEvent.activeTimeSlot->start - serverNow),
                                               120);
        return true;
    }
};

// Reminds of events that are already running, counted back from their end, where the other kinds
// look at starts. An event that has not begun is refused and gets its reminder from a later
// update.
class LiveEventNotification : public LiveEventNotificationBase {
public:
    // The most comes from the configuration and is copied once, at construction.
    LiveEventNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData,
                          const GameConfig& gameConfig)
        : LiveEventNotificationBase(system, userProgressionData, "live_event_",
                                    gameConfig.maxNumLocalLiveEventNotifications) {}

protected:
    bool Place(const LiveEventProgressionData& liveEvent, DateTime serverNow, const std::string& id) override {
        const std::optional<LocalEventNotificationConfig>& config = liveEvent.localEventNotificationConfig;
        // The time slot is tested here because its end is read below without another check.
        if (!config || !liveEvent.activeTimeSlot || !liveEvent.IsActiveStartedAndAvailableToPlay(serverNow)) {
            return false;
        }
        // Team challenges are announced only to players who may take part through their guild;
        // other modes skip this test.
        if (config->gameMode == GameMode::TeamChallenge && !userProgressionData.guild.IsEligibleForGuildChallenge()) {
            return false;
        }
        // With five days left and a setting of two, the reminder is due in three days. With a day
        // and a half left the result is minus half a day, and the event is refused below without
        // using a slot.
        const TimeSpan untilReminder =
            (liveEvent.activeTimeSlot->end - serverNow) - TimeSpan::FromDays(config->daysFromEventEnds);
        if (!(untilReminder > TimeSpan::Zero())) {
            return false;
        }
        // Text and night offset come from the event's own configuration, so such reminders can be
        // tuned per event.
        NotificationUtil::RescheduleAtNiceTime(system, id, Text(config->term), Now() + untilReminder,
                                               config->minutesIntoNiceTime);
        return true;
    }
};

/// Tells the members of a guild that the fight of their challenge begins, at the end of its preparation.
class GuildChallengeNotification : public INotificationTrigger, public Tracked {
public:
    static constexpr const char* notificationId = "guild_challenge_";
    static constexpr int maxScheduledNotifications = 2;

    GuildChallengeNotification(LocalNotificationSystem& system, UserProgressionData& userProgressionData,
                               const GameConfig& gameConfig)
        : system(system), userProgressionData(userProgressionData), gameConfig(gameConfig) {
        // Eligibility and phase can change on the server, so the reminder is worked out again
        // after each synchronisation.
        GlobalEvents::onGameStateSynced.Subscribe(this, &GuildChallengeNotification::OnStart);
    }

    void OnStart() override {
        // Switched off, the trigger leaves the device alone and does not even cancel.
        if (!gameConfig.enableDefaultGuildChallengeNotifications) {
            return;
        }
        // Clears both numbers, though only 0 is placed below. From here on, each early return
        // means that no reminder is left.
        for (int index = 0; index < maxScheduledNotifications; ++index) {
            system.CancelScheduledNotification(notificationId + std::to_string(index));
        }

        // Held as a shared pointer for the whole method, as the challenge below is a reference
        // into this event.
        const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData.liveEvents.GetVisibleGuildChallengeEvent();
        if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr ||
            !userProgressionData.guild.IsEligibleForGuildChallenge()) {
            return;
        }
        const GuildChallengeProgressionData& challenge = *liveEvent->guildChallenge;
        const DateTime serverNow = TimeManager::ServerTimeUtc();
        // Spectators do not fight, and after the preparation the fight has already begun, so
        // neither gets a reminder.
        if (challenge.IsSpectator() ||
            challenge.GetCurrentPhase(liveEvent.get(), serverNow) != GuildChallengePhase::Preparation) {
            return;
        }
        if (challenge.preparationPhaseEndsOn > serverNow) {
            // A preparation that ends at night is announced at 10:50, 170 minutes after eight.
            NotificationUtil::RescheduleAtNiceTime(
                system, std::string(notificationId) + "0",
                Text("term:guild_challenge/guild_challenge_notification_fight_phase_started"),
                Now() + (challenge.preparationPhaseEndsOn - serverNow), 170);
        }
    }

private:
    LocalNotificationSystem& system;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

}  // namespace

// Building the triggers subscribes those that wait for events but places nothing; the first
// reminders come with OnStart. The triggers keep references to the system, the configuration and
// the progress, which must therefore outlive them. A new trigger needs ids that no other uses, as
// reminders with the same id replace and cancel each other.
LocalNotificationTriggers::LocalNotificationTriggers(LocalNotificationSystem& localNotificationSystem,
                                                     const GameConfig& gameConfig, UserProgression& userProgression) {
    UserProgressionData& record = userProgression.userProgressionData;
    notificationTriggers.push_back(
        std::make_unique<TreasureCavesNotification>(localNotificationSystem, userProgression));
    notificationTriggers.push_back(std::make_unique<EnergyFullNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(
        std::make_unique<FreeChestNotification>(localNotificationSystem, userProgression, gameConfig));
    notificationTriggers.push_back(std::make_unique<ReactivationNotification>(localNotificationSystem));
    notificationTriggers.push_back(std::make_unique<BountiesNotification>(localNotificationSystem, userProgression));
    notificationTriggers.push_back(std::make_unique<PvpNotification>(localNotificationSystem, userProgression));
    notificationTriggers.push_back(std::make_unique<SunGemsNotification>(localNotificationSystem, userProgression));
    notificationTriggers.push_back(std::make_unique<DailyQuestsNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(std::make_unique<RainbowEventNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(
        std::make_unique<BossArenaEventNotification>(localNotificationSystem, userProgression, gameConfig));
    notificationTriggers.push_back(std::make_unique<TreasureHuntEventNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(std::make_unique<BountyEventNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(std::make_unique<CrusadeNotification>(localNotificationSystem, record));
    notificationTriggers.push_back(
        std::make_unique<PvpDailyRewardNotification>(localNotificationSystem, userProgression));
    notificationTriggers.push_back(
        std::make_unique<GuildChallengeNotification>(localNotificationSystem, record, gameConfig));
    notificationTriggers.push_back(
        std::make_unique<LiveEventNotification>(localNotificationSystem, record, gameConfig));
}

LocalNotificationTriggers::~LocalNotificationTriggers() = default;

// May run any number of times, since reminders are replaced by id. The triggers use separate ids,
// so their order in the list does not affect the result.
void LocalNotificationTriggers::OnStart() {
    for (const std::unique_ptr<INotificationTrigger>& trigger : notificationTriggers) {
        trigger->OnStart();
    }
}

}  // namespace grix
