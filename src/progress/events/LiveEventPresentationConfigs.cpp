/*
 * Turns the loose key-value parameters of a live event into typed settings for its presentation:
 * meta event, popup, local notification, poster and asset bundle download. Each FromParameters
 * first looks for what switches its setting on and returns nothing without it, so callers see an
 * absent setting and a disabled one alike. Past that point, missing keys mostly fall back to
 * defaults instead of failing. The Describe methods name the same members for the archive, so a
 * new setting has to be added both to its parser and to its Describe.
 */
#include "progress/events/LiveEventPresentationConfigs.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/ParameterUtil.h"

namespace grix {

namespace {

// A missing key becomes an empty string, so the configs built with this can't tell it from a key
// set to empty text.
std::string Text(const LiveEventParameters& parameters, std::string_view key) {
    return ParameterUtil::GetParameter(parameters, key).value_or(std::string());
}

}  // namespace

// Uses the member names, which are not always those of the parameters: gmsPosterProductVisualId,
// for one, is read from poster_product_visual_id.
void MetaEvent2::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startPopupPromotionalAssetId, startPopupProductVisualId, endPopupPromotionalAssetId);
    GRIX_FIELDS(archive, endPopupProductVisualId, gmsPosterProductVisualId,
                leaderboardRewardOverviewPromotionalAssetId);
    GRIX_FIELDS(archive, gmsChestPosterPromotionalAssetId, panelPromotionalAssetId, panelProductVisualId);
    GRIX_FIELDS(archive, lockedPanelPromotionalAssetId, claimDailyRewardPromotionalAssetId);
    GRIX_FIELDS(archive, dailyRewardChangedPromotionalAssetId, claimPhaseRewardPromotionalAssetId);
    GRIX_FIELDS(archive, startPopupTopDescriptionTerm, startPopupBottomDescriptionTerm, endPopupTopDescriptionTerm);
    GRIX_FIELDS(archive, endPopupBottomDescriptionTerm, isTeaser, bgTopLeftColor, bgTopRightColor);
    GRIX_FIELDS(archive, bgBottomRightColor, bgBottomLeftColor, festivalGroundsHeaderPromotionalAssetId);
    GRIX_FIELDS(archive, festivalGroundsFrameRarity, milestoneRewardOverviewPromotionalAssetId);
}

