#include "progress/scores/ScorePoolsProgressionData.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {

namespace {

void WarnOfUnknownType(ScorePoolType scorePoolType) {
    ZTLogger::LogWarning("Unknown score pool type: {}", EnumName(scorePoolType));
}

}  // namespace

void Codec<ScorePoolConfig>::Transfer(Archive& archive, ScorePoolConfig& config) {
    struct Fields {
        ScorePoolType scorePoolType = ScorePoolType::Sum;

        void Describe(Archive& archive) { GRIX_FIELDS(archive, scorePoolType); }
    } fields{config.scorePoolType};
    archive.Value(fields);
    config.scorePoolType = fields.scorePoolType;
}

void ScoreEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score);
}

void ScorePoolContributor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreContributorId, entries);
}

int ScorePoolContributor::GetScore() const {
    int total = 0;
    for (const ScoreEntry& entry : entries) {
        total += entry.score;
    }
    return total;
}

void ScorePoolContributor::ContributeScore(ScorePoolType scorePoolType, int score) {
    if (entries.empty()) {
        entries.push_back({.score = score});
        return;
    }

    switch (scorePoolType) {
        case ScorePoolType::Highest:
            entries.front().score = std::max(entries.front().score, score);
            return;
        case ScorePoolType::Sum:
            entries.push_back({.score = score});
            return;
    }
    WarnOfUnknownType(scorePoolType);
}

int ScorePoolContributor::GetScoreAfterContribution(ScorePoolType scorePoolType, int score) const {
    if (entries.empty()) {
        return score;
    }

    switch (scorePoolType) {
        case ScorePoolType::Highest:
            return std::max(entries.front().score, score);
        case ScorePoolType::Sum:
            return GetScore() + score;
    }
    WarnOfUnknownType(scorePoolType);
    return 0;
}

void ScorePoolProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scorePoolId, scorePoolConfig, contributors);
}

int ScorePoolProgressionData::GetScore() const {
    int total = 0;
    for (const auto& [id, contributor] : contributors) {
        total += contributor.GetScore();
    }
    return total;
}

void ScorePoolProgressionData::ContributeScore(int score, std::string_view scoreContributorId) {
    GetOrCreate(scoreContributorId).ContributeScore(scorePoolConfig.scorePoolType, score);
}

int ScorePoolProgressionData::GetScoreAfterContribution(int score, std::string_view scoreContributorId) const {
    if (contributors.empty()) {
        return score;
    }

    const ScorePoolContributor* contributor = contributors.Find(scoreContributorId);
    int total =
        contributor != nullptr ? contributor->GetScoreAfterContribution(scorePoolConfig.scorePoolType, score) : score;
    for (const auto& [id, other] : contributors) {
        if (&other != contributor) {
            total += other.GetScore();
        }
    }
    return total;
}

ScorePoolContributor& ScorePoolProgressionData::GetOrCreate(std::string_view scoreContributorId) {
    if (ScorePoolContributor* contributor = contributors.Find(scoreContributorId)) {
        return *contributor;
    }
    ScorePoolContributor& created = contributors[std::string(scoreContributorId)];
    created.scoreContributorId = scoreContributorId;
    return created;
}

void ScorePoolsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scorePools);
}

int ScorePoolsProgressionData::GetScore(std::string_view scorePoolId) const {
    const ScorePoolProgressionData* pool = scorePools.Find(scorePoolId);
    return pool != nullptr ? pool->GetScore() : 0;
}

void ScorePoolsProgressionData::ContributeScore(int score, std::string_view scorePoolId,
                                                std::string_view scoreContributorId) {
    if (score <= 0) {
        return;
    }
    GetOrCreate(scorePoolId).ContributeScore(score, scoreContributorId);
}

ScorePoolProgressionData& ScorePoolsProgressionData::GetOrCreate(std::string_view scorePoolId) {
    if (ScorePoolProgressionData* pool = scorePools.Find(scorePoolId)) {
        return *pool;
    }
    const std::string id(scorePoolId);
    // The content answers for an id that it lacks too.
    const ScorePoolConfig config = Content().GetScorePoolConfig(id);
    ScorePoolProgressionData& created = scorePools[id];
    created.scorePoolId = id;
    created.scorePoolConfig = config;
    return created;
}

int ScorePoolsProgressionData::GetScoreAfterContribution(int score, std::string_view scorePoolId,
                                                         std::string_view scoreContributorId) const {
    const ScorePoolProgressionData* pool = scorePools.Find(scorePoolId);
    return pool != nullptr ? pool->GetScoreAfterContribution(score, scoreContributorId) : score;
}

void ScorePoolsProgressionData::ResetScorePool(std::string_view scorePoolId) {
    if (ScorePoolProgressionData* pool = scorePools.Find(scorePoolId)) {
        pool->Reset();
    }
}

}  // namespace grix
