#include "BenchClient.h"

#include <memory>
#include <stdexcept>

#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {

QaClient& BenchClient() {
    static QaClient* const client = [] {
        const ConsoleSilence silence;
        auto made = std::make_unique<QaClient>(QaClient::Options{.offline = true, .keepConsole = true});
        if (!made->Start()) {
            throw std::runtime_error("the client could not be started");
        }
        // The player whom `grix-qa screens` shows the samples to, so that a screen is timed in the state of its
        // picture, whichever samples ran before it.
        ScreenSampleContext context = made->Context();
        SampleData::PastTheFirstLessons(context);
        return made.release();
    }();
    return *client;
}

}  // namespace grix
