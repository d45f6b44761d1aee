#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/store/UiComposerCommands.h"

namespace grix {

class GameConfig;
struct PromotionalAssetSlotConfigDto;
struct Universe;

/// Ties the records of a freshly loaded content to the designed assets of the catalogue by id: locations, encounters,
/// items and their colours, units, quest texts, crusade levels, treasure-cave tiers, chests and the slots of product
/// visualisations. Runs once per load, after GameConfig::Init. A missing asset is logged and its link stays empty; a
/// unit without an asset is dropped from the content.
namespace GameConfigInitExtension {

/// Throws, as the load boundary expects, when the catalogue itself is broken (two units or levels of one id).
void InitVisuals(GameConfig& gameConfig, const Universe* universe);

/// The commands of a visualisation's slots; none when no slot makes one.
std::optional<std::vector<UiComposerTargetCommand>> GetProductVisualizationSlots(
    const std::vector<PromotionalAssetSlotConfigDto>& slotDtos);
std::optional<UiComposerTargetCommand> GetProductVisualizationSlot(const PromotionalAssetSlotConfigDto& slotDto);
/// Null, with an error, for a type that names no command.
std::shared_ptr<const IUiComposerCommand> GetProductVisualizationSlotCommand(std::string_view assetType,
                                                                             std::string_view assetId);

}  // namespace GameConfigInitExtension
}  // namespace grix
