#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Archive.h"
#include "base/OrderedMap.h"
#include "content/loot/ScorePoolsConfig.h"
#include "progress/ProgressRecord.h"

namespace grix {

/// The pool's type as it was when the pool was made; content binding does not refresh it.
template <>
struct Codec<ScorePoolConfig> {
    static void Transfer(Archive& archive, ScorePoolConfig& config);
};

struct ScoreEntry {
    int score = 0;

    void Describe(Archive& archive);
};

/// What one source has added to a pool.
struct ScorePoolContributor {
    std::string scoreContributorId;
    std::vector<ScoreEntry> entries;

    void Describe(Archive& archive);

    int GetScore() const;
    /// Through this, a contributor to a Highest pool keeps a single entry.
    void ContributeScore(ScorePoolType scorePoolType, int score);
    int GetScoreAfterContribution(ScorePoolType scorePoolType, int score) const;
};

/// A named score that several sources add to, each under its own id. The pool's type decides whether a source's
/// additions sum up or only its best one counts.
struct ScorePoolProgressionData {
    std::string scorePoolId;
    ScorePoolConfig scorePoolConfig;
    OrderedMap<std::string, ScorePoolContributor> contributors;

    void Describe(Archive& archive);

    int GetScore() const;
    void ContributeScore(int score, std::string_view scoreContributorId);
    /// The pool's score as it would be, changing nothing.
    int GetScoreAfterContribution(int score, std::string_view scoreContributorId) const;
    ScorePoolContributor& GetOrCreate(std::string_view scoreContributorId);
    void Reset() { contributors.clear(); }
};

/// Every score pool of the player: the scores of live events, their encounters and quest seasons, festival
/// milestones. Part of UserProgressionData; the server's state replaces it whole.
struct ScorePoolsProgressionData : ProgressRecord {
    OrderedMap<std::string, ScorePoolProgressionData> scorePools;

    void Describe(Archive& archive);
    void InitModel() {}
    void Reset() { scorePools.clear(); }

    /// 0 for a pool that does not exist.
    int GetScore(std::string_view scorePoolId) const;
    /// A score of 0 or less is ignored, and makes no pool.
    void ContributeScore(int score, std::string_view scorePoolId, std::string_view scoreContributorId);
    /// A new pool takes its type from the content.
    ScorePoolProgressionData& GetOrCreate(std::string_view scorePoolId);
    /// For a pool that does not exist, the score itself.
    int GetScoreAfterContribution(int score, std::string_view scorePoolId, std::string_view scoreContributorId) const;
    /// Keeps the pool, without contributors.
    void ResetScorePool(std::string_view scorePoolId);
};

}  // namespace grix
