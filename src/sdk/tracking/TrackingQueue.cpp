/*
 * Keeps analytics events in a vector and mirrors them line by line in a file. A new event is
 * pushed to memory and appended to the file; a removal takes entries from the front and rewrites
 * the whole file; the constructor reads the file back. Memory leads: an entry that cannot be
 * sealed or written is skipped on disk without an error to the caller, and a later rewrite tries
 * it again.
 */
#include "sdk/tracking/TrackingQueue.h"

#include <algorithm>

#include "base/Guid.h"
#include "base/Json.h"
#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "sdk/SealedText.h"
#include "sdk/web/Base64.h"

namespace grix {
namespace {
constexpr std::string_view kBase64Prefix = "BASE64";
}

void TrackingEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, id, event);
}

TrackingQueueFileStorage::TrackingQueueFileStorage(std::string trackingQueueFilename)
    : trackingQueueFilename(std::move(trackingQueueFilename)) {}

// An empty result means that sealing failed; Append and Save then skip the entry.
std::string TrackingQueueFileStorage::EncodeEvent(const std::string& trackingEvent) {
    // Every event carries the session id, and one of them the advertising id: none is kept readable on disk.
    return SealedText::Seal(trackingEvent).value_or(std::string());
}

// Tries the three line formats in turn, the sealed one first. A line that cannot be opened or
// decoded gives an empty string, which Load discards.
std::string TrackingQueueFileStorage::DecodeEvent(const std::string& line) {
    if (SealedText::IsSealed(line)) {
        return SealedText::Open(line).value_or("");
    }
    // Files of earlier versions: plain lines, and lines with line breaks in base64.
    if (!line.starts_with(kBase64Prefix)) {
        return line;
    }
    // The prefix is cut off before decoding: BASE64e30= becomes e30=, which decodes to {}.
    return Base64::Decode(std::string_view(line).substr(kBase64Prefix.size())).value_or("");
}

std::vector<std::string> TrackingQueueFileStorage::Load() {
    std::vector<std::string> entries;
    try {
        for (const std::string& line : SaveLoad::ReadAllLines(trackingQueueFilename)) {
            std::string entry = DecodeEvent(line);
            if (!entry.empty()) {
                entries.push_back(std::move(entry));
            }
        }
    } catch (const std::exception& error) {
        // The error stops here, so the constructor of TrackingQueue, which calls Load, still
        // completes with the entries gathered so far.
        ZTLogger::LogWarning(CommonLogCategory::Tracking,
                             fmt::format("Could not read {}: {}", trackingQueueFilename, error.what()));
    }
    return entries;
}

void TrackingQueueFileStorage::Append(const std::string& trackingEvent) {
    const std::string line = EncodeEvent(trackingEvent);
    if (line.empty()) {
        // Kept in memory only, rather than in the clear.
        return;
    }
    try {
        SaveLoad::AppendLine(trackingQueueFilename, line);
    } catch (const std::exception&) {
        // The queue in memory is whole; the file catches up at the next rewrite.
    }
}

void TrackingQueueFileStorage::Save(const std::vector<std::string>& trackingEvents) {
    std::vector<std::string> lines;
    lines.reserve(trackingEvents.size());
    for (const std::string& trackingEvent : trackingEvents) {
        if (std::string line = EncodeEvent(trackingEvent); !line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    try {
        SaveLoad::WriteAllLines(trackingQueueFilename, lines);
    } catch (const std::exception&) {
        // As for Append.
    }
}

TrackingQueue::TrackingQueue()
    : TrackingQueue(std::make_unique<TrackingQueueFileStorage>("ct.json"), kDefaultMaxEvents) {}

// this->storage is the member, which is declared first and so initialised before trackingEvents.
// The parameter of the same name has been moved from by then and is null.
TrackingQueue::TrackingQueue(std::unique_ptr<ITrackingQueueStorage> storage, int maxTrackingEventsInQueue)
    : storage(std::move(storage)),
      trackingEvents(this->storage->Load()),
      maxTrackingEventsInQueue(maxTrackingEventsInQueue) {}

TrackingQueue::~TrackingQueue() = default;

void TrackingQueue::AddTrackingEvent(const std::string& eventType, const std::string& eventData) {
    // Events loaded from disk count toward the limit too.
    if (eventType.empty() || eventData.empty() || GetNumEvents() >= maxTrackingEventsInQueue) {
        return;
    }
    // The envelope is embedded as RawJson, not as a quoted string, so eventData must already be
    // valid JSON.
    const TrackingEventDto entry{.type = eventType, .id = NewGuid(), .event = {eventData}};
    AddSerializedTrackingEvent(ToJson(entry));
}

void TrackingQueue::AddSerializedTrackingEvent(const std::string& serializedEvent) {
    if (serializedEvent.empty()) {
        return;
    }
    // Memory comes first, so the event is there for sending even if the append fails.
    trackingEvents.push_back(serializedEvent);
    storage->Append(serializedEvent);
}

std::vector<std::string> TrackingQueue::PeekFromQueue(int maxEvents) const {
    // A negative limit becomes 0 before the cast; -1 as a size_t would be huge and return the
    // whole queue. With 5 events and a limit of 20, count is 5.
    const size_t count = std::min(trackingEvents.size(), static_cast<size_t>(std::max(maxEvents, 0)));
    return {trackingEvents.begin(), trackingEvents.begin() + static_cast<std::ptrdiff_t>(count)};
}

void TrackingQueue::RemoveFromQueue(int numEventsToRemove) {
    if (numEventsToRemove > GetNumEvents()) {
        ZTLogger::LogError(CommonLogCategory::Tracking,
                           fmt::format("Trying to remove {} ct events, but only {} exists. THIS IS VERY UNEXPECTED.",
                                       numEventsToRemove, GetNumEvents()));
    }
    // Asked to remove 7 of 5 events, this removes 5; a negative number removes none. Without the
    // clamp, erase could run past the end of the vector.
    const int count = std::clamp(numEventsToRemove, 0, GetNumEvents());
    trackingEvents.erase(trackingEvents.begin(), trackingEvents.begin() + count);
    storage->Save(trackingEvents);
}

}  // namespace grix
