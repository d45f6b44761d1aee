/*
 * Keeps a mutex-guarded table from type name to the ids of the live counters of that name, so the
 * length of a list is the count. A counter enters a fresh id on construction and takes it out when
 * unregistered, by hand or by its destructor. A name whose list runs empty leaves the table.
 */
#include "ui/framework/InstanceCounter.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "base/Guid.h"
#include "base/Strings.h"
#include "core/logging/GrixLogger.h"

namespace grix {
namespace {

std::mutex refsMutex;
std::map<std::string, std::vector<std::string>, std::less<>> refs;

}  // namespace

InstanceCounter::InstanceCounter(std::string typeName, int maxCount) : refId(NewGuid()), typeName(std::move(typeName)) {
    size_t count = 0;
    {
        const std::lock_guard lock(refsMutex);
        std::vector<std::string>& ids = refs[this->typeName];
        // Read before this id is added, so it counts the others: with a maxCount of 1, the second
        // instance sees 1 and logs 2/1. The instance is still registered.
        count = ids.size();
        ids.push_back(refId);
        registered = true;
    }
    if (maxCount > 0 && count >= static_cast<size_t>(maxCount)) {
        GrixLogger::LogWarning("Added {} instance that exceeds maxCount: {}/{}", this->typeName, count + 1, maxCount);
    }
    GrixLogger::LogDebug("Created {} ({})", this->typeName, refId);
}

InstanceCounter::~InstanceCounter() {
    UnregisterInstance();
}

int InstanceCounter::GetRefCountForType(const std::string& typeName) {
    const std::lock_guard lock(refsMutex);
    const auto found = refs.find(typeName);
    return found == refs.end() ? 0 : static_cast<int>(found->second.size());
}

void InstanceCounter::UnregisterInstance() {
    const std::lock_guard lock(refsMutex);
    // Makes a repeated call harmless, such as the destructor after an explicit unregister.
    if (!registered) {
        return;
    }
    registered = false;
    const auto found = refs.find(typeName);
    if (found == refs.end()) {
        return;
    }
    std::erase(found->second, refId);
    if (found->second.empty()) {
        refs.erase(found);
    }
}

void InstanceCounter::LogInstances() {
    // The lines are built under the lock and logged after it is released, so the mutex is not held
    // while logging.
    std::vector<std::string> lines;
    {
        const std::lock_guard lock(refsMutex);
        for (const auto& [name, ids] : refs) {
            lines.push_back(fmt::format("Type: {} ({}) [{}]", name, ids.size(), Join(ids, ", ")));
        }
    }
    for (const std::string& line : lines) {
        GrixLogger::LogDebug(line);
    }
}

}  // namespace grix
