/*
 * Rebuilds the player's live events from the server state. After an optional check against the old
 * events, a few of their values are set aside, the section is reset, and lookup tables, previews
 * and events are loaded before the kept values are put back by event id. Events arrive as a tree
 * and end up in one flat list, in which children carry the id of a parent event. An entry that
 * cannot be used is skipped on its own, so the others still load. Encounter options come as text
 * under string keys and are read through the small parameter helpers at the end.
 */
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/ParameterUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionDataParser.h"
#include "progress/herochallenge/HeroChallengeProgressionDataParser.h"
#include "sdk/ClientAPI.h"
#include "services/sync/ClientPropertiesExtensions.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/LiveEventStateValidator.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

namespace {

// Times arrive as text holding Unix milliseconds; callers treat nullopt as a time that was not
// given.
std::optional<DateTime> ServerTime(const std::string& text) {
    return StringExtension::ToDateTimeUtcFromUnixMs(text);
}

/// Neither kind is shown by this client.
bool IsUnsupported(LiveEventType type) {
    // A preview of these kinds is dropped silently, while an event is dropped with a log line and
    // takes its child events with it.
    return type == LiveEventType::Rainbow || type == LiveEventType::TreasureHunt;
}

// Turns an empty string into nullopt, so that an id that was not set cannot be mistaken for a real
// one.
std::optional<std::string> NonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

// The section

void GameStateSynchronizer::ApplyLiveEvents(const LiveEventsPlayerStateDto* state, bool check) {
    LiveEventsProgressionData& liveEvents = userProgressionData.liveEvents;
    // The check reads the old events, so it has to come before Reset. It only raises the warning;
    // loading goes on.
    if (check && !LiveEventStateValidator::Validate(state, liveEvents, userProgressionData)) {
        OnGetSyncWarning(liveEventDiscrepancyWarning);
    }

    // Taken before Reset clears the old events. When the state is null the kept values are simply
    // dropped, because there are no new events to put them on.
    OrderedMap<std::string, UnsyncedLiveEventData> unsynced = GetUnsyncedLiveEventData();
    liveEvents.Reset(false);
    if (state == nullptr) {
        return;
    }

    // The tables go in first, so that the modifiers and exhaustion configs are already in
    // userProgressionData when it is handed to each event's OnLoad.
    ApplyLiveEventLookupTables(userProgressionData, state->unitModifiers, state->unitExhausts);
    ApplyLiveEventPreviews(*state);
    ApplyLiveEvents(*state);
    // Comes last because it looks for the newly added events by id.
    ApplyUnsyncedLiveEventData(unsynced);
}

void GameStateSynchronizer::ApplyLiveEvents(const LiveEventsPlayerStateDto& state) {
    const std::optional<LiveEventsProgressionData::LiveEvents> events =
        GetLiveEventsProgressionData(&state.liveEvents, userProgressionData, gameConfig, clientApi);
    userProgressionData.liveEvents.AddLiveEvents(events ? &*events : nullptr, universe, false);
}

// Collects the lineup, best runs and seen quests from the events held at the moment, so that they
// outlive the reset. ApplyUnsyncedLiveEventData is the other half and writes them back.
OrderedMap<std::string, GameStateSynchronizer::UnsyncedLiveEventData> GameStateSynchronizer::GetUnsyncedLiveEventData()
    const {
    OrderedMap<std::string, UnsyncedLiveEventData> unsynced;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        // The first event with a given id wins; later ones with the same id are not read.
        if (liveEvent == nullptr || unsynced.contains(liveEvent->liveEventId)) {
            continue;
        }
        UnsyncedLiveEventData& kept = unsynced[liveEvent->liveEventId];
        kept.lineup = liveEvent->lineup;
        kept.bestRunOnEncounters = liveEvent->bestRunOnEncounter;
        // seenQuests stays unset for an event without quests, and the write-back then leaves the
        // new event's value alone.
        if (liveEvent->quests) {
            kept.seenQuests = liveEvent->quests->seenQuests;
        }
    }
    return unsynced;
}

