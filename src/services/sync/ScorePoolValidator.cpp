/*
 * Walks the pools of the server's message, looks each one up by id in the client's progression
 * data and folds the findings into one bool. Validate goes pool by pool, ValidatePool contributor
 * by contributor and ValidateContributor entry by entry, while PlayerStateValidator compares the
 * single values. A difference does not end the walk, so later pools are still compared. The
 * server's message drives the lookups, so a pool that only the client holds is not looked at.
 */
#include "services/sync/ScorePoolValidator.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/GrixLogger.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::ScorePoolValidator {

namespace {

bool ValidateContributor(const ScorePoolContributor& client, const ScorePoolContributorDto& server,
                         const std::string& poolId) {
    using namespace PlayerStateValidator;
    bool agree = PlayerStateValidator::Validate("ScorePool scoreContributorId ", client.scoreContributorId,
                                                server.scoreContributorId);
    // The call stands to the left of && so that it runs even when agree is already false; with the
    // operands swapped, the first difference would suppress the comparisons after it.
    agree = PlayerStateValidator::Validate("ScorePool entries count ", static_cast<int>(client.entries.size()),
                                           static_cast<int>(server.entries.size())) &&
            agree;
    // The shorter length keeps the index inside both lists. With 3 client entries and 5 server
    // entries, scores 0 to 2 are compared by position, and the difference in length is left to the
    // count check above.
    const size_t count = std::min(client.entries.size(), server.entries.size());
    for (size_t index = 0; index < count; ++index) {
        agree =
            PlayerStateValidator::Validate(fmt::format("ScorePool score {} for {}", server.scoreContributorId, poolId),
                                           client.entries[index].score, server.entries[index].score) &&
            agree;
    }
    return agree;
}

bool ValidatePool(const ScorePoolProgressionData& client, const ScorePoolDto& server) {
    const bool clientEmpty = client.contributors.empty();
    const bool serverEmpty = server.contributors.empty();
    if (clientEmpty && serverEmpty) {
        return true;
    }
    if (clientEmpty) {
        GrixLogger::LogError("Server has contributors but client is missing for {}", server.scorePoolId);
        return false;
    }
    if (serverEmpty) {
        GrixLogger::LogError("Client has contributors but server is missing for {}", server.scorePoolId);
        return false;
    }
    bool agree = PlayerStateValidator::Validate("ScorePool count " + server.scorePoolId,
                                                static_cast<int>(client.contributors.size()),
                                                static_cast<int>(server.contributors.size()));
    // Contributors are matched by id, so their order does not matter. One that only the client has
    // shows up through the count alone.
    for (const ScorePoolContributorDto& contributor : server.contributors) {
        const ScorePoolContributor* local = client.contributors.Find(contributor.scoreContributorId);
        if (local == nullptr) {
            agree = false;
            continue;
        }
        agree = ValidateContributor(*local, contributor, server.scorePoolId) && agree;
    }
    return agree;
}

}  // namespace

bool Validate(const ScorePoolsProgressionData& client, const ScorePoolsDto* server) {
    if (server == nullptr) {
        return true;
    }
    bool agree = true;
    for (const ScorePoolDto& pool : server->scorePools) {
        bool poolAgrees = true;
        // Tested before the lookup, so that a pool without an id is reported as such and not as
        // missing on the client.
        if (pool.scorePoolId.empty()) {
            GrixLogger::LogError("ScorePool has empty id");
            poolAgrees = false;
        } else if (const ScorePoolProgressionData* local = client.scorePools.Find(pool.scorePoolId)) {
            poolAgrees = ValidatePool(*local, pool);
        } else {
            GrixLogger::LogError("ScorePool missing on client for {}", pool.scorePoolId);
            poolAgrees = false;
        }
        if (!poolAgrees) {
            GrixLogger::LogWarning("Failed to validate scorePool");
            agree = false;
        }
    }
    return agree;
}

}  // namespace grix::ScorePoolValidator
