#include "BenchClient.h"

#include <memory>
#include <stdexcept>

#include "progression/Globals.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

std::unique_ptr<QaClient> StartBenchClient(BenchBackEnd backEnd) {
    const ConsoleSilence silence;
    auto made =
        std::make_unique<QaClient>(QaClient::Options{.offline = backEnd == BenchBackEnd::Offline, .keepConsole = true});
    if (!made->Start()) {
        throw std::runtime_error("the client could not be started");
    }
    // Past the free chests' lessons, as `grix-qa screens` shows the samples, so that the store is timed as its
    // picture shows it, whichever samples ran before it. The collection's lesson is left as it was: the
    // collection's benchmarks time the collection of a player who has not had it.
    ScreenSampleContext context = made->Context();
    SampleData::PastTheFreeChestLessons(context);
    return made;
}

/// Left to the end of the process, which the benchmarks' end is, unless the run ends it first.
std::unique_ptr<QaClient>& HeldClient() {
    static std::unique_ptr<QaClient>& client = *std::make_unique<std::unique_ptr<QaClient>>().release();
    return client;
}

}  // namespace

QaClient& BenchClient(BenchBackEnd backEnd) {
    std::unique_ptr<QaClient>& client = HeldClient();
    static BenchBackEnd clientBackEnd = BenchBackEnd::Offline;
    // A benchmark of the battle or of the engine alone clears the frame loop, and the client's root with it: the
    // next one that needs the whole game gets a client of its own.
    if (client != nullptr && (Globals::GetDontCreate() == nullptr || clientBackEnd != backEnd)) {
        client.reset();
    }
    if (client == nullptr) {
        client = StartBenchClient(backEnd);
        clientBackEnd = backEnd;
    }
    return *client;
}

void EndBenchClient() {
    HeldClient().reset();
}

}  // namespace grix
