/*
 * Sends achievement progress to the platform service and records it once the report has succeeded.
 * `ReportAchievement` first drops what the record already covers, then tries the service, and
 * otherwise records the progress itself. Both ways end in `OnReported`, the one place that writes
 * the record.
 */
#include "features/achievements/logic/AchievementsProgression.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "base/Rounding.h"
#include "content/loading/ContentCheck.h"
#include "core/logging/GrixLogger.h"
#include "platform/signin/GameCenterService.h"
#include "progress/UserProgressionData.h"
#include "progress/small/AchievementsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"

namespace grix {
namespace {

constexpr float kNotificationSeconds = 8;

}  // namespace

// `achievements` refers into the user's own progression data, so that data must outlive this
// object.
AchievementsProgression::AchievementsProgression(UserProgression& userProgression)
    : userProgression(userProgression),
      achievements(userProgression.userProgressionData.achievements),
      achievementPrefix(GetAchievementPrefix(ContentCheck::kAppId)) {}

// Two identifiers share one fixed prefix that cannot be derived from them. For any other the
// prefix is built from the identifier: "a.b" gives "a.b.achievements.".
std::string AchievementsProgression::GetAchievementPrefix(std::string_view applicationIdentifier) {
    if (applicationIdentifier == "com.quendral.apps.brevlen" ||
        applicationIdentifier == "com.quendral.apps.brevlen-amb") {
        return "com.quendral.achievement.oskavel.";
    }
    return fmt::format("{}.achievements.", applicationIdentifier);
}

void AchievementsProgression::ReportAchievement(const std::string& achievementId, double progress, bool showBanner) {
    // With 50 on record, a report of 40 or 50 ends here and one of 60 goes on. Progress still
    // waiting for its reply is not on record yet.
    if (achievements.GetAchievementProgress(achievementId) >= progress) {
        return;
    }
    GameCenterService* platform = userProgression.gameServices.gameCenterService.get();
    // A true result means that the reply will do the recording. The lambda holds its own copies of
    // the id and the progress, as the reply may come after the caller's string is gone. A missing
    // service or a false result leads on to the local way below.
    if (platform != nullptr && platform->ReportAchievement(achievementPrefix + achievementId, progress, showBanner,
                                                           Bind(this, [this, achievementId, progress](bool success) {
                                                               OnReported(achievementId, progress, success);
                                                           }))) {
        return;
    }
    // Where the platform has no achievement service, as in the editor: shown to developers and kept at once.
    if (showBanner) {
        // The percentage is cut off, not rounded, so 99.9 shows as 99.
        const std::string text = fmt::format("Achievement: {} - {}%", achievementId, TruncateToInt(progress));
        GrixLogger::LogDebug(text);
        onDeveloperNotification(text, kNotificationSeconds);
    }
    OnReported(achievementId, progress, true);
}

void AchievementsProgression::OnReported(const std::string& achievementId, double progress, bool success) {
    // A failed report leaves the record as it was, so that the next one is sent again.
    if (success) {
        achievements.SetAchievementProgress(achievementId, progress);
    }
}

}  // namespace grix