// Overwrites the lineup and best runs of every event whose id was known before, whatever the
// conversion put there. Events with a new id keep their own values, and kept entries whose event
// is gone are discarded by the final clear.
void GameStateSynchronizer::ApplyUnsyncedLiveEventData(OrderedMap<std::string, UnsyncedLiveEventData>& unsynced) {
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        const UnsyncedLiveEventData* kept = liveEvent != nullptr ? unsynced.Find(liveEvent->liveEventId) : nullptr;
        if (kept == nullptr) {
            continue;
        }
        liveEvent->lineup = kept->lineup;
        liveEvent->bestRunOnEncounter = kept->bestRunOnEncounters;
        // Quests can appear or vanish between two states, so both the kept value and the new
        // quests object have to exist.
        if (kept->seenQuests && liveEvent->quests) {
            liveEvent->quests->seenQuests = *kept->seenQuests;
        }
    }
    unsynced.clear();
}

void GameStateSynchronizer::ApplyLiveEventLookupTables(
    UserProgressionData& data, const OrderedMap<std::string, UnitModifierConfigDto>& modifiers,
    const OrderedMap<std::string, UnitExhaustedConfigDto>& exhausts) {
    LiveEventsProgressionData& liveEvents = data.liveEvents;
    for (const auto& [id, modifier] : modifiers) {
        liveEvents.unitModifiers[id] = modifier;
    }
    for (const auto& [id, exhaust] : exhausts) {
        // An entry that the translator makes no config from is left out of the table, and no log
        // line is written here.
        if (std::optional<UnitExhaustionConfig> config = ResponseDtoTranslator::GetExhaustedUnitsConfig(exhaust)) {
            liveEvents.unitExhaustionConfigs[id] = std::move(*config);
        }
    }
}

void GameStateSynchronizer::ApplyLiveEventPreviews(const LiveEventsPlayerStateDto& state) {
    const std::optional<std::vector<LiveEventPreviewProgressionData>> previews =
        GetLiveEventPreviews(&state.liveEventPreviews);
    if (!previews) {
        return;
    }
    for (const LiveEventPreviewProgressionData& preview : *previews) {
        userProgressionData.liveEvents.Add(preview);
    }
}

// Previews

std::optional<std::vector<LiveEventPreviewProgressionData>> GameStateSynchronizer::GetLiveEventPreviews(
    const std::vector<LiveEventPreviewPlayerStateDto>* previews) {
    if (previews == nullptr) {
        return std::nullopt;
    }
    std::vector<LiveEventPreviewProgressionData> result;
    // One unusable preview is skipped without losing the rest.
    for (const LiveEventPreviewPlayerStateDto& preview : *previews) {
        if (std::optional<LiveEventPreviewProgressionData> made = GetLiveEventPreviewProgressionData(&preview)) {
            result.push_back(std::move(*made));
        }
    }
    return result;
}

std::optional<LiveEventPreviewProgressionData> GameStateSynchronizer::GetLiveEventPreviewProgressionData(
    const LiveEventPreviewPlayerStateDto* preview) {
    if (preview == nullptr) {
        return std::nullopt;
    }
    const std::optional<DateTime> startsOn = ServerTime(preview->startsOn);
    if (!startsOn) {
        GrixLogger::LogWarning("Skipping live event preview missing startsOn");
        return std::nullopt;
    }
    // A preview needs both times, since either one missing would leave its time slot incomplete.
    // An event, by contrast, is still loaded without an end.
    const std::optional<DateTime> endsOn = ServerTime(preview->endsOn);
    if (!endsOn) {
        GrixLogger::LogWarning("Skipping live event preview missing endsOn");
        return std::nullopt;
    }
    const std::optional<LiveEventType> type = ParseEnum<LiveEventType>(preview->type, LetterCase::Ignore);
    if (!type || IsUnsupported(*type)) {
        return std::nullopt;
    }
    return LiveEventPreviewProgressionData{.liveEventId = preview->liveEventId,
                                           .liveEventConfigId = preview->liveEventConfigId,
                                           .type = *type,
                                           .activeTimeSlot = TimeSlot{.start = *startsOn, .end = *endsOn},
                                           .progressId = preview->progressId};
}

// Events

