#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "base/Json.h"
#include "progress/UserProgressionData.h"
#include "progress/small/AchievementsProgressionData.h"
#include "progress/small/HighScoreProgressionData.h"

namespace grix {
namespace {

constexpr size_t kLateGameSize = 500 * 1024;

/// A player who has played for a long time: many scores and achievements, about 500 KB of save.
std::unique_ptr<UserProgressionData> LateGameRecord() {
    auto data = std::make_unique<UserProgressionData>();
    data->Reset();
    data->appStarted = true;
    data->claimedStartState = true;
    for (int i = 0; ToJson(*data, {.omitDefaults = true}).size() < kLateGameSize; ++i) {
        for (int j = 0; j < 100; ++j) {
            const int n = i * 100 + j;
            data->achievements.SetAchievementProgress(fmt::format("achievement_campaign_{}", n), n % 1000 / 10.0);
            data->highScore.highScores.highScores[fmt::format("highscore_tower_{}", n)] = {
                .score = n * 37, .visualId = fmt::format("visual_{}", n % 17)};
        }
    }
    return data;
}

/// The whole record goes to text on the main thread, at every save.
void SaveRecordWrite(benchmark::State& state) {
    const auto data = LateGameRecord();
    size_t bytes = 0;
    for ([[maybe_unused]] auto round : state) {
        const std::string text = ToJson(*data, {.omitDefaults = true});
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveRecordWrite)->Unit(benchmark::kMillisecond);

/// Once at start-up, before the world can show.
void SaveRecordRead(benchmark::State& state) {
    const std::string text = ToJson(*LateGameRecord(), {.omitDefaults = true});
    for ([[maybe_unused]] auto round : state) {
        UserProgressionData data;
        ReadJson(text, data);
        benchmark::DoNotOptimize(&data);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(SaveRecordRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grix
