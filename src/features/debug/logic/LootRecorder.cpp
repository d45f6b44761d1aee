/*
 * Listens for received loot and, while the setting is on, appends a comma-separated line per event
 * to a file in the cache folder. The setting is read again at each event, so switching it takes
 * effect at once. Record itself does not check it.
 */
#include "features/debug/logic/LootRecorder.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "core/files/PathHelper.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "progress/items/ItemProgressionData.h"
#include "settings/Settings.h"

namespace grix {

LootRecorder::LootRecorder(const Settings& settings) : settings(settings) {
    ItemProgressionData::onLootReceived.Subscribe(this, &LootRecorder::OnLootReceived);
}

void LootRecorder::OnLootReceived(const std::string& itemId, int amount, const std::string& source) {
    if (settings.IsLootRecordingEnabled()) {
        Record(itemId, amount, source);
    }
}

// The source "chest:daily" ends the line in "chest,daily"; a plain "chest" becomes "chest,", so
// both have five columns.
std::string LootRecorder::FormatLine(int64_t millisSince1970, const std::string& itemId, int amount,
                                     const std::string& source) {
    std::string columns = source;
    std::ranges::replace(columns, ':', ',');
    std::string line = fmt::format("{}, {}, {}, {}", millisSince1970, itemId, amount, columns);
    // A source without a colon still gives an empty last column.
    if (std::ranges::count(line, ',') == 3) {
        line += ',';
    }
    return line;
}

void LootRecorder::Record(const std::string& itemId, int amount, const std::string& source) {
    const int64_t now = DateTimeExtension::ToMillisSince1970Long(TimeManager::CurrentClientTimeUtc());
    const std::string line = FormatLine(now, itemId, amount, source);
    const std::filesystem::path path = PathHelper::GetCacheDataPath() / fileName;
    // Append mode keeps the lines of earlier runs.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line << '\n';
    file.flush();
    // Checked after the flush, since a buffered write may fail only then; a file that did not open
    // is caught here too.
    if (!file) {
        GrixLogger::LogError("Failed to record loot in {}", path.string());
    }
}

}  // namespace grix
