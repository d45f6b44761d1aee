#pragma once

#include <optional>

#include "base/Tracked.h"
#include "messages/responses/DeveloperResponses.h"

namespace grix {

class MenuSystems;
class UserProgression;

/// The developers' stepper through every special offer that the back end knows: each step has the back end make the
/// next one the player's active offer and opens the offer popup for it. The first step only fetches the list.
class DebugOfferViewer : public Tracked {
public:
    DebugOfferViewer(UserProgression& userProgression, MenuSystems& menuSystems);

    /// Asks the back end for the list of its offers, which replaces the one held when it comes without an error.
    void GetAllOffers();
    void ShowNextOffer();

    /// The index of the offer that the next step sets, into the list held.
    int CurrentOffer() const { return currentOffer; }
    bool HasOffers() const { return allOffersDto.has_value(); }

private:
    UserProgression& userProgression;
    MenuSystems& menuSystems;
    std::optional<GetAllOffersResponseDto> allOffersDto;
    int currentOffer = 0;
};

}  // namespace grix
