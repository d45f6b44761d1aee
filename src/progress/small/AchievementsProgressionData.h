#pragma once

#include <string>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

/// The progress, in percent, that was last reported to the platform's achievements service.
struct AchievementsProgressionData {
    void Describe(Archive& archive);
    void Reset() { achievements.clear(); }

    void SetAchievementProgress(std::string_view id, double progress) { achievements[id] = progress; }
    double GetAchievementProgress(std::string_view id) const { return achievements.GetOr(id); }
    bool IsAchievementCompleted(std::string_view id) const { return GetAchievementProgress(id) >= 100; }

private:
    OrderedMap<std::string, double> achievements;
};

}  // namespace grix
