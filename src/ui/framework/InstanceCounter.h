#pragma once

#include <string>

namespace grix {

/// Counts the live instances of each screen, and warns when a screen exists more often than it should. A screen's
/// counter is made once it is initialised and unregisters itself when destroyed, on whatever thread that happens.
class InstanceCounter {
public:
    /// A `maxCount` of 0 or less allows any number.
    InstanceCounter(std::string typeName, int maxCount);
    ~InstanceCounter();
    InstanceCounter(const InstanceCounter&) = delete;
    InstanceCounter& operator=(const InstanceCounter&) = delete;

    const std::string& RefId() const { return refId; }
    const std::string& TypeName() const { return typeName; }

    static int GetRefCountForType(const std::string& typeName);
    int GetRefCount() const { return GetRefCountForType(typeName); }
    void UnregisterInstance();

    /// Every name with live counters, with their count and ids.
    static void LogInstances();

private:
    std::string refId;
    std::string typeName;
    bool registered = false;
};

}  // namespace grix
