// Guilds: the search, membership, roles, chat, bulletin and the donation. Who may do what is checked here, against
// the guild's shared rows, whatever the client offered: a member's kick, a promotion by an officer, an edit by a
// member or a join past a level limit are refused with the codes that the client reads.

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "base/Utf8.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "content/store/Product.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/PlayerTexts.h"
#include "engine/assets/Assets.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerBots.h"
#include "server/ServerChannels.h"
#include "server/ServerGuildChallenge.h"
#include "server/ServerGuilds.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

// The codes of the refusals that the client tells apart.
constexpr const char* kNotGuildMember = "NOT_GUILD_MEMBER";
constexpr const char* kGuildFull = "GUILD_FULL";
constexpr const char* kHeroLevelTooLow = "HERO_LEVEL_TOO_LOW";
constexpr const char* kNotAllowed = "NOT_ALLOWED";
constexpr const char* kValidationError = "VALIDATION_ERROR";

/// How many guilds a search answers at most.
constexpr size_t kMostFound = 30;
/// The score that a guild's first challenge chest asks for, before any challenge has scored.
constexpr int kChallengeChestScore = 1000;
constexpr int kChallengeParticipants = 7;

GameEventOutcome Refuse(const char* code, std::string message) {
    return GameEventOutcome::Refuse(code, std::move(message));
}

const GuildConfig& Config(const GameEventContext& context) {
    return *context.content->guild;
}

bool IsCheat(const GameEventContext& context, const GameEvent& event) {
    return context.cheatsAllowed && event.cheatData && event.cheatData->cheatEnabled;
}

HeroGuildStateDto& HeroGuild(GameEventContext& context) {
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    GameModesDto& gameModes = modes ? *modes : modes.emplace();
    return gameModes.guild ? *gameModes.guild : gameModes.guild.emplace();
}

GuildStateAsker Asker(GameEventContext& context) {
    return GuildStateAsker{.userId = context.userId, .player = context.player};
}

SocialPlayerDto Me(const GameEventContext& context) {
    return ServerPlayers::Social(context.userId, context.player);
}

SocialPlayerDto SocialOf(const GuildMemberDto& member) {
    return SocialPlayerDto{.userId = member.userId,
                           .displayName = member.displayName,
                           .avatar = member.avatarUnitId,
                           .level = member.level};
}

std::string NowText(const GameEventContext& context) {
    return fmt::format("{}", context.nowMs);
}

/// A guild closes by asking for the highest level there is, or by its join type.
bool IsClosed(const GameEventContext& context, const GuildStateDto& guild) {
    const GuildSettingsDto settings = guild.guildSettings.value_or(GuildSettingsDto());
    return settings.guildJoinType == "CLOSED" || (Config(context).joinCriteriaLevelMax > 0 &&
                                                  settings.minLevelCriteria >= Config(context).joinCriteriaLevelMax);
}

int MaxMembers(const GuildStateDto& guild) {
    const int stated = guild.guildSettings ? guild.guildSettings->maxNumMembers : 0;
    return stated > 0 ? stated : ServerGuilds::kMaxMembers;
}

/// The guild icons that the device offers, from its menu setup: a guild shows one of them, or the default one.
struct FieldCatalogue {
    struct Entry {
        std::string id;
        void Describe(Archive& archive) { GRIX_FIELDS(archive, id); }
    };
    struct Icons {
        std::vector<Entry> guildIcons;
        std::optional<Entry> defaultGuildIcon;
        void Describe(Archive& archive) { GRIX_FIELDS(archive, guildIcons, defaultGuildIcon); }
    };
    Icons guildConfiguration;
    void Describe(Archive& archive) { GRIX_FIELDS(archive, guildConfiguration); }
};

constexpr const char* kMenuSetupFile = "ui/menu_setup.json";

/// The languages that a guild may say it speaks: the two-letter codes of ISO 639-1.
constexpr std::string_view kLanguages =
    "aa ab ae af ak am an ar as av ay az ba be bg bi bm bn bo br bs ca ce ch co cr cs cu cv cy da de dv dz ee el en "
    "eo es et eu fa ff fi fj fo fr fy ga gd gl gn gu gv ha he hi ho hr ht hu hy hz ia id ie ig ii ik io is it iu ja "
    "jv ka kg ki kj kk kl km kn ko kr ks ku kv kw ky la lb lg li ln lo lt lu lv mg mh mi mk ml mn mr ms mt my na nb "
    "nd ne ng nl nn no nr nv ny oc oj om or os pa pi pl ps pt qu rm rn ro ru rw sa sc sd se sg si sk sl sm sn so sq "
    "sr ss st su sv sw ta te tg th ti tk tl tn to tr ts tt tw ty ug uk ur uz ve vi vo wa wo xh yi yo za zh zu";

/// The countries that a guild may name: the two-letter codes of ISO 3166-1, and Kosovo's, which devices name too.
constexpr std::string_view kCountries =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW BY BZ "
    "CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO "
    "FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE "
    "JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO "
    "MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW "
    "PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM "
    "TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS XK YE YT ZA ZM ZW";

const FieldCatalogue& Catalogue() {
    static const FieldCatalogue catalogue = [] {
        const std::shared_ptr<const std::string> text = engine::Assets::ReadFile(kMenuSetupFile);
        if (text == nullptr) {
            return FieldCatalogue{};
        }
        return FromJson<FieldCatalogue>(*text, {.source = kMenuSetupFile});
    }();
    return catalogue;
}

/// Whether the code is one of the list, which holds codes of as many letters each, a blank apart.
bool IsCodeOf(std::string_view list, std::string_view code) {
    for (size_t at = 0; at + code.size() <= list.size(); at += code.size() + 1) {
        if (list.substr(at, code.size()) == code) {
            return true;
        }
    }
    return false;
}

