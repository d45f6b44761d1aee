/*
 * Carries out the player's guild actions, from browsing, creating and joining to chat, roles and
 * guild challenge rewards. Input is cleaned and checked against the content's limits, then a
 * request goes out through playerEventService, gameEventService or guildSynchronizer, and the
 * answer handler brings userProgressionData up to date. The guild state can change or vanish while
 * a request is under way, so handlers that need it look it up again or hold a shared pointer to
 * it. Accepted joins, kicks, messages and bulletins are also entered through AddLocalGuildEvent.
 * Challenge points go the other way round: they are claimed locally first and then reported.
 */
#include <algorithm>

#include "base/Bind.h"
#include "base/Strings.h"
#include "base/Utf8.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/PlayerTexts.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/achievements/logic/AchievementsProgression.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/logic/GuildProgressionParser.h"
#include "features/guild/logic/IGuildSynchronizer.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/responses/GuildResponses.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"

// The guild operations of the player.

namespace grix {

namespace {

// The progress that JoinGuild reports for the "guild.join" achievement.
constexpr double kAchievementDone = 100;
// Used as both the current and the maximum participation of a cheat entry, so the entry reads 7 of
// 7, and sent to the server as the participation that goes with the added score.
constexpr int kCheatMaxParticipation = 7;

}  // namespace

// The one place the limits below come from. Content without a guild section gets a default-built
// GuildConfig, so callers never have to test for null. That default is a static local, built once
// on first use, which keeps the returned reference valid after the call.
const GuildConfig& GuildProgression::GetGuildConfig() const {
    static const GuildConfig defaults;
    return gameConfig.guild != nullptr ? *gameConfig.guild : defaults;
}

// The content's limits

int GuildProgression::GetHighActivityPct() const {
    // ListGuilds sends this percentage when the player browses without a name.
    return GetGuildConfig().highActivityPct;
}

int GuildProgression::GetMediumActivityPct() const {
    return GetGuildConfig().mediumActivityPct;
}

int GuildProgression::GetMaxNameLength() const {
    return GetGuildConfig().maxGuildNameLength;
}

int GuildProgression::GetMaxDescriptionLength() const {
    return GetGuildConfig().maxDescriptionLength;
}

int GuildProgression::GetMaxBulletinLength() const {
    return GetGuildConfig().maxBulletinLength;
}

int GuildProgression::GetMaxChatMessageLength() const {
    return GetGuildConfig().maxChatMessageLength;
}

// The accessors with a small first letter read the same config fields as their Get counterparts,
// so a pair cannot drift apart as long as both go through GetGuildConfig. The minimum name length
// exists only in this form.
int GuildProgression::minGuildNameLength() const {
    return GetGuildConfig().minGuildNameLength;
}

int GuildProgression::maxGuildNameLength() const {
    return GetGuildConfig().maxGuildNameLength;
}

int GuildProgression::maxDescriptionLength() const {
    return GetGuildConfig().maxDescriptionLength;
}

int GuildProgression::maxBulletinLength() const {
    return GetGuildConfig().maxBulletinLength;
}

int GuildProgression::maxChatMessageLength() const {
    return GetGuildConfig().maxChatMessageLength;
}

// Hands out a reference into the config rather than a copy, so a caller must not keep it longer
// than the config itself lives.
const std::vector<DungeonPlacementFilter>& GuildProgression::dungeonPlacementFilterBoundaries() const {
    return GetGuildConfig().dungeonPlacementFilterBoundaries;
}

// Text cleaning

std::string GuildProgression::RemoveNewLines(std::string text) {
    // Works on its own copy of the text, so the caller's string is untouched. Line breaks are
    // dropped and not replaced by a space: "Red\r\nFox" becomes "RedFox".
    std::erase_if(text, [](char character) { return character == '\n' || character == '\r'; });
    return text;
}

std::string GuildProgression::FilterDescription(const std::string& description, const GuildConfig& guildConfig) {
    // Line breaks go first so that they don't use up the allowed length. With a limit of 5,
    // "ab\ncdef" becomes "abcdef" and then "abcde"; cutting first would leave only "abcd".
    return Utf8::Truncate(RemoveNewLines(description), guildConfig.maxDescriptionLength);
}

// A missing or empty message comes back as it was. Text made only of line breaks is not empty on
// entry but is afterwards, so a caller has to test the result, as SetGuildBulletin does, and not
// the input.
std::optional<std::string> GuildProgression::FilterBulletin(const std::optional<std::string>& message) const {
    if (!message || message->empty()) {
        return message;
    }
    return Utf8::Truncate(RemoveNewLines(*message), GetMaxBulletinLength());
}

// Changes the caller's message in place and returns false when nothing is left to send, as with a
// message of blanks only. The end is trimmed after the cut because the cut itself can leave a
// trailing blank: with a limit of 6, "hello world" becomes "hello " and then "hello". Line breaks
// inside a message are kept, unlike in names, descriptions and bulletins.
bool GuildProgression::FilterChatMessage(std::string& message) const {
    message = TrimEnd(Utf8::Truncate(message, GetMaxChatMessageLength()));
    return !message.empty();
}

namespace {

// The shared first step of TestCreateGuildParameters and CleanGuildName. Both must measure the
// same cleaned text, or a name could pass the one check and fail the other.
std::string CleanName(const std::string& rawGuildName) {
    return GuildProgression::RemoveNewLines(Trim(rawGuildName));
}

}  // namespace

// Gives a plain yes or no for a name against a config passed in by the caller. It applies the same
// rules as CleanGuildName, which names the reason for a refusal, so a rule changed in one has to
// be changed in the other. Both bounds are inclusive: with limits of 3 and 20, lengths 3 and 20
// pass while 2 and 21 fail.
bool GuildProgression::TestCreateGuildParameters(const std::string& rawGuildName, const GuildConfig& guildConfig) {
    const std::string name = CleanName(rawGuildName);
    const int length = Utf8::Length(name);
    return length >= guildConfig.minGuildNameLength && length <= guildConfig.maxGuildNameLength &&
           !PlayerTexts::Refusal(name, {.visible = true, .name = true});
}

// Writes the cleaned name to guildName before any check, so the output is filled even when the
// result is a refusal. Callers should use it only on Ok. The length is tested before the text
// itself, so a name that is both too short and unshowable is reported as too short.
GuildProgression::CreateGuildResult GuildProgression::CleanGuildName(const std::string& rawGuildName,
                                                                     std::string& guildName) const {
    guildName = CleanName(rawGuildName);
    const int length = Utf8::Length(guildName);
    if (length < minGuildNameLength()) {
        return CreateGuildResult::GuildNameTooShort;
    }
    if (length > maxGuildNameLength()) {
        return CreateGuildResult::GuildNameTooLong;
    }
    if (PlayerTexts::Refusal(guildName, {.visible = true, .name = true})) {
        return CreateGuildResult::UnshowableText;
    }
    return CreateGuildResult::Ok;
}

// Search and view

int64_t GuildProgression::ListGuilds(const std::string& countryCode, const std::optional<std::string>& guildNameOrTag,
                                     std::optional<int> minDungeonPlacement, std::optional<int> maxDungeonPlacement,
                                     EventCallback<ListGuildsResponseDto> callback) {
    // A missing name and a name of blanks only are treated alike: both mean browsing, not
    // searching.
    const std::string name = guildNameOrTag ? Trim(*guildNameOrTag) : std::string();
    if (name.empty()) {
        // Browsing sends the hero's level, the country, the activity percentage and the dungeon
        // placement range, so that the list can be narrowed by them.
        return playerEventService.ListGuilds(userProgressionData.hero.level, false, countryCode, {},
                                             GetHighActivityPct(), minDungeonPlacement, maxDungeonPlacement,
                                             std::move(callback));
    }
    // A search by name or tag drops the other filters, including the country and the placement
    // range the caller passed in. A guild the player asks for by name is therefore not held back
    // by filters left over from browsing.
    return playerEventService.ListGuilds(std::nullopt, true, {}, name, std::nullopt, std::nullopt, std::nullopt,
                                         std::move(callback));
}

int64_t GuildProgression::ViewGuild(const std::string& guildId, const std::string& guildTag,
                                    ViewGuildCallback callback) {
    return playerEventService.ViewGuild(
        guildId, guildTag,
        Bind(this,
             [this, callback = std::move(callback)](std::optional<ViewGuildResponseDto> answer, MaybeError error) {
                 // An answer can arrive without an error and still hold no guild. That case gets a
                 // FakeError, so the callback can rely on a null state coming with an error.
                 if (error || !answer || !answer->guild) {
                     CallIfSet(callback, nullptr, std::nullopt, error ? error : MaybeError(Error::FakeError()));
                     return;
                 }
                 // The viewed guild gets a GuildState of its own, shared with the callback, and is
                 // not stored as the player's guild. It is filled with an empty
                 // GuildEventsStateDto, as only the guild itself is taken from this answer.
                 auto guildState = std::make_shared<GuildState>(userProgressionData, &gameConfig);
                 ApplyGuildState(*guildState, *answer->guild, GuildEventsStateDto(), gameConfig, userProgressionData,
                                 gameServices.GetLoginUser().userId);
                 CallIfSet(callback, guildState, answer->guild->guildId, std::nullopt);
             }));
}

// Create and edit

GuildProgression::CreateGuildResult GuildProgression::CreateGuild(const std::string& rawGuildName,
                                                                  const std::string& description,
                                                                  const std::string& icon, const std::string& language,
                                                                  const std::string& countryCode, int minLevelCriteria,
                                                                  ErrorCallback callback) {
    std::string guildName;
    // Name and description are both checked before any gold is touched, so refused text costs the
    // player nothing.
    if (const CreateGuildResult nameResult = CleanGuildName(rawGuildName, guildName);
        nameResult != CreateGuildResult::Ok) {
        return nameResult;
    }
    const std::string cleanDescription = FilterDescription(description, GetGuildConfig());
    if (PlayerTexts::Refusal(cleanDescription, {})) {
        return CreateGuildResult::UnshowableText;
    }
    // The cost and the gold item are read once and carried into the answer handler. A refund then
    // gives back just what was taken, even if the config has another price by that time.
    const int cost = GetGuildConfig().createGuildCost;
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    // The gold is taken before the request and given back if it fails, so the same gold cannot be
    // spent elsewhere while the answer is awaited. Too little gold ends here with Error, and the
    // callback is not called.
    if (!userProgressionData.items.TryConsumeItem(gold, cost)) {
        return CreateGuildResult::Error;
    }
    // Saved at once so that the stored progress already shows the payment while the request is
    // under way. The handler saves again after the refund or the new guild.
    userProgressionData.SaveNow(true);
    gameEventService.CreateGuild(
        guildName, cleanDescription, icon, language, countryCode, minLevelCriteria,
        Bind(this, [this, cost, gold, callback = std::move(callback)](std::optional<GetGuildStateResponseDto> answer,
                                                                      MaybeError error) {
            // A missing answer counts as a failure even without an error, because there is no
            // guild state to take over. With a cost of 100, a player who had 250 gold drops to 150
            // and returns to 250 here.
            if (error || !answer) {
                userProgressionData.items.AddItem(gold, cost);
            } else {
                GrixLogger::LogDebug("Guild created");
                SetGuildState(*answer, false);
                ResetGuildEvents(false);
                // Tracking needs the id the server gave the new guild, so it is skipped when the
                // answer has none.
                if (answer->guild && !answer->guild->guildId.empty() &&
                    gameServices.userAcquisitionAlgorithmsTrackingService != nullptr) {
                    gameServices.userAcquisitionAlgorithmsTrackingService->TrackJoinGuild(answer->guild->guildId);
                }
                userProgression.guildChallengeProgression->JoinGuild();
            }
            userProgressionData.SaveNow(true);
            onJoinGuild();
            CallIfSet(callback, error ? error : (answer ? MaybeError() : MaybeError(Error::FakeError())));
        }));
    // Ok means only that the request was sent. Whether the guild came into being is told by the
    // callback.
    return CreateGuildResult::Ok;
}

GuildProgression::CreateGuildResult GuildProgression::EditGuild(const std::string& rawGuildName,
                                                                const std::string& description, const std::string& icon,
                                                                const std::string& language,
                                                                const std::string& countryCode, int minLevelCriteria,
                                                                const std::string& guildChallengeLevel,
                                                                ErrorCallback callback) {
    // Read once, so that the limit check, the request and the counting in the handler all follow
    // the same setting even if it is switched before the answer comes.
    const bool cheat = settings.IsCheatMode();
    GuildProgressionData& guild = userProgressionData.guild;
    if (!guild.IsInGuild()) {
        return CreateGuildResult::NotInGuild;
    }
    std::string guildName;
    if (const CreateGuildResult nameResult = CleanGuildName(rawGuildName, guildName);
        nameResult != CreateGuildResult::Ok) {
        return nameResult;
    }
    // A shared pointer, not a raw one: the handler updates this very state, which stays alive even
    // if the player's data has moved on to another by then.
    const std::shared_ptr<GuildState> guildState = guild.guildState;
    bool nameChanged = false;
    // With no state loaded there is no old name to compare, so nameChanged stays false, the limit
    // is not applied here and the handler has nothing to update.
    if (guildState != nullptr) {
        nameChanged = guildState->guildName != guildName;
        // With a limit of 3 and 3 changes used, none are left and a new name is refused, while an
        // edit that keeps the name still goes through. The comparison uses the cleaned name, so
        // added blanks at the ends don't count as a change.
        const int changesLeft = GetGuildConfig().maxGuildNameChanges - guildState->numNameChanges;
        if (nameChanged && changesLeft < 1 && !cheat) {
            return CreateGuildResult::Error;
        }
    }
    const std::string cleanDescription = FilterDescription(description, GetGuildConfig());
    if (PlayerTexts::Refusal(cleanDescription, {})) {
        return CreateGuildResult::UnshowableText;
    }
    // A level name that doesn't parse is sent as Medium instead of stopping the edit.
    const GameEventService::GuildChallengeLevel level =
        ParseEnum<GameEventService::GuildChallengeLevel>(guildChallengeLevel)
            .value_or(GameEventService::GuildChallengeLevel::Medium);
    gameEventService.EditGuild(
        guild.guildId, guildName, cleanDescription, icon, language, countryCode, minLevelCriteria, level, cheat,
        Bind(this, [guildState, guildName, cleanDescription, icon, language, countryCode, minLevelCriteria,
                    guildChallengeLevel, nameChanged, cheat, callback = std::move(callback)](MaybeError error) {
            // The local state changes only once the server has accepted the edit, so a failed
            // request leaves the old details in place.
            if (!error && guildState != nullptr) {
                guildState->UpdateInfo(guildName, cleanDescription, icon, language, countryCode, minLevelCriteria,
                                       guildChallengeLevel);
                // The local count follows the limit check above: only a real rename uses up a
                // change, and one made in cheat mode doesn't.
                if (nameChanged && !cheat) {
                    guildState->numNameChanges += 1;
                }
            }
            CallIfSet(callback, error);
        }));
    return CreateGuildResult::Ok;
}

// Join and leave

void GuildProgression::JoinGuild(const std::string& guildId, ErrorCallback callback) {
    gameEventService.ApplyJoinGuild(
        guildId, Bind(this, [this, guildId, callback = std::move(callback)](
                                std::optional<GetGuildStateResponseDto> answer, MaybeError error) {
            if (!error && answer) {
                userProgression.achievementsProgression->ReportAchievement("guild.join", kAchievementDone, true);
                // The new guild state has to be in place before the following steps, which read
                // the guild and its events from userProgressionData. The events are reset before
                // the local join event is added, so that the event lands in the new guild's store.
                SetGuildState(*answer, true);
                ResetGuildEvents(true);
                GuildState* guildState = userProgressionData.guild.GetGuildState();
                // The join event needs the id the server gave it. Without one, no local event is
                // made.
                if (guildState != nullptr && answer->guildEventsState && answer->guildEventsState->guildEventId) {
                    AddLocalGuildEvent(userProgressionData.guild.guildEvents, static_cast<int>(ChannelEventType::Join),
                                       *answer->guildEventsState->guildEventId, GetMySocialUser(), std::nullopt, {});
                }
                // The count in the answer wins over the local one, which is used only when the
                // answer has no hero state. One is added for this join: a count of 1 becomes 2,
                // which is where ExhaustGuildRelatedThingsOnJoin starts to hold back the guild
                // boss.
                const int numGuildChanges = (answer->heroGuildState ? answer->heroGuildState->numGuildChanges
                                                                    : userProgressionData.guild.numGuildChanges) +
                                            1;
                userProgressionData.guild.numGuildChanges = numGuildChanges;
                ExhaustGuildRelatedThingsOnJoin(*answer, numGuildChanges);
                if (gameServices.userAcquisitionAlgorithmsTrackingService != nullptr) {
                    gameServices.userAcquisitionAlgorithmsTrackingService->TrackJoinGuild(guildId);
                }
                userProgression.guildChallengeProgression->JoinGuild();
            }
            // The callback's error is the server's own, or a FakeError when no answer came with
            // it, or empty on success.
            CallIfSet(callback, error ? error : (answer ? MaybeError() : MaybeError(Error::FakeError())));
            onJoinGuild();
        }));
}

void GuildProgression::ExhaustGuildRelatedThingsOnJoin(const GetGuildStateResponseDto& answer, int numGuildChanges) {
    // Applies to every successful join, whatever the count. The guild boss location below has
    // stricter conditions.
    UseUpTheFirstDayInAGuild();
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    const LocationConfig* guildBossLocation = gameConfig.standardLocations.guildBoss;
    // The first guild a player joins leaves the boss location alone. From the second change on,
    // and only if the answer carries the hero's guild state, the location is started and its
    // starts are counted as used, so changing guilds does not bring fresh ones.
    if (numGuildChanges >= 2 && answer.heroGuildState && guildBossLocation != nullptr) {
        LocationProgressionData& location =
            userProgressionData.locations.GetOrCreateLocationProgress(guildBossLocation->id);
        // Start comes before the count is set, and the cooldown state is tested only afterwards,
        // since it may be absent. With a maximum of 2 activations the count is then 2, whatever
        // Start left there.
        location.Start(*guildBossLocation, clientNow, true);
        if (location.startLocationCooldownState != nullptr && guildBossLocation->startLocationCooldown) {
            location.startLocationCooldownState->numActivations =
                guildBossLocation->startLocationCooldown->maxActivations;
        }
    }
}

// Marks the guild boss bomb and the guild donation as fully used from now on. Each cooldown state
// is replaced as a whole: with a maximum of 3 it holds 3 activations, no restarts and the present
// client time. Content that lacks the bomb, its cooldown or the donation product skips that part.
void GuildProgression::UseUpTheFirstDayInAGuild() {
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    if (gameConfig.guildBoss != nullptr && gameConfig.guildBoss->bomb && gameConfig.guildBoss->bomb->cooldown) {
        userProgressionData.guild.guildBoss.bombCooldown =
            CooldownState{.numActivations = gameConfig.guildBoss->bomb->cooldown->maxActivations,
                          .numRestarts = 0,
                          .lastActivatedOn = clientNow};
    }
    const std::shared_ptr<const Product>& donation = gameConfig.standardProducts.guildDonationProduct;
    if (donation != nullptr) {
        if (ProductProgressionData* progress = userProgressionData.store.GetOrAddProductProgression(donation)) {
            // Set along with the cooldown, so the donation counts as bought even though the player
            // has paid nothing.
            progress->purchasedOnce = true;
            progress->purchaseCooldown = CooldownState{.numActivations = donation->purchaseCooldown.maxActivations,
                                                       .numRestarts = 0,
                                                       .lastActivatedOn = clientNow};
        }
    }
}

GuildProgression::LeaveGuildResult GuildProgression::LeaveGuild(ErrorCallback callback) {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    const GuildMember* me = guildState != nullptr ? guildState->GetMyGuildMember() : nullptr;
    // Without a loaded state, or without the player among its members, the role is unknown, so it
    // can't be decided whether to leave or to disband.
    if (me == nullptr) {
        return LeaveGuildResult::Error;
    }
    const std::string guildId = userProgressionData.guild.guildId;
    if (me->role == GuildMemberRole::Leader) {
        // A leader can go only as the last member, and the guild is then disbanded. With 2 members
        // the result is ErrorLeaderNotLastMember, and the lead has to be passed on first through
        // SetGuildMemberRole.
        if (guildState->guildMembers.size() != 1) {
            return LeaveGuildResult::ErrorLeaderNotLastMember;
        }
        playerEventService.DisbandGuild(guildId, Bind(this, [this, callback = std::move(callback)](MaybeError error) {
                                            if (!error) {
                                                LeaveGuild();
                                                GrixLogger::LogDebug("Guild disbanded");
                                            }
                                            CallIfSet(callback, error);
                                        }));
        return LeaveGuildResult::Ok;
    }
    // Any other role simply leaves. As with disbanding, the local guild data is not touched until
    // the server has agreed, and Ok says only that the request went out.
    playerEventService.LeaveGuild(guildId, Bind(this, [this, callback = std::move(callback)](MaybeError error) {
                                      if (!error) {
                                          LeaveGuild();
                                          GrixLogger::LogDebug("Did leave guild");
                                      }
                                      CallIfSet(callback, error);
                                  }));
    return LeaveGuildResult::Ok;
}

// Members

bool GuildProgression::SetGuildMemberRole(const std::string& memberUserId, GuildMemberRole role,
                                          ErrorCallback callback) {
    const bool cheat = settings.IsCheatMode();
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    const GuildMember* me = guildState != nullptr ? guildState->GetMyGuildMember() : nullptr;
    // Only the leader may change roles, except in cheat mode, and the target must be in the loaded
    // member list. False means that no request was sent and the callback will not run.
    if (me == nullptr || (me->role != GuildMemberRole::Leader && !cheat) ||
        guildState->GetGuildMember(memberUserId) == nullptr) {
        return false;
    }
    playerEventService.SetGuildMemberRole(
        userProgressionData.guild.guildId, memberUserId, GuildProgressionParser::GetMemberRoleString(role),
        Bind(this,
             [this, memberUserId, role, callback = std::move(callback)](MaybeError error) {
                 // State and member are looked up afresh, because pointers taken before the
                 // request could dangle: the member may have left or the state been replaced. If
                 // either is gone the role is not written, but the callback still runs.
                 GuildState* state = userProgressionData.guild.GetGuildState();
                 GuildMember* member = state != nullptr ? state->GetGuildMember(memberUserId) : nullptr;
                 if (!error && member != nullptr) {
                     // A new leader goes through the state's SetNewLeader instead of a plain role
                     // change, since the handover concerns the guild as a whole and not just this
                     // one member.
                     if (role == GuildMemberRole::Leader) {
                         state->SetNewLeader(*member);
                     } else {
                         member->role = role;
                     }
                 }
                 CallIfSet(callback, error);
             }),
        cheat);
    return true;
}

void GuildProgression::KickUser(const std::string& userId, ErrorCallback callback) {
    GuildProgressionData& guild = userProgressionData.guild;
    GuildState* guildState = guild.GetGuildState();
    if (!guild.IsInGuild() || guildState == nullptr) {
        return;
    }
    const GuildMember* target = guildState->GetGuildMember(userId);
    const GuildMember* me = guildState->GetMyGuildMember();
    // Players can't kick themselves. Both pointers come from the same guild state, so comparing
    // addresses is enough. The early returns in this method don't call the callback.
    if (target == nullptr || me == nullptr || target == me) {
        return;
    }
    // Both players are copied into DTOs before the request, as the member pointers may no longer
    // be valid when the answer arrives.
    const SocialPlayerDto source = GuildProgressionParser::GetSocialPlayer(*me->user);
    const SocialPlayerDto kicked = GuildProgressionParser::GetSocialPlayer(*target->user);
    playerEventService.KickGuildMember(
        guild.guildId, userId, settings.IsCheatMode(),
        Bind(this, [this, source, kicked, callback = std::move(callback)](
                       std::optional<KickGuildMemberResponseDto> answer, MaybeError error) {
            // The event is added only if the answer has an event id and the player still has a
            // guild state. The callback gets the result either way.
            if (!error && answer && answer->guildEventsState && answer->guildEventsState->guildEventId &&
                userProgressionData.guild.GetGuildState() != nullptr) {
                AddLocalGuildEvent(userProgressionData.guild.guildEvents, static_cast<int>(ChannelEventType::Kick),
                                   *answer->guildEventsState->guildEventId, source, kicked, {});
            }
            CallIfSet(callback, error);
        }));
}

// Enters an event the player caused into a local store at once, without waiting for it to come
// back over the channel. The store decides the channel, so the caller must pass the one that fits
// the event id: guild events, guild chat and challenge chat have separate ids and stores.
void GuildProgression::AddLocalGuildEvent(ChannelEventsProgressionData& store, int type, int64_t eventId,
                                          std::optional<SocialPlayerDto> source, std::optional<SocialPlayerDto> target,
                                          const std::string& content) {
    ChannelEvent channelEvent;
    channelEvent.type = static_cast<ChannelEventType>(type);
    channelEvent.channelId = store.channelId;
    // The id comes from the server's answer, except in DebugKick, which makes one up.
    channelEvent.channelEventId = eventId;
    // Server time, so that the event lines up with those of other players whatever this device's
    // clock says.
    channelEvent.timestamp = TimeManager::ServerTimeUtc();
    channelEvent.data = std::make_shared<const BasicGuildEventDto>(std::move(source), std::move(target), content);
    userProgression.channelEventProgression->AddNewGuildEventAndNotify(store, channelEvent, false);
}

// Chat and bulletin

bool GuildProgression::SendGuildChatMessage(std::string message,
                                            EventCallback<SendGuildChatMessageResponseDto> callback) {
    // FilterChatMessage edits the message in place, so the text sent and the text shown locally
    // are both the cleaned one. False means nothing was sent and the callback will not run.
    if (!FilterChatMessage(message) || !userProgressionData.guild.IsInGuild()) {
        return false;
    }
    playerEventService.SendGuildChatMessage(
        userProgressionData.guild.guildId, message,
        Bind(this, [this, message, callback = std::move(callback)](
                       std::optional<SendGuildChatMessageResponseDto> answer, MaybeError error) {
            if (!error) {
                // A sent message without an event id can't be entered locally, so it is only
                // logged. The caller still hears of success, as the server reported no error.
                if (answer && answer->guildEventsState && answer->guildEventsState->guildChatEventId) {
                    GrixLogger::LogDebug("Guild chat message sent");
                    AddLocalGuildEvent(
                        userProgressionData.guild.guildChatEvents, static_cast<int>(ChannelEventType::Chat),
                        *answer->guildEventsState->guildChatEventId, GetMySocialUser(), std::nullopt, message);
                } else {
                    GrixLogger::LogWarning("Guild chat message sent but no dto/guildChatEventId came");
                }
            }
            // The answer is moved into the callback, so this has to stay the last step that uses
            // it.
            CallIfSet(callback, std::move(answer), std::move(error));
        }));
    return true;
}

bool GuildProgression::SendGuildChallengeChatMessage(std::string message,
                                                     EventCallback<SendGuildChatMessageResponseDto> callback) {
    // Works like SendGuildChatMessage, but reads guildChallengeChatEventId and fills
    // guildChallengeChatEvents. Mixing the two pairs would put an id into the wrong channel's
    // store.
    if (!FilterChatMessage(message) || !userProgressionData.guild.IsInGuild()) {
        return false;
    }
    playerEventService.SendGuildChallengeChatMessage(
        userProgressionData.guild.guildId, message,
        Bind(this, [this, message, callback = std::move(callback)](
                       std::optional<SendGuildChatMessageResponseDto> answer, MaybeError error) {
            if (!error) {
                if (answer && answer->guildEventsState && answer->guildEventsState->guildChallengeChatEventId) {
                    GrixLogger::LogDebug("Guild challenge chat message sent");
                    AddLocalGuildEvent(
                        userProgressionData.guild.guildChallengeChatEvents, static_cast<int>(ChannelEventType::Chat),
                        *answer->guildEventsState->guildChallengeChatEventId, GetMySocialUser(), std::nullopt, message);
                } else {
                    GrixLogger::LogWarning(
                        "Guild challenge chat message sent but no dto/guildChallengeChatEventId came");
                }
            }
            CallIfSet(callback, std::move(answer), std::move(error));
        }));
    return true;
}

bool GuildProgression::SetGuildBulletin(const std::optional<std::string>& message, ErrorCallback callback, bool clear) {
    // A missing message and one that is empty after cleaning both become an empty string, and
    // clear then decides whether that is allowed.
    const std::string cleaned = FilterBulletin(message).value_or(std::string());
    // Empty text is refused unless clear is set, so a bulletin can't be wiped by accident with a
    // message of line breaks only. False means that nothing was sent and the callback will not
    // run.
    if ((cleaned.empty() && !clear) || !userProgressionData.guild.IsInGuild() || PlayerTexts::Refusal(cleaned, {})) {
        return false;
    }
    guildSynchronizer->SetGuildBulletin(
        userProgressionData.guild.guildId, cleaned,
        Bind(this, [this, cleaned, callback = std::move(callback)](std::optional<SetGuildBulletinResponseDto> answer,
                                                                   MaybeError error) {
            if (!error && answer && answer->guildEventsState && answer->guildEventsState->guildEventId &&
                userProgressionData.guild.GetGuildState() != nullptr) {
                // The event carries the cleaned text that was sent, not the player's raw input.
                // For a cleared bulletin that text is empty.
                AddLocalGuildEvent(userProgressionData.guild.guildEvents,
                                   static_cast<int>(ChannelEventType::BulletinChanged),
                                   *answer->guildEventsState->guildEventId, GetMySocialUser(), std::nullopt, cleaned);
            }
            CallIfSet(callback, error);
        }));
    return true;
}

void GuildProgression::ClearBulletin(ErrorCallback callback) {
    // No message plus the clear flag is the combination that gets an empty text past the check in
    // SetGuildBulletin.
    SetGuildBulletin(std::nullopt, std::move(callback), true);
}

// Guild-challenge chests and points

void GuildProgression::ClaimOldestGuildChallengeChest(OnClaimChest callback) {
    // Only one claim runs at a time. A second tap before the answer is told false at once, so the
    // same chest isn't requested twice.
    if (claimingGuildChallengeChest) {
        CallIfSet(callback, false, nullptr);
        return;
    }
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    const GuildChallengeRewardState* oldest =
        guildState != nullptr ? guildState->guildChallengeGuildState.GetOldestGuildChallengeRewardState() : nullptr;
    if (oldest == nullptr) {
        CallIfSet(callback, false, nullptr);
        return;
    }
    // The shared pointer is copied now because oldest points into the guild state, which may be
    // replaced before the answer arrives. The handler needs this reward to build the result.
    const std::shared_ptr<const Reward> reward = oldest->reward;
    // Set after the early returns and cleared first thing in the handler, before its own early
    // return. If either order changed, the flag could stay set and block later claims.
    claimingGuildChallengeChest = true;
    guildSynchronizer->ClaimGuildChallengeChest(
        userProgressionData.guild.guildId,
        Bind(this, [this, reward, callback = std::move(callback)](std::optional<ClaimRewardResponseDto> answer,
                                                                  MaybeError error) {
            claimingGuildChallengeChest = false;
            if (error || !answer) {
                CallIfSet(callback, false, nullptr);
                return;
            }
            std::shared_ptr<RewardResult> rewardResult = userProgressionData.inbox.AddRewardResult(
                answer->rewardResult, reward, "Guild challenge score reward", true);
            // The server's list replaces the local chest states as a whole. An empty list leaves
            // them as they are, and so does a guild state that has gone in the meantime, though
            // the reward is still added and saved.
            if (GuildState* state = userProgressionData.guild.GetGuildState();
                state != nullptr && !answer->rewards.empty()) {
                state->guildChallengeGuildState.guildChallengeRewardStates =
                    GetGuildChallengeRewards(gameConfig, &answer->rewards);
            }
            userProgressionData.SaveNow(true);
            CallIfSet(callback, true, rewardResult);
        }));
}

// Claims the waiting points of one guild challenge in the local state and returns the claimed
// entry, or null if there was nothing to claim. The other TryClaim methods pass an empty id when
// they find no candidate, and the check below turns it away quietly, without the warning a failed
// claim gets.
std::shared_ptr<GuildChallengeProgressionScoreEntry> GuildProgression::TryClaimGuildRewardPoints(
    const std::string& guildChallengeId) {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildChallengeId.empty() || guildState == nullptr) {
        return nullptr;
    }
    std::shared_ptr<GuildChallengeProgressionScoreEntry> entry =
        guildState->guildChallengeGuildState.ClaimPointsForGuildChallenge(guildChallengeId, gameConfig,
                                                                          userProgressionData.hero.level);
    if (entry == nullptr) {
        GrixLogger::LogWarning({CommonLogCategory::Breadcrumbs, LogTopic::Guild},
                               "Couldn't claim reward points of guild challenge: " + guildChallengeId);
        return nullptr;
    }
    GrixLogger::AddBreadcrumb(LogTopic::Guild, "Claiming reward points of guild challenge: {}", guildChallengeId);
    // The points are already claimed locally by now and the entry goes straight back to the
    // caller, so the server is told without a callback.
    gameEventService.ClaimGuildRewardPoints(userProgressionData.guild.guildId, guildChallengeId, nullptr);
    return entry;
}

