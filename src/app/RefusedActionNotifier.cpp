#include "app/RefusedActionNotifier.h"

#include <algorithm>

#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;

/// What the device does about a refused game event of one type.
enum class Undo {
    /// The device carried the action out as it sent it: the server's record of the player replaces it.
    PlayerState,
    /// As `PlayerState`, for an action that changed the guild's state, which the guild's next answer replaces.
    GuildState,
    /// The device waited for the answer, or took its change back itself as the answer came: only the telling is left.
    Nothing,
};

struct Refusal {
    std::string_view gameEventType;
    std::string_view notice;
    Undo undo = Undo::PlayerState;
};

/// The game events whose refusal is told here, with how each is undone. Those that are not listed change nothing on
/// the device before their answer and are not the player's own step (the reads of guilds, runs, boards and events,
/// a live event's start and its seen-marks, the challenge's battle phase), or the screen that asked tells of their
/// refusal itself (founding, editing and joining a guild, its bulletin, a battle's start and end, a festival's
/// trade-in and the battle pass's claims). A purchase, a quest's claim, an inbox claim and a live event's claim are not
/// among them either: the device waits for the answer to some purchases and quest claims, an inbox claim may name an
/// item that the server never had, and a live event whose claim was refused is not claimed again in the run; the
/// store takes back a refused purchase that it completed itself, and the quests, the inbox and the live events tell of
/// a refused claim of theirs, all below.
constexpr Refusal kRefusals[] = {
    {"UNLOCK_UNIT_SUMMON_STONE", "notification/refused_unit_summon"},
    {"COMPLETE_TRAIN_UNIT", "notification/refused_unit_upgrade"},
    {"SET_RUNE", "notification/refused_unit_upgrade"},
    {"LEVEL_UP_UNIT_ABILITY", "notification/refused_unit_upgrade"},
    {"TRANSMUTE_MAXED_OUT_CREATURES_GEMS", "notification/refused_unit_upgrade"},
    {"SET_STATUE", "notification/refused_idol_change"},
    {"REMOVE_IDOL", "notification/refused_idol_change"},
    {"DISMANTLE_IDOL", "notification/refused_idol_change"},
    {"DISMANTLE_EQUIPPED_IDOL", "notification/refused_idol_change"},
    {"USE_RECIPE", "notification/refused_crafting"},
    {"CRAFT_HERO_SPELL", "notification/refused_crafting"},
    {"LEVEL_UP_HERO_SPELL", "notification/refused_crafting"},
    // A festival's battle won without being played; the pre-game screen waits for the answer
    {"AUTO_WIN_ENCOUNTER", "notification/refused_auto_win", Undo::Nothing},
    // The hero's gear, worn, taken off, kept in the wardrobe or given a colour as it is sent
    {"APPLY_EQUIPMENT", "notification/refused_hero_gear_change"},
    {"APPLY_EQUIPMENTS", "notification/refused_hero_gear_change"},
    {"REMOVE_EQUIPMENT", "notification/refused_hero_gear_change"},
    {"UPDATE_WARDROBE_SLOT", "notification/refused_hero_gear_change"},
    {"UNLOCK_EQUIPMENT_VARIANT", "notification/refused_hero_gear_change"},
    {"CLAIM_EQUIPMENT_SET_APPEARANCES", "notification/refused_reward_claim", Undo::Nothing},
    // The modes' line-ups, changed on the device as they are sent
    {"UPDATE_LINEUP_2", "notification/refused_lineup_change"},
    {"UPDATE_LINEUPS", "notification/refused_lineup_change"},
    {"UPDATE_LINEUP_SPELLS", "notification/refused_lineup_change"},
    // Guilds and the guild boss
    {"CLAIM_GUILD_REWARD_POINTS", "notification/refused_guild_points", Undo::GuildState},
    {"CLAIM_GUILD_REWARD_FROM_GUILD", "notification/refused_reward_claim", Undo::Nothing},
    {"USE_GUILD_BOSS_BOMB", "notification/refused_guild_boss_bomb", Undo::Nothing},
    {"CLAIM_GUILD_BOSS_REWARD_3", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_GUILD_BOSS_SEASON_END_REWARD", "notification/refused_reward_claim", Undo::Nothing},
    // The guild challenge
    {"SET_GUILD_CHALLENGE_OPT_IN", "notification/refused_guild_challenge_opt_in"},
    {"SET_DEFENSIVE_LINEUP", "notification/refused_lineup_change", Undo::Nothing},
    {"CLAIM_GUILD_CHALLENGE_WIPE", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_CHALLENGE_END_REWARD", "notification/refused_reward_claim", Undo::Nothing},
    // The arena and its boards
    {"CLAIM_PVP_TIER_REWARD_3", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_PVP_SEASON_END_REWARD_2", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_PVP_PERIOD_RESULT", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_PERIOD_RESULT", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_LEADERBOARD_REWARD", "notification/refused_reward_claim", Undo::Nothing},
    // Tournaments
    {"GET_BOUT_OPPONENTS", "notification/refused_tournament_opponents", Undo::Nothing},
    {"SELECT_BOUT_OPPONENT", "notification/refused_tournament_opponents", Undo::Nothing},
    {"UPDATE_PVP_TOURNAMENT_LINEUP", "notification/refused_lineup_change"},
    {"UPDATE_PVP_TOURNAMENT_LINEUP_SPELLS", "notification/refused_lineup_change"},
    {"CLAIM_BOUT", "notification/refused_tournament_bout"},
    // Live events
    {"CLAIM_SCORE_TIER_REWARD", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_REWARD", "notification/refused_reward_claim", Undo::Nothing},
    // Crusades
    {"START_CRUSADE_2", "notification/refused_mode_start", Undo::Nothing},
    {"UPDATE_CRUSADE_LINEUP_2", "notification/refused_lineup_change"},
    {"CLAIM_CRUSADE_SET_REWARD_2", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_CRUSADE_SPIN_2", "notification/refused_crusade_step"},
    {"CLAIM_CRUSADE_CREATURE_BOXES_2", "notification/refused_crusade_step"},
    // Bounties and treasure caves
    {"CLAIM_BOUNTY_SET_2", "notification/refused_reward_claim", Undo::Nothing},
    {"CLAIM_TREASURE_CAVES_SET_REWARD_2", "notification/refused_reward_claim", Undo::Nothing},
    {"SIMULATE_TREASURE_CAVES_RUN", "notification/refused_simulation", Undo::Nothing},
};

/// The game events whose refusal the feature that carried them out on the device hands here, and which are then told
/// with the player's record fetched again (the subscriptions below).
constexpr std::string_view kToldThroughTheirFeature[] = {
    "PURCHASE_PRODUCT_3", "CLAIM_QUEST_2", "CLAIM_QUESTS", "CLAIM_INBOX_ITEMS", "CLAIM_LIVE_EVENT",
};

const Refusal* RefusalOf(std::string_view gameEventType) {
    const auto* found = std::ranges::find(kRefusals, gameEventType, &Refusal::gameEventType);
    return found != std::ranges::end(kRefusals) ? found : nullptr;
}

}  // namespace

RefusedActionNotifier::RefusedActionNotifier(MenuSystems& menuSystems, GameServices& gameServices,
                                             UserProgression* userProgression)
    : menuSystems(menuSystems), gameServices(gameServices), userProgression(userProgression) {
    gameServices.onSyncWarningReceived.Subscribe(
        this,
        [this](const std::string& eventId, const Error& error, const std::string& gameEventType,
               const std::string& /*timestamp*/, bool /*skipLogUpload*/) { OnRefused(eventId, error, gameEventType); });
    // A refusal for age ("AGED_MESSAGE") raises no sync warning: it comes from the service, or, for an event that an
    // earlier run queued, with the answer of the restored event.
    gameServices.gameEventService.onAgedRefusal.Subscribe(
        this, [this](const std::string& eventId, const Error& error, const std::string& gameEventType) {
            OnRefused(eventId, error, gameEventType);
        });
    gameServices.gameEventService.OnRestoredEventAnswered().Subscribe(
        this, [this](const GameEvent& gameEvent, const std::string& /*answer*/, const MaybeError& error) {
            if (error && error->ErrorCode() == ErrorCodes::aged_message) {
                OnRefused(gameEvent.eventId, *error, gameEvent.gameEventType);
            }
        });
    if (userProgression == nullptr) {
        return;
    }
    if (userProgression->productProgression) {
        // The store gives back the price and takes back the items itself; what else the purchase counted on the
        // device (the product's state, the quests of purchases, its buffs) comes back with the server's record.
        userProgression->productProgression->onLocalPurchaseTakenBack.Subscribe(
            this, [this](const ProductProgression::ProductPtr& /*product*/) {
                this->gameServices.SyncGameState();
                Tell("notification/refused_purchase");
            });
    }
    if (userProgression->inboxProgression) {
        // The device handed out the item's rewards as it sent the claim.
        userProgression->inboxProgression->onClaimRefused.Subscribe(this, [this](const Error& error) {
            GrixLogger::LogWarning(
                "The server refused an inbox claim that the device had handed out; its record is fetched again: {}",
                error.ErrorCode());
            this->gameServices.SyncGameState();
            Tell("notification/refused_inbox_claim");
        });
    }
    if (userProgression->liveEventsProgression) {
        // The device let the ended event go, or marked it claimed, as it sent the claim.
        userProgression->liveEventsProgression->onClaimRefused.Subscribe(
            this, [this](const std::string& liveEventId, const Error& error) {
                GrixLogger::LogWarning(
                    "The server refused the claim of the live event {}, which the device had let go; its record is "
                    "fetched again: {}",
                    liveEventId, error.ErrorCode());
                this->gameServices.SyncGameState();
                Tell("notification/refused_live_event_claim");
            });
    }
    if (userProgression->questsProgression) {
        userProgression->questsProgression->onLocalClaimRefused.Subscribe(this, [this](const Error& /*error*/) {
            GrixLogger::LogWarning(
                "The server refused a quest claim that the device had completed; its record is "
                "fetched again");
            this->gameServices.SyncGameState();
            Tell("notification/refused_quest_claim");
        });
    }
}

std::string_view RefusedActionNotifier::NoticeOf(std::string_view gameEventType) {
    const Refusal* refusal = RefusalOf(gameEventType);
    return refusal != nullptr ? refusal->notice : std::string_view();
}

RefusedActionNotifier::Telling RefusedActionNotifier::TellingOf(std::string_view gameEventType) {
    if (std::ranges::find(kToldThroughTheirFeature, gameEventType) != std::ranges::end(kToldThroughTheirFeature)) {
        return Telling::ToldRecordFetched;
    }
    const Refusal* refusal = RefusalOf(gameEventType);
    if (refusal == nullptr) {
        return Telling::None;
    }
    switch (refusal->undo) {
        case Undo::PlayerState:
            return Telling::ToldRecordFetched;
        case Undo::GuildState:
            return Telling::ToldGuildFetched;
        case Undo::Nothing:
            break;
    }
    return Telling::Told;
}

void RefusedActionNotifier::OnRefused(const std::string& eventId, const Error& error,
                                      const std::string& gameEventType) {
    const Refusal* refusal = RefusalOf(gameEventType);
    // An event that this server does not serve was never applied anywhere but on the device, as a server that has
    // not been built for it yet: the next full state settles it, and the player has nothing to be told.
    if (refusal == nullptr || error.ErrorCode() == "not_served") {
        return;
    }
    switch (refusal->undo) {
        case Undo::PlayerState:
            GrixLogger::LogWarning(
                "The server refused {} {}, which the device had carried out; its record is fetched again",
                gameEventType, eventId);
            // The server's record of the player, fetched once the queue has gone out, replaces what the device did.
            gameServices.SyncGameState();
            break;
        case Undo::GuildState:
            GrixLogger::LogWarning(
                "The server refused {} {}, which the device had carried out; the guild is fetched again", gameEventType,
                eventId);
            if (userProgression != nullptr && userProgression->guildProgression) {
                userProgression->guildProgression->SetRefreshNeeded();
            }
            break;
        case Undo::Nothing:
            GrixLogger::LogWarning("The server refused {} {}: {}", gameEventType, eventId, error.ErrorCode());
            break;
    }
    Tell(refusal->notice);
}

void RefusedActionNotifier::Tell(std::string_view notice) {
    if (NotificationView* notifications = menuSystems.NotificationView()) {
        notifications->ShowNotification(LocalizationUtil::GetString(std::string(notice)), kNoticeSeconds);
    }
}

}  // namespace grix
