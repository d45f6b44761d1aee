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

int KeyValueFile::GetInt(std::string_view key, int defaultValue) const {
    return TryParse<int>(GetString(key)).value_or(defaultValue);
}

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

bool KeyValueFile::DeleteKey(std::string_view key) const {
    Entries entries = Load();
    return !entries.erase(key) || Save(entries);
}

bool KeyValueFile::DeleteAll() const {
    return Save({});
}

KeyValueFile::Entries KeyValueFile::Load() const {
    const fs::path path = AppFolders::Persistent() / fileName;
    std::error_code ignored;
    if (!fs::exists(path, ignored)) {
        return {};
    }

    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    try {
        return FromJson<Entries>(text.str());
    } catch (const ArchiveError&) {
        // The next change would overwrite what may be the only copy of a login. The error may quote a value.
        fs::rename(path, fs::path(path) += ".corrupt", ignored);
        EngineLog::Error(fmt::format("{} cannot be read and was set aside", fileName));
        return {};
    }
}

bool KeyValueFile::Save(const Entries& entries) const {
    try {
        AtomicFile::Save(AppFolders::Persistent() / fileName, ToJson(entries));
        return true;
    } catch (const fs::filesystem_error& error) {
        EngineLog::Error(fmt::format("{} cannot be saved: {}", fileName, error.code().message()));
        return false;
    }
}

}  // namespace grix::engine
