/*
 * Stores a text behind a salted MD5 check value and tells on loading whether the two still agree.
 * Save joins value and text into one string, and LoadAndValidateFile cuts it again at
 * FileDataHash::kLength, so both rely on GetHash giving exactly that many characters.
 */
#include "progress/save/HashedFileSaveLoad.h"

#include <filesystem>

#include "core/files/Md5.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"

namespace grix {

std::string FileDataHash::GetHash(std::string_view text) {
    // Not a secret: it only ties the check value to this game. Changing it makes every hashed file unreadable.
    constexpr std::string_view kSalt = "grix\xE2\x98\x85progress-record";
    return Md5::CreateMd5(fmt::format("{}{}", kSalt, text));
}

void HashedFileSaveLoad::Save(std::string_view fileName, std::string_view content) {
    if (fileName.empty()) {
        return;
    }

    try {
        SaveLoad::SaveString(fileName, FileDataHash::GetHash(content).append(content));
    } catch (const std::filesystem::filesystem_error& failure) {
        GrixLogger::LogError("Failed to write to file {}: {}", fileName, failure.what());
    }
}

std::optional<std::string> HashedFileSaveLoad::LoadAndValidateFile(std::string_view fileName, Error& error) {
    std::optional<std::string> file;
    try {
        file = SaveLoad::Load(fileName);
    } catch (const std::filesystem::filesystem_error& failure) {
        GrixLogger::LogError("Failed to read file {}: {}", fileName, failure.what());
    }
    // A failed read leaves file empty and ends here too, so InvalidFile can come with or without a
    // text. The length test also keeps substr from throwing.
    if (!file || file->size() < FileDataHash::kLength) {
        error = Error::InvalidFile;
        return file;
    }

    std::string text = file->substr(FileDataHash::kLength);
    error = file->starts_with(FileDataHash::GetHash(text)) ? Error::None : Error::InvalidHash;
    return text;
}

void UserProgressionDataWrapper::Describe(Archive& archive) {
    archive.Field("data", userProgressionData);
    archive.Field("v", hash);
}

void UserProgressionDataWrapper::SetUserProgressionJson(std::string json) {
    userProgressionData.text = std::move(json);
    // The text must be stored first, since GetCurrentHash reads it from the member.
    hash = GetCurrentHash();
}

}  // namespace grix
