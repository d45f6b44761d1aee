#pragma once

#include <string>

#include "base/Tracked.h"

namespace grix {

class Settings;

/// A developer aid: while the loot-recording setting is on, every item amount that a reward adds to the inventory
/// becomes one line of "loot.csv" in the cache folder: time in milliseconds, item id, amount, and the source with
/// its colons turned into commas.
class LootRecorder : public Tracked {
public:
    /// Records for the whole of its own life.
    explicit LootRecorder(const Settings& settings);

    /// Appends one line. A file that cannot be written is logged, and the loot is granted all the same.
    static void Record(const std::string& itemId, int amount, const std::string& source);
    /// The line that Record appends, without the line break.
    static std::string FormatLine(int64_t millisSince1970, const std::string& itemId, int amount,
                                  const std::string& source);

    static constexpr const char* fileName = "loot.csv";

private:
    void OnLootReceived(const std::string& itemId, int amount, const std::string& source);

    const Settings& settings;
};

}  // namespace grix
