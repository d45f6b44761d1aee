/*
 * Turns what the server sends for a live event (its text parameters, products, quests and reward
 * lanes) into the records of the local progression data. The parameter readers work from one
 * key-to-text map, either picking keys here or handing the whole map to the FromParameters of the
 * record they make. Products, quests and lanes are copied entry by entry from their own state
 * structures. Nothing here writes to the player record or keeps state between calls: the results
 * are returned, and the caller puts them in place. Order matters in one spot, as
 * GetLiveEventProductsConfig looks at products already stored in the event record.
 */
#include <stdexcept>

#include <fmt/format.h>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/ParameterUtil.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

namespace {

// A missing key and a key with an empty text both come out as an empty string, so the records
// filled through this cannot tell the two apart.
std::string Text(const LiveEventParameters& parameters, std::string_view key) {
    return ParameterUtil::GetParameter(parameters, key).value_or(std::string());
}

/// A popup frame of a multi-offer store, with its own promotional asset and product visual.
StorePopupConfig GetStorePopupConfig(const LiveEventParameters& parameters, std::string_view promotionalAssetKey,
                                     std::string_view productVisualKey) {
    // Header terms and heights come from the same keys for every frame; only the two keys passed
    // in differ. Without its key, headerHeight is -1 but bottomHeight is 0, so a header height of
    // 0 that was really sent can still be told from a missing one.
    return StorePopupConfig{.headerTerm = Text(parameters, "header_term"),
                            .productAvailableHeaderTerm = Text(parameters, "product_available_header_term"),
                            .promotionalAssetId = Text(parameters, promotionalAssetKey),
                            .productVisualId = Text(parameters, productVisualKey),
                            .headerHeight = ParameterUtil::GetIntParameter(parameters, "header_height", -1),
                            .bottomHeight = ParameterUtil::GetIntParameter(parameters, "bottom_height", 0)};
}

}  // namespace

std::optional<MetaEvent2> GameStateSynchronizer::GetMetaEvent2(LiveEventType type,
                                                               const LiveEventParameters* parameters) {
    // The parameters are dereferenced below, so an event without them has to leave here.
    if (parameters == nullptr) {
        return std::nullopt;
    }
    return MetaEvent2::FromParameters(type, *parameters);
}

std::optional<FestivalEvent> GameStateSynchronizer::GetFestival(const LiveEventPlayerStateDto& event) {
    // The type arrives as text and is matched whatever its letter case. A text that gives no enum
    // value leaves the optional empty, which compares unequal to Season and so ends in none below.
    const std::optional<LiveEventType> type = ParseEnum<LiveEventType>(event.type, LetterCase::Ignore);
    // The order of the tests counts: config is known to be present before its parameters are read.
    // A missing festival_event key reads as false, so a season is a festival only when it says so.
    if (type != LiveEventType::Season || !event.config ||
        !ParameterUtil::GetBoolParameter(event.config->parameters, "festival_event", false)) {
        return std::nullopt;
    }
    return FestivalEvent();
}

std::optional<MultiOfferEvent> GameStateSynchronizer::GetMultiOfferEvent(const LiveEventParameters* parameters) {
    // The flag alone decides. With multi_offer missing or false, the other multi-offer keys are
    // ignored even if they are filled in.
    if (parameters == nullptr || !ParameterUtil::GetBoolParameter(*parameters, "multi_offer", false)) {
        return std::nullopt;
    }
    // Once the flag is set, missing keys don't reject the offer: texts become empty and the
    // priority 0. The two frames share their terms and heights, and differ in the promotional
    // asset and product visual.
    return MultiOfferEvent{.atDisplayLocation = Text(*parameters, "at_display_location"),
                           .atDisplayLocation2 = Text(*parameters, "at_display_location2"),
                           .displayPriority = ParameterUtil::GetIntParameter(*parameters, "display_priority", 0),
                           .storeId = Text(*parameters, "store_id"),
                           .storeId2 = Text(*parameters, "store_id2"),
                           .storePopupConfigStore = GetStorePopupConfig(*parameters, "store_promotional_asset_id",
                                                                        "multi_offer_store_visual_id"),
                           .storePopupConfigPopup = GetStorePopupConfig(*parameters, "popup_promotional_asset_id",
                                                                        "multi_offer_popup_visual_id")};
}

