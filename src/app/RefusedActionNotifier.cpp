#include "app/RefusedActionNotifier.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;

/// The game events whose action the device always carries out as it sends them, with what the player is told of a
/// refusal. A purchase and a quest's claim are not among them, since the device waits for the answer to some: the
/// store takes back a refused one that it completed itself, and the quests tell of one, both below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kAppliedBeforeTheAnswer{{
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
}};

}  // namespace

RefusedActionNotifier::RefusedActionNotifier(MenuSystems& menuSystems, GameServices& gameServices,
                                             UserProgression* userProgression)
    : menuSystems(menuSystems), gameServices(gameServices) {
    gameServices.onSyncWarningReceived.Subscribe(
        this,
        [this](const std::string& eventId, const Error& error, const std::string& gameEventType,
               const std::string& /*timestamp*/, bool /*skipLogUpload*/) { OnRefused(eventId, error, gameEventType); });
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
    const auto found = std::ranges::find(kAppliedBeforeTheAnswer, gameEventType,
                                         &std::pair<std::string_view, std::string_view>::first);
    return found != kAppliedBeforeTheAnswer.end() ? found->second : std::string_view();
}

void RefusedActionNotifier::OnRefused(const std::string& eventId, const Error& error,
                                      const std::string& gameEventType) {
    const std::string_view notice = NoticeOf(gameEventType);
    // An event that this server does not serve was never applied anywhere but on the device, as a server that has
    // not been built for it yet: the next full state settles it, and the player has nothing to be told.
    if (notice.empty() || error.ErrorCode() == "not_served") {
        return;
    }
    GrixLogger::LogWarning("The server refused {} {}, which the device had carried out; its record is fetched again",
                           gameEventType, eventId);
    // The server's record of the player, fetched once the queue has gone out, replaces what the device did.
    gameServices.SyncGameState();
    Tell(notice);
}

void RefusedActionNotifier::Tell(std::string_view notice) {
    if (NotificationView* notifications = menuSystems.NotificationView()) {
        notifications->ShowNotification(LocalizationUtil::GetString(std::string(notice)), kNoticeSeconds);
    }
}

}  // namespace grix