// Looks for the next points only in the oldest score state, while
// TryClaimNextGuildRewardPointsForAnyScoreState searches them all. Neither reports what it
// claimed.
void GuildProgression::TryClaimNextGuildRewardPointsForOldestScoreState() {
    if (GuildState* guildState = userProgressionData.guild.GetGuildState()) {
        TryClaimGuildRewardPoints(
            guildState->guildChallengeGuildState.GetGuildChallengeIdOfNextClaimablePointsInOldestScoreState().value_or(
                std::string()));
    }
}

void GuildProgression::TryClaimNextGuildRewardPointsForAnyScoreState() {
    if (GuildState* guildState = userProgressionData.guild.GetGuildState()) {
        TryClaimGuildRewardPoints(
            guildState->guildChallengeGuildState.GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState().value_or(
                std::string()));
    }
}

std::shared_ptr<GuildChallengeProgressionScoreEntry>
GuildProgression::TryClaimNextAvailableGuildRewardPointsWithoutAChallenge() {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr) {
        return nullptr;
    }
    const std::string guildChallengeId =
        guildState->guildChallengeGuildState.GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState().value_or(
            std::string());
    // Points whose challenge is still among the player's live events are left alone here. Only
    // those that have lost their event are claimed.
    if (userProgressionData.liveEvents.HasGuildChallenge(guildChallengeId)) {
        return nullptr;
    }
    return TryClaimGuildRewardPoints(guildChallengeId);
}