std::optional<LiveEventsProgressionData::LiveEvents> GameStateSynchronizer::GetLiveEventsProgressionData(
    const std::vector<LiveEventPlayerStateDto>* events, UserProgressionData& data, const GameConfig& gameConfig,
    IClientAPI* clientApi) {
    if (events == nullptr) {
        return std::nullopt;
    }
    LiveEventsProgressionData::LiveEvents result;
    for (const LiveEventPlayerStateDto& event : *events) {
        std::shared_ptr<LiveEventProgressionData> liveEvent =
            GetLiveEventProgressionData(&event, gameConfig, data, clientApi);
        // A skipped event takes its whole subtree with it, because the recursion below is not
        // reached.
        if (liveEvent == nullptr) {
            continue;
        }
        // OnLoad runs before the parent id is set, for children as well, so it cannot rely on
        // parentLiveEventId being filled.
        liveEvent->OnLoad(data);
        // A parent is added before its descendants. For A with child B and grandchild C, the inner
        // call returns B and C with C's parent set to B; this loop then sets the parent of both to
        // A, and the list reads A, B, C.
        result.push_back(liveEvent);

        // Every descendant, grandchildren too, names this event as its parent.
        const std::optional<LiveEventsProgressionData::LiveEvents> children =
            GetLiveEventsProgressionData(&event.childEvents, data, gameConfig, clientApi);
        if (children) {
            for (const std::shared_ptr<LiveEventProgressionData>& child : *children) {
                child->parentLiveEventId = liveEvent->liveEventId;
                result.push_back(child);
            }
        }
    }
    return result;
}

std::shared_ptr<LiveEventProgressionData> GameStateSynchronizer::GetLiveEventProgressionData(
    const LiveEventPlayerStateDto* event, const GameConfig& gameConfig, UserProgressionData& data,
    IClientAPI* clientApi) {
    if (event == nullptr || !event->config) {
        // An event without a config is skipped without a log line, unlike the cases below.
        return nullptr;
    }
    const std::optional<DateTime> startsOn = ServerTime(event->startsOn);
    if (!startsOn) {
        GrixLogger::LogWarning("Skipping live event missing startsOn: {}", event->liveEventId);
        return nullptr;
    }
    // The end is optional: without it the event is kept but has no activeTimeSlot, and the guild
    // challenge parser receives the empty value.
    const std::optional<DateTime> endsOn = ServerTime(event->endsOn);
    const std::optional<LiveEventType> type = ParseEnum<LiveEventType>(event->type, LetterCase::Ignore);
    if (!type) {
        GrixLogger::LogWarning("Skipping live event unknown type: {}", event->liveEventId);
        return nullptr;
    }
    if (IsUnsupported(*type)) {
        GrixLogger::LogWarning("Skipping live event unsupported type: {}", event->liveEventId);
        return nullptr;
    }
    const LiveEventConfigPlayerStateDto& config = *event->config;

    auto liveEvent = std::make_shared<LiveEventProgressionData>();
    LiveEventProgressionData& made = *liveEvent;
    made.liveEventId = event->liveEventId;
    made.liveEventConfigId = event->liveEventConfigId;
    made.name = event->name;
    made.started = event->started;
    made.claimed = event->claimed;
    made.type = *type;
    made.seasonType = ParameterUtil::GetEnum(config.parameters, "season_type", SeasonalEventType::Unknown);
    made.activeTimeSlot = endsOn ? std::optional<TimeSlot>(TimeSlot{.start = *startsOn, .end = *endsOn}) : std::nullopt;
    made.visibleUntil = ServerTime(event->visibleUntil);
    made.startedOn = ServerTime(event->startedOn);
    made.completedOn = ServerTime(event->completedOn);

    made.locationId = config.locationId;
    made.leaderboardId = config.leaderboardId;
    made.scorePoolId = config.scorePoolId;
    made.scorePools = config.scorePools;
    made.currencyItemId = config.currencyItemId;
    made.unitModifierIds = config.unitModifierIds;
    made.parameters = config.parameters;
    made.clientProperties = config.clientProperties;
    made.availabilityLock = config.availabilityLock;
    made.rewardModifierDto = config.rewardModifier;
    made.exhaustedUnitsConfigId = config.unitExhaustedId;
    made.overrides = GetLiveEventOverrides(config.overrides ? &*config.overrides : nullptr);
    made.treasureCavesEvent = GetTreasureCavesEvent(config.treasureCaves ? &*config.treasureCaves : nullptr);
    // value_or keeps the field's default when the converter returns nullopt, which it does only
    // for a null pointer. The address of a member is passed here, so the list is replaced even
    // when the server's one is empty.
    made.encounters = GetLiveEventEncounters(gameConfig, &config.encounters).value_or(made.encounters);
    // An event without game modes keeps the default heroChallenge and guildChallenge.
    if (config.liveEventGameModes) {
        const LiveEventGameModesDto& gameModes = *config.liveEventGameModes;
        made.heroChallenge = HeroChallengeProgressionDataParser::GetHeroChallenge(gameModes.heroChallenge, gameConfig,
                                                                                  data, config.parameters);
        // Without a client API the guild challenge parser gets an empty user id.
        const std::string myUserId = clientApi != nullptr ? clientApi->GetLoginUser().userId : std::string();
        made.guildChallenge = GuildChallengeProgressionDataParser::GetGuildChallenge(
            made.liveEventId, endsOn, gameModes.guildChallenge, &config.clientProperties, gameConfig, data, myUserId);
    }
    made.scoreRewardLanes = GetScoreRewardLanes(&config.scoreRewardsLanes, gameConfig).value_or(made.scoreRewardLanes);
    // buffsState is assigned only when there is something to convert, and so is
    // startEncounterCooldown below. Code that reads either one has to test it first.
    if (std::optional<BuffsProgressionData> buffs = GetBuffs(&config.buffsState)) {
        made.buffsState = std::make_shared<BuffsProgressionData>(std::move(*buffs));
    }
    if (std::optional<GeneralCooldownData> cooldown = ResponseDtoTranslator::GetGeneralCooldown(
            config.startEncounterCooldown, "liveEvent.config.startEncounterCooldown " + event->liveEventId)) {
        made.startEncounterCooldown = std::make_shared<GeneralCooldownData>(std::move(*cooldown));
    }
    made.products = GetLiveEventProducts(config.products ? &*config.products : nullptr);
    made.quests = GetLiveEventQuests(config.quests ? &*config.quests : nullptr, gameConfig);

    // From here on the helpers read the event's own copy of the parameters, so made.parameters has
    // to be assigned before this point.
    const LiveEventParameters& parameters = made.parameters;
    made.metaEvent2 = GetMetaEvent2(made.type, &parameters);
    made.festival = GetFestival(*event);
    made.multiOfferEvent = GetMultiOfferEvent(&parameters);
    made.displayLocations = GetDisplayLocations(&parameters);
    made.meta = GetLiveEventMeta(&parameters);
    made.teasers = GetTeasers(event->teaser ? &*event->teaser : nullptr).value_or(made.teasers);
    made.popupConfig = GetEventPopupConfig(&parameters);
    made.localEventNotificationConfig = GetLocalEventNotificationConfig(&parameters);
    made.posterConfig = GetLiveEventPosterConfig(made.liveEventId, &parameters, gameConfig);
    made.downloadAssetBundleConfig = GetDownloadAssetBundleConfig(&parameters);
    // Both popup flags are read from the copied clientProperties, so they depend on that
    // assignment further up.
    made.seasonalEventPopupShown = LiveEventClientPropertiesExtensions::GetBoolValue(
        &made.clientProperties, LiveEventClientProperties::PopupShown, false, false);
    made.nonEligibleSeasonalEventPopupShown = LiveEventClientPropertiesExtensions::GetBoolValue(
        &made.clientProperties, LiveEventClientProperties::NonEligiblePopupShown, false, false);
    // This helper is handed the whole event, so it is called after the other fields have been
    // filled.
    made.productsConfig = GetLiveEventProductsConfig(made);
    return liveEvent;
}