std::optional<std::vector<std::string>> GameStateSynchronizer::GetDisplayLocations(
    const LiveEventParameters* parameters) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    // Passed on as the reader gives it, so a list that it reports as none stays none, unlike the
    // featured items in GetLiveEventMeta.
    return ParameterUtil::GetListParameter(*parameters, "DisplayLocations", false);
}

std::optional<LiveEventMetaProgressionData> GameStateSynchronizer::GetLiveEventMeta(
    const LiveEventParameters* parameters) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    LiveEventMetaProgressionData meta;
    // Missing stays an empty list here: the record holds no "none".
    meta.featuredItems =
        ParameterUtil::GetListParameter(*parameters, "FeaturedItems", false).value_or(std::vector<std::string>());
    return meta;
}

std::optional<std::vector<LiveEventPreviewProgressionData>> GameStateSynchronizer::GetTeasers(
    const TeaserConfigDto* teaser) {
    // An empty teaser list counts as no teasers, so the caller gets none rather than an empty
    // list.
    if (teaser == nullptr || teaser->teasers.empty()) {
        return std::nullopt;
    }
    // Teasers have the same shape as event previews and go through the same conversion.
    return GetLiveEventPreviews(&teaser->teasers);
}

std::optional<PopupConfig> GameStateSynchronizer::GetEventPopupConfig(const LiveEventParameters* parameters) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    return PopupConfig::FromParameters(*parameters);
}

std::optional<LocalEventNotificationConfig> GameStateSynchronizer::GetLocalEventNotificationConfig(
    const LiveEventParameters* parameters) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    return LocalEventNotificationConfig::FromParameters(*parameters);
}

std::optional<LiveEventPosterConfig> GameStateSynchronizer::GetLiveEventPosterConfig(
    const std::string& liveEventId, const LiveEventParameters* parameters, const GameConfig& gameConfig) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    return LiveEventPosterConfig::FromParameters(*parameters, liveEventId, gameConfig);
}

std::optional<DownloadAssetBundleConfig> GameStateSynchronizer::GetDownloadAssetBundleConfig(
    const LiveEventParameters* parameters) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    return DownloadAssetBundleConfig::FromParameters(*parameters);
}

std::optional<LiveEventProductsConfig> GameStateSynchronizer::GetLiveEventProductsConfig(
    const LiveEventProgressionData& liveEvent) {
    // Reads the local record, not the server's state: products must be set on the event before
    // this call, or the result is none.
    if (!liveEvent.products) {
        return std::nullopt;
    }
    // The store logic fills it once the products are bound.
    return LiveEventProductsConfig();
}

std::optional<LiveEventProductsProgressionData> GameStateSynchronizer::GetLiveEventProducts(
    const LiveEventProductsPlayerStateDto* products) {
    // Both lists are needed. Configs without a single state, or states without a single config,
    // count as no products at all.
    if (products == nullptr || products->configs.empty() || products->states.empty()) {
        return std::nullopt;
    }
    LiveEventProductsProgressionData made;
    for (const DynamicProductDto& config : products->configs) {
        // The first config of a product wins and the server's order is kept: ids A, B, A give A, B
        // and one logged error. The list is searched for each config, so the cost grows with the
        // square of its length.
        const bool repeated = std::ranges::any_of(
            made.configs, [&config](const DynamicProductDto& kept) { return kept.productId == config.productId; });
        if (repeated) {
            GrixLogger::LogError("Can't add duplicate live event product config for: {}", config.productId);
            continue;
        }
        made.configs.push_back(config);
    }
    for (const ProductPlayerStateDto& state : products->states) {
        // Here too the first entry wins. States are not matched with the configs, so a state whose
        // product has no config is kept.
        if (made.states.contains(state.productId)) {
            GrixLogger::LogError("Can't add duplicate live event product state for: {}", state.productId);
            continue;
        }
        made.states.emplace(state.productId, ResponseDtoTranslator::GetProductState(state));
    }
    return made;
}

