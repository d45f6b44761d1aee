#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace grix::engine {

/// A few texts by key, in one file of the persistent folder that only its owner can read. Every call reads the file
/// and every change replaces it, so there is nothing to flush; that suits what is seldom touched. Main thread only.
///
/// A change that cannot be saved logs an error and gives false. No value is ever logged.
///
/// With a second file named, every change is written to both, and a file that is missing or cannot be read is made
/// again from the other: what one damaged file holds is not lost with it.
class KeyValueFile {
public:
    constexpr explicit KeyValueFile(std::string_view fileName, std::string_view copyName = {})
        : fileName(fileName), copyName(copyName) {}

    bool HasKey(std::string_view key) const { return Find(key).has_value(); }
    std::optional<std::string> Find(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;

    bool SetString(std::string_view key, std::string_view value) const;
    bool SetInt(std::string_view key, int value) const;
    bool DeleteKey(std::string_view key) const;
    bool DeleteAll() const;

private:
    using Entries = OrderedMap<std::string, std::string>;

    Entries Load() const;
    bool Save(const Entries& entries) const;
    /// None when the file is missing, or damaged, in which case it is set aside.
    static std::optional<Entries> LoadFile(std::string_view name);
    static bool SaveFile(std::string_view name, const Entries& entries);

    std::string_view fileName;
    std::string_view copyName;
};

/// Small things that tools remember between runs: `preferences.SetInt("tab", 2)`.
inline constexpr KeyValueFile preferences("preferences.json");

/// Credentials, kept apart from the files that a player may be asked to send in, and twice: the client secret and the
/// key of the saved event queues are all that proves the account is the player's and reads what they did offline.
inline constexpr KeyValueFile secureStorage("secure_storage.json", "secure_storage_copy.json");

}  // namespace grix::engine
