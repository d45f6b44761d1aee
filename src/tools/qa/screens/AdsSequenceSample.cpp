#include "features/ads/screens/AdsSequence.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the store's watch-ad button brings it in front of the video.
const ScreenSampleRegistration adsSequence({.name = "AdsSequence",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                AdsSequence& sequence = *context.menus.GetAdsSequence();
                                                sequence.ShowIn({});
                                                return sequence;
                                            },
                                            .settleSeconds = 1});

// Skipping starts the video; the tour looks and gives the video up with the back key.
const TourStepRegistration adsSequenceTour({.screen = "AdsSequence", .mainAction = "SkipButton"});

const MenuOpenBenchmarkRegistration adsSequenceOpenBenchmark({.screen = "AdsSequence"});

}  // namespace
}  // namespace grix