bool IsLanguage(std::string_view code) {
    return code.size() == 2 && IsCodeOf(kLanguages, code);
}

/// A country as a device names it, in either case: the device's own region is the default.
bool IsCountry(std::string_view code) {
    if (code.size() != 2) {
        return false;
    }
    const std::string upper = {static_cast<char>(std::toupper(static_cast<unsigned char>(code[0]))),
                               static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])))};
    return IsCodeOf(kCountries, upper);
}

bool IsGuildIcon(std::string_view icon) {
    const FieldCatalogue::Icons& icons = Catalogue().guildConfiguration;
    return std::ranges::any_of(icons.guildIcons,
                               [&](const FieldCatalogue::Entry& entry) { return entry.id == icon; }) ||
           (icons.defaultGuildIcon && icons.defaultGuildIcon->id == icon);
}

/// The icon, language and country that other players are shown of a guild are the device's own choices or none:
/// anything else would reach every screen that shows the guild as it was sent.
std::optional<GameEventOutcome> RefuseFields(const std::string& icon, const std::string& language,
                                             const std::string& countryCode) {
    if (!icon.empty() && !IsGuildIcon(icon)) {
        return Refuse(kValidationError, "A guild's icon is one of the guild icons");
    }
    if (!language.empty() && !IsLanguage(language)) {
        return Refuse(kValidationError, "A guild's language is a two-letter code of ISO 639-1");
    }
    if (!countryCode.empty() && !IsCountry(countryCode)) {
        return Refuse(kValidationError, "A guild's country is a two-letter code of ISO 3166-1");
    }
    return std::nullopt;
}

/// The guild's name as it is kept: without blanks around it or line breaks in it.
std::string CleanName(std::string_view name) {
    return Replace(Replace(Trim(name), "\n", ""), "\r", "");
}

std::string WithoutLineBreaks(std::string_view text) {
    return Replace(Replace(text, "\n", ""), "\r", "");
}

std::optional<GameEventOutcome> RefuseName(const GameEventContext& context, const std::string& name) {
    if (auto refusal = PlayerTexts::Refusal(name, {.visible = true, .name = true})) {
        return Refuse(kValidationError, std::move(*refusal));
    }
    // The guild's name field takes the characters that a player's name field takes.
    if (auto refusal = PlayerTexts::NameCharactersRefusal(name)) {
        return Refuse(kValidationError, std::move(*refusal));
    }
    const int length = Utf8::Length(name);
    if (length < Config(context).minGuildNameLength || length > Config(context).maxGuildNameLength) {
        return Refuse(kValidationError,
                      fmt::format("A guild's name has {} to {} characters", Config(context).minGuildNameLength,
                                  Config(context).maxGuildNameLength));
    }
    return std::nullopt;
}

/// The description as it is kept, or the refusal of one that others could not read as written.
std::optional<GameEventOutcome> RefuseDescription(const GameEventContext& context, std::string_view raw,
                                                  std::string& description) {
    description = Utf8::Truncate(WithoutLineBreaks(raw), Config(context).maxDescriptionLength);
    if (auto refusal = PlayerTexts::Refusal(description, {})) {
        return Refuse(kValidationError, std::move(*refusal));
    }
    return std::nullopt;
}

/// The player's own membership of that guild, or the refusal of one who is not in it.
std::optional<GameEventOutcome> UnlessMember(GameEventContext& context, const std::string& guildId,
                                             GuildMemberDto& me) {
    if (guildId.empty() || ServerGuilds::GuildOf(*context.shared, context.userId) != guildId) {
        return Refuse(kNotGuildMember, fmt::format("The player is not a member of the guild {}", guildId));
    }
    std::optional<GuildMemberDto> found = ServerGuilds::Member(*context.shared, context.userId);
    if (!found) {
        return Refuse(kNotGuildMember, fmt::format("The player is not a member of the guild {}", guildId));
    }
    me = std::move(*found);
    return std::nullopt;
}

/// The member's own record as it now is, and the moment of its last act.
void Refresh(GameEventContext& context, const std::string& guildId, GuildMemberDto& me) {
    const SocialPlayerDto social = Me(context);
    me.displayName = social.displayName;
    me.avatarUnitId = social.avatar;
    me.level = std::max(1, social.level);
    me.lastActivityOn = NowText(context);
    const std::optional<SharedRow> row = context.shared->Find(ServerPopulation::Kinds::kGuildMember, me.userId);
    ServerGuilds::PutMember(*context.shared, guildId, me, row ? row->score : context.nowMs);
}

GetGuildStateResponseDto WholeAnswer(GameEventContext& context, const std::string& guildId) {
    return GetGuildStateResponseDto{
        .guild = ServerGuilds::Whole(*context.shared, context.guildStateParts, context.content, context.config,
                                     Asker(context), guildId),
        .heroGuildState = HeroGuild(context),
        .guildEventsState = ServerGuilds::EventsState(*context.shared, guildId)};
}

/// A newcomer's day in a guild that it joins starts with its donation and its guild boss bombs used up, as the device
/// counts them on joining: both are first there a day later. A founder keeps its own, since no guild's day is spent.
void SpendTheFirstDay(GameEventContext& context) {
    const std::string now = fmt::format("{}", context.nowMs);
    const GameConfig& content = *context.content;
    if (content.guildBoss != nullptr && content.guildBoss->bomb && content.guildBoss->bomb->cooldown) {
        HeroGuild(context).bombCooldown =
            CooldownStateDto{.numActivations = content.guildBoss->bomb->cooldown->maxActivations,
                             .numRestarts = 0,
                             .lastActivatedOn = now};
    }
    if (const std::shared_ptr<const Product>& donation = content.standardProducts.guildDonationProduct) {
        auto& products = context.player.hero->products->products;
        auto stored = std::ranges::find(products, donation->productId, &ProductPlayerStateDto::productId);
        if (stored == products.end()) {
            products.push_back(ProductPlayerStateDto{.productId = donation->productId});
            stored = std::prev(products.end());
        }
        stored->purchasedOnce = true;
        stored->purchaseCooldown = CooldownStateDto{
            .numActivations = donation->purchaseCooldown.maxActivations, .numRestarts = 0, .lastActivatedOn = now};
    }
}

