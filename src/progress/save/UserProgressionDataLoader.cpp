/*
 * Loads the player's progress from disk, falls back to a new record when that fails, and writes
 * the record back whenever it raises onSave. LoadOrCreate sets the shared userProgressionFilename,
 * on which loading, setting aside and saving all depend. The pure JSON reader goes first and
 * returns null only to hand over to the hashed reader; both parse through Parse and attach Save
 * before giving out a record.
 */
#include "progress/save/UserProgressionDataLoader.h"

#include <exception>
#include <filesystem>

#include "base/Json.h"
#include "core/events/GlobalEvents.h"
#include "core/files/Json.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/PerformanceSnapshot.h"
#include "engine/device/EditorMode.h"
#include "progress/UserProgressionData.h"
#include "progress/save/HashedFileSaveLoad.h"
#include "progress/save/UserProgressionDataMigrator.h"

namespace grix {

namespace {

constexpr std::string_view kFilename = "user_progression2.json";
constexpr std::string_view kTooNew = "Too new user progression data version";

/// Why a text did not give a record, or nothing when it did.
struct ParseResult {
    std::unique_ptr<UserProgressionData> data;
    std::string failure;
    bool tooNew = false;
};

// Matters for the hashed form, where any text may follow the check value. The pure JSON reader has
// already made sure that its text starts with a brace.
bool IsBlankOrNull(std::string_view json) {
    const size_t start = json.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return true;
    }
    const size_t end = json.find_last_not_of(" \t\r\n");
    return json.substr(start, end - start + 1) == "null";
}

ParseResult Parse(std::string_view json) {
    ParseResult result;
    if (IsBlankOrNull(json)) {
        result.failure = "Invalid UserProgressionData";
        return result;
    }

    // The record is built apart from the result and moved in only after the version check, so
    // result.data is set only for a usable record. One that is too new leaves failure blank, and
    // callers use kTooNew for the message.
    auto data = std::make_unique<UserProgressionData>();
    try {
        ReadJson(json, *data, {.source = kFilename});
    } catch (const std::exception& error) {
        Json::LogReadFailure(kFilename, error);
        result.failure = fmt::format("Invalid UserProgressionData {}", error.what());
        return result;
    }

    if (!data->CheckVersion()) {
        result.tooNew = true;
        return result;
    }
    result.data = std::move(data);
    return result;
}

void AttachWriter(UserProgressionData& data) {
    // The subscription holds the record's own address. Records are created on the heap, so moving
    // the unique_ptr leaves that address unchanged.
    data.onSave.Subscribe(&data,
                          [](UserProgressionData& saved, bool save) { UserProgressionDataLoader::Save(saved, save); });
}

/// Keeps a file that this build cannot use where the next save will not reach it. Its text is never logged: saves
/// hold session ids, and logs are uploaded.
void SetAside(std::string_view content) {
    GrixLogger::LogDebug(LogCategory::Saving, "The unusable save has {} characters", content.size());
    // Works on the file by name; content serves only for the logged size. The filename is certain
    // to be set, because without it no content could have been loaded.
    SaveLoad::SetAside(*UserProgressionDataLoader::userProgressionFilename);
}

std::unique_ptr<UserProgressionData> MakeNewPlayer(bool neverSave) {
    auto data = std::make_unique<UserProgressionData>();
    // The flag is set before Reset so that it is already in place while Reset runs.
    data->neverSave = neverSave;
    data->Reset();
    return data;
}

std::unique_ptr<UserProgressionData> Fresh(bool& didCreate) {
    didCreate = true;
    return UserProgressionDataLoader::CreateUserProgressionData();
}

}  // namespace

// The environment name counts only in the editor, where "test" gives user_progression2_test.json;
// elsewhere every environment shares one file.
std::string UserProgressionDataLoader::GetUserProgressionFilename(std::string_view environmentName) {
    if (engine::EditorMode::IsEnabled()) {
        return fmt::format("user_progression2_{}.json", environmentName);
    }
    return std::string(kFilename);
}

std::unique_ptr<UserProgressionData> UserProgressionDataLoader::LoadOrCreate(bool& didCreate,
                                                                             std::string_view environmentName) {
    // The name must be set before loading, because the loaders take it from the shared variable
    // and treat a missing one as a missing file.
    userProgressionFilename = GetUserProgressionFilename(environmentName);
    std::unique_ptr<UserProgressionData> data = LoadAndValidate(didCreate);
    // The record is never null here, since the hashed reader always ends in a loaded or a fresh
    // one. Its writer is already attached, so a save raised by the migration or by OnLoad reaches
    // the disk.
    UserProgressionDataMigrator::Migrate(*data);
    data->OnLoad();
    return data;
}

