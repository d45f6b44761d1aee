#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace grix {

class UserProgressionData;

/// Finds the player's save file, reads it in the current pure JSON form or the older hashed one, and gives a fresh
/// record when there is none or it cannot be used. Every root that it hands out writes itself through `Save`.
///
/// A file that cannot be used is set aside under a name ending in ".corrupt", never overwritten, so that a player's
/// progress that a bug has damaged can still be recovered by hand.
namespace UserProgressionDataLoader {

/// The name of the current save, set by LoadOrCreate and CreateUserProgressionData. Nothing is saved without one.
inline std::optional<std::string> userProgressionFilename;

/// In the editor every server environment keeps a save of its own.
std::string GetUserProgressionFilename(std::string_view environmentName);

/// The start-up entry: loads or makes the record, migrates it and runs its OnLoad. `didCreate` tells that the player
/// is new.
std::unique_ptr<UserProgressionData> LoadOrCreate(bool& didCreate, std::string_view environmentName);

/// The pure JSON reader, and the hashed one when the file is not pure JSON.
std::unique_ptr<UserProgressionData> LoadAndValidate(bool& didCreate);
/// Nothing when the file is not pure JSON.
std::unique_ptr<UserProgressionData> LoadAndValidateV3(bool& didCreate);
std::unique_ptr<UserProgressionData> LoadAndValidateV2(bool& didCreate);

/// The whole file, or nothing when there is none. A file that cannot be read is logged and counts as none.
std::optional<std::string> LoadUserProgressionDataFileContent();

/// A new player's record, without a writer.
std::unique_ptr<UserProgressionData> CreateUserProgressionData(std::string filename, bool neverSave);
/// A new player's record under the current name, which writes itself.
std::unique_ptr<UserProgressionData> CreateUserProgressionData();

/// The writer on every root's onSave. A write that fails keeps the old file, and asks the root to try again later.
void Save(UserProgressionData& data, bool save);

}  // namespace UserProgressionDataLoader

}  // namespace grix
