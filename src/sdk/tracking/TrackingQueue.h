#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Archive.h"

namespace grix {

/// One queued analytics event: its type, a fresh id, and the envelope as JSON.
struct TrackingEventDto {
    std::string type;
    std::string id;
    RawJson event;

    void Describe(Archive& archive);
};

/// Where the tracking queue lives between runs.
class ITrackingQueueStorage {
public:
    virtual ~ITrackingQueueStorage() = default;

    virtual std::vector<std::string> Load() = 0;
    virtual void Append(const std::string& trackingEvent) = 0;
    virtual void Save(const std::vector<std::string>& trackingEvents) = 0;
};

/// One entry a line; an entry with a line break goes as "BASE64" and its base64.
class TrackingQueueFileStorage : public ITrackingQueueStorage {
public:
    explicit TrackingQueueFileStorage(std::string trackingQueueFilename);

    std::vector<std::string> Load() override;
    void Append(const std::string& trackingEvent) override;
    void Save(const std::vector<std::string>& trackingEvents) override;

    static std::string EncodeEvent(const std::string& trackingEvent);
    static std::string DecodeEvent(const std::string& line);

private:
    std::string trackingQueueFilename;
};

/// The analytics events not yet taken by the tracking service, oldest first, in memory and on disk.
class TrackingQueue {
public:
    static constexpr int kDefaultMaxEvents = 10000;

    /// On "ct.json".
    TrackingQueue();
    TrackingQueue(std::unique_ptr<ITrackingQueueStorage> storage, int maxTrackingEventsInQueue);
    ~TrackingQueue();

    void SetMaxEventsInQueue(int maxEvents) { maxTrackingEventsInQueue = maxEvents; }
    /// A full queue drops the new event.
    void AddTrackingEvent(const std::string& eventType, const std::string& eventData);
    void AddSerializedTrackingEvent(const std::string& serializedEvent);
    int GetNumEvents() const { return static_cast<int>(trackingEvents.size()); }
    std::vector<std::string> PeekFromQueue(int maxEvents) const;
    void RemoveFromQueue(int numEventsToRemove);

private:
    std::unique_ptr<ITrackingQueueStorage> storage;
    std::vector<std::string> trackingEvents;
    int maxTrackingEventsInQueue = kDefaultMaxEvents;
};

}  // namespace grix
