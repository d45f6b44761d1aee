/*
 * Runs a game-config text through reading, parsing and initialising in one call, and summarises
 * the resulting tables as lines of text. Load fills the caller's GameConfig, which Describe then
 * only reads, so Describe is meaningful after a Load that returned true.
 */
#include "content/loading/ContentCheck.h"

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/loading/GameConfigLoader.h"
#include "content/parser/GameConfigParser.h"
#include "core/logging/ZTLogger.h"

namespace grix::ContentCheck {

bool Load(GameConfig& gameConfig, std::string_view json, std::shared_ptr<const ItemValueConfigDto> itemValues) {
    // Reading faults come back as an empty optional, so this call can stand outside the try block.
    // The message stays alive until the end of Load, as the parser receives a pointer into it.
    const std::optional<GameConfigWrapperDto> message = GameConfigLoader::Load(json);
    if (!message || !message->clientGameConfig) {
        return false;
    }

    try {
        // Init works on what Parse has filled in, so the order is fixed. If either throws,
        // gameConfig may be left half filled.
        GameConfigParser::Parse(gameConfig, &*message, kStore, kAppId);
        gameConfig.Init(std::move(itemValues));
        return true;
    } catch (const std::exception& error) {
        ZTLogger::LogError("Failed to load game config {}: {}", message->clientGameConfigVersion, error.what());
        return false;
    }
}

std::vector<std::string> Describe(const GameConfig& gameConfig) {
    // Gives the plain tables one common form: "chests" and 12 become "chests: 12". Lines with a
    // second figure are formatted on their own.
    const auto count = [](const char* name, size_t number) { return fmt::format("{}: {}", name, number); };
    return {
        fmt::format("version: {}", gameConfig.version),
        fmt::format("variations: {}", gameConfig.GetVariationName()),
        fmt::format("units: {} ({} for the player)", gameConfig.units.size(), gameConfig.playerUnits.size()),
        count("items", gameConfig.items.size()),
        count("idols", gameConfig.allIdols.size()),
        count("recipes", gameConfig.recipes.size()),
        fmt::format("locations: {} ({} in worlds)", gameConfig.locations.size(), gameConfig.worldLocations.size()),
        count("loot nodes", gameConfig.lootNodes.size()),
        count("chests", gameConfig.chests.size()),
        count("products", gameConfig.products.size()),
        count("store layouts", gameConfig.storeLayouts.size()),
        count("quests", gameConfig.quests.size()),
        count("quest sequences", gameConfig.questSequences.size()),
        count("schedulers", gameConfig.schedulers.size()),
        count("buffs", gameConfig.buffs.size()),
        count("AI configs", gameConfig.aiConfigs.size()),
        count("unit filters", gameConfig.unitFilters.size()),
        count("line-up filters", gameConfig.lineupFilters.size()),
        count("start items", gameConfig.startItems.size()),
        count("properties", gameConfig.stringProperties.size()),
    };
}

}  // namespace grix::ContentCheck
