#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "battle/definitions/levels/Level.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/store/Product.h"
#include "core/time/TimeManager.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "messages/client/LevelPlayData.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {

namespace {

constexpr float kBackEndAnswerSeconds = 20;

}  // namespace

std::shared_ptr<const Product> LoseTheFirstPlace(ScreenSampleContext& context) {
    StoreProgressionData& store = context.progression.userProgressionData.store;
    std::shared_ptr<Encounter> encounter = CampaignEncounter(context, Location(context));
    StartUnitsInLineup(context, *encounter);

    std::optional<StartEncounterResponse> started;
    std::string refusal;
    bool answered = false;
    context.progression.encounterProgression->StartEncounter(
        encounter,
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            answered = true;
            started = std::move(response);
            refusal = error ? error->ToString() : std::string();
        },
        nullptr, false, false, false);
    if (!QaClient::StepUntil([&answered] { return answered; }, kBackEndAnswerSeconds) || !started) {
        throw std::runtime_error(fmt::format("the back end did not start the first place's battle {}", refusal));
    }

    // Lost on the board before a blow was struck: nothing killed, nothing kept.
    std::shared_ptr<GameEndData> lost = LostBattle(context, encounter);
    lost->gameStats.enemiesKilledLoot.items.clear();
    const LevelPlayData playData(encounter->level != nullptr ? encounter->level->data.id : std::string(), lost);
    const EncounterEndData endData(started->gameRoundId, started->startedOn, false, false, false, false, true, {}, {},
                                   0, {});
    context.progression.encounterProgression->CompleteEncounter(encounter, &playData, endData, nullptr, nullptr);
    const ClientAPI& sdk = *context.client.clientApi;
    if (!QaClient::StepUntil([&sdk] { return sdk.GetGameEventQueueSize() == 0; }, kBackEndAnswerSeconds)) {
        throw std::runtime_error("the back end did not answer the lost battle");
    }

    std::shared_ptr<const Product> offer;
    AwaitTheChannels(
        context,
        [&store, &offer] {
            offer = store.GetProduct("product_offer_first_defeat");
            return offer != nullptr;
        },
        "the offer of the first defeat");
    // Its time begins at the back end's moment of the defeat. The device reckons the back end's time from the answers
    // it gets, behind by the time each took to come and be read, which on a loaded machine is a good part of a second:
    // until its reckoning has reached that moment the offer is not on yet, and its popup on the map, which unlocks it
    // for the store, waits for that.
    if (!QaClient::StepUntil([&offer] { return offer->IsActiveAtTime(TimeManager::ServerTimeUtc()); },
                             kBackEndAnswerSeconds)) {
        throw std::runtime_error("the offer of the first defeat does not begin on the device's clock");
    }
    return offer;
}

}  // namespace grix::SampleData
