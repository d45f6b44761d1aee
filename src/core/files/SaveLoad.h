#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "core/files/Json.h"
#include "core/files/PathHelper.h"

/// Named files in the app's persistent folder. A missing file is never an error; a failed write throws
/// std::filesystem::filesystem_error and leaves the old file whole.
///
///     auto queue = SaveLoad::LoadOrCreateJson<TrackingQueue>("ct.json");
///     SaveLoad::SaveJsonIgnoreDefaults("ct.json", queue);
namespace grix::SaveLoad {

inline const EngineFullFilenameResolver fullFilenameResolver{};

void SaveString(std::string_view filename, std::string_view data);
std::optional<std::string> Load(std::string_view filename);
std::string LoadOrGetDefaultString(std::string_view filename, std::string_view defaultValue);

// The same in the cache folder.
void SaveCacheString(std::string_view filename, std::string_view data);
std::optional<std::string> LoadCache(std::string_view filename);

bool Exists(std::string_view filename);

/// Returns whether there was such a file.
bool Delete(std::string_view filename);

/// Renames a file that cannot be read to a free name ending in ".corrupt", so that the next save does not destroy it.
/// Does nothing when there is no such file.
void SetAside(std::string_view filename);

void AppendLine(std::string_view filename, std::string_view line);
void WriteAllLines(std::string_view filename, const std::vector<std::string>& lines);
std::vector<std::string> ReadAllLines(std::string_view filename);

/// In the device's local time; DateTime::MinValue() when there is no such file. A save creates its file anew.
DateTime GetFileCreationTime(std::string_view fileName);

/// The files directly in a folder that end that way, each as `directory`/name.
std::vector<std::string> List(std::string_view directory, std::string_view endsWith = {});

namespace detail {

using TextReader = std::function<void(std::string_view text)>;

/// Both hand the file's text, if there is one, to `read`, and log its failure. Parse then sets the file aside;
/// Populate lets the failure through.
void Parse(std::string_view filename, const TextReader& read);
void Populate(std::string_view filename, const TextReader& read);

}  // namespace detail

template <class T>
void SaveJson(std::string_view filename, const T& data) {
    SaveString(filename, Json::SerializeObject(data));
}

template <class T>
void SaveJsonIgnoreDefaults(std::string_view filename, const T& data) {
    SaveString(filename, Json::SerializeIgnoreDefaults(data));
}

/// Nothing for a missing file, and for a corrupt one, which is logged and set aside.
template <class T>
std::optional<T> LoadJson(std::string_view filename) {
    std::optional<T> data;
    detail::Parse(filename,
                  [&](std::string_view text) { data = Json::DeserializeObject<std::optional<T>>(text, filename); });
    return data;
}

/// Fills `data` with what the file has. A corrupt file is logged and throws.
template <class T>
void LoadJson(std::string_view filename, T& data) {
    detail::Populate(filename, [&](std::string_view text) { ReadJson(text, data, {.source = filename}); });
}

/// A new object when the file is missing or corrupt. A corrupt file is set aside.
template <class T>
T LoadOrCreateJson(std::string_view filename, bool& didCreate) {
    std::optional<T> data = LoadJson<T>(filename);
    didCreate = !data;
    if (didCreate) {
        SetAside(filename);
        return T();
    }
    return std::move(*data);
}

template <class T>
T LoadOrCreateJson(std::string_view filename) {
    bool didCreate = false;
    return LoadOrCreateJson<T>(filename, didCreate);
}

}  // namespace grix::SaveLoad