std::optional<LiveEventOverridesProgressionData> GameStateSynchronizer::GetLiveEventOverrides(
    const LiveEventOverridesPlayerStateDto* overrides) {
    // Returning nullopt lets readers tell an event without overrides from one whose overrides hold
    // no rank rewards.
    if (overrides == nullptr) {
        return std::nullopt;
    }
    LiveEventOverridesProgressionData made;
    made.unitRankCostRewards = overrides->unitRankCostRewards;
    return made;
}

std::optional<TreasureCavesLiveEventState> GameStateSynchronizer::GetTreasureCavesEvent(
    const TreasureCavesLiveEventStateDto* state) {
    if (state == nullptr) {
        return std::nullopt;
    }
    return TreasureCavesLiveEventState{
        .encounterIndex = state->encounterIndex, .numCollected = state->numCollected, .numNeeded = state->numNeeded};
}

// Encounters

std::optional<std::vector<std::shared_ptr<LiveEventEncounterProgressionData>>>
GameStateSynchronizer::GetLiveEventEncounters(const GameConfig& gameConfig,
                                              const std::vector<LiveEventEncounterPlayerStateDto>* encounters) {
    if (encounters == nullptr) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> result;
    for (const LiveEventEncounterPlayerStateDto& encounter : *encounters) {
        auto made = std::make_shared<LiveEventEncounterProgressionData>();
        // A type that cannot be parsed becomes Unknown instead of dropping the encounter, so the
        // result has one entry for each server encounter, in the server's order.
        made->encounterType = ParseEnum<LiveEventEncounterType>(encounter.encounterType, LetterCase::Ignore)
                                  .value_or(LiveEventEncounterType::Unknown);
        made->levelId = encounter.levelId;
        made->encounterId = encounter.encounterId;
        made->persistentHp = encounter.persistentHp;
        made->noLootOnFail = encounter.noLootOnFail;
        made->allowOnlyOneWin = encounter.allowOnlyOneWin;
        made->energyCost = encounter.energyCost;
        made->enemyLevel = encounter.enemyLevel;
        made->autoWinPower = encounter.autoWinPower;
        made->autoWinScore = encounter.autoWinScore;
        made->highestDamageDealt = encounter.highestDamageDealt;
        made->power = encounter.power;
        made->enemyHp = encounter.enemyHp;
        made->currentEnemyHp = encounter.currentEnemyHp;
        made->numStarted = encounter.numStarted;
        made->numCompleted = encounter.numCompleted;
        made->unitModifierIds = encounter.unitModifierIds;
        made->requiredCompletedEncounters = encounter.requiredCompletedEncounters;
        made->maxLoot = encounter.maxLoot;
        made->encounterOverrides = encounter.encounterOverrides;
        made->scorePoolContributorId = encounter.scorePoolContributorId;
        made->availabilityLock = encounter.availabilityLock;
        made->scorePoolIds = encounter.scorePoolIds;
        made->lineupRestrictions = encounter.lineupRestrictions;
        made->playPassProductId = encounter.playPassProductId;
        made->rewardConfig = encounter.reward;
        made->startEncounterProductId = encounter.startEncounterTokenProductId;
        made->completeEncounterReward = ResponseDtoTranslator::GetClaimableReward(encounter.completeEncounterReward);
        // The content's filter set is built from these when the event is bound.
        made->equippedSpellsFilters = encounter.equippedSpellsFilters;
        // Without a game mode, bounty and treasureHunt keep their defaults.
        if (encounter.gameMode) {
            made->bounty = encounter.gameMode->bounty;
            made->treasureHunt = GetTreasureHuntEncounterData(
                gameConfig, encounter.gameMode->treasureHunt ? &*encounter.gameMode->treasureHunt : nullptr);
        }
        made->rarity = ParseEnum<Rarity>(encounter.rarity).value_or(Rarity::Common);
        const OrderedMap<std::string, std::string>& parameters = encounter.parameters;
        // A missing text parameter becomes an empty string, so a missing key and an empty value
        // look the same afterwards.
        made->lineupId = GetParam(&parameters, "LineupId").value_or(std::string());
        made->encounterName = GetParam(&parameters, "EncounterName").value_or(std::string());
        // A missing key gives 0 here, but text that is no whole number throws
        // std::invalid_argument, which this function does not catch.
        made->scalePercentPerTurn = GetParamAs<int>(&parameters, "ScalePercentPerTurn");
        made->prePostGameVisualOverrideId = GetParam(&parameters, "VisualOverrideIndex").value_or(std::string());
        made->festivalEventEncounterData = GetFestivalEncounterData(&parameters);
        // Only logs: an encounter that is set up wrongly is still kept.
        made->Validate();
        result.push_back(std::move(made));
    }
    return result;
}

