/*
 * Keeps no entries between calls: each lookup parses the whole JSON file, and each real change
 * writes it out whole. Lookups, SetString and DeleteKey all start from Load, which also mends the
 * pair of files where a copy is named, so even a lookup may write to disk. Changes end in Save,
 * which writes both files.
 */
#include "engine/device/KeyValueFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "base/AtomicFile.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {

namespace fs = std::filesystem;

std::optional<std::string> KeyValueFile::Find(std::string_view key) const {
    const Entries entries = Load();
    const std::string* value = entries.Find(key);
    return value == nullptr ? std::nullopt : std::optional(*value);
}

std::string KeyValueFile::GetString(std::string_view key, std::string_view defaultValue) const {
    return Find(key).value_or(std::string(defaultValue));
}

// A missing key reads as empty text, which is no number, so absent and unreadable values both end
// in the default.
int KeyValueFile::GetInt(std::string_view key, int defaultValue) const {
    return TryParse<int>(GetString(key)).value_or(defaultValue);
}

// Storing the value that is already there counts as success and writes nothing.
bool KeyValueFile::SetString(std::string_view key, std::string_view value) const {
    Entries entries = Load();
    if (const std::string* stored = entries.Find(key); stored != nullptr && *stored == value) {
        return true;
    }

    entries[key] = value;
    return Save(entries);
}

bool KeyValueFile::SetInt(std::string_view key, int value) const {
    return SetString(key, std::to_string(value));
}

// A key that is not there counts as deleted, and nothing is saved.
bool KeyValueFile::DeleteKey(std::string_view key) const {
    Entries entries = Load();
    return !entries.erase(key) || Save(entries);
}

bool KeyValueFile::DeleteAll() const {
    return Save({});
}

KeyValueFile::Entries KeyValueFile::Load() const {
    std::optional<Entries> entries = LoadFile(fileName);
    if (copyName.empty()) {
        return entries.value_or(Entries());
    }
    std::optional<Entries> copy = LoadFile(copyName);
    // The main file wins whenever it can be read, even if it holds no entries. The copy is
    // rewritten only where it is missing, damaged or different, so an ordinary read leaves the
    // disk alone.
    if (entries) {
        if (!copy || !(*copy == *entries)) {
            SaveFile(copyName, *entries);
        }
        return *entries;
    }
    if (copy) {
        EngineLog::Warning(fmt::format("{} is made again from its copy", fileName));
        SaveFile(fileName, *copy);
        return *copy;
    }
    return {};
}

bool KeyValueFile::Save(const Entries& entries) const {
    const bool saved = SaveFile(fileName, entries);
    // The first result is kept aside so that a failure there does not stop the copy from being
    // written. True needs every named file saved.
    return (copyName.empty() || SaveFile(copyName, entries)) && saved;
}

std::optional<KeyValueFile::Entries> KeyValueFile::LoadFile(std::string_view name) {
    const fs::path path = AppFolders::Persistent() / name;
    std::error_code ignored;
    if (!fs::exists(path, ignored)) {
        return std::nullopt;
    }

    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    try {
        return FromJson<Entries>(text.str());
    } catch (const ArchiveError&) {
        // The next change would overwrite what may be the only copy of a login. The error may quote a value.
        fs::path aside = fs::path(path) += ".corrupt";
        // Takes the first free name, so that damaged files set aside earlier are kept: after
        // "preferences.json.corrupt" comes "preferences.json.2.corrupt".
        for (int number = 2; fs::exists(aside, ignored); ++number) {
            aside = fs::path(path) += fmt::format(".{}.corrupt", number);
        }
        fs::rename(path, aside, ignored);
        EngineLog::Error(fmt::format("{} cannot be read and was set aside", name));
        return std::nullopt;
    }
}

bool KeyValueFile::SaveFile(std::string_view name, const Entries& entries) {
    try {
        AtomicFile::Save(AppFolders::Persistent() / name, ToJson(entries));
        return true;
    } catch (const fs::filesystem_error& error) {
        EngineLog::Error(fmt::format("{} cannot be saved: {}", name, error.code().message()));
        return false;
    }
}

}  // namespace grix::engine