std::optional<LiveEventQuestsProgressionData> GameStateSynchronizer::GetLiveEventQuests(
    const LiveEventQuestsPlayerStateDto* quests, const GameConfig& gameConfig) {
    // Only a null pointer gives none. A state with no quests still gives a record, with empty maps
    // and the claimed count.
    if (quests == nullptr) {
        return std::nullopt;
    }
    LiveEventQuestsProgressionData made;
    for (const QuestPlayerStateDto& state : quests->states) {
        // Tested before the instance is made: a repeated state that makes the same instance would
        // otherwise run into the throw below, and the whole conversion would fail instead of one
        // entry being skipped.
        if (made.states.contains(state.questId)) {
            GrixLogger::LogError("Can't add duplicate live event quest state for: {}", state.questId);
            continue;
        }
        std::shared_ptr<QuestInstanceConfig> instance = GetQuestInstanceConfig(&state, gameConfig);
        // The two maps have different keys: quests uses the id of the instance made, states the id
        // the server sent. Two states sent as q1 and q2 pass the test above, but throw here if
        // both instances carry the id q1.
        if (!made.quests.emplace(instance->questId, instance).second) {
            throw std::invalid_argument(
                fmt::format("Two quest states of a live event make the quest {}", instance->questId));
        }
        made.states.emplace(state.questId, GetQuestProgressionData(&state));
    }
    // Taken from the server as it is, not counted from the states, so skipped duplicates don't
    // change it.
    made.numClaimedQuests = quests->numClaimedQuests;
    return made;
}

std::optional<std::vector<ScoreRewardsProgressionData>> GameStateSynchronizer::GetScoreRewardLanes(
    const std::vector<ScoreRewardsDto>* lanes, const GameConfig& gameConfig) {
    if (lanes == nullptr) {
        return std::nullopt;
    }
    std::vector<ScoreRewardsProgressionData> made;
    // Lanes keep the server's order, and an empty list stays an empty list rather than none.
    for (const ScoreRewardsDto& lane : *lanes) {
        made.push_back(GetScoreRewards(&lane, gameConfig));
    }
    return made;
}

ScoreRewardsProgressionData GameStateSynchronizer::GetScoreRewards(const ScoreRewardsDto* lane,
                                                                   const GameConfig& /*gameConfig*/) {
    ScoreRewardsProgressionData made;
    // A null lane gives a default record, since this return type has no way to say none.
    if (lane == nullptr) {
        return made;
    }
    made.scoreTierRewardId = lane->scoreTierRewardId;
    // The content's lock model of it is made when the lane is bound.
    made.availabilityLock = lane->availabilityLock;
    for (const ScoreRewardTierDto& tier : lane->tiers) {
        made.tiers.push_back(ScoreRewardTier{.score = tier.score, .rewardConfig = tier.reward});
    }
    // claimableRewards is created only when there is something to claim, so with nothing to claim
    // it keeps its initial value instead of holding an empty list.
    if (!lane->claimableRewards.empty()) {
        // emplace returns a reference to the list inside the record, so the loop fills it in
        // place.
        std::vector<ScoreReward>& claimable = made.claimableRewards.emplace();
        for (const ScoreRewardDto& reward : lane->claimableRewards) {
            claimable.push_back(ScoreReward{.scoreTierIndex = reward.scoreIndex, .rewardConfig = reward.reward});
        }
    }
    return made;
}

}  // namespace grix