std::optional<TreasureHuntEncounterData> GameStateSynchronizer::GetTreasureHuntEncounterData(
    const GameConfig& gameConfig, const TreasureHuntEncounterDto* hunt) {
    if (hunt == nullptr) {
        return std::nullopt;
    }
    TreasureHuntEncounterData made;
    // An empty id is stored as nullopt, while the config lookup below still uses the raw string
    // from the server.
    made.treasureHuntProgressId = NonEmpty(hunt->treasureHuntProgressId);
    made.treasureHuntConfigId = NonEmpty(hunt->treasureHuntConfigId);
    made.lootUnitId = NonEmpty(hunt->lootUnitId);
    made.scoreItemIds = hunt->scoreItemIds.empty() ? std::nullopt : std::optional(hunt->scoreItemIds);
    made.lootToScoreFactor = hunt->lootToScoreFactor;
    made.highScoreId = NonEmpty(hunt->highScoreId);
    made.tier = hunt->tier;
    made.highestTier = hunt->highestTier;
    made.numLossesForTierDown = hunt->numLossesForTierDown;
    made.numTiersDecreasedWhenTierDown = hunt->numTiersDecreasedWhenTierDown;
    made.highestClaimedTier = hunt->highestClaimedTier;
    // The tiers come from the game config and not from the server's data. An unknown hunt config,
    // or a game config without treasure hunts, leaves tiers at its default while the other fields
    // stay filled.
    const TreasureHuntConfig* config = gameConfig.treasureHunts
                                           ? gameConfig.treasureHunts->GetTreasureHuntConfig(hunt->treasureHuntConfigId)
                                           : nullptr;
    if (config != nullptr) {
        made.tiers = config->tiers;
    }
    return made;
}

