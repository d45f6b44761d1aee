#pragma once

#include <memory>
#include <string>

namespace grix {

class GameConfig;
class ItemValueConfigDto;
struct Universe;

/// The sample game of assets/content, for tests that want whole, coherent content. It is assembled from the source
/// tables as the build does, so a test sees a change to them without a new package.
namespace SampleContent {

/// The game-config message, made once per test program.
const std::string& Message();

std::shared_ptr<const ItemValueConfigDto> ItemValues();

/// Loads the message into the content as start-up does; a fault fails the test through the log.
void Load(GameConfig& gameConfig);

/// Gives the universe the locations, items, chests, worlds and treasure caves of the sample's catalogue, which holds
/// no battles or creatures, and allows the errors that their absence logs once content is bound to the universe.
void TakeCatalogue(Universe& universe);

}  // namespace SampleContent
}  // namespace grix
