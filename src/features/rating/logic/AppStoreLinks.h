#pragma once

#include "settings/ActiveBuildSettings.h"

namespace grix {

class GameConfig;

/// Opens the game's page, its rating page or a sibling product's page in the store that the build was made for.
namespace AppStoreLinks {

void ToAppStore(NativeStore store, const GameConfig& gameConfig);
void ToCrossPromoPellowynAppStore(NativeStore store, const GameConfig& gameConfig);
void ToCrossPromoFerrovaneAppStore(NativeStore store, const GameConfig& gameConfig);
/// Google Play and Samsung Galaxy open the game's page; the Apple store asks for the in-app review.
void OpenStoreRateApp(NativeStore store, const GameConfig& gameConfig);
/// Nothing on this platform.
void OpenStoreRateAppOldIos();

}  // namespace AppStoreLinks

/// The platform's own in-app review request.
namespace NativeIosReviewRequest {

/// False where the platform has none, as here: nothing is asked.
bool RequestReview();

}  // namespace NativeIosReviewRequest

}  // namespace grix