std::optional<FestivalEventEncounterData> GameStateSynchronizer::GetFestivalEncounterData(
    const OrderedMap<std::string, std::string>* parameters) {
    // Any one of these three keys marks a festival encounter; PromotedCreatures alone does not. A
    // null map has none of the keys, so it returns here, before the map is dereferenced further
    // down.
    if (!GetParam(parameters, "FestivalPhase") && !GetParam(parameters, "FestivalEncounterStyle") &&
        !GetParam(parameters, "EncounterGroup")) {
        return std::nullopt;
    }
    FestivalEventEncounterData made;
    // With only EncounterGroup given as "2", phase becomes 0 and encounterGroup 2, so a phase of 0
    // can also mean that none was sent.
    made.phase = GetParamAs<int>(parameters, "FestivalPhase");
    made.encounterGroup = GetParamAs<int>(parameters, "EncounterGroup");
    made.encounterStyle = ParseEnum<FestivalEncounterStyle>(GetParam(parameters, "FestivalEncounterStyle").value_or(""),
                                                            LetterCase::Ignore)
                              .value_or(FestivalEncounterStyle::Unknown);
    made.promotedCreatureIds =
        ParameterUtil::GetListParameter(*parameters, "PromotedCreatures", true).value_or(std::vector<std::string>());
    return made;
}

// Encounter parameters

std::optional<std::string> GameStateSynchronizer::GetParam(const OrderedMap<std::string, std::string>* parameters,
                                                           std::string_view key) {
    if (parameters == nullptr) {
        return std::nullopt;
    }
    const std::string* value = parameters->Find(key);
    // A key that is present with an empty value returns an empty string and not nullopt, which
    // lets TryGetParamAs tell the two cases apart.
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

// Drops the found flag of TryGetParamAs and returns the value alone, so an absent key gives 0 for
// int and an empty string for std::string. Call TryGetParamAs directly where absence matters.
template <class T>
T GameStateSynchronizer::GetParamAs(const OrderedMap<std::string, std::string>* parameters, std::string_view key) {
    T value{};
    TryGetParamAs(parameters, key, value);
    return value;
}

// Overwrites value even when the key is absent, so a default set by the caller beforehand does not
// survive.
template <>
bool GameStateSynchronizer::TryGetParamAs(const OrderedMap<std::string, std::string>* parameters, std::string_view key,
                                          std::string& value) {
    const std::optional<std::string> text = GetParam(parameters, key);
    value = text.value_or(std::string());
    return text.has_value();
}

// Accepts a decimal integer that fills the whole text. "25" gives 25 and "-3" gives -3, while
// "25%", " 25", "+25", an empty text and a number too large for int throw std::invalid_argument.
// An absent key is no error: value becomes 0 and the result is false.
template <>
bool GameStateSynchronizer::TryGetParamAs(const OrderedMap<std::string, std::string>* parameters, std::string_view key,
                                          int& value) {
    const std::optional<std::string> text = GetParam(parameters, key);
    value = 0;
    if (!text) {
        return false;
    }
    const char* end = text->data() + text->size();
    // from_chars stops at the first character that does not fit and still reports success, so rest
    // has to be compared with end as well. For "25%" it yields 25 with rest at the percent sign.
    const auto [rest, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || rest != end) {
        throw std::invalid_argument(fmt::format("The encounter parameter {} is no whole number: {}", key, *text));
    }
    return true;
}

// The body of GetParamAs lives in this source file, so these explicit instantiations are what lets
// other source files link against it for int and std::string.
template int GameStateSynchronizer::GetParamAs<int>(const OrderedMap<std::string, std::string>*, std::string_view);
template std::string GameStateSynchronizer::GetParamAs<std::string>(const OrderedMap<std::string, std::string>*,
                                                                    std::string_view);

}  // namespace grix
