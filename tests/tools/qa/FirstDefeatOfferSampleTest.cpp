#include <memory>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "content/store/Product.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

// The device reckons the back end's time from its answers, behind by the time each took to come and be read: on a
// loaded machine a good part of a second, past the moment at which the first defeat's offer reaches it. The offer that
// the samples and the lessons' walks take from the lost battle is on by the device's clock, waiting for the unlock of
// its popup, as the store and the popup need it; one taken before its time had begun there was passed over by the
// unlock and then left out of the store.
TEST(FirstDefeatOfferSample, IsOnByTheDevicesClockWhenThatLagsTheBackEnds) {
    TestGrixServer backEnd;
    bool started = false;
    bool on = false;
    bool locked = false;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            // Two seconds behind, as the reckoning of an answer that took that long.
            TimeManager::SetServerTime(engine::DeviceClock::UtcNow().AddSeconds(-2), engine::DeviceClock::UtcNow());
            ScreenSampleContext context = client.Context();
            const std::shared_ptr<const Product> offer = SampleData::LoseTheFirstPlace(context);
            const DateTime now = TimeManager::ServerTimeUtc();
            on = offer->IsActiveAtTime(now);
            locked = context.progression.userProgressionData.store.NeedsToUnlockProduct(offer.get(), now);
        }
    }
    ASSERT_TRUE(started);
    EXPECT_TRUE(on);
    EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace grix
