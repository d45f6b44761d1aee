#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/crash/LogUploadManager.h"
#include "progression/UserProgression.h"
#include "services/LogUploadService.h"
#include "support/logic/TestGameServices.h"

namespace grix {

/// The whole progression facade as the composition root builds it, over the small content and player record of
/// TestGameServices, against its back end on loopback. A test adds the content it needs to `Content()`, binds, and
/// then calls `Make`.
class TestProgression {
public:
    TestProgression();
    ~TestProgression();

    UserProgression& Make();

    TestPlayer& Test() { return services.test; }
    GameConfig& Content() { return services.test.content; }
    UserProgressionData& Player() { return services.test.player; }

    /// The game events queued since `Make`, of every type but the start-state claim.
    std::vector<const GameEvent*> Sent() const;
    std::vector<std::string> SentTypes() const;

    /// The answer to a purchase of one unit that an earlier run of the game sent, paying `gems`, and never saw
    /// answered: `answer` is the text of the server's answer, empty with an error.
    void AnswerPurchaseOfAnEarlierRun(const std::string& productId, int gems, const std::string& answer,
                                      const MaybeError& error);

    TestGameServices services;
    LogUploadService logUploadService;
    LogUploadManager logUploadManager{logUploadService};
    std::unique_ptr<LogAutoUploadManager> logAutoUploadManager;
    std::unique_ptr<UserProgression> progression;
};

}  // namespace grix
