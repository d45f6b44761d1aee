/*
 * Carries a paid reset of a raid, boss arena, treasure caves event or rainbow event from the
 * button to the refreshed menu. An OnShowReset method opens the popup through ShowReset and gives
 * it the matching OnRestart method as callback. That method wraps the progression's reset call in
 * a function and hands it to OnResetAttempts, which goes through TryResetAttempts to check the
 * balance, send the reset and wait for its completion. The other methods decide whether a location
 * is on cooldown and keep the raid button's price and timer up to date.
 */
#include "content/GameConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/ResetCooldownPopup.h"
#include "features/raids/logic/RaidProgression.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/treasurecaves/logic/TreasureCavesEventProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

constexpr float kRefusalNotificationSeconds = 5;

}  // namespace

// Other location types get a no here even while they are cooling down; raids are judged by
// IsRaidOnCooldown instead.
bool PreGameMenu::LocationSupportsCooldownResetInCurrentState(const LocationConfig* location) {
    return location != nullptr &&
           (location->type == LocationType::RainbowEvent || location->type == LocationType::BossArena ||
            location->type == LocationType::TreasureCavesEvent);
}

// Either source is enough to count as on cooldown: the location's state, or cooldown data that
// cannot be activated now. A null state or null cooldown simply adds nothing. Cheat mode is never
// offered a reset.
bool PreGameMenu::CanResetCooldown(const LocationConfig* location, const GeneralCooldownData* cooldown) const {
    if ((settings != nullptr && settings->IsCheatMode()) || location == nullptr) {
        return false;
    }
    // One reading of the server time serves both tests, so they cannot disagree about the moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    const std::shared_ptr<LocationState> state =
        userProgressionData->locationStateResolver.GetLocationState(*location, now, true);
    const bool onCooldown =
        (state != nullptr && state->showOnCooldown) || (cooldown != nullptr && !cooldown->CanActivate(now));
    return onCooldown && LocationSupportsCooldownResetInCurrentState(location);
}

