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
        // Past the free chests' lessons, as `grix-qa screens` shows the samples, so that the store is timed as its
        // picture shows it, whichever samples ran before it. The collection's lesson is left as it was: the
        // collection's benchmarks time the collection of a player who has not had it.
        ScreenSampleContext context = made->Context();
        SampleData::PastTheFreeChestLessons(context);
        return made.release();
    }();
    return *client;
}

}  // namespace grix
