#pragma once

#include <string>
#include <string_view>

#include "base/Event.h"

namespace grix {

class UserProgression;
struct AchievementsProgressionData;

/// Reports the platform's achievements under the app's own prefix, and remembers the progress that was reported so
/// that progress only ever goes up.
class AchievementsProgression : public Tracked {
public:
    explicit AchievementsProgression(UserProgression& userProgression);

    /// A developer notification for a report where no platform service exists: its text and seconds on screen.
    static inline StaticEvent<const std::string&, float> onDeveloperNotification;

    /// The prefix of every achievement id of the app.
    static std::string GetAchievementPrefix(std::string_view applicationIdentifier);

    /// `progress` is a percentage, 100 for completed. Progress at or below the recorded one is not reported again.
    void ReportAchievement(const std::string& achievementId, double progress, bool showBanner);

    const std::string& GetPrefix() const { return achievementPrefix; }

private:
    void OnReported(const std::string& achievementId, double progress, bool success);

    UserProgression& userProgression;
    AchievementsProgressionData& achievements;
    std::string achievementPrefix;
};

}  // namespace grix