std::unique_ptr<UserProgressionData> UserProgressionDataLoader::LoadAndValidate(bool& didCreate) {
    std::unique_ptr<UserProgressionData> data = LoadAndValidateV3(didCreate);
    // Null means only that the file is not pure JSON. A missing or damaged JSON file has already
    // produced a fresh record, so the second reader does not run for it.
    return data != nullptr ? std::move(data) : LoadAndValidateV2(didCreate);
}

std::unique_ptr<UserProgressionData> UserProgressionDataLoader::LoadAndValidateV3(bool& didCreate) {
    didCreate = false;
    const std::optional<std::string> content = LoadUserProgressionDataFileContent();
    if (!content) {
        return Fresh(didCreate);
    }
    // Nothing is set aside yet, as the hashed reader still has to load the same file. An empty
    // file also passes through here and is rejected there for being shorter than a check value.
    if (content->size() < 2 || !content->starts_with('{')) {
        GrixLogger::LogWarning("Invalid UserProgressionDataFile (not pure json, trying old format with hash)");
        return nullptr;
    }

    ParseResult result = Parse(*content);
    if (result.data == nullptr) {
        GrixLogger::LogError(result.tooNew ? std::string(kTooNew) : result.failure);
        SetAside(*content);
        return Fresh(didCreate);
    }
    AttachWriter(*result.data);
    return std::move(result.data);
}

std::unique_ptr<UserProgressionData> UserProgressionDataLoader::LoadAndValidateV2(bool& didCreate) {
    didCreate = false;
    const std::optional<std::string> content = LoadUserProgressionDataFileContent();
    if (!content) {
        return Fresh(didCreate);
    }

    std::string failure;
    if (content->size() < FileDataHash::kLength) {
        failure = "Invalid UserProgressionDataFile";
    } else {
        // Both views point into content, which has to stay alive until parsing is done.
        const std::string_view stored = std::string_view(*content).substr(0, FileDataHash::kLength);
        const std::string_view json = std::string_view(*content).substr(FileDataHash::kLength);
        const std::string computed = FileDataHash::GetHash(json);
        // The check value is compared before parsing, so a text that does not match it never
        // reaches the JSON reader.
        if (stored != computed) {
            failure = fmt::format("Invalid UserProgressionData: expected {} got {}", stored, computed);
        } else {
            ParseResult result = Parse(json);
            if (result.data != nullptr) {
                AttachWriter(*result.data);
                return std::move(result.data);
            }
            failure = result.tooNew ? std::string(kTooNew) : std::move(result.failure);
        }
    }

    // Short files, wrong check values and parse failures all meet here. The file is set aside
    // before the fresh record is handed out, because that record's first save writes to the same
    // name.
    GrixLogger::LogError(failure);
    SetAside(*content);
    return Fresh(didCreate);
}

std::optional<std::string> UserProgressionDataLoader::LoadUserProgressionDataFileContent() {
    if (!userProgressionFilename) {
        return std::nullopt;
    }
    try {
        return SaveLoad::Load(*userProgressionFilename);
    } catch (const std::filesystem::filesystem_error& failure) {
        // Nothing to read it from, but still the player's: keep it from the next save.
        GrixLogger::LogError("Failed to read the save file {}: {}", *userProgressionFilename, failure.what());
        SaveLoad::SetAside(*userProgressionFilename);
        return std::nullopt;
    }
}

// Changes the shared filename for later saves as well, although this record has no writer of its
// own.
std::unique_ptr<UserProgressionData> UserProgressionDataLoader::CreateUserProgressionData(std::string filename,
                                                                                          bool neverSave) {
    userProgressionFilename = std::move(filename);
    return MakeNewPlayer(neverSave);
}

std::unique_ptr<UserProgressionData> UserProgressionDataLoader::CreateUserProgressionData() {
    auto data = MakeNewPlayer(false);
    // Attached after Reset, so a save raised during the reset does not yet reach the writer.
    AttachWriter(*data);
    return data;
}

// Does nothing when save is false. Otherwise both branches run on to the End call, so that the
// measurement is closed even without a filename.
void UserProgressionDataLoader::Save(UserProgressionData& data, bool save) {
    if (!save) {
        return;
    }

    constexpr std::string_view kMeasurement = "UserProgression save";
    PerformanceSnapshots::Begin(kMeasurement);
    if (!userProgressionFilename) {
        GrixLogger::LogError("Tried to save user progression with null filename");
    } else {
        GlobalEvents::ShowSaveNotification("Save");
        const std::filesystem::path path = SaveLoad::fullFilenameResolver.GetFullFilename(*userProgressionFilename);
        // The notification has already been shown by now, so it appears even when the write fails
        // and is put off.
        if (!Json::SerializeToDiskIgnoreDefaults(path, data)) {
            // The old file is whole. Not again at once: a full disk stays full for a while.
            data.SaveSoon();
        }
    }
    PerformanceSnapshots::End(kMeasurement);
}

}  // namespace grix