CooldownState CooldownOf(const std::optional<CooldownStateDto>& stored) {
    CooldownState state;
    if (stored) {
        std::optional<DateTime> last;
        if (const std::optional<int64_t> ms = TryParse<int64_t>(stored->lastActivatedOn)) {
            last = DateTime::FromUnixMilliseconds(*ms);
        }
        state.Set(stored->numActivations, stored->numRestarts, last);
    }
    return state;
}

/// One start of the location's cooldown at `now`, as a start of the location takes it on the device.
void ActivateStartCooldown(const std::optional<CooldownConfig>& config, std::optional<CooldownStateDto>& stored,
                           DateTime now, std::optional<int> activations = std::nullopt) {
    if (!config || config->IsEmpty()) {
        return;
    }
    CooldownState state = CooldownOf(stored);
    state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(&state, &*config, now));
    stored = CooldownStateDto{
        .numActivations = activations.value_or(state.numActivations),
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
}

/// A player who joins a guild after its first starts the guild boss's location with its attempts used up, as its
/// device does on joining, so that a change of guilds gives no attempts anew. A first guild leaves them untouched.
void StartTheGuildBoss(GameEventContext& context) {
    const LocationConfig* location = context.content->standardLocations.guildBoss;
    if (location == nullptr) {
        return;
    }
    auto& locations = context.player.hero->progress->locations;
    auto found = std::ranges::find(locations, location->id, &LocationPlayerStateDto::locationId);
    if (found == locations.end()) {
        locations.push_back(LocationPlayerStateDto{.locationId = location->id});
        found = std::prev(locations.end());
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    found->startedOnce = true;
    if (location->scheduler != nullptr) {
        found->lock = LocationLockStatusPlayerStateDto{.startedOn = std::to_string(context.nowMs)};
    }
    if (location->startLocationCooldown) {
        ActivateStartCooldown(location->startLocationCooldown, found->startLocationCooldown, now,
                              location->startLocationCooldown->maxActivations);
    }
    ActivateStartCooldown(location->startLocationLockCooldown, found->startLocationLockCooldown, now);
}

/// The player joins the guild: its member row, its state's guild, and a count of its guild changes.
/// The challenge's runs that have started and that the device has not claimed: the device of a player who left a
/// guild let them go, and a guild's challenge tells a newcomer nothing, so the newcomer is told of them on its own
/// channel, fetches them, and each comes with its new guild's challenge. A run of the guild's own that the newcomer
/// did not hold takes the place of its runs under way, which its device then fetches afresh with the rest.
void TellRunningChallenges(GameEventContext& context, const std::string& guildId) {
    if (!context.player.hero->liveEvents) {
        return;
    }
    if (context.liveEvents != nullptr &&
        ServerGuildChallenge::HandOutGuildsRuns(*context.shared, *context.liveEvents, guildId, context.userId,
                                                context.player)) {
        context.shared->Tell(ServerChannels::UserChannel(context.userId), "NewLiveEventAvailable",
                             ToJson(ServerGuildChallenge::EveryRunHeld(context.player)));
        return;
    }
    std::vector<std::string> running;
    for (const LiveEventPlayerStateDto& liveEvent : context.player.hero->liveEvents->liveEvents) {
        if (liveEvent.type == ServerGuildChallenge::kLiveEventType && !liveEvent.claimed &&
            ServerLiveEvents::ReadMs(liveEvent.startsOn) <= context.nowMs &&
            context.nowMs < ServerLiveEvents::ReadMs(liveEvent.endsOn)) {
            running.push_back(liveEvent.liveEventId);
        }
    }
    if (!running.empty()) {
        context.shared->Tell(ServerChannels::UserChannel(context.userId), "NewLiveEventAvailable",
                             ToJson(NewLiveEventAvailableChannelEventDto{.liveEventIds = std::move(running)}));
    }
}

void Enter(GameEventContext& context, const std::string& guildId, const char* role) {
    ServerGuilds::PutMember(*context.shared, guildId,
                            ServerGuilds::MemberOf(context.userId, context.player, role, context.nowMs), context.nowMs);
    context.player.hero->guildId = guildId;
    HeroGuild(context).numGuildChanges += 1;
    TellRunningChallenges(context, guildId);
}

/// The member leaves the guild: its row, and its state's guild when it is the event's own player or another one.
void Exit(GameEventContext& context, const std::string& userId) {
    ServerGuilds::RemoveMember(*context.shared, userId);
    if (userId == context.userId) {
        context.player.hero->guildId.clear();
    } else if (PlayerStateDto* other = context.shared->Player(userId)) {
        other->hero->guildId.clear();
    }
}

/// The guild's first challenge chest, which each guild has before any challenge has scored for it.
void FirstChallengeChest(SharedRows& /*rows*/, const GameConfig* /*content*/, const GameConfigDto* /*config*/,
                         const GuildStateAsker& /*asker*/, GuildStateDto& guild) {
    if (guild.challengeGameMode && !guild.challengeGameMode->rewards.empty()) {
        return;
    }
    GuildChallengeProgressionRewardDto chest;
    chest.scoreNeeded = kChallengeChestScore;
    chest.reward = FromJson<RewardConfigDto>(R"({"items":{"currency_guild":{"min":100}}})");
    chest.challengeRewardConfigId = "guild_challenge_chest";
    chest.participation = ParticipationDto{.current = 0, .max = kChallengeParticipants};
    guild.challengeGameMode.emplace().rewards.push_back(std::move(chest));
}

GuildSearchResultDto Found(SharedRows& rows, const GuildStateDto& guild) {
    return GuildSearchResultDto{
        .guildId = guild.guildId,
        .guildTag = guild.guildTag,
        .name = guild.name,
        .description = guild.description,
        .icon = guild.icon,
        .language = guild.language,
        .countryCode = guild.countryCode,
        .numMembers = static_cast<int>(ServerGuilds::MemberCount(rows, guild.guildId)),
        .guildSettings = guild.guildSettings,
        .activityScorePct = guild.activityScorePct,
        .totalDonated = guild.donations ? guild.donations->totalDonated : 0,
        .lastSeasonDungeonPlacement = guild.lastSeasonDungeonPlacement,
    };
}

/// Whether the guild fits a browse: room left, the player's level, busy enough, of the country (or of none), and
/// placed as asked last season (places from 0, as the filter's bounds count them).
bool FitsBrowse(SharedRows& rows, const ListGuildsRequestDto& request, const GuildStateDto& guild) {
    const GuildSettingsDto settings = guild.guildSettings.value_or(GuildSettingsDto());
    if (!request.showFull && ServerGuilds::MemberCount(rows, guild.guildId) >= MaxMembers(guild)) {
        return false;
    }
    if (request.maxRequiredHeroLevel && settings.minLevelCriteria > *request.maxRequiredHeroLevel) {
        return false;
    }
    if (request.minActiveScore && guild.activityScorePct < *request.minActiveScore) {
        return false;
    }
    if (!request.countryCode.empty() && !guild.countryCode.empty() && guild.countryCode != request.countryCode) {
        return false;
    }
    if (request.minDungeonPlacement || request.maxDungeonPlacement) {
        if (!guild.lastSeasonDungeonPlacement) {
            return false;
        }
        const int place = *guild.lastSeasonDungeonPlacement - 1;
        if (place < request.minDungeonPlacement.value_or(0) ||
            place > request.maxDungeonPlacement.value_or(std::numeric_limits<int>::max())) {
            return false;
        }
    }
    return true;
}

bool FitsName(const ListGuildsRequestDto& request, const GuildStateDto& guild) {
    const std::string wanted = Trim(request.guildName, std::string(kWhiteSpace) + "#");
    return !wanted.empty() && (ContainsIgnoreCase(guild.name, wanted) || ToLower(guild.guildTag) == ToLower(wanted));
}

/// The busiest first, then by name.
void Order(std::vector<GuildStateDto>& guilds) {
    std::ranges::stable_sort(guilds, [](const GuildStateDto& left, const GuildStateDto& right) {
        if (left.activityScorePct != right.activityScorePct) {
            return left.activityScorePct > right.activityScorePct;
        }
        return left.name < right.name;
    });
}

/// A search by name or tag, or a browse by the filters; where nothing fits, open guilds with room in their place,
/// marked as such.
GameEventOutcome ListGuilds(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ListGuildsRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    std::vector<GuildStateDto> all = ServerGuilds::All(rows);
    Order(all);
    const bool byName = !Trim(request.guildName).empty();
    ListGuildsResponseDto answer;
    for (const GuildStateDto& guild : all) {
        if (answer.guilds.size() < kMostFound &&
            (byName ? FitsName(request, guild) : FitsBrowse(rows, request, guild))) {
            answer.guilds.push_back(Found(rows, guild));
        }
    }
    if (answer.guilds.empty()) {
        answer.fallbackResults = true;
        const ListGuildsRequestDto open{.maxRequiredHeroLevel = context.player.hero->level};
        for (const GuildStateDto& guild : all) {
            if (answer.guilds.size() < kMostFound && !IsClosed(context, guild) && FitsBrowse(rows, open, guild)) {
                answer.guilds.push_back(Found(rows, guild));
            }
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// Another guild as a visitor sees it: its record and members, without its channels.
GameEventOutcome ViewGuild(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ViewGuildRequestDto>(event.eventData.text);
    std::optional<GuildStateDto> guild = ServerGuilds::Find(*context.shared, request.guildId);
    if (!guild && request.guildId.empty()) {
        guild = ServerGuilds::FindByTag(*context.shared, request.guildTag);
    }
    if (!guild) {
        return GameEventRefusals::BadRequest(fmt::format("There is no guild {}{}", request.guildId, request.guildTag));
    }
    return GameEventOutcome::Success(ToJson(
        ViewGuildResponseDto{.guild = ServerGuilds::Whole(*context.shared, context.guildStateParts, context.content,
                                                          context.config, Asker(context), guild->guildId)}));
}

/// A tag of five letters and digits that no other guild has, drawn from the event.
std::string NewTag(SharedRows& rows, const std::string& seedText) {
    constexpr std::string_view kSigns = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    ServerPopulation::Draw draw(std::hash<std::string>{}(seedText));
    for (;;) {
        std::string tag;
        for (int sign = 0; sign < 5; ++sign) {
            tag += kSigns[static_cast<size_t>(draw.Below(static_cast<int>(kSigns.size())))];
        }
        if (!ServerGuilds::FindByTag(rows, tag)) {
            return tag;
        }
    }
}

bool NameTaken(SharedRows& rows, const std::string& name, const std::string& exceptGuildId) {
    return std::ranges::any_of(ServerGuilds::All(rows), [&](const GuildStateDto& guild) {
        return guild.guildId != exceptGuildId && ToLower(guild.name) == ToLower(name);
    });
}

int JoinLevel(const GameEventContext& context, int asked) {
    const int highest = Config(context).joinCriteriaLevelMax > 0 ? Config(context).joinCriteriaLevelMax : asked;
    return std::clamp(asked, 1, std::max(1, highest));
}

GameEventOutcome CreateGuild(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CreateGuildRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    if (!Config(context).canCreate && !IsCheat(context, event)) {
        return Refuse(kNotAllowed, "Guilds cannot be created");
    }
    if (!ServerGuilds::GuildOf(rows, context.userId).empty()) {
        return Refuse(kNotAllowed, "The player is in a guild already");
    }
    const std::string name = CleanName(request.name);
    if (auto refusal = RefuseName(context, name)) {
        return *refusal;
    }
    if (NameTaken(rows, name, "")) {
        return Refuse(kValidationError, fmt::format("A guild is called {} already", name));
    }
    std::string description;
    if (auto refusal = RefuseDescription(context, request.description, description)) {
        return *refusal;
    }
    if (auto refusal = RefuseFields(request.icon, request.language, request.countryCode)) {
        return *refusal;
    }
    if (Config(context).createGuildCost > 0) {
        const std::vector<ItemAmountConfig> cost = {
            ItemAmountConfig(context.content->standardItems.goldItem, Config(context).createGuildCost)};
        if (auto refusal = PlayerChanges::Take(*context.player.hero, cost, "a new guild")) {
            return *refusal;
        }
    }

    GuildStateDto guild;
    guild.guildId = fmt::format("g{}", std::hash<std::string>{}(context.userId + "/" + event.eventId) % 1000000000000);
    guild.name = name;
    guild.guildTag = NewTag(rows, guild.guildId);
    guild.description = description;
    guild.icon = request.icon;
    guild.language = request.language;
    guild.countryCode = request.countryCode;
    guild.donations = DonationsDto();
    guild.guildSettings = GuildSettingsDto{.guildJoinType = "OPEN",
                                           .minLevelCriteria = JoinLevel(context, request.minLevelCriteria),
                                           .maxNumMembers = ServerGuilds::kMaxMembers,
                                           .guildChallengeLevel = "Medium"};
    guild.activityScorePct = 100;
    ServerGuilds::Put(rows, guild);
    Enter(context, guild.guildId, ServerGuilds::kLeader);
    GetGuildStateResponseDto answer = WholeAnswer(context, guild.guildId);
    answer.guildEventsState->guildEventId = ServerGuilds::Tell(rows, guild.guildId, "guild", GuildEventTypes::kCreated,
                                                               BasicGuildEventDto(Me(context), std::nullopt, ""));
    answer.guildEventsState->lastGuildEventId = *answer.guildEventsState->guildEventId;
    return GameEventOutcome::Success(ToJson(answer));
}

/// The leader changes what the guild is; an officer only its description and challenge level.
GameEventOutcome EditGuild(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<EditGuildRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    std::optional<GuildStateDto> guild = ServerGuilds::Find(rows, request.guildId);
    if (!guild) {
        return Refuse(kNotGuildMember, fmt::format("There is no guild {}", request.guildId));
    }
    const bool cheat = IsCheat(context, event);
    const bool leader = me.role == ServerGuilds::kLeader || cheat;
    if (me.role != ServerGuilds::kOfficer && !leader) {
        return Refuse(kNotAllowed, "Only the guild's leader and officers edit it");
    }
    const std::string name = CleanName(request.name);
    GuildSettingsDto settings = guild->guildSettings.value_or(GuildSettingsDto());
    const int minLevel = JoinLevel(context, request.minLevelCriteria);
    const bool leadersPart = name != guild->name || request.icon != guild->icon ||
                             request.countryCode != guild->countryCode || minLevel != settings.minLevelCriteria;
    if (leadersPart && !leader) {
        return Refuse(kNotAllowed, "Only the guild's leader changes its name, icon, country and level");
    }
    if (auto refusal = RefuseFields(request.icon, request.language, request.countryCode)) {
        return *refusal;
    }
    if (name != guild->name) {
        if (auto refusal = RefuseName(context, name)) {
            return *refusal;
        }
        if (guild->numNameChanges >= Config(context).maxGuildNameChanges && !cheat) {
            return Refuse(kNotAllowed, "The guild has no name changes left");
        }
        if (NameTaken(rows, name, guild->guildId)) {
            return Refuse(kValidationError, fmt::format("A guild is called {} already", name));
        }
        if (!cheat) {
            guild->numNameChanges += 1;
        }
        guild->name = name;
    }
    if (request.guildChallengeLevel != "Easy" && request.guildChallengeLevel != "Medium" &&
        request.guildChallengeLevel != "Hard") {
        return Refuse(kValidationError, fmt::format("No challenge level is called {}", request.guildChallengeLevel));
    }
    if (auto refusal = RefuseDescription(context, request.description, guild->description)) {
        return *refusal;
    }
    guild->icon = request.icon;
    guild->language = request.language;
    guild->countryCode = request.countryCode;
    settings.minLevelCriteria = minLevel;
    settings.guildChallengeLevel = request.guildChallengeLevel;
    guild->guildSettings = settings;
    ServerGuilds::Put(rows, *guild);
    Refresh(context, request.guildId, me);
    // The other members take the guild afresh.
    ServerGuilds::Tell(rows, request.guildId, "guild", GuildEventTypes::kRefreshState,
                       BasicGuildEventDto(Me(context), std::nullopt, ""));
    return GameEventOutcome::Success(ToJson(WholeAnswer(context, request.guildId)));
}

GameEventOutcome JoinGuild(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ApplyJoinGuildRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    if (!ServerGuilds::GuildOf(rows, context.userId).empty()) {
        return Refuse(kNotAllowed, "The player is in a guild already");
    }
    const std::optional<GuildStateDto> guild = ServerGuilds::Find(rows, request.guildId);
    if (!guild) {
        return GameEventRefusals::BadRequest(fmt::format("There is no guild {}", request.guildId));
    }
    if (ServerGuilds::MemberCount(rows, guild->guildId) >= MaxMembers(*guild)) {
        return Refuse(kGuildFull, fmt::format("{} is full", guild->name));
    }
    // A closed guild takes no one, whatever the hero's level: its refusal is not the level's.
    if (IsClosed(context, *guild)) {
        return Refuse(kNotAllowed, fmt::format("{} is closed", guild->name));
    }
    const int minLevel = guild->guildSettings ? guild->guildSettings->minLevelCriteria : 0;
    if (context.player.hero->level < minLevel) {
        return Refuse(kHeroLevelTooLow, fmt::format("{} asks for hero level {}", guild->name, minLevel));
    }
    const int changesBefore = HeroGuild(context).numGuildChanges;
    Enter(context, guild->guildId, ServerGuilds::kMember);
    SpendTheFirstDay(context);
    if (HeroGuild(context).numGuildChanges >= 2) {
        StartTheGuildBoss(context);
    }
    const int64_t joined = ServerGuilds::Tell(rows, guild->guildId, "guild", GuildEventTypes::kJoined,
                                              BasicGuildEventDto(Me(context), std::nullopt, ""));
    GetGuildStateResponseDto answer = WholeAnswer(context, guild->guildId);
    answer.guildEventsState->guildEventId = joined;
    // The device counts the join itself on top of the answer's count, and starts the guild boss's location from its
    // second guild on: the answer carries the count as it stood before the join, which the stored state has counted.
    answer.heroGuildState->numGuildChanges = changesBefore;
    // The guild's bots greet a newcomer.
    ServerBots::Answer(rows, guild->guildId, context.userId);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome GetGuildState(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetGuildStateRequestDto>(event.eventData.text);
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    Refresh(context, request.guildId, me);
    return GameEventOutcome::Success(ToJson(WholeAnswer(context, request.guildId)));
}

GameEventOutcome GetHeroGuildState(GameEventContext& context, const GameEvent& /*event*/) {
    return GameEventOutcome::Success(ToJson(GetHeroGuildStateResponseDto{.heroGuildState = HeroGuild(context)}));
}

GameEventOutcome SetGuildBulletin(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetGuildBulletinRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    if (me.role != ServerGuilds::kLeader && me.role != ServerGuilds::kOfficer && !IsCheat(context, event)) {
        return Refuse(kNotAllowed, "Only the guild's leader and officers set its bulletin");
    }
    std::optional<GuildStateDto> guild = ServerGuilds::Find(rows, request.guildId);
    if (!guild) {
        return Refuse(kNotGuildMember, fmt::format("There is no guild {}", request.guildId));
    }
    const std::string message = Utf8::Truncate(WithoutLineBreaks(request.message), Config(context).maxBulletinLength);
    if (auto refusal = PlayerTexts::Refusal(message, {})) {
        return Refuse(kValidationError, std::move(*refusal));
    }
    Refresh(context, request.guildId, me);
    if (message.empty()) {
        guild->bulletin.reset();
    } else {
        guild->bulletin = GuildBulletinDto{
            .userId = me.userId, .displayName = me.displayName, .avatarUnitId = me.avatarUnitId, .message = message};
    }
    ServerGuilds::Put(rows, *guild);
    SetGuildBulletinResponseDto answer{.guildEventsState = ServerGuilds::EventsState(rows, request.guildId)};
    answer.guildEventsState->guildEventId =
        ServerGuilds::Tell(rows, request.guildId, "guild", GuildEventTypes::kBulletinChanged,
                           BasicGuildEventDto(SocialOf(me), std::nullopt, message));
    return GameEventOutcome::Success(ToJson(answer));
}

/// The guild goes with its last member.
void Disband(GameEventContext& context, const std::string& guildId, const GuildMemberDto& me) {
    ServerGuilds::Tell(*context.shared, guildId, "guild", GuildEventTypes::kLeft,
                       BasicGuildEventDto(SocialOf(me), std::nullopt, ""));
    Exit(context, context.userId);
    context.shared->Remove(ServerPopulation::Kinds::kGuild, guildId);
}

GameEventOutcome LeaveGuild(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<LeaveGuildRequestDto>(event.eventData.text);
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    const int64_t members = ServerGuilds::MemberCount(*context.shared, request.guildId);
    if (me.role == ServerGuilds::kLeader && members > 1) {
        return Refuse(kNotAllowed, "The leader hands the guild on before leaving it");
    }
    if (members <= 1) {
        Disband(context, request.guildId, me);
        return GameEventOutcome::Success();
    }
    ServerGuilds::Tell(*context.shared, request.guildId, "guild", GuildEventTypes::kLeft,
                       BasicGuildEventDto(SocialOf(me), std::nullopt, ""));
    Exit(context, context.userId);
    return GameEventOutcome::Success();
}

GameEventOutcome DisbandGuild(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<DisbandGuildRequestDto>(event.eventData.text);
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    if (me.role != ServerGuilds::kLeader) {
        return Refuse(kNotAllowed, "Only the guild's leader disbands it");
    }
    if (ServerGuilds::MemberCount(*context.shared, request.guildId) > 1) {
        return Refuse(kNotAllowed, "A guild with other members is not disbanded");
    }
    Disband(context, request.guildId, me);
    return GameEventOutcome::Success();
}

int RoleRank(const std::string& role) {
    if (role == ServerGuilds::kLeader) {
        return 2;
    }
    return role == ServerGuilds::kOfficer ? 1 : 0;
}

/// The other member of the player's guild that an event names, or the refusal.
std::optional<GameEventOutcome> FindOther(GameEventContext& context, const std::string& guildId,
                                          const std::string& userId, GuildMemberDto& other) {
    if (userId == context.userId) {
        return Refuse(kNotAllowed, "A member does not do that to itself");
    }
    std::optional<GuildMemberDto> found = ServerGuilds::Member(*context.shared, userId);
    if (!found || ServerGuilds::GuildOf(*context.shared, userId) != guildId) {
        return Refuse(kNotGuildMember, fmt::format("{} is not a member of the guild", userId));
    }
    other = std::move(*found);
    return std::nullopt;
}

/// The leader promotes and demotes; a new leader takes the old one's place, who becomes an officer.
GameEventOutcome SetGuildMemberRole(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetGuildMemberRoleRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    if (me.role != ServerGuilds::kLeader && !IsCheat(context, event)) {
        return Refuse(kNotAllowed, "Only the guild's leader changes its members' roles");
    }
    GuildMemberDto other;
    if (auto refusal = FindOther(context, request.guildId, request.userId, other)) {
        return *refusal;
    }
    if (request.role != ServerGuilds::kLeader && request.role != ServerGuilds::kOfficer &&
        request.role != ServerGuilds::kMember) {
        return Refuse(kValidationError, fmt::format("No role is called {}", request.role));
    }
    // Nothing would change, and the guild would be told of a promotion or demotion that did not happen.
    if (request.role == other.role) {
        return Refuse(kNotAllowed, fmt::format("The member is {} already", ToLower(other.role)));
    }
    const bool promoted = RoleRank(request.role) > RoleRank(other.role);
    if (request.role == ServerGuilds::kLeader) {
        for (GuildMemberDto& leader : ServerGuilds::Members(rows, request.guildId)) {
            if (leader.role == ServerGuilds::kLeader) {
                leader.role = ServerGuilds::kOfficer;
                const std::optional<SharedRow> row = rows.Find(ServerPopulation::Kinds::kGuildMember, leader.userId);
                ServerGuilds::PutMember(rows, request.guildId, leader, row ? row->score : context.nowMs);
                if (leader.userId == me.userId) {
                    me.role = ServerGuilds::kOfficer;
                }
            }
        }
    }
    other.role = request.role;
    const std::optional<SharedRow> row = rows.Find(ServerPopulation::Kinds::kGuildMember, other.userId);
    ServerGuilds::PutMember(rows, request.guildId, other, row ? row->score : context.nowMs);
    Refresh(context, request.guildId, me);
    ServerGuilds::Tell(rows, request.guildId, "guild",
                       promoted ? GuildEventTypes::kPromoted : GuildEventTypes::kDemoted,
                       BasicGuildEventDto(SocialOf(me), SocialOf(other), request.role));
    return GameEventOutcome::Success();
}

/// The leader removes anyone else, an officer plain members only; the kicked player's client is told on its own
/// channel, since it hears its old guild's channels no more.
GameEventOutcome KickGuildMember(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<KickGuildMemberRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    GuildMemberDto other;
    if (auto refusal = FindOther(context, request.guildId, request.userIdToKick, other)) {
        return *refusal;
    }
    const bool allowed = IsCheat(context, event)
                             ? other.role != ServerGuilds::kLeader
                             : RoleRank(me.role) > RoleRank(other.role) &&
                                   (me.role == ServerGuilds::kLeader || other.role == ServerGuilds::kMember);
    if (!allowed) {
        return Refuse(kNotAllowed, fmt::format("A member who is {} does not kick one who is {}", ToLower(me.role),
                                               ToLower(other.role)));
    }
    Exit(context, other.userId);
    Refresh(context, request.guildId, me);
    KickGuildMemberResponseDto answer{.guildEventsState = ServerGuilds::EventsState(rows, request.guildId)};
    answer.guildEventsState->guildEventId = ServerGuilds::Tell(rows, request.guildId, "guild", GuildEventTypes::kKicked,
                                                               BasicGuildEventDto(SocialOf(me), SocialOf(other), ""));
    rows.Tell(ServerChannels::UserChannel(other.userId), "RefreshGuildState", "{}");
    return GameEventOutcome::Success(ToJson(answer));
}

/// The line as it is kept, or the refusal of an empty one or of a member who speaks too often.
std::optional<GameEventOutcome> RefuseMessage(GameEventContext& context, std::string& message) {
    message = TrimEnd(Utf8::Truncate(message, Config(context).maxChatMessageLength));
    if (Trim(message).empty()) {
        return Refuse(kValidationError, "A message says something");
    }
    if (auto refusal = PlayerTexts::Refusal(message, {.lineBreaks = true, .visible = true})) {
        return Refuse(kValidationError, std::move(*refusal));
    }
    if (!context.channels.MaySpeak(context.userId, context.nowMs)) {
        return Refuse(ServerChannels::kTooManyLines,
                      fmt::format("A member says at most {} lines at once and then one every {} ms; wait a moment",
                                  ServerChannels::kLinesAtOnce, ServerChannels::kMsPerLine));
    }
    return std::nullopt;
}

/// A line in the guild's chat, kept with its history; a bot of the guild answers at once.
GameEventOutcome SendGuildChatMessage(GameEventContext& context, const GameEvent& event) {
    auto request = FromJson<SendGuildChatMessageRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    if (auto refusal = RefuseMessage(context, request.message)) {
        return *refusal;
    }
    Refresh(context, request.guildId, me);
    SendGuildChatMessageResponseDto answer{.guildEventsState = ServerGuilds::EventsState(rows, request.guildId)};
    answer.guildEventsState->guildChatEventId =
        ServerBots::Say(rows, request.guildId, SocialOf(me), GuildEventTypes::kChat, request.message);
    ServerBots::Answer(rows, request.guildId, context.userId);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome SendGuildChallengeChatMessage(GameEventContext& context, const GameEvent& event) {
    auto request = FromJson<SendGuildChatMessageRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    GuildMemberDto me;
    if (auto refusal = UnlessMember(context, request.guildId, me)) {
        return *refusal;
    }
    if (auto refusal = RefuseMessage(context, request.message)) {
        return *refusal;
    }
    Refresh(context, request.guildId, me);
    SendGuildChatMessageResponseDto answer{.guildEventsState = ServerGuilds::EventsState(rows, request.guildId)};
    answer.guildEventsState->guildChallengeChatEventId =
        ServerGuilds::Tell(rows, request.guildId, "guildchallengechat", GuildEventTypes::kChat,
                           BasicGuildEventDto(SocialOf(me), std::nullopt, request.message));
    return GameEventOutcome::Success(ToJson(answer));
}

/// A player who leaves everything shared hands its guild on first: to the officer, or else the member, of the highest
/// level; a guild of one goes with it.
void OnLeaving(SharedRows& rows, const std::string& userId) {
    const std::string guildId = ServerGuilds::GuildOf(rows, userId);
    if (guildId.empty()) {
        return;
    }
    std::vector<GuildMemberDto> members = ServerGuilds::Members(rows, guildId);
    const auto leaving = std::ranges::find(members, userId, &GuildMemberDto::userId);
    if (leaving == members.end()) {
        return;
    }
    const GuildMemberDto gone = *leaving;
    members.erase(leaving);
    if (members.empty()) {
        rows.Remove(ServerPopulation::Kinds::kGuild, guildId);
        return;
    }
    if (gone.role == ServerGuilds::kLeader) {
        // Members are listed officers first, each by level, so the first is the heir.
        GuildMemberDto& heir = members.front();
        heir.role = ServerGuilds::kLeader;
        const std::optional<SharedRow> row = rows.Find(ServerPopulation::Kinds::kGuildMember, heir.userId);
        ServerGuilds::PutMember(rows, guildId, heir, row ? row->score : rows.NowMs());
    }
    ServerGuilds::Tell(rows, guildId, "guild", GuildEventTypes::kLeft,
                       BasicGuildEventDto(SocialOf(gone), std::nullopt, ""));
}

}  // namespace

std::optional<GameEventOutcome> ServerGuilds::Donate(GameEventContext& context, int amount) {
    SharedRows& rows = *context.shared;
    const std::string guildId = GuildOf(rows, context.userId);
    std::optional<GuildStateDto> guild = Find(rows, guildId);
    std::optional<GuildMemberDto> me = Member(rows, context.userId);
    if (!guild || !me) {
        return Refuse(kNotGuildMember, "A donation goes to the player's guild, and the player is in none");
    }
    if (!guild->donations) {
        guild->donations.emplace();
    }
    guild->donations->totalDonated += amount;
    Put(rows, *guild);
    me->totalDonated = me->totalDonated.value_or(0) + amount;
    Refresh(context, guildId, *me);
    Tell(rows, guildId, "guild", GuildEventTypes::kDonated,
         BasicGuildEventDto(SocialOf(*me), std::nullopt, fmt::format("{}", amount)));
    return std::nullopt;
}

void ServerGuilds::ShareBuffs(GameEventContext& context, const std::vector<const BuffConfig*>& buffs) {
    SharedRows& rows = *context.shared;
    const std::string guildId = GuildOf(rows, context.userId);
    std::optional<GuildStateDto> guild = Find(rows, guildId);
    std::optional<GuildMemberDto> me = Member(rows, context.userId);
    if (!guild || !me) {
        return;
    }
    bool shared = false;
    for (const BuffConfig* buff : buffs) {
        if (buff == nullptr || buff->owner != BuffOwner::Guild) {
            continue;
        }
        if (!guild->buffs) {
            guild->buffs.emplace();
        }
        std::vector<BuffStateDto>& running = guild->buffs->buffs;
        auto found = std::ranges::find(running, buff->buffId, &BuffStateDto::buffId);
        if (found == running.end()) {
            found = running.insert(running.end(), BuffStateDto{.buffId = buff->buffId});
        }
        if (buff->HasDuration()) {
            const int64_t lengthMs = static_cast<int64_t>(buff->duration.GetTimeSpan().TotalMilliseconds());
            const int64_t endMs = found->end.empty() ? 0 : std::stoll(found->end);
            const int64_t startMs = std::max(context.nowMs, endMs);
            if (endMs <= context.nowMs) {
                found->start = std::to_string(context.nowMs);
            }
            found->end = std::to_string(startMs + lengthMs);
            found->numUsagesLeft = buff->numUsages;
        } else {
            // A buff of counted uses has no slot, which would end as it began: the guild gains its uses.
            found->numUsagesLeft += buff->numUsages;
        }
        me->seasonBuffContribution[buff->buffId] += 1;
        shared = true;
    }
    if (!shared) {
        return;
    }
    Put(rows, *guild);
    Refresh(context, guildId, *me);
    for (const GuildMemberDto& member : Members(rows, guildId)) {
        if (member.userId != context.userId) {
            rows.Tell(ServerChannels::UserChannel(member.userId), "RefreshGuildState", "{}");
        }
    }
}

void AddGuildHandlers(GameEventHandlers& handlers) {
    handlers.AddGuildStatePart(FirstChallengeChest);
    handlers.AddNeedingConfig({
        {"CREATE_GUILD_2", CreateGuild},
        {"EDIT_GUILD_2", EditGuild},
        {"JOIN_GUILD_2", JoinGuild},
        {"GET_GUILD_STATE_2", GetGuildState},
        {"GET_HERO_GUILD_STATE", GetHeroGuildState},
        {"SET_GUILD_BULLETIN", SetGuildBulletin},
    });
    handlers.AddPlayerEvents({
        {"LIST_GUILDS_2", ListGuilds},
        {"VIEW_GUILD_2", ViewGuild},
        {"LEAVE_GUILD", LeaveGuild},
        {"DISBAND_GUILD", DisbandGuild},
        {"SET_GUILD_MEMBER_ROLE", SetGuildMemberRole},
        {"KICK_GUILD_MEMBER_2", KickGuildMember},
        {"SEND_GUILD_CHAT_MESSAGE_2", SendGuildChatMessage},
        {"SEND_GUILD_CHALLENGE_CHAT_MESSAGE", SendGuildChallengeChatMessage},
    });
    handlers.AddLeaving(OnLeaving);
}

}  // namespace grix