// Claims orphaned points one challenge after another. It stops at the first id that is missing,
// already handled, still tied to a live event, or about to fill the score for the chest. It does
// not skip past such an id to look for later ones, so one live challenge at the front ends the
// run.
void GuildProgression::ClaimAllNextOrphanedGuildRewardPointsUnlessItReachesMaxNeeded() {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr) {
        return;
    }
    // Guarantees that the loop ends. The result of a claim isn't looked at, so an id whose claim
    // failed could be offered forever; here its second appearance stops the loop. If the ids come
    // as A, B, A, then A and B are each tried once.
    std::vector<std::string> claimed;
    while (true) {
        // Fetched again on each pass, so the loop does not lean on a pointer from before the last
        // claim.
        GuildState* state = userProgressionData.guild.GetGuildState();
        if (state == nullptr) {
            return;
        }
        const std::string guildChallengeId =
            state->guildChallengeGuildState.GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState().value_or(
                std::string());
        if (guildChallengeId.empty() || std::ranges::find(claimed, guildChallengeId) != claimed.end() ||
            userProgressionData.liveEvents.HasGuildChallenge(guildChallengeId) ||
            userProgressionData.guild.WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward(
                guildChallengeId)) {
            return;
        }
        TryClaimGuildRewardPoints(guildChallengeId);
        claimed.push_back(guildChallengeId);
    }
}

