#include "BenchClient.h"

#include <memory>
#include <stdexcept>

#include "tools/qa/screens/QaClient.h"

namespace grix {

QaClient& BenchClient() {
    static QaClient* const client = [] {
        const ConsoleSilence silence;
        auto made = std::make_unique<QaClient>(QaClient::Options{.offline = true, .keepConsole = true});
        if (!made->Start()) {
            throw std::runtime_error("the client could not be started");
        }
        return made.release();
    }();
    return *client;
}

}  // namespace grix
