/*
 * Steps through the back end's offers with cheat calls. ShowNextOffer needs a held list: without
 * one it fetches the list and stops, and the next call sets an offer. The index moves on in the
 * answer to the set call, after the popup has been shown.
 */
#include "features/store/screens/DebugOfferViewer.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

DebugOfferViewer::DebugOfferViewer(UserProgression& progression, MenuSystems& registry)
    : userProgression(progression), menuSystems(registry) {}

void DebugOfferViewer::GetAllOffers() {
    GrixLogger::LogDebug(LogTopic::Store, "GetAllOffers");
    userProgression.productProgression->Cheat_GetAllOffers(
        true, Bind(this, [this](std::optional<GetAllOffersResponseDto> answer, MaybeError error) {
            // A failed or empty answer leaves the list already held in place.
            if (!error && answer) {
                allOffersDto = std::move(answer);
            }
        }));
}

void DebugOfferViewer::ShowNextOffer() {
    if (!allOffersDto) {
        GetAllOffers();
        return;
    }
    const std::vector<DynamicProductDto>& offers = allOffersDto->products;
    if (offers.empty()) {
        // The back end knows no offer to step to; the next step asks again.
        allOffersDto.reset();
        GetAllOffers();
        return;
    }
    // A newly fetched list may be shorter than the old one: index 4 in a list of 3 starts again at
    // 0.
    if (currentOffer < 0 || currentOffer >= static_cast<int>(offers.size())) {
        currentOffer = 0;
    }
    GameEventService& events = userProgression.gameEventService;
    events.Cheat_DiscardCurrentOffer([](MaybeError error) {
        GrixLogger::LogDebug(LogTopic::Store, error ? "FAILED to discard offer!" : "Active offer discarded!");
    });
    // Copied, so the id does not depend on allOffersDto, which a later answer may replace.
    const std::string productId = offers[static_cast<size_t>(currentOffer)].productId;
    GrixLogger::LogDebug(LogTopic::Store, "SetActiveOffer {} {}", currentOffer, productId);
    events.Cheat_SetActiveOffer(productId, Bind(this, [this](MaybeError /*error*/) {
                                    if (SpecialOfferPopup* popup = menuSystems.GetSpecialOfferPopup()) {
                                        popup->DebugShow();
                                    }
                                    const int count =
                                        allOffersDto ? static_cast<int>(allOffersDto->products.size()) : 0;
                                    // Wraps at the end: with 3 offers, index 2 gives (2 + 1) % 3 =
                                    // 0. The count is taken now because the list may have changed
                                    // since the request.
                                    currentOffer = count > 0 ? (currentOffer + 1) % count : 0;
                                }));
}

}  // namespace grix