// Looks at the same next points that TryClaimNextAvailableGuildRewardPointsWithoutAChallenge would
// take. When this is true, that method claims nothing.
bool GuildProgression::HasNextClaimableGuildChallengeScoreAnAssociatedLiveEvent() const {
    const GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr) {
        return false;
    }
    const std::optional<std::string> guildChallengeId =
        guildState->guildChallengeGuildState.GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState();
    return guildChallengeId && userProgressionData.liveEvents.HasGuildChallenge(*guildChallengeId);
}

// Refreshes the guild's challenge state from the server. onAnswered runs after a failure as well,
// so it means that the wait is over and not that new data came. Outside a guild nothing is sent
// and it does not run.
void GuildProgression::GetGuildChallengeGuildState(std::function<void()> onAnswered) {
    if (!userProgressionData.guild.IsInGuild()) {
        return;
    }
    gameEventService.GetGuildChallengeGuildState(
        userProgressionData.guild.guildId,
        Bind(this, [this, onAnswered = std::move(onAnswered)](
                       std::optional<GetGuildChallengeGuildStateResponseDto> answer, MaybeError error) {
            if (!error && answer) {
                // The answer may lack a challenge mode, and the parser is then given a null
                // pointer for it.
                ParseGuildChallengeGameModeState(gameConfig, userProgressionData.guild.GetGuildState(),
                                                 answer->challengeGameMode ? &*answer->challengeGameMode : nullptr);
            }
            if (onAnswered) {
                onAnswered();
            }
        }));
}