// Three conditions must hold: a Season event, some parameters, and at least one of the festival
// and trade-in switches. Any other event has no meta settings at all, whatever texts or colours
// its parameters contain.
std::optional<MetaEvent2> MetaEvent2::FromParameters(LiveEventType type, const LiveEventParameters& parameters) {
    if (type != LiveEventType::Season || parameters.empty()) {
        return std::nullopt;
    }
    const bool festival = ParameterUtil::GetBoolParameter(parameters, "festival_event", false);
    // Either switch is enough; the trade-in one is looked up only when the festival one is off.
    if (!festival && !ParameterUtil::GetBoolParameter(parameters, "event_trade_in", false)) {
        return std::nullopt;
    }

    MetaEvent2 meta;
    // Pairs each member with its key so that one loop can fill them all; a new text needs only a
    // row here. Keys don't follow one style: most are in snake case, but
    // FestivalGroundsHeaderPromotionalAssetId is not, so copy them exactly.
    const struct {
        std::string MetaEvent2::* field;
        std::string_view key;
    } texts[] = {
        {&MetaEvent2::startPopupPromotionalAssetId, "start_popup_promotional_asset_id"},
        {&MetaEvent2::startPopupProductVisualId, "start_popup_product_visual_id"},
        {&MetaEvent2::endPopupPromotionalAssetId, "end_popup_promotional_asset_id"},
        {&MetaEvent2::endPopupProductVisualId, "end_popup_product_visual_id"},
        {&MetaEvent2::gmsPosterProductVisualId, "poster_product_visual_id"},
        {&MetaEvent2::leaderboardRewardOverviewPromotionalAssetId, "leaderboard_reward_overview_promotional_asset_id"},
        {&MetaEvent2::gmsChestPosterPromotionalAssetId, "gms_chest_poster_promotional_asset_id"},
        {&MetaEvent2::panelPromotionalAssetId, "panel_promotional_asset_id"},
        {&MetaEvent2::panelProductVisualId, "panel_product_visual_id"},
        {&MetaEvent2::lockedPanelPromotionalAssetId, "locked_panel_promotional_asset_id"},
        {&MetaEvent2::claimDailyRewardPromotionalAssetId, "claim_daily_reward_promotional_asset_id"},
        {&MetaEvent2::dailyRewardChangedPromotionalAssetId, "daily_reward_changed_promotional_asset_id"},
        {&MetaEvent2::claimPhaseRewardPromotionalAssetId, "claim_phase_reward_promotional_asset_id"},
        {&MetaEvent2::startPopupTopDescriptionTerm, "start_popup_top_description_term"},
        {&MetaEvent2::startPopupBottomDescriptionTerm, "start_popup_bottom_description_term"},
        {&MetaEvent2::endPopupTopDescriptionTerm, "end_popup_top_description_term"},
        {&MetaEvent2::endPopupBottomDescriptionTerm, "end_popup_bottom_description_term"},
        {&MetaEvent2::festivalGroundsHeaderPromotionalAssetId, "FestivalGroundsHeaderPromotionalAssetId"},
        {&MetaEvent2::milestoneRewardOverviewPromotionalAssetId, "milestone_reward_overview_promotional_asset_id"},
    };
    for (const auto& text : texts) {
        // The result of the lookup is not examined, so a missing text doesn't reject the meta
        // event. The member access binds tighter than the pointer-to-member operator, so this
        // reads as meta.*(text.field).
        ParameterUtil::TryGetParameter(parameters, text.key, meta.*text.field);
    }

    meta.isTeaser = ParameterUtil::GetBoolParameter(parameters, "IsTeaser", false);
    // Needs a table of its own, because a pointer to a Color member has a different type from a
    // pointer to a string member.
    const struct {
        engine::Color MetaEvent2::* field;
        std::string_view key;
    } colors[] = {
        {&MetaEvent2::bgTopLeftColor, "BgTopLeftColor"},
        {&MetaEvent2::bgTopRightColor, "BgTopRightColor"},
        {&MetaEvent2::bgBottomRightColor, "BgBottomRightColor"},
        {&MetaEvent2::bgBottomLeftColor, "BgBottomLeftColor"},
    };
    for (const auto& color : colors) {
        // The member's current value goes in as the fallback, so a missing colour keeps the
        // default that MetaEvent2 was created with.
        meta.*color.field = ParameterUtil::GetColorParameter(parameters, color.key, meta.*color.field);
    }
    // Falls back to the member's own default in the same way as the colours.
    meta.festivalGroundsFrameRarity =
        ParameterUtil::GetEnum(parameters, "FestivalGroundsFrameRarity", meta.festivalGroundsFrameRarity);
    return meta;
}

// Also reached through PopupConfig, which lists its simpleVisualization among its own fields.
void SimpleVisualization::Describe(Archive& archive) {
    GRIX_FIELDS(archive, promotionalAssetId, headerText, subHeaderText, descriptionText, timerText);
}

void PopupConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, segment, requiredFtueFlag, dontShowIfClientPropertySet, setClientProperty);
    GRIX_FIELDS(archive, productVisualizationId, simpleVisualization, featuredCreatureIds, gameMode, menuLink);
    GRIX_FIELDS(archive, trackingId);
}

// The event_popup switch alone decides whether there is a popup. No later key is required, so a
// popup with only that switch set is returned with empty texts.
std::optional<PopupConfig> PopupConfig::FromParameters(const LiveEventParameters& parameters) {
    if (!ParameterUtil::GetBoolParameter(parameters, "event_popup", false)) {
        return std::nullopt;
    }

    PopupConfig popup;
    // Without their keys, this and the next setting take the values that name no restriction:
    // Segment::All and FtueStep::None.
    popup.segment = ParameterUtil::GetEnum(parameters, "event_popup_segment", Segment::All);
    popup.requiredFtueFlag = ParameterUtil::GetEnum(parameters, "event_popup_required_ftue_flag", FtueStep::None);
    // This and the next line store property names only; no client property is read or set while
    // parsing.
    popup.dontShowIfClientPropertySet = Text(parameters, "event_popup_hide_if_set");
    popup.setClientProperty = Text(parameters, "event_popup_set_when_shown");
    popup.productVisualizationId = Text(parameters, "event_popup_product_visualization");
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the struct means reordering this list too.
    popup.simpleVisualization = {
        .promotionalAssetId = Text(parameters, "event_popup_promotional_asset_id"),
        .headerText = Text(parameters, "event_popup_header"),
        .subHeaderText = Text(parameters, "event_popup_sub_header"),
        .descriptionText = Text(parameters, "event_popup_description"),
        .timerText = Text(parameters, "event_popup_timer"),
    };
    // The key lacks the event_popup prefix that the other popup settings carry.
    popup.featuredCreatureIds = ParameterUtil::GetListParameter(parameters, "FeaturedCreatures", false);
    // Kept nullable so that no game mode stays distinct from a real one. The local notification
    // differs: it falls back to Campaign.
    popup.gameMode = ParameterUtil::GetNullableEnum<GameMode>(parameters, "event_popup_gamemode");
    popup.menuLink = Text(parameters, "event_popup_button_link");
    popup.trackingId = Text(parameters, "event_popup_tracking_id");
    return popup;
}

void LocalEventNotificationConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minutesIntoNiceTime, term, daysFromEventEnds, gameMode);
}

std::optional<LocalEventNotificationConfig> LocalEventNotificationConfig::FromParameters(
    const LiveEventParameters& parameters) {
    if (!ParameterUtil::GetBoolParameter(parameters, "local_notification", false)) {
        return std::nullopt;
    }
    // With only the switch set, the result has an offset of 0 minutes, an empty term, 1 day before
    // the event's end and Campaign as its mode.
    return LocalEventNotificationConfig{
        .minutesIntoNiceTime = ParameterUtil::GetIntParameter(parameters, "local_notification_nice_offset_minutes", 0),
        .term = Text(parameters, "local_notification_term"),
        .daysFromEventEnds = ParameterUtil::GetIntParameter(parameters, "local_notification_days_before_event_ends", 1),
        .gameMode = ParameterUtil::GetEnum(parameters, "local_notification_game_mode", GameMode::Campaign),
    };
}

void LiveEventPosterConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, panelBlueprintId, productVisualId, gameMode, menuLink, term, priority);
}

// Alone among these parsers, it checks a value against the game config. The event id serves only
// to name the culprit in the log.
std::optional<LiveEventPosterConfig> LiveEventPosterConfig::FromParameters(const LiveEventParameters& parameters,
                                                                           const std::string& liveEventId,
                                                                           const GameConfig& gameConfig) {
    if (!ParameterUtil::GetBoolParameter(parameters, "gms_poster", false)) {
        return std::nullopt;
    }

    LiveEventPosterConfig poster{
        .panelBlueprintId = Text(parameters, "gms_poster_blueprint_id"),
        .productVisualId = Text(parameters, "gms_poster_visual_id"),
        .gameMode = ParameterUtil::GetNullableEnum<GameMode>(parameters, "gms_poster_game_mode"),
        .menuLink = Text(parameters, "gms_poster_menulink"),
        .term = Text(parameters, "gms_poster_text"),
        .priority = ParameterUtil::GetIntParameter(parameters, "gms_poster_priority", 0),
    };
    // An empty visual id is allowed and skips the lookup. An id that the config doesn't know drops
    // the whole poster, not just its visual; the caller then gets the same empty result as for a
    // poster switched off, and only the log shows the difference.
    if (!poster.productVisualId.empty() && !gameConfig.HasProductVisualization(poster.productVisualId)) {
        GrixLogger::LogError("LiveEvent {} has an invalid productVisualId configured: {}", liveEventId,
                             poster.productVisualId);
        return std::nullopt;
    }
    return poster;
}

void DownloadAssetBundleConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, groupId);
}

// Has no boolean switch: the group is both the switch and the only setting. When no group can be
// read there is nothing to download, and an empty result says so without an invented default
// group.
std::optional<DownloadAssetBundleConfig> DownloadAssetBundleConfig::FromParameters(
    const LiveEventParameters& parameters) {
    const std::optional<DownloadGroupId> groupId =
        ParameterUtil::GetNullableEnum<DownloadGroupId>(parameters, "download_assetbundle_group");
    if (!groupId) {
        return std::nullopt;
    }
    return DownloadAssetBundleConfig{.groupId = *groupId};
}

}  // namespace grix
