#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Archive.h"

namespace grix {

namespace FileDataHash {

inline constexpr size_t kLength = 32;

/// The text's check value. It reveals damage and casual edits, no more.
std::string GetHash(std::string_view text);

}  // namespace FileDataHash

/// Files in the persistent folder that hold a check value and then, with nothing between, a text.
/// A failure to write or read is logged, never thrown.
namespace HashedFileSaveLoad {

GRIX_ENUM(Error, None, InvalidFile, InvalidHash);

/// Does nothing without a file name.
void Save(std::string_view fileName, std::string_view content);

/// Gives the text even when its check value is wrong, and a file that is too short to have one as it is.
std::optional<std::string> LoadAndValidateFile(std::string_view fileName, Error& error);

}  // namespace HashedFileSaveLoad

/// The player record's JSON, byte for byte, in an envelope with its check value.
struct UserProgressionDataWrapper {
    RawJson userProgressionData;
    std::string hash;

    void Describe(Archive& archive);

    void SetUserProgressionJson(std::string json);
    std::string GetCurrentHash() const { return FileDataHash::GetHash(userProgressionData.text); }
    bool IsValid() const { return hash == GetCurrentHash(); }
};

}  // namespace grix