void GuildProgression::SetGuildChallengeOptIn(bool optIn) {
    GuildChallengePlayerProgressionData& guildChallenge = userProgressionData.guild.guildChallenge;
    // Setting the present value again does nothing, which spares a save and a request.
    if (guildChallenge.optIn == optIn) {
        return;
    }
    // The choice takes effect and is saved at once. The server is told without a callback, so no
    // answer is handled here.
    guildChallenge.optIn = optIn;
    userProgressionData.SaveNow(true);
    gameEventService.SetGuildChallengeOptIn(optIn, nullptr);
}

// For developers

void GuildProgression::DebugKick() {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (!userProgressionData.guild.IsInGuild() || guildState == nullptr) {
        return;
    }
    const std::optional<SocialPlayerDto> me = GetMySocialUser();
    // One past the last sequence the poller knows for the guild channel, so the made-up event
    // looks like the next new one: after 41 it gets 42.
    const int64_t eventId =
        userProgression.channelPoller->GetChannelSequence(std::string(GuildState::guildChannel)) + 1;
    AddLocalGuildEvent(userProgressionData.guild.guildEvents, static_cast<int>(ChannelEventType::Kick), eventId, me, me,
                       {});
}

void GuildProgression::Cheat_SetGuildMemberData(const std::string& userId, DateTime lastActivityOnServerTime,
                                                std::optional<int> totalDonated) {
    // The local member is changed first, if it is in the list, and the request goes out even if it
    // isn't. A missing totalDonated leaves the local contribution as it is.
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr) {
        return;
    }
    if (GuildMember* member = guildState->GetGuildMember(userId)) {
        // The member's record keeps its last act on the device's clock, as the guild's state puts it there.
        member->lastActivityOn = TimeManager::ConvertToClientTime(lastActivityOnServerTime);
        if (totalDonated) {
            member->contributionAmount = *totalDonated;
        }
    }
    gameEventService.Cheat_SetGuildMemberData(userId, userProgressionData.guild.guildId,
                                              DateTimeExtension::ToMillisSince1970(lastActivityOnServerTime),
                                              totalDonated);
}