// A raid is on cooldown when its attempts are used up or when the time lies outside the
// scheduler's slot. With 3 raids per restart, 2 used inside the slot gives false, and 3 used gives
// true. A raid that is still locked is not on cooldown.
bool PreGameMenu::IsRaidOnCooldown(const LocationState& locationState) const {
    if (!locationState.raidUnlocked) {
        return false;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const int raidsUsed =
        userProgressionData->locations.GetNumRaidsAndUpdateRaidState(locationState.locationProgress.get(), now);
    const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(gameConfig->raid.restartScheduler.get(), now);
    return raidsUsed >= gameConfig->raid.numRaidsPerRestart || !slot.InSlot(now);
}

void PreGameMenu::ShowReset(const std::string& text, const std::string& header, std::shared_ptr<const Product> product,
                            std::function<void()> restart) {
    // Without a popup in the template, or before the progression is set, the press has no effect.
    if (!resetCooldownPopup || userProgression == nullptr) {
        return;
    }
    resetCooldownPopup->Show(text, header, std::move(product), std::move(restart), *userProgression,
                             gameConfig->standardItems);
}

void PreGameMenu::OnShowResetRaidButton() {
    // The attempts that a restart gives are the raids of one restart period.
    ShowReset(LocalizationUtil::GetString2("term:ui/reset_raid_cooldown_description")
                  .Replace("num_attempts", gameConfig->raid.numRaidsPerRestart),
              LocalizationUtil::GetString("term:menu_headers/menu_headers_more_attempts"),
              gameConfig->standardProducts.restartRaidProduct, Bind(this, [this] { OnRestartRaidButton(); }));
}

void PreGameMenu::OnShowResetBossArenaButton() {
    // The text names the attempts that the cooldown can buffer: a maximum of 3 reads as 3, and a
    // location without a start cooldown reads as 0.
    const int attempts = encounter->location->startLocationCooldown
                             ? encounter->location->startLocationCooldown->maxBufferedAttempts
                             : 0;
    ShowReset(
        LocalizationUtil::GetString2("term:ui/reset_boss_arena_cooldown_description").Replace("num_attempts", attempts),
        LocalizationUtil::GetString("term:ui/header_reset_cooldown"),
        gameConfig->standardProducts.resetBossArenaCooldownProduct, Bind(this, [this] { OnRestartBossArenaButton(); }));
}

void PreGameMenu::OnShowResetTreasureCavesEventButton() {
    ShowReset(LocalizationUtil::GetString("term:ui/reset_treasure_caves_event_cooldown_description"),
              LocalizationUtil::GetString("term:menu_headers/menu_headers_more_attempts"),
              gameConfig->standardProducts.resetTreasureCavesEventCooldownProduct,
              Bind(this, [this] { OnRestartTreasureCavesEventButton(); }));
}

// A rainbow event has two separate resets, each with its own product and progression call: this
// one for the cooldown, the next one for the attempts.
void PreGameMenu::OnShowResetRainbowEventCooldownButton() {
    ShowReset(LocalizationUtil::GetString("term:ui/reset_rainbow_event_cooldown_description"),
              LocalizationUtil::GetString("term:ui/header_reset_cooldown"),
              gameConfig->standardProducts.resetRainbowEventCooldownProduct,
              Bind(this, [this] { OnRestartRainbowEventCooldownButton(); }));
}

void PreGameMenu::OnShowResetRainbowEventAttemptsButton() {
    ShowReset(LocalizationUtil::GetString("term:ui/reset_rainbow_event_attempts_description"),
              LocalizationUtil::GetString("term:menu_headers/menu_headers_more_attempts"),
              gameConfig->standardProducts.resetRainbowEventAttemptsProduct,
              Bind(this, [this] { OnRestartRainbowEventAttemptsButton(); }));
}

void PreGameMenu::OnShowResetPvpButton() {
    // PvP has no reset to offer; its passes are bought instead.
}

// The function's result matters as well as its completion: false means that the reset was refused
// on the spot, and TryResetAttempts then shows the two texts given here with the cost filled in.
void PreGameMenu::OnRestartRaidButton() {
    const LocationConfig* location = encounter->location;
    OnResetAttempts(
        [this, location](const PurchaseCompletion& completion) {
            return userProgression->raidProgression->RestartRaid(location, completion);
        },
        gameConfig->standardProducts.restartRaidProduct,
        "term:notification/notification_header_not_enough_currency_to_reset_raid",
        "term:notification/notification_not_enough_currency_to_reset_raid");
}

void PreGameMenu::OnRestartBossArenaButton() {
    // The copied shared pointer keeps this encounter alive while the reset call reads it through a
    // reference, even if the menu's own pointer changes meanwhile.
    const std::shared_ptr<Encounter> shown = encounter;
    OnResetAttempts(
        [this, shown](const PurchaseCompletion& completion) {
            return userProgression->liveEventsProgression->ResetBossArenaCooldown(*shown, completion);
        },
        gameConfig->standardProducts.resetBossArenaCooldownProduct,
        "term:notification/notification_header_not_enough_currency_to_reset_boss_arena",
        "term:notification/notification_not_enough_currency_to_reset_boss_arena");
}

// Unlike the other restarts, this one reads nothing from the encounter, so it works without one.
void PreGameMenu::OnRestartTreasureCavesEventButton() {
    OnResetAttempts(
        [this](const PurchaseCompletion& completion) {
            return userProgression->treasureCavesEventProgression->ResetTreasureCavesEventCooldown(completion);
        },
        gameConfig->standardProducts.resetTreasureCavesEventCooldownProduct,
        "term:notification/notification_header_not_enough_currency_to_reset_cooldown",
        "term:notification/notification_not_enough_currency_to_reset_cooldown");
}

void PreGameMenu::OnRestartRainbowEventCooldownButton() {
    const LocationConfig* location = encounter->location;
    // The id is copied so that the function holds its own string and does not depend on the
    // encounter's.
    const std::string liveEventId = encounter->liveEventId;
    OnResetAttempts(
        [this, location, liveEventId](const PurchaseCompletion& completion) {
            return userProgression->liveEventsProgression->ResetRainbowEventCooldown(completion, location, liveEventId);
        },
        gameConfig->standardProducts.resetRainbowEventCooldownProduct,
        "term:notification/notification_header_not_enough_currency_to_reset_cooldown",
        "term:notification/notification_not_enough_currency_to_reset_cooldown");
}

void PreGameMenu::OnRestartRainbowEventAttemptsButton() {
    const LocationConfig* location = encounter->location;
    const std::string liveEventId = encounter->liveEventId;
    OnResetAttempts(
        [this, location, liveEventId](const PurchaseCompletion& completion) {
            return userProgression->liveEventsProgression->ResetRainbowEventAttempts(completion, location, liveEventId);
        },
        gameConfig->standardProducts.resetRainbowEventAttemptsProduct,
        "term:notification/notification_header_not_enough_currency_to_reset_cooldown",
        "term:notification/notification_not_enough_currency_to_reset_cooldown");
}

void PreGameMenu::OnResetAttempts(const ResetFunction& resetFunction, const std::shared_ptr<const Product>& product,
                                  const std::string& failureNotificationHeader,
                                  const std::string& failureNotification) {
    // False means just that the player cannot pay, which is why the answer to it is the popup for
    // missing diamonds. A reset that was refused for another reason does not come this way.
    if (!TryResetAttempts(resetFunction, product, failureNotificationHeader, failureNotification)) {
        if (NotEnoughDiamondsPopup* gems = menuSystems->GetNotEnoughDiamondsPopup()) {
            gems->Show({}, PurchaseContext::PreGame, true);
        }
    }
}

bool PreGameMenu::TryResetAttempts(const ResetFunction& resetFunction, const std::shared_ptr<const Product>& product,
                                   const std::string& failureNotificationHeader,
                                   const std::string& failureNotification) {
    // The balance is checked before the flag is set or anything is sent, so a player who cannot
    // pay leaves the menu's state unchanged.
    if (!userProgressionData->items.CanAffordFirstCostInProduct(product, 1)) {
        return false;
    }
    // Set before the call, because a completion that ran before resetFunction returned would clear
    // it. Setting it afterwards would then leave the menu waiting for an answer that had already
    // come.
    waitingForAttemptsReset = true;
    const bool sent = resetFunction(Bind(this, [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
        waitingForAttemptsReset = false;
        // On an error the flag is already cleared, but the popup stays open and the menu is not
        // refreshed, so the player can try again from there.
        if (error) {
            return;
        }
        if (resetCooldownPopup) {
            resetCooldownPopup->Hide();
        }
        // By now the flag is false and the popup hidden, so the refresh sees the state after the
        // reset.
        UpdateShow();
    }));
    // This covers a refusal at the call itself; an error that arrives with the completion shows no
    // notification here. Without a product there is no cost to put into the text.
    if (product != nullptr && !sent) {
        if (NotificationView* notifications = menuSystems->NotificationView()) {
            // The price is looked up as UpdateResetRaidCost does it, by the hero's present level.
            const std::string cost = CostExtension::GetCostString(
                product->GetCostForSmallestAmount(userProgressionData->hero.level, 0), *gameConfig);
            notifications->ShowNotification(LocalizationUtil::GetString(failureNotificationHeader),
                                            LocalizationUtil::GetString2(failureNotification).Replace("cost", cost),
                                            kRefusalNotificationSeconds);
        }
    }
    // True even after a refusal, so that OnResetAttempts does not open the diamonds popup on top
    // of the notification.
    return true;
}

void PreGameMenu::UpdateResetRaidCost() {
    const std::shared_ptr<const Product>& product = gameConfig->standardProducts.restartRaidProduct;
    // Callable at any time after the configuration is set: a missing product, button or
    // progression leaves the price as it was.
    if (product == nullptr || !raidTimerButton || userProgression == nullptr) {
        return;
    }
    const Cost cost = product->GetCostForSmallestAmount(userProgressionData->hero.level, 0);
    // The button is given just the part of the cost that is paid in hcItem.
    raidTimerButton->SetCost(cost.GetAmount(gameConfig->standardItems.hcItem), gameConfig->standardItems,
                             *userProgression);
}

void PreGameMenu::SetRaidRestartText(TimeSpan timeLeft, TimeSpan length) {
    if (restartRaidProgress) {
        const double total = length.TotalSeconds();
        // The bar shows the time left, so it empties as the restart nears: 15 minutes left of 60
        // gives 0.25. A period without length gives 0 instead of a division by zero.
        restartRaidProgress->SetFillAmount(total > 0 ? static_cast<float>(timeLeft.TotalSeconds() / total) : 0.0f);
    }
    if (raidTimerButton) {
        raidTimerButton->SetCustomText(TimeStringUtil::GetPrimaryTimeLeft(timeLeft));
    }
}

}  // namespace grix
