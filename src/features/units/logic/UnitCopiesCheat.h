#pragma once

#include <string>
#include <string_view>

namespace grix {

class BuildSettings;
class GameConfig;
class UserProgression;

/// A developer's cheat for measuring the screens that list units with a collection larger than the content's: the
/// content's player units are copied under new ids, each with its own creature stone and the look of its original,
/// until there are that many, and the player owns every one of them. Only in a developer build with cheats on.
///
/// The copies stay on the device: the back end knows none of them, so the cheat sends nothing, and the next load of
/// the content or full synchronisation takes them away again.
namespace UnitCopiesCheat {

/// The number of player units that the player owns afterwards; 0 when the build or the settings refuse the cheat.
int OwnPlayerUnits(GameConfig& gameConfig, UserProgression& userProgression, const BuildSettings& buildSettings,
                   int total);

/// Takes the copies out of the content and the player's collection again, as the next load would.
void RemoveCopies(GameConfig& gameConfig, UserProgression& userProgression);

/// The id of the copy with that number, for the unit of that id.
std::string CopyId(std::string_view unitId, int copyNumber);

}  // namespace UnitCopiesCheat
}  // namespace grix
