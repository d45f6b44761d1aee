/*
 * Assembles a UserProgression over the test services and lets a test inspect the events it queued
 * or feed it a late purchase answer. Make loads and binds the player, then builds the services,
 * the log manager and the facade in the order in which each needs the one before. Content
 * therefore has to be complete before Make is called.
 */
#include "support/logic/TestProgression.h"

#include <fmt/format.h>

#include "sdk/events/GameEventQueueProcesser.h"

namespace grix {

TestProgression::TestProgression()
    : logUploadService(services.client.Api(), [] { return std::string(); }, services.activeBuildSettings) {}

TestProgression::~TestProgression() = default;

UserProgression& TestProgression::Make() {
    // As a run does after loading the record: its load step, then binding it to the content.
    services.test.player.OnLoad();
    services.test.Bind();
    GameServices& gameServices = services.Make();
    logAutoUploadManager = std::make_unique<LogAutoUploadManager>(gameServices, logUploadService,
                                                                  services.buildSettings, logUploadManager);
    progression = std::make_unique<UserProgression>(
        gameServices, services.gameEvents, services.test.player, services.universe, services.test.settings,
        services.test.content, *logAutoUploadManager, services.gameConfigs.upgrades, services.client.Api());
    return *progression;
}

// Collects pointers to the queued events rather than copies, so read them before the queue
// changes; SentTypes copies the type names instead.
std::vector<const GameEvent*> TestProgression::Sent() const {
    std::vector<const GameEvent*> sent;
    for (const GameEvent& event :
         const_cast<TestSdkClient&>(services.client).Api().GetGameEventQueueProcessor().QueuedEvents()) {
        if (event.gameEventType != "CLAIM_START_STATE") {
            sent.push_back(&event);
        }
    }
    return sent;
}

std::vector<std::string> TestProgression::SentTypes() const {
    std::vector<std::string> types;
    for (const GameEvent* event : Sent()) {
        types.push_back(event->gameEventType);
    }
    return types;
}

void TestProgression::AnswerPurchaseOfAnEarlierRun(const std::string& productId, int gems, const std::string& answer,
                                                   const MaybeError& error) {
    GameEvent restored;
    restored.gameEventType = "PURCHASE_PRODUCT_3";
    restored.eventId = "restored";
    restored.oldEvent = true;
    // Doubled braces come out as single ones: "pack" at 5 gems gives
    // {"productId":"pack","purchaseContext":{"context":"Store","costs":{"gems":5},"amount":1}}.
    // The id goes in unescaped, so it must hold no quotes or backslashes.
    restored.eventData.text =
        fmt::format(R"({{"productId":"{}","purchaseContext":{{"context":"Store","costs":{{"gems":{}}},"amount":1}}}})",
                    productId, gems);
    services.client.Api().onRestoredGameEventAnswered(restored, answer, error);
}

}  // namespace grix