void GuildProgression::Cheat_AddGuildScore(int score, bool zeroParticipation) {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (!userProgressionData.guild.IsInGuild() || guildState == nullptr) {
        return;
    }
    // Without a current reward state the local part is skipped, and the score is only sent to the
    // server.
    if (GuildChallengeRewardState* newest =
            guildState->guildChallengeGuildState.GetCurrentGuildChallengeRewardState()) {
        // The score is capped at what the chest needs: 18 of 20 plus 5 gives 20, not 23. The
        // server still gets the full 5.
        newest->currentScore = std::min(newest->currentScore + score, newest->scoreNeeded);
        newest->UpdateReward(gameConfig, userProgressionData.hero.level);
        // The entry records the cheat's participation alone: its points are in the score already, and the chest's
        // bar, which adds the first waiting entry's points to the score, would count them twice (21 of 20).
        auto entry = std::make_shared<GuildChallengeProgressionScoreEntry>();
        entry->victory = true;
        entry->participation = Participation{.current = kCheatMaxParticipation, .max = kCheatMaxParticipation};
        newest->unclaimedChallengePoints.push_back(std::move(entry));
    }
    OrderedMap<std::string, int> participation;
    // Names only the player, with a participation of 0. Without the flag the map goes out empty.
    if (zeroParticipation) {
        participation[gameServices.GetLoginUser().userId] = 0;
    }
    gameEventService.Cheat_AddGuildScore(userProgressionData.guild.guildId, score, kCheatMaxParticipation,
                                         participation, nullptr);
}

void GuildProgression::Cheat_ClearGuildScore() {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (!userProgressionData.guild.IsInGuild() || guildState == nullptr) {
        return;
    }
    GuildChallengeRewardState* newest = guildState->guildChallengeGuildState.GetCurrentGuildChallengeRewardState();
    if (newest == nullptr) {
        return;
    }
    // Only the current value goes back to 0. The maximum stays, so the state can fill up again.
    if (newest->participation) {
        newest->participation->current = 0;
    }
    newest->reward = nullptr;
    newest->currentScore = 0;
    // The answer is only logged if it failed, and the local reset above is kept in either case.
    // The handler captures nothing, so it needs no tie to this object's lifetime.
    gameEventService.Cheat_ClearGuildScore(userProgressionData.guild.guildId, [](MaybeError error) {
        if (error) {
            GrixLogger::LogError(error->Message());
        }
    });
}

}  // namespace grix
