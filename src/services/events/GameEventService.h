/*
 * Turns typed requests into game events and raw answers back into typed records. The templates
 * here serialise a request with ToJson and wrap the caller's callback, then lead into Send, which
 * collects versions from the SDK client, has the converter build the event and passes it to the
 * sender. Answers return through the wrapped callback: ConvertAnswer parses typed ones, while
 * CompletionOnly drops the text and keeps the error. The online queries and developer switches
 * work on the same client, sender and settings objects, which the service borrows and does not
 * own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Json.h"
#include "base/OrderedMap.h"
#include "core/logging/GrixLogger.h"
#include "messages/requests/events/EmptyDto.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventSender.h"
#include "services/events/GameEventConverter.h"

namespace grix {

// Forward declarations are enough for this header because these types appear as references,
// pointers, parameter types or template arguments. A source file that builds one of them or reads
// its fields must include the full definition.
class BuildSettings;
class IClientAPI;
class IRoutineStarter;
class Settings;
class GameEventSender;
struct GameEventServiceSettings;
struct LevelPlayData;
struct Product;
struct EnemyKilledData;
struct GameUnitStats;
// A scoped enum declared without a base has int underneath and is a complete type, so it can be
// passed by value here although its enumerators are unknown. The full definition must keep that
// underlying type, or the two declarations conflict.
enum class IdolSlot;
enum class UnitAbility;
enum class PurchaseContext;

// Requests that callers build themselves.
struct StartEncounterInfoDto;
struct CompleteEncounterEventDto;
struct CompleteCrusadeLocationDto;
struct LevelPlayDataDto;
// ToLootData returns this by value. Declaring such a function works with an incomplete type, but
// calling or defining it needs the definition.
struct LootDataDto;
struct UnitPlayDataDto;
struct ClaimInboxItemDataDto;
struct MatchSetupDto;
struct ItemAmountDto;
struct ChestDraftDto;
struct UnitPlayerStateDto;
struct ServerExceptionRequestDto;
struct ProductPlayerStateDto;

// Answers.
struct StartEncounterResponseDto;
// The answer types serve as template arguments of EventCallback. Code that instantiates
// SendGameEvent for one of them needs the complete type, since ConvertAnswer holds it in an
// std::optional and parses into it.
struct CompleteEncounterResponseDto;
struct AutoWinEncounterResponseDto;
struct RaidLocationResponseDto;
struct ClaimEquipmentSetAppearancesResponseDto;
struct GetPlayerInfosResponseDto;
struct RegisterInstallReferrerResponseDto;
struct StartQuestsResponseDto;
struct ClaimQuestResponseDto;
struct ClaimQuestsResponseDto;
struct GetRewardScheduleResponseDto;
struct ClaimScheduledRewardResponseDto;
struct PurchaseProductResponseDto;
struct GetDynamicProductsResponseDto;
struct UnlockProductResponseDto;
struct GetGuildStateResponseDto;
struct GetHeroGuildStateResponseDto;
struct SetGuildBulletinResponseDto;
struct ClaimRewardResponseDto;
struct ClaimGuildBossSeasonEndRewardResponseDto;
struct ClaimGuildBossRewardResponseDto;
struct UseGuildBossBombResponseDto;
struct GetGuildChallengeStateResponseDto;
struct GetGuildChallengeGuildStateResponseDto;
struct StartBattlePhaseResponseDto;
struct ClaimTeamChallengeEndRewardResponseDto;
struct GetPvpEncountersResponseDto;
struct ClaimPvpRewardResponseDto;
struct ClaimPvpPeriodRewardResponseDto;
struct ClaimPeriodResultResponseDto;
struct ClaimLeaderboardRewardResponseDto;
struct GetLeaderboardStateResponseDto;
struct GetBoutOpponentsResponseDto;
struct GetHeroChallengeStateResponseDto;
struct SelectBoutOpponentResponseDto;
struct GetLiveEventsResponseDto;
struct StartLiveEventResponseDto;
struct ClaimScoreRewardResponseDto;
struct ClaimAllScoreRewardsResponseDto;
struct StartCrusadeResponseDto;
struct ClaimCrusadeSetRewardResponseDto;
struct GetBountiesResponseDto;
struct ClaimBountySetRewardResponseDto;
struct ClaimTreasureCavesSetResponseDto;
struct SimulateTreasureCavesRunResponseDto;
struct UnitWeightsResponseDto;
struct GetAllExperimentsResponseDto;
struct GetGameConfigStateResponseDto;
struct SetLoyaltyPointsResponseDto;
struct ListLiveEventsResponseDto;
struct CheatStartLiveEventResponseDto;
struct GetSegmentationDataResponseDto;
struct UnitPowerResponseDto;
struct CheatGetAllGuildDungeonsResponseDto;
struct CheatSetQuestObjectiveStateResponseDto;
struct GetAllOffersResponseDto;

/// The game's typed front over the SDK's game-event queue: one method for each change of progress that the server
/// must confirm. Each builds its request, queues it to be sent at once, and hands the caller the typed answer.
class GameEventService {
public:
    /// The flags that an event travels with.
    struct GameEventSettings {
        // Spelled out because the constructor below would otherwise suppress it. It leaves all
        // four flags false.
        GameEventSettings() = default;
        /// Parsing off the main thread is never asked for, so the last value is not kept.
        explicit GameEventSettings(bool cheat, bool resetGameEventRetryTimers = false, bool canAge = false,
                                   bool asyncParsing = false)
            : cheat(cheat), resetGameEventRetryTimers(resetGameEventRetryTimers), canAge(canAge) {
            // Uses the parameter once so that compilers do not warn about it. Even
            // GameEventSettings(false, false, false, true) leaves the field of that name false.
            static_cast<void>(asyncParsing);
        }

        // Handed to the converter, where a true value is enough by itself to attach CheatData to
        // the event, whatever the tracking check says.
        bool cheat = false;
        /// The queue's retry wait is cut, so that the event goes out at once.
        bool resetGameEventRetryTimers = false;
        /// The server may refuse the event as too old.
        bool canAge = false;
        // Send does not read it; typed answers are parsed inside the callback, on the thread that
        // runs it.
        bool asyncParsing = false;
    };

    /// The request of the developer event that makes the server fail.
    using ServerException = ServerExceptionRequestDto;

    // The arguments are kept by reference, so they must outlive the service. The build settings go
    // to the converter, which also holds a reference and so makes the same demand.
    GameEventService(IClientAPI& clientApi, GameEventSender& gameEventSender, const Settings& settings,
                     const BuildSettings& buildSettings, IRoutineStarter& routineStarter,
                     GameEventServiceSettings& gameEventServiceSettings);

    // The generic senders, which every event method calls.

    template <class RequestT>
    void SendGameEvent(const std::string& gameEventType, const RequestT& requestDto, GameEventSettings settings,
                       EventCallbackRaw callback) {
        // The raw form: the callback receives the answer text unparsed. The event's id is dropped
        // here, so an event that may have to be withdrawn needs the form that returns it. The
        // absent time makes Send use the current client time. In these templates the parameter
        // `settings` hides the member of the same name.
        Send(gameEventType, ToJson(requestDto), settings, std::move(callback), std::nullopt);
    }
    void SendGameEvent(const std::string& gameEventType, GameEventSettings settings, EventCallbackRaw callback) {
        // An event without data sends an empty DTO as its request, so it takes the same path as an
        // event with data.
        SendGameEvent(gameEventType, EmptyDto(), settings, std::move(callback));
    }
    /// Returns the event's id.
    template <class ResponseT, class RequestT>
    std::string SendGameEvent(const std::string& gameEventType, const RequestT& requestDto, GameEventSettings settings,
                              EventCallback<ResponseT> callback, std::optional<DateTime> createdOn = std::nullopt) {
        // Stays empty when the caller passes no callback. The answer is then not parsed at all, so
        // an unreadable one is not logged either.
        EventCallbackRaw raw;
        if (callback) {
            // The callback moves into the closure because the answer can arrive long after this
            // call has returned. ResponseT is fixed at this point and decides what the answer text
            // is parsed into.
            raw = [callback = std::move(callback)](const std::string& response, const MaybeError& error) {
                ConvertAnswer<ResponseT>(response, error, callback);
            };
        }
        // The request becomes JSON now, so later changes to the caller's object do not reach the
        // event. The returned id is the one that WithdrawUnsentEvent expects.
        return Send(gameEventType, ToJson(requestDto), settings, std::move(raw), createdOn);
    }
    // For an event without data but with a typed answer. The caller names ResponseT, the request
    // type is deduced from the empty DTO, and the id that the inner call returns is discarded.
    template <class ResponseT>
    void SendGameEvent(const std::string& gameEventType, GameEventSettings settings,
                       EventCallback<ResponseT> callback) {
        SendGameEvent<ResponseT>(gameEventType, EmptyDto(), settings, std::move(callback));
    }
    // For callers who need to know just whether the event succeeded. The answer text is thrown
    // away unparsed, so an unreadable answer with no error counts as a success here. The callback
    // gets an absent error on success.
    template <class RequestT>
    void SendGameEvent2(const std::string& gameEventType, const RequestT& requestDto, GameEventSettings settings,
                        EmptyEventCallback callback) {
        SendGameEvent(gameEventType, requestDto, settings, CompletionOnly(std::move(callback)));
    }
    // Adds the empty request and leaves the wrapping of the callback to the form above, so an
    // empty callback is handled in one place.
    void SendGameEvent2(const std::string& gameEventType, GameEventSettings settings, EmptyEventCallback callback) {
        SendGameEvent2(gameEventType, EmptyDto(), settings, std::move(callback));
    }

    // Online state, for the buttons and screens that need the server.

    bool IsConnected() const;
    /// The last batch of game events failed.
    bool IsOffline() const;
    // Three tests in order: the always-online setting gives true, then the always-offline setting
    // or a failed last event gives false, and last comes the connection itself. A connected client
    // whose last game event failed therefore reports false until that state clears.
    bool IsConnectedAndOnline() const;
    // A second name for the same check, developer settings included; it differs from IsConnected,
    // which asks the client alone.
    bool IsOnline() const { return IsConnectedAndOnline(); }
    /// An event queued by an earlier run was answered; its callback went with that run.
    Event<const GameEvent&, const std::string&, const MaybeError&>& OnRestoredEventAnswered();
    /// An event of this run that was sent with leave to age was refused as too old ("AGED_MESSAGE"), after its own
    /// callback: (event id, error, game event type). The queue raises no sync warning for such a refusal.
    Event<const std::string&, const Error&, const std::string&> onAgedRefusal;
    // Looks at the connection just when `requiresOnline` is true and `ignoreOnlineCheck` is false;
    // the other three combinations give true at once, even offline.
    bool CanDoOnlineEvent(bool requiresOnline, bool ignoreOnlineCheck) const;
    /// True for a negative number.
    bool IsMyMessageSent(int64_t queueNumber) const;
    /// Takes a queued event out before it is sent, by the id that its sender returned; its callback never runs.
    /// False when it is not queued or already on its way.
    bool WithdrawUnsentEvent(const std::string& eventId);

    // Developer switches.

    bool ToggleProcessGameEvents();
    bool ToggleFailToReadResponseOfNextBatch();
    // Takes effect in the sender, before the SDK client sees the event. While it is on, an event
    // is not queued, and its callback hears the fake error before the sending method has returned,
    // so callers must be ready for an answer during their own call.
    void Debug_SetFailGameEvents(bool fail);
    bool Debug_IsFailGameEvents() const;
    // Touches events sent with `canAge` and no others. Each of those also raises onAgedRefusal
    // after its callback, just as a real refusal does, so the whole path can be tried without the
    // server. It takes precedence over the general failure switch.
    void Debug_SetFailGameEventsWithAge(bool fail);
    bool Debug_IsFailGameEventsWithAge() const;
    // Passes straight to the client. Events that the sender has answered by a developer switch
    // were never in that queue.
    void Debug_ClearEventQueue();

    // Encounters.

    void StartEncounter(const std::optional<std::string>& locationId, const std::string& levelId, int encounterIndex,
                        bool cheat, const std::string& gameRoundId, std::optional<int> offlineGamePlaySeed,
                        std::optional<int> offlineUnitLootSeed, const std::string& encounterSetId,
                        const std::string& liveEventId, DateTime createdOn, const std::vector<std::string>& buffIds,
                        const std::vector<std::string>& spellIds, const StartEncounterInfoDto& startEncounterInfo,
                        EventCallback<StartEncounterResponseDto> callback);
    /// These two return the event's id.
    std::string CompleteEncounter(const std::string& locationId, const LevelPlayData* levelPlayData,
                                  const std::vector<EnemyKilledData>* enemiesKilled, int score, bool cheat,
                                  const std::string& gameRoundId,
                                  const std::optional<std::vector<CompleteEncounterEventDto>>& events,
                                  const std::optional<CompleteCrusadeLocationDto>& crusade,
                                  EventCallback<CompleteEncounterResponseDto> callback);
    // Takes live battle data, whose two pointers may be null as the converters below accept them.
    // Eight arguments here against four in the overload that follows, so the count alone selects
    // between them. Unlike a completion, a loss has no `cheat` parameter.
    std::string FailEncounter(const std::string& locationId, const LevelPlayData* levelPlayData,
                              const std::vector<EnemyKilledData>* enemiesKilled, int score,
                              const std::string& gameRoundId,
                              const std::optional<std::vector<CompleteEncounterEventDto>>& events,
                              const std::optional<CompleteCrusadeLocationDto>& crusadeState,
                              EventCallback<CompleteEncounterResponseDto> callback);
    /// A loss whose battle report was made earlier, as a battle cut short by the closing of the game keeps it.
    std::string FailEncounter(const std::string& locationId, const std::optional<LevelPlayDataDto>& report,
                              const std::string& gameRoundId, EventCallback<CompleteEncounterResponseDto> callback);
    // Returns no id, unlike the completion and failure above, so the caller has nothing to hand to
    // WithdrawUnsentEvent.
    void AutoWinEncounter(const std::string& locationId, const std::string& liveEventId, int encounterIndex,
                          const std::vector<std::string>& buffIds, const StartEncounterInfoDto& startEncounterInfoDto,
                          bool cheat, EventCallback<AutoWinEncounterResponseDto> callback);
    // The callback comes before `cheat` here, the reverse of AutoWinEncounter; the same order
    // returns in several methods below, so check the declaration before copying a call.
    void RaidLocation(const std::string& locationId, int encounterIndex, const std::vector<std::string>& lineupIds,
                      EventCallback<RaidLocationResponseDto> callback, bool cheat);
    // The callback learns of success or of an error, with no record to read.
    void UnlockLock(const std::string& locationId, EmptyEventCallback callback);

    /// The battle report of a completion; none without a report. Throws `std::out_of_range` for an end reason
    /// outside win, loss and quit.
    static std::optional<LevelPlayDataDto> ToLevelPlayDataDto(const LevelPlayData* levelPlayData);
    /// Consecutive kills of one unit at one level make one loot event.
    static LootDataDto ToLootData(const std::vector<EnemyKilledData>* enemiesKilled);
    // Static like the two converters above: it has no access to the client, the sender or the
    // settings and works from the play data it is given.
    static UnitPlayDataDto GetUnitStats(const GameUnitStats& stats);

    // Collection.

    void RemoveIdol(const std::string& unitId, IdolSlot slot);
    // Like its neighbours in this group, it takes no callback and returns no id. The caller cannot
    // hear of a refusal through this call, nor withdraw the event afterwards.
    void SetIdol(const std::string& unitId, IdolSlot slot, const std::string& itemId);
    void DismantleEquippedIdol(const std::string& unitId, IdolSlot slot);
    // Names the idol by its item id, where the method above names it by unit and slot.
    void DismantleIdol(const std::string& itemId);
    void StartTrainUnit(const std::string& unitId);
    void CompleteTrainUnit(const std::string& unitId);
    void FillRuneSlot(const std::string& unitId, int runeSlotPosition, const std::string& statName);
    void UpdateLineup(const std::string& unitElement, const std::string& newUnitId, const std::string& lineupId);
    // Takes a list for the lineup, while UpdateLineup above names one element and one unit.
    void SetLineup(const std::vector<std::string>& unitElements, const std::string& lineupId);
    void UpdateLineupSpells(const std::string& spellSlotType, const std::string& newSpellItemId,
                            const std::string& lineupId);
    void UnlockUnit(const std::string& unitId, const std::string& itemId);
    void LevelUpUnitAbility(const std::string& unitId, UnitAbility ability, int abilityLevel);
    void ApplyEquipment(const std::string& equipmentSlot, const std::string& itemId);
    // The two maps are separate arguments: the first holds strings, the second numbers, so a swap
    // of them does not compile.
    void ApplyEquipments(const std::string& wardrobeSlotId, const OrderedMap<std::string, std::string>& equipments,
                         const OrderedMap<std::string, int>& equipmentVariants);
    void RemoveEquipment(const std::string& equipmentSlot);
    // The target slot comes first and the source slot second. Both are strings, so a call with the
    // two exchanged still compiles. The map holds numbers, unlike the first map of
    // ApplyEquipments.
    void UpdateWardrobeSlot(const std::string& wardrobeSlotId, const std::string& sourceWardrobeSlotId,
                            const OrderedMap<std::string, int>& equipments, bool applyEquipment);
    void UnlockEquipmentVariant(const std::string& itemId, int variantIndex);
    // One of the few methods in this group with a typed answer; its callback must allow for an
    // absent record, both on an error and on an empty answer.
    void ClaimEquipmentSetAppearances(const std::string& setId,
                                      EventCallback<ClaimEquipmentSetAppearancesResponseDto> callback);
    void Craft(const std::string& recipeId, int amount);
    void LevelUpHeroSpell(const std::string& spellItemId);
    void CraftHeroSpell(const std::string& spellItemId, int amount);
    void TransmuteInventory();
    // Takes names with values, while the removal below needs just the names. Both report
    // completion without a record.
    void SetHeroProperties(const OrderedMap<std::string, std::string>& properties, EmptyEventCallback callback);
    void RemoveHeroProperties(const std::vector<std::string>& properties, EmptyEventCallback callback);

    // Account, quests, reward schedules, store and inbox.

    void ClaimStartState(EmptyEventCallback callback);
    void SetPlayerData(const std::string& name, const std::string& avatar);
    void GetUserDisplayNames(const std::vector<std::string>& userIds,
                             EventCallback<GetPlayerInfosResponseDto> callback);
    void AssignToExperimentGroup(const std::string& experimentId, int groupIndex, bool forcedIntoControlGroup,
                                 bool cheat);
    void AcknowledgeExperimentGroup(const std::string& experimentId, int groupIndex);
    void CompleteFtueStep(const std::string& ftueStep);
    void CollectAdvertisingId(const std::string& advertisingId, bool trackingEnabled);
    // Eight strings in a row, which the compiler cannot tell apart; a call must follow the
    // declared order exactly.
    void InstallAttribution(const std::string& adjustId, const std::string& trackerToken,
                            const std::string& trackerName, const std::string& network, const std::string& campaign,
                            const std::string& adGroup, const std::string& creative, const std::string& clickLabel);
    void InstallAttributionId(const std::string& adjustId);
    void RegisterInstallReferrer(const std::string& referralCode,
                                 EventCallback<RegisterInstallReferrerResponseDto> callback);
    // This and the two methods below take a raw callback, so the caller gets the answer as text
    // next to the error and has to parse it if it needs its content.
    void RequestAccountDeletion(EventCallbackRaw callback);
    void ConfirmUserRequestToBeForgotten(EventCallbackRaw callback, bool cheat);
    void CancelUserRequestToBeForgotten(EventCallbackRaw callback);
    void StartQuests(const std::vector<std::string>& questIds, EventCallback<StartQuestsResponseDto> callback);
    // `cheat` and `online` are neighbouring flags of one type. ClaimQuests below keeps the same
    // order but takes a list of quest instance ids instead of a single quest id.
    void ClaimQuest(const std::string& questId, bool cheat, bool online, EventCallback<ClaimQuestResponseDto> callback);
    void ClaimQuests(const std::vector<std::string>& questInstanceIds, bool cheat, bool online,
                     EventCallback<ClaimQuestsResponseDto> callback);
    void GetRewardSchedule(const std::string& rewardScheduleId, EventCallback<GetRewardScheduleResponseDto> callback);
    void ClaimScheduledReward(const std::string& rewardScheduleId,
                              EventCallback<ClaimScheduledRewardResponseDto> callback, bool cheat);
    // `requiresOnline` and `canAge` are adjacent bools that would compile if exchanged. The
    // location and the live event are optional and can be truly absent, whereas `uniqueOfferId` is
    // a plain string whose lack can be shown just by an empty one.
    void PurchaseProduct(const std::string& productId, const OrderedMap<std::string, int>& costs, int amount,
                         bool requiresOnline, bool canAge, const std::optional<std::string>& locationId,
                         const std::optional<std::string>& liveEventId, bool cheat, const std::string& uniqueOfferId,
                         PurchaseContext purchaseContext, EventCallback<PurchaseProductResponseDto> callback);
    void GetDynamicProducts(const std::vector<std::string>& productIds,
                            EventCallback<GetDynamicProductsResponseDto> callback);
    // Needs the whole product record, not just its id as the purchase above does.
    void UnlockProduct(const Product& product, const std::string& triggerPointId,
                       EventCallback<UnlockProductResponseDto> callback);
    // Offers no way to hear of a refusal; the list form below has a callback for that.
    void ClaimInboxItem(const std::string& inboxItemId, const std::vector<int>& draftChoices);
    /// The callback hears of a refusal; the answer holds nothing else.
    void ClaimInboxItems(const std::vector<ClaimInboxItemDataDto>& claims, EventCallbackRaw callback = nullptr);

    // Guilds, the guild boss and the guild challenge.

    void CreateGuild(const std::string& guildName, const std::string& description, const std::string& icon,
                     const std::string& language, const std::string& countryCode, int minLevelCriteria,
                     EventCallback<GetGuildStateResponseDto> callback);
    // Declared ahead of EditGuild because that method takes the enum by value, and a type must be
    // known before a parameter can name it.
    GRIX_NESTED_ENUM(GuildChallengeLevel, Easy, Medium, Hard);
    // Carries the guild id, challenge level and cheat flag in addition to what CreateGuild takes,
    // and answers with completion alone, while creation answers with the guild's state.
    void EditGuild(const std::string& guildId, const std::string& guildName, const std::string& description,
                   const std::string& icon, const std::string& language, const std::string& countryCode,
                   int minLevelCriteria, GuildChallengeLevel guildChallengeLevel, bool cheat,
                   EmptyEventCallback callback);
    void GetGuildState(const std::string& guildId, EventCallback<GetGuildStateResponseDto> callback);
    void GetHeroGuildState(EventCallback<GetHeroGuildStateResponseDto> callback);
    // Answers with the same record type as GetGuildState, so one handler can serve both.
    void ApplyJoinGuild(const std::string& guildId, EventCallback<GetGuildStateResponseDto> callback);
    void SetGuildBulletin(const std::string& guildId, const std::string& message,
                          EventCallback<SetGuildBulletinResponseDto> callback);
    // Reports completion without a record, unlike the score reward below, which answers with the
    // reward type shared with ClaimClaimableReward.
    void ClaimGuildRewardPoints(const std::string& guildId, const std::string& guildChallengeId,
                                EmptyEventCallback callback);
    void ClaimGuildChallengeScoreReward(const std::string& guildId, EventCallback<ClaimRewardResponseDto> callback);
    void ClaimGuildBossSeasonReward(EventCallback<ClaimGuildBossSeasonEndRewardResponseDto> callback);
    void ClaimGuildBossReward(const std::string& guildBossSetId,
                              EventCallback<ClaimGuildBossRewardResponseDto> callback);
    // Three ids in a row from the widest to the narrowest: guild, set, encounter. They are all
    // strings, so the order is up to the caller.
    void UseGuildBossBomb(const std::string& guildId, const std::string& setId, const std::string& encounterId,
                          EventCallback<UseGuildBossBombResponseDto> callback, bool cheat);
    void GetGuildChallengeState(const std::string& liveEventId,
                                EventCallback<GetGuildChallengeStateResponseDto> callback);
    void GetGuildChallengeGuildState(const std::string& guildId,
                                     EventCallback<GetGuildChallengeGuildStateResponseDto> callback);
    // The default is an empty callback: leaving it out means that neither success nor a refusal is
    // reported to the caller.
    void SetGuildChallengeDefensiveLineup(const std::string& liveEventId,
                                          const std::vector<MatchSetupDto>& matchSetupDtos,
                                          EmptyEventCallback callback = {});
    void ClaimGuildChallengeWipe(const std::string& liveEventId, int wipeIndex, EmptyEventCallback callback);
    void SetGuildChallengeOptIn(bool optIn, EmptyEventCallback callback);
    void StartTeamChallengeBattlePhase(const std::string& liveEventId,
                                       EventCallback<StartBattlePhaseResponseDto> callback);
    void ClaimTeamChallengeEndReward(const std::string& liveEventId,
                                     EventCallback<ClaimTeamChallengeEndRewardResponseDto> callback);

    // PvP, tournaments, leaderboards, live events and game modes.

    void GetPvps(const std::string& leaguesVersion, EventCallback<GetPvpEncountersResponseDto> callback);
    // Shares its answer type with the season-end claim below, while the period result has one of
    // its own.
    void ClaimPvpTierUpReward(EventCallback<ClaimPvpRewardResponseDto> callback);
    void ClaimPvpSeasonEndReward(EventCallback<ClaimPvpRewardResponseDto> callback);
    void ClaimNextPvpPeriodResult(EventCallback<ClaimPvpPeriodRewardResponseDto> callback);
    void ClaimNextPeriodResult(const std::string& leaderboardId, EventCallback<ClaimPeriodResultResponseDto> callback);
    void ClaimLeaderboardReward(const std::string& leaderboardId, const std::string& rewardScheduleId,
                                EventCallback<ClaimLeaderboardRewardResponseDto> callback);
    void GetLeaderboardState(const std::string& leaderboardId, EventCallback<GetLeaderboardStateResponseDto> callback);
    void GetHeroChallengeOpponents(const std::string& liveEventId, EventCallback<GetBoutOpponentsResponseDto> callback);
    void GetHeroChallengeState(const std::string& liveEventId,
                               EventCallback<GetHeroChallengeStateResponseDto> callback);
    void SelectHeroChallengeOpponent(const std::string& liveEventId, int opponentIndex,
                                     EventCallback<SelectBoutOpponentResponseDto> callback);
    // Replaces nothing in the caller's hands: the ids are taken by const reference. This and the
    // two calls around it that lack a callback give no word of the outcome.
    void UpdateHeroChallengeLineup(const std::string& liveEventId, const std::vector<std::string>& unitIds);
    void UpdateHeroChallengeLineupSpell(const std::string& liveEventId, const std::vector<std::string>& spellItemIds);
    void ClaimHeroChallengeBout(const std::string& liveEventId, const std::string& encounterSetId);
    void GetLiveEvents(const std::vector<std::string>& liveEventIds, EventCallback<GetLiveEventsResponseDto> callback);
    void StartLiveEvent(const std::string& liveEventId, EventCallback<StartLiveEventResponseDto> callback);
    /// The callback hears of a refusal; the answer holds nothing else.
    void ClaimLiveEvent(const std::string& liveEventId, EventCallbackRaw callback = nullptr);
    // Names one tier reward; the method below takes an upper tier as well and has a separate
    // answer type, so the two callbacks are not interchangeable.
    void ClaimScoreReward(const std::string& liveEventId, const std::string& scoreTierRewardId,
                          EventCallback<ClaimScoreRewardResponseDto> callback);
    void ClaimAllScoreRewards(const std::string& liveEventId, const std::string& scoreTierRewardId, int toTier,
                              EventCallback<ClaimAllScoreRewardsResponseDto> callback);
    void ClaimClaimableReward(const std::string& liveEventId, const std::string& rewardId,
                              EventCallback<ClaimRewardResponseDto> callback);
    /// An absent value goes as null under its key.
    void SetLiveEventProperties(const std::string& liveEventId,
                                const OrderedMap<std::string, std::optional<std::string>>& properties,
                                EmptyEventCallback callback);
    // `cheat` stands before an int. Bool and int convert to each other silently, so exchanged
    // arguments would compile and send wrong values.
    void StartCrusade(const std::string& crusadeProgressId, bool cheat, int guildDonationLevel,
                      EventCallback<StartCrusadeResponseDto> callback);
    // Known to callers under this spelling, so a rename has to reach the definition and the call
    // sites together.
    void UpdateCrusadeLinup(const std::string& crusadeProgressId, const std::vector<std::string>& units);
    void ClaimCrusadeSetReward(const std::string& crusadeProgressId,
                               EventCallback<ClaimCrusadeSetRewardResponseDto> callback);
    void ClaimCrusadeSpin(const std::string& crusadeProgressId, bool cheat);
    void ClaimCrusadeCreatureBoxes(const std::string& crusadeProgressId, const std::vector<std::string>& units);
    void GetBounties(EventCallback<GetBountiesResponseDto> callback);
    void ClaimBountySetReward(int setIndex, const std::string& bountyProgressId,
                              EventCallback<ClaimBountySetRewardResponseDto> callback);
    // `tier` and `set` are neighbouring ints; the id identifies the progress that they refer to.
    void ClaimTreasureCavesSet(const std::string& treasureCaveProgressId, int tier, int set,
                               EventCallback<ClaimTreasureCavesSetResponseDto> callback);
    void SimulateTreasureCavesRun(const std::string& treasureCaveProgressId, const std::string& liveEventId,
                                  EventCallback<SimulateTreasureCavesRunResponseDto> callback, bool cheat);

    // Developer and test events.

    void Cheat_SetInstallReferrer(const std::string& referrerUserId, const std::string& referredUserId);
    void Cheat_RemoveInstallReferrer();
    void Cheat_RemoveBuff(const std::string& buffId);
    // Has no callback, so the weights cannot come back to the caller; the overload below is the
    // one to use for reading them.
    void Cheat_DebugUnitWeights();
    void Cheat_DebugUnitWeights(EventCallback<UnitWeightsResponseDto> callback);
    void Cheat_GetAllExperiments(EventCallback<GetAllExperimentsResponseDto> callback);
    void Cheat_GetGameConfigState(EventCallback<GetGameConfigStateResponseDto> callback);
    void Cheat_SetLoyaltyPoints(int tier, int pointsOnTier, EventCallback<SetLoyaltyPointsResponseDto> callback);
    // Three ints in a row, in the order tier, set, encounter index, none of which the compiler can
    // tell from the others.
    void Cheat_SetTreasureCavesState(const std::string& treasureCavesProgressId, int tier, int set, int encounterIndex);
    void Cheat_SetTreasureCavesLiveEventData(const std::string& liveEventId, int encounter, int numCollected);
    void Cheat_SetTreasureHuntData(int tier, const std::string& treasureHuntProgressId);
    void Cheat_SetPvpPeriodEndTime();
    void Cheat_SetPeriodEndTime(const std::string& leaderboardId);
    void Cheat_ResetCooldowns(const std::string& gameMode, const std::string& progressId,
                              const std::string& liveEventId, const std::string& cooldownPoolId);
    void Cheat_RemoveLiveEvent(const std::string& liveEventId);
    void Cheat_ResetGuildChallenge(const std::string& liveEventId);
    void Cheat_ListLiveEvents(EventCallback<ListLiveEventsResponseDto> callback);
    // Both dates are strings here, as in Cheat_SetLiveEventDates, while
    // Cheat_CheatSetClaimedScheduledRewards takes a DateTime. A caller with a DateTime must format
    // it first.
    void Cheat_StartLiveEvent(const std::string& liveEventConfigId, const std::string& startDate,
                              const std::string& endDate, const std::string& liveEventScheduleId,
                              EventCallback<CheatStartLiveEventResponseDto> callback);
    void Cheat_SetLiveEventDates(const std::string& liveEventId, const std::string& startDate,
                                 const std::string& endDate, EmptyEventCallback callback);
    void Cheat_SetBountyData(int tier, int set, const std::string& bountyId);
    void Cheat_GetSegmentationData(EventCallback<GetSegmentationDataResponseDto> callback);
    void Cheat_GetUnitPower(const std::vector<UnitPlayerStateDto>& units, EventCallback<UnitPowerResponseDto> callback);
    void Cheat_ServerException(const std::string& data, int outputSize, EmptyEventCallback callback);
    // Uses the answer type of the regular GetBounties, as the mob query below uses that of
    // GetLiveEvents, so existing handlers fit both.
    void Cheat_GetAllBounties(EventCallback<GetBountiesResponseDto> callback);
    void Cheat_GetAllMobs(EventCallback<GetLiveEventsResponseDto> callback);
    void Cheat_GetAllGuildDungeons(EventCallback<CheatGetAllGuildDungeonsResponseDto> callback);
    void Cheat_ResetRewardSchedule(const std::string& rewardScheduleId);
    void Cheat_CheatSetClaimedScheduledRewards(const std::string& rewardScheduleId, int numClaimedRewards,
                                               DateTime lastClaimedOn);
    void Cheat_ResetQuestStatus(const std::string& questId);
    // Answers with the same record type as Cheat_StartLiveEvent, although it also takes a quest's
    // config id.
    void Cheat_InstantiateQuest(const std::string& liveEventConfigId, const std::string& questConfigId,
                                EventCallback<CheatStartLiveEventResponseDto> callback);
    void Cheat_SetQuestObjectiveState(const std::string& questStateId, int objectiveIndex, int progress,
                                      EventCallback<CheatSetQuestObjectiveStateResponseDto> callback);
    // Three string lists of one type: locations first, then steps, then quests. A list can be
    // empty, but exchanged lists still compile.
    void Cheat_SetProgress(const std::vector<std::string>& locationIds, const std::vector<std::string>& ftueSteps,
                           const std::vector<std::string>& questIds);
    void Cheat_AddItem(const std::string& itemId, int amount);
    void Cheat_AddItems(const std::vector<ItemAmountDto>& items);
    void Cheat_AddGift(const std::string& message, const std::vector<ItemAmountDto>& items);
    /// A gift of the product's reward, rolled by the back end as a purchase of it.
    void Cheat_AddProductGift(const std::string& message, const std::string& productId);
    /// A gift of a chest of the content that holds the items and offers the drafts.
    void Cheat_AddChestGift(const std::string& message, const std::string& chestId,
                            const std::vector<ItemAmountDto>& items, const std::vector<ChestDraftDto>& drafts);
    void Cheat_GainExperience(int experience);
    void Cheat_SetHeroLevel(int heroLevel, int experienceOnLevel);
    void Cheat_SetUnitsRank(const std::vector<std::string>& unitIds, int rank);
    void Cheat_UnlockUnits(const std::vector<std::string>& unitIds);
    void Cheat_SetUnitRank(const std::string& unitId, int rank);
    // An absent level is distinct from level 0 here. The single-unit form below takes plain ints,
    // so it cannot leave one of the two abilities out.
    void Cheat_SetUnitsAbilityLevels(const std::vector<std::string>& unitIds, std::optional<int> attackLevel,
                                     std::optional<int> spellLevel);
    void Cheat_SetUnitAbilityLevels(const std::string& unitId, int attackLevel, int spellLevel);
    void Cheat_ClearRuneSlot(const std::string& unitId, int runeSlotPosition);
    void Cheat_AddEnergy(int energy);
    void Cheat_DiscardItem(const std::string& itemId, int amount);
    /// Empties the queue first when asked, so that the reset is the only event waiting.
    void Debug_ResetAllProgress(bool clearQueue);
    void Cheat_RemoveUnit(const std::string& unitId);
    void Cheat_RemoveUnitFromLineup(const std::string& unitElement, const std::string& lineupId);
    void Cheat_SetPvpRating(int rating);
    void Cheat_SetPvpScore(int score);
    void Cheat_SetPvpLeague(int leagueIndex, EmptyEventCallback callback);
    void Cheat_SetHighestPvpLeague(int leagueIndex, EmptyEventCallback callback);
    void Cheat_SetGuildBossData(const std::string& guildId, int tierIndex, int setIndex, EmptyEventCallback callback);
    // The pool id is optional while the contributor id is not, so a call can name a contributor
    // without a pool.
    void Cheat_UpdateScoreForScorePools(int score, const std::string& scorePoolContributorId,
                                        const std::optional<std::string>& scorePoolId);
    /// Hands the player the pass of the event's VIP lane; answers the pass's product state.
    void Cheat_GrantVipPass(const std::string& liveEventId, EventCallback<ProductPlayerStateDto> callback);
    void Cheat_SetGuildBossEncounterData(const std::string& guildId, const std::string& setId,
                                         const std::string& encounterId, int hp, EmptyEventCallback callback);
    void Cheat_SetGuildMemberData(const std::string& userId, const std::string& guildId,
                                  const std::string& lastActivityOn, std::optional<int> totalDonated);
    // The offset is a 64-bit number of seconds. The time scale can be absent, which is different
    // from a scale of 0, but its start is a plain string that has no absent form.
    void Cheat_SetDebugData(int64_t offsetBySeconds, bool noLiveEvents, bool noOffers,
                            const std::string& timeScaleStartOn, std::optional<int64_t> timeScale,
                            bool autoMigrateOffers);
    void Cheat_GetAllOffers(bool onlyProductIds, EventCallback<GetAllOffersResponseDto> callback);
    void Cheat_SetActiveOffer(const std::string& productId, EmptyEventCallback callback);
    void Cheat_DiscardCurrentOffer(EmptyEventCallback callback);
    void Cheat_SetProductAsScheduledOffer(const std::string& productId, const std::string& startDate,
                                          const std::string& endDate, bool showPopup,
                                          const std::string& displayLocation, EmptyEventCallback callback);
    void Cheat_ResetCrusade(const std::string& crusadeProgressId);
    void Cheat_SetCrusadeData(const std::string& crusadeProgressId, int tier, int set, int encounter, bool sideQuest);
    void Cheat_RemoveHeroMigration(const std::string& migrationId);
    void Test_SendUnknownEvent(EmptyEventCallback callback);
    void Cheat_SetGuildChallengeFortification(const std::string& liveEventId, const std::string& userId,
                                              const std::string& team, int fortification, EmptyEventCallback callback);
    void Cheat_AddGuildScore(const std::string& guildId, int score, int maxParticipation,
                             const OrderedMap<std::string, int>& participation, EmptyEventCallback callback);
    void Cheat_ClearGuildScore(const std::string& guildId, EmptyEventCallback callback);
    void Cheat_ForceSetSocialPresence();
    void Cheat_SetAttunementLevel(int attunementLevel, int xp);
    void Cheat_SetSpellMasteryLevel(const std::string& spellId, int masteryLevel);
    // Takes a raw callback like the regular account requests above, so the answer arrives as
    // unparsed text.
    void Cheat_RequestToBeForgotten(EventCallbackRaw callback);
    void Cheat_ResetRightToBeForgotten(EventCallbackRaw callback);
    // `outputSize` and `delayMs` are adjacent ints, the second in milliseconds. No callback is
    // taken, so the outcome does not return to the caller.
    void Cheat_CreateFakeData(const std::string& input, int outputSize, int delayMs, bool canAge);

private:
    // Where the templates above end. It returns the id of the event it made, and lets
    // std::invalid_argument through when the client has no universe or game-config version, in
    // which case nothing is sent. An absent `createdOn` means now.
    std::string Send(const std::string& gameEventType, std::string requestJson, GameEventSettings settings,
                     EventCallbackRaw callback, std::optional<DateTime> createdOn);
    // Takes the report and the loot already converted and by value, so that a caller can move them
    // in. An absent report is allowed.
    std::string SendFailEncounter(const std::string& locationId, std::optional<LevelPlayDataDto> report,
                                  LootDataDto lootData, int score, const std::string& gameRoundId,
                                  const std::optional<std::vector<CompleteEncounterEventDto>>& events,
                                  const std::optional<CompleteCrusadeLocationDto>& crusadeState,
                                  EventCallback<CompleteEncounterResponseDto> callback);
    // Wraps a completion callback so that it fits the raw signature; an empty one gives an empty
    // result.
    static EventCallbackRaw CompletionOnly(EmptyEventCallback callback);

    /// An answer that cannot be read reaches the caller as an error, so that the other answers of its batch are
    /// still handed out.
    template <class ResponseT>
    static void ConvertAnswer(const std::string& response, const MaybeError& error,
                              const EventCallback<ResponseT>& callback) {
        // The error is looked at first and the text that came with it is ignored, so a callback
        // that gets an error gets no record.
        if (error) {
            callback(std::nullopt, error);
            return;
        }
        if (response.empty()) {
            // An empty answer is a success without a record: both arguments are absent. Callbacks
            // must therefore test the record before using it, even when there is no error.
            callback(std::nullopt, std::nullopt);
            return;
        }
        std::optional<ResponseT> record;
        // Covers the parsing alone. The success call stands after the block, so an exception from
        // the caller's own callback is not mistaken for an unreadable answer and the callback does
        // not run twice.
        try {
            record = FromJson<ResponseT>(response);
        } catch (const std::exception& fault) {
            GrixLogger::LogError("Failed to deserialize object  because: {}", fault.what());
            callback(std::nullopt, Error(ErrorCodes::unreadable_error, fault.what()));
            return;
        }
        callback(std::move(record), std::nullopt);
    }

    // Borrowed, like the other references here; the service neither creates nor destroys the
    // client.
    IClientAPI& clientApi;
    GameEventSender& gameEventSender;
    // Read at the time of each online check, so a changed setting counts from the next call on.
    const Settings& settings;
    /// Would start parsing off the main thread, which no event asks for.
    [[maybe_unused]] IRoutineStarter& routineStarter;
    // Held by value, yet it keeps references to the build settings and settings passed to the
    // constructor.
    GameEventConverter gameEventConverter;
    // Not const because ToggleProcessGameEvents writes the flag into this shared object, where
    // other holders see the change.
    GameEventServiceSettings& gameEventServiceSettings;
};

/// A hook for recording the events that the game sends and receives; nothing is recorded.
namespace GameEventServiceDebugLog {
// Accepts a request of any type and reads none of it, so a call does not even serialise the
// request.
template <class RequestT>
void LogGameEvent(const std::string&, const RequestT&) {}
}  // namespace GameEventServiceDebugLog

}  // namespace grix
