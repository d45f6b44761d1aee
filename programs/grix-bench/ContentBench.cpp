#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

#include "base/JsonValue.h"
#include "content/GameConfig.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/items/ItemValueConfigDtoLoader.h"
#include "content/loading/ContentCheck.h"
#include "engine/assets/Assets.h"

namespace grix {
namespace {

constexpr size_t kOneMegabyte = 1024 * 1024;

/// The built-in sample game, grown in products, locations, quests and loot to about that size.
std::string GeneratedMessage(size_t bytes) {
    const std::optional<std::string> builtIn = engine::Resources::ReadText("GameConfig/GameConfigs/GameConfig");
    if (!builtIn) {
        throw std::runtime_error("The package has no built-in game config");
    }
    JsonValue config = *JsonValue::Parse(*builtIn).Find("clientGameConfig");
    ConfigAssembler::GrowTo(config, bytes);
    return ConfigAssembler::AssembleConfig(config).message;
}

std::shared_ptr<const ItemValueConfigDto> ItemValues() {
    std::optional<ItemValueConfigDto> values = ItemValueConfigDtoLoader::Load();
    return values ? std::make_shared<const ItemValueConfigDto>(std::move(*values)) : nullptr;
}

/// The library alone, for the scale of the others.
void JsonParse10MB(benchmark::State& state) {
    const std::string message = GeneratedMessage(10 * kOneMegabyte);
    for ([[maybe_unused]] auto round : state) {
        benchmark::DoNotOptimize(boost::json::parse(message));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.size()));
}
BENCHMARK(JsonParse10MB)->Unit(benchmark::kMillisecond);

/// What start-up does with a config: check its digest, read it, parse it and initialise the content. The log is off,
/// as in a release build.
void ContentLoad(benchmark::State& state, size_t bytes) {
    const std::string message = GeneratedMessage(bytes);
    const std::shared_ptr<const ItemValueConfigDto> itemValues = ItemValues();
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        auto gameConfig = std::make_unique<GameConfig>();
        state.ResumeTiming();

        const bool loaded = ContentCheck::Load(*gameConfig, message, itemValues);

        state.PauseTiming();
        if (!loaded) {
            state.SkipWithError("The generated config does not load");
            break;
        }
        gameConfig.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.size()));
}

void ContentLoad1MB(benchmark::State& state) {
    ContentLoad(state, kOneMegabyte);
}
BENCHMARK(ContentLoad1MB)->Unit(benchmark::kMillisecond);

void ContentLoad10MB(benchmark::State& state) {
    ContentLoad(state, 10 * kOneMegabyte);
}
BENCHMARK(ContentLoad10MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grix
