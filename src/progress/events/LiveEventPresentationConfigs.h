#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "engine/math/Color.h"
#include "progress/events/LiveEventType.h"
#include "progress/ftue/FtueStep.h"
#include "settings/DownloadGroupId.h"

// How a live event presents itself: its popups, posters, panels and notifications, read from the event's parameters
// when the event arrives, and saved with it.

namespace grix {

class Archive;
class GameConfig;

using LiveEventParameters = OrderedMap<std::string, std::string>;

/// The look of a festival or trade-in event. Texts left empty stand for none.
struct MetaEvent2 {
    std::string startPopupPromotionalAssetId;
    std::string startPopupProductVisualId;
    std::string endPopupPromotionalAssetId;
    std::string endPopupProductVisualId;
    std::string gmsPosterProductVisualId;
    std::string leaderboardRewardOverviewPromotionalAssetId;
    std::string gmsChestPosterPromotionalAssetId;
    std::string panelPromotionalAssetId;
    std::string panelProductVisualId;
    std::string lockedPanelPromotionalAssetId;
    std::string claimDailyRewardPromotionalAssetId;
    std::string dailyRewardChangedPromotionalAssetId;
    std::string claimPhaseRewardPromotionalAssetId;
    std::string startPopupTopDescriptionTerm;
    std::string startPopupBottomDescriptionTerm;
    std::string endPopupTopDescriptionTerm;
    std::string endPopupBottomDescriptionTerm;
    /// The festival event only announces a coming one.
    bool isTeaser = false;
    engine::Color bgTopLeftColor{0.1882f, 0, 0.145f, 1};
    engine::Color bgTopRightColor{0.1886f, 0, 0.1459f, 1};
    engine::Color bgBottomRightColor{0.517f, 0.1302f, 0.2212f, 1};
    engine::Color bgBottomLeftColor{0.524f, 0, 0.4253f, 1};
    std::string festivalGroundsHeaderPromotionalAssetId = "festivalgroundsheader_grix";
    Rarity festivalGroundsFrameRarity = Rarity::Epic;
    std::string milestoneRewardOverviewPromotionalAssetId;

    void Describe(Archive& archive);

    /// For a season event that is a festival or has a trade-in; nothing otherwise.
    static std::optional<MetaEvent2> FromParameters(LiveEventType type, const LiveEventParameters& parameters);
};

struct SimpleVisualization {
    std::string promotionalAssetId;
    std::string headerText;
    std::string subHeaderText;
    std::string descriptionText;
    std::string timerText;

    void Describe(Archive& archive);
};

/// The popup that an event shows when it starts.
struct PopupConfig {
    GRIX_NESTED_ENUM(Segment, All, EligibleForGuildChallenge, NotEligibleForGuildChallenge,
                     IsParticipatingInGuildChallenge, None);

    Segment segment = Segment::All;
    FtueStep requiredFtueFlag = FtueStep::None;
    /// The popup is not shown once this client property is set.
    std::string dontShowIfClientPropertySet;
    std::string setClientProperty;
    std::string productVisualizationId;
    SimpleVisualization simpleVisualization;
    std::optional<std::vector<std::string>> featuredCreatureIds;
    std::optional<GameMode> gameMode;
    std::string menuLink;
    std::string trackingId;

    void Describe(Archive& archive);

    /// When the parameter "event_popup" is true.
    static std::optional<PopupConfig> FromParameters(const LiveEventParameters& parameters);
};

/// A local notification some days before the event ends.
struct LocalEventNotificationConfig {
    int minutesIntoNiceTime = 0;
    std::string term;
    int daysFromEventEnds = 1;
    GameMode gameMode = GameMode::Campaign;

    void Describe(Archive& archive);

    /// When the parameter "local_notification" is true.
    static std::optional<LocalEventNotificationConfig> FromParameters(const LiveEventParameters& parameters);
};

/// A poster on the game-modes screen.
struct LiveEventPosterConfig {
    std::string panelBlueprintId;
    std::string productVisualId;
    std::optional<GameMode> gameMode;
    std::string menuLink;
    std::string term;
    int priority = 0;

    void Describe(Archive& archive);

    /// When the parameter "gms_poster" is true and its product visualisation exists.
    static std::optional<LiveEventPosterConfig> FromParameters(const LiveEventParameters& parameters,
                                                               const std::string& liveEventId,
                                                               const GameConfig& gameConfig);
};

/// The downloadable asset bundles that the event needs.
struct DownloadAssetBundleConfig {
    DownloadGroupId groupId = DownloadGroupId::PlayerUnits;

    void Describe(Archive& archive);

    static std::optional<DownloadAssetBundleConfig> FromParameters(const LiveEventParameters& parameters);
};

}  // namespace grix
