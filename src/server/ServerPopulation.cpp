#include "server/ServerPopulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/GuildConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/TermTable.h"
#include "engine/assets/Assets.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/config/PvpConfigDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/TeamGenerator.h"
#include "progression/GlobalData.h"
#include "server/PlayerStates.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerPlayers.h"
#include "server/SharedRows.h"

namespace grix {

void ServerPopulation::BotProfile::Describe(Archive& archive) {
    GRIX_FIELDS(archive, seed, countryCode, activity, actedUntilMs);
}

void ServerPopulation::LeaderboardEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, displayName, avatar, titleId, trophies, guildTag, guildIcon, country, tierReached,
                setReached, bossDamageDealtOnLastSet, crystalDamageDealtOnLastSet, numSetsOnTierReached,
                tierReachedVisualsId, loopIndex);
}

std::string ServerPopulation::Boards::GuildSeason(int season) {
    return fmt::format("{}{}", kGuildSeasonPrefix, season);
}

namespace {

using namespace ServerPopulation;

constexpr int64_t kHourMs = 60LL * 60 * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;
/// The most members a guild takes, where the content names no number.
constexpr int kGuildSize = 30;
/// The seasons before the current one whose final standings the population brings.
constexpr int kPastSeasons = 3;

/// The same number for the same text on every machine.
uint64_t HashOf(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char character : text) {
        hash = (hash ^ static_cast<unsigned char>(character)) * 0x100000001b3ULL;
    }
    return hash;
}

uint64_t SeedOf(uint64_t populationSeed, uint64_t index, uint64_t salt) {
    return Draw(populationSeed ^ (index * 0x9e3779b97f4a7c15ULL) ^ (salt << 48)).Next();
}

std::string LettersAndDigits(Draw& draw, std::string_view pattern) {
    static constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr std::string_view kDigits = "23456789";
    std::string code;
    for (const char place : pattern) {
        const std::string_view from = place == '1' ? kDigits : kLetters;
        code += from[static_cast<size_t>(draw.Below(static_cast<int>(from.size())))];
    }
    return code;
}

/// What the content offers to make bots of, looked up once.
struct Makings {
    int maxLevel = 50;
    int closedLevel = 50;
    /// The content's player units by line-up element, rarest last.
    std::map<UnitElement, std::vector<const UnitTypeConfig*>> units;
    std::map<EquipmentSlot, std::vector<const ItemConfig*>> equipment;
    /// The main story's locations in order, as the client walks them.
    std::vector<const LocationConfig*> story;
    /// The story's quests, each with the place in `story` of the location that completes it.
    std::vector<std::pair<std::string, int>> storyQuests;
    std::vector<std::string> avatars;
    /// The trophy points that a season's place pays, with the title it gives, the most points first.
    std::vector<std::pair<int, std::string>> titles;
};

constexpr std::array<UnitElement, 4> kLineupElements = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                                        UnitElement::PURPLE};

Makings MakingsOf(const GameConfig& content) {
    Makings makings;
    if (content.playerLevelXpTable != nullptr && content.playerLevelXpTable->GetMaxLevel() > 1) {
        makings.maxLevel = content.playerLevelXpTable->GetMaxLevel();
    }
    makings.closedLevel = content.guild != nullptr && content.guild->joinCriteriaLevelMax > 0
                              ? content.guild->joinCriteriaLevelMax
                              : makings.maxLevel;
    for (const UnitTypeConfig* unit : content.playerUnits) {
        if (unit != nullptr && unit->player && unit->available && unit->upgradeTable) {
            makings.units[unit->element].push_back(unit);
        }
    }
    for (auto& [element, units] : makings.units) {
        std::ranges::stable_sort(units, {}, [](const UnitTypeConfig* unit) { return static_cast<int>(unit->rarity); });
    }
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::Equipment)) {
        if (item != nullptr && item->equipment && item->equipment->variantIndex == 0) {
            makings.equipment[item->equipment->slot].push_back(item);
        }
    }
    makings.story = ServerPlayers::Story(content, false);
    for (const std::shared_ptr<const QuestConfig>& quest : content.allQuests) {
        const LocationConfig* completes = quest != nullptr && quest->IsCampaignQuest() ? quest->claimLocation : nullptr;
        const auto place = std::ranges::find(makings.story, completes);
        if (completes != nullptr && place != makings.story.end()) {
            makings.storyQuests.emplace_back(quest->id, static_cast<int>(place - makings.story.begin()));
        }
    }
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    if (universe != nullptr && universe->pvpConfiguration != nullptr) {
        for (const AvatarEntry& avatar : universe->pvpConfiguration->avatars) {
            makings.avatars.push_back(avatar.id);
        }
    }
    if (content.pvpGameMode && content.pvpGameMode->pvpGameModeConfig &&
        !content.pvpGameMode->pvpGameModeConfig->seasonConfigs.empty()) {
        for (const auto& [id, place] :
             content.pvpGameMode->pvpGameModeConfig->seasonConfigs.front().leagueSeasonEndPositions) {
            if (place.trophyPoints > 0 && !place.titleId.empty()) {
                makings.titles.emplace_back(place.trophyPoints, place.titleId);
            }
        }
        std::ranges::stable_sort(makings.titles, std::greater{}, &std::pair<int, std::string>::first);
    }
    return makings;
}

/// The title of the best season place that the trophy points could have come from: points gathered over seasons
/// hold at least one place worth as many. None for points that the places without a title could have paid.
std::string TitleOf(const Makings& makings, int trophyPoints) {
    for (const auto& [points, titleId] : makings.titles) {
        if (trophyPoints >= points) {
            return titleId;
        }
    }
    return {};
}

/// A team power for the level, along the balancing tools' pairs of power and hero level.
int TeamPowerAt(int level, int maxLevel) {
    static constexpr std::array<std::pair<int, int>, 4> kPowerAtLevel = {
        {{1, 1200}, {10, 3000}, {20, 8000}, {50, 32000}}};
    // The content's range of levels is laid over the tools' range.
    const double scaled = 1.0 + (level - 1) * 49.0 / std::max(1, maxLevel - 1);
    for (size_t index = 1; index < kPowerAtLevel.size(); ++index) {
        const auto [lowLevel, lowPower] = kPowerAtLevel[index - 1];
        const auto [highLevel, highPower] = kPowerAtLevel[index];
        if (scaled <= highLevel) {
            const double share = (scaled - lowLevel) / (highLevel - lowLevel);
            return static_cast<int>(lowPower + share * (highPower - lowPower));
        }
    }
    return kPowerAtLevel.back().second;
}

/// The unit of the element nearest to the rarity, drawn among those of that rarity.
const UnitTypeConfig* UnitNear(const Makings& makings, UnitElement element, Rarity rarity, Draw& draw) {
    const auto found = makings.units.find(element);
    if (found == makings.units.end() || found->second.empty()) {
        return nullptr;
    }
    const std::vector<const UnitTypeConfig*>& units = found->second;
    int best = std::numeric_limits<int>::max();
    for (const UnitTypeConfig* unit : units) {
        best = std::min(best, std::abs(static_cast<int>(unit->rarity) - static_cast<int>(rarity)));
    }
    std::vector<const UnitTypeConfig*> nearest;
    for (const UnitTypeConfig* unit : units) {
        if (std::abs(static_cast<int>(unit->rarity) - static_cast<int>(rarity)) == best) {
            nearest.push_back(unit);
        }
    }
    return draw.Pick(nearest);
}

UnitPlayerStateDto UnitAt(const UnitTypeConfig& type, int rank) {
    rank = std::clamp(rank, type.startRank, std::max(type.startRank, type.GetMaxRank()));
    const int abilityLevel = std::clamp(type.GetMaxAbilityLevelForUnitRank(rank), 0, type.GetMaxAbilityLevel());
    return UnitPlayerStateDto{.unitId = type.id, .rank = rank, .attackLevel = abilityLevel, .spellLevel = abilityLevel};
}

std::string* Place(UnitLineupDto& lineup, UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            return &lineup.RED;
        case UnitElement::YELLOW:
            return &lineup.YELLOW;
        case UnitElement::GREEN:
            return &lineup.GREEN;
        case UnitElement::PURPLE:
            return &lineup.PURPLE;
        default:
            return &lineup.BLUE;
    }
}

std::string NameOf(const Material& material, Draw& draw, int index) {
    if (material.names.empty()) {
        return fmt::format("Hero {}", index + 1);
    }
    std::string name = draw.Pick(material.names);
    // Many players share a first name, and some set their number beside it.
    if (draw.Chance(25)) {
        name += fmt::format("{}", draw.Between(1, 99));
    }
    return name;
}

struct Bot {
    std::string userId;
    PlayerStateDto player;
    BotProfile profile;
    int rating = 0;
    int trophyPoints = 0;
};

/// What the guilds are made from, kept for every bot while the states themselves are written one at a time: a load
/// test's population does not fit in memory as whole states.
struct Summary {
    std::string userId;
    std::string name;
    std::string avatar;
    int level = 0;
    int rating = 0;
    std::string guildId;
};

Summary SummaryOf(const Bot& bot) {
    const HeroPlayerStateDto& hero = *bot.player.hero;
    return Summary{
        .userId = bot.userId, .name = hero.name, .avatar = hero.avatar, .level = hero.level, .rating = bot.rating};
}

Bot MakeBot(const Makings& makings, const Material& material, uint64_t populationSeed, int index, int64_t nowMs) {
    Bot bot;
    bot.userId = fmt::format("bot{:06d}", index);
    bot.profile.seed = SeedOf(populationSeed, static_cast<uint64_t>(index), 1);
    Draw draw(bot.profile.seed);

    PlayerStateDto& player = bot.player;
    player = PlayerStates::NewPlayer();
    HeroPlayerStateDto& hero = *player.hero;
    hero.name = NameOf(material, draw, index);
    hero.claimedStartState = true;
    hero.energy->lastUpdatedThreshold = fmt::format("{}", nowMs);
    // Most players are early in the game, and a few are far on.
    hero.level = 1 + static_cast<int>(std::floor((makings.maxLevel - 1) * std::pow(draw.Unit(), 1.6)));
    bot.profile.countryCode = material.countries.empty() ? std::string() : draw.Pick(material.countries);
    bot.profile.activity = draw.Between(1, 100);
    bot.profile.actedUntilMs = nowMs;

    // Creatures at the team power of the level, as the team generator maps a power to a rarity and a rank.
    const int teamPower = static_cast<int>(TeamPowerAt(hero.level, makings.maxLevel) * (0.85 + 0.3 * draw.Unit()));
    Rarity rarity = Rarity::Common;
    int rank = 0;
    TeamGenerator::GetRarityRankFromScore(teamPower, rarity, rank);
    UnitLineupDto lineup;
    std::vector<UnitPlayerStateDto>& units = hero.units->units;
    for (const UnitElement element : kLineupElements) {
        const auto drawn =
            static_cast<Rarity>(std::clamp(static_cast<int>(rarity) + draw.Between(-1, 0),
                                           static_cast<int>(Rarity::Common), static_cast<int>(Rarity::Mythical)));
        const UnitTypeConfig* type = UnitNear(makings, element, drawn, draw);
        if (type == nullptr) {
            continue;
        }
        units.push_back(UnitAt(*type, rank + draw.Between(-1, 1)));
        *Place(lineup, element) = type->id;
        // A few more of the element on the bench, weaker.
        for (int more = draw.Between(0, 2); more > 0; --more) {
            const UnitTypeConfig* benched = UnitNear(
                makings, element,
                static_cast<Rarity>(std::max(static_cast<int>(Rarity::Common), static_cast<int>(drawn) - 1)), draw);
            if (benched != nullptr &&
                std::ranges::find(units, benched->id, &UnitPlayerStateDto::unitId) == units.end()) {
                units.push_back(UnitAt(*benched, rank - draw.Between(1, 3)));
            }
        }
    }
    OrderedMap<std::string, LineupDto>& lineups = *hero.progress->gameModes->gameModeLineups;
    for (const GameMode mode : {GameMode::Campaign, GameMode::Pvp}) {
        lineups[GameModeLineups::GetLineupId(mode)] = LineupDto{.unitLineup = lineup};
    }
    if (!makings.avatars.empty()) {
        hero.avatar = draw.Pick(makings.avatars);
    } else if (!units.empty()) {
        hero.avatar = units.front().unitId;
    }

    // What the hero wears: a piece in most slots, of those that its level allows.
    EquipmentDto& equipment = *hero.equipment;
    if (!equipment.equipmentItems) {
        equipment.equipmentItems.emplace();
    }
    for (const auto& [slot, items] : makings.equipment) {
        std::vector<const ItemConfig*> allowed;
        for (const ItemConfig* item : items) {
            if (item->equipment->minHeroLevel <= hero.level) {
                allowed.push_back(item);
            }
        }
        if (allowed.empty() || !draw.Chance(80)) {
            continue;
        }
        const ItemConfig* item = draw.Pick(allowed);
        std::optional<EquippedItemDto>* place = nullptr;
        EquipmentItemsDto& worn = *equipment.equipmentItems;
        switch (slot) {
            case EquipmentSlot::Weapon:
                place = &worn.weapon;
                break;
            case EquipmentSlot::Head:
                place = &worn.head;
                break;
            case EquipmentSlot::Body:
                place = &worn.body;
                break;
            case EquipmentSlot::Hands:
                place = &worn.hands;
                break;
            case EquipmentSlot::Waist:
                place = &worn.waist;
                break;
            case EquipmentSlot::Feet:
                place = &worn.feet;
                break;
            case EquipmentSlot::Shoulder:
                place = &worn.shoulder;
                break;
            case EquipmentSlot::BodyLower:
                place = &worn.bodyLower;
                break;
            case EquipmentSlot::Skin:
                place = &worn.skin;
                break;
            case EquipmentSlot::SkinOverlay:
                place = &worn.skinOverlay;
                break;
            case EquipmentSlot::Hair:
                place = &worn.hair;
                break;
            case EquipmentSlot::FaceOverlay:
                place = &worn.faceOverlay;
                break;
            default:
                break;
        }
        if (place == nullptr) {
            continue;
        }
        *place = EquippedItemDto{.itemId = item->id};
        equipment.equipmentInventory.push_back(EquipmentItemDto{
            .itemId = item->id, .receivedOn = nowMs, .unlockedVariants = item->equipment->defaultUnlockedVariants});
    }

    // How far along the main story, by level.
    if (!makings.story.empty()) {
        const int storySize = static_cast<int>(makings.story.size());
        const double share = static_cast<double>(hero.level) / makings.maxLevel * (0.6 + 0.4 * draw.Unit());
        const int completed = std::clamp(static_cast<int>(share * storySize), 1, storySize);
        hero.progress->gameModes->campaign =
            CampaignStateDto{.startedLocations = std::min(storySize, completed + 1), .completedLocations = completed};
        // The story's quests of the places behind the bot, claimed as a player claims them: a referrer counts them.
        for (const auto& [questId, place] : makings.storyQuests) {
            if (place < completed) {
                if (!hero.quests) {
                    hero.quests.emplace();
                }
                hero.quests->quests.push_back(QuestPlayerStateDto{.questId = questId,
                                                                  .questConfigId = questId,
                                                                  .questStatus = "CLAIMED",
                                                                  .claimedOnce = true,
                                                                  .timesClaimed = 1});
            }
        }
    }

    // The arena: a rating that grows with the level, and trophy points for those who have long been at the top.
    bot.rating = std::max(0, 200 + hero.level * 40 + draw.Between(-150, 250));
    bot.trophyPoints = bot.rating > 1200 ? (bot.rating - 1200) / 10 * draw.Between(1, 4) : 0;
    PvpStateDto& pvp = hero.progress->gameModes->pvp.emplace();
    pvp.rating = bot.rating;
    pvp.titleId = TitleOf(makings, bot.trophyPoints);

    hero.referralState->referralCode = ReferralCodeOf(bot.profile.seed);
    return bot;
}

// Guilds.

struct GuildPlan {
    std::string guildId;
    GuildStateDto guild;
    int members = 0;
    int strength = 0;
    std::vector<Summary*> joined;
};

/// Twenty guilds of every sort: open and closed, level limits, countries, busy and quiet ones, some full, and the
/// first one open to a new hero with room left.
std::vector<GuildPlan> PlanGuilds(const Makings& makings, const Material& material, const Settings& settings) {
    std::vector<GuildPlan> plans;
    Draw draw(SeedOf(settings.seed, 0, 2));
    for (int index = 0; index < settings.guilds; ++index) {
        GuildPlan plan;
        plan.guildId = fmt::format("guild{:03d}", index);
        GuildStateDto& guild = plan.guild;
        guild.guildId = plan.guildId;
        guild.name = index < static_cast<int>(material.guildNames.size())
                         ? material.guildNames[static_cast<size_t>(index)]
                         : fmt::format("Guild {}", index + 1);
        guild.guildTag = index < static_cast<int>(material.guildTags.size())
                             ? material.guildTags[static_cast<size_t>(index)]
                             : fmt::format("G{}", index + 1);
        guild.icon = fmt::format("guild_icon_{}", draw.Between(1, 12));
        guild.language = "en";
        guild.description = material.guildDescriptions.empty() ? std::string() : draw.Pick(material.guildDescriptions);
        const int sort = index % 5;
        // Half of them name a country; the rest are for everyone.
        guild.countryCode =
            material.countries.empty() || draw.Chance(50) ? std::string() : draw.Pick(material.countries);
        GuildSettingsDto rules{.guildJoinType = "OPEN",
                               .minLevelCriteria = 1,
                               .maxNumMembers = kGuildSize,
                               .guildChallengeLevel = "Medium"};
        switch (sort) {
            case 0:  // Open to anyone, full or nearly.
                plan.members = index == 0 ? 12 : kGuildSize - draw.Between(0, 1);
                break;
            case 1:  // A level limit.
                rules.minLevelCriteria = std::max(2, makings.maxLevel * draw.Between(15, 45) / 100);
                plan.members = draw.Between(14, kGuildSize);
                break;
            case 2:  // Closed.
                rules.guildJoinType = "CLOSED";
                rules.minLevelCriteria = makings.closedLevel;
                plan.members = draw.Between(8, kGuildSize);
                rules.guildChallengeLevel = "Hard";
                break;
            case 3:  // Small and quiet.
                plan.members = draw.Between(3, 9);
                rules.guildChallengeLevel = "Easy";
                break;
            default:  // Strong, high level.
                rules.minLevelCriteria = std::max(2, makings.maxLevel * draw.Between(50, 70) / 100);
                plan.members = kGuildSize;
                break;
        }
        guild.guildSettings = rules;
        guild.activityScorePct = index == 0 ? 80 : (sort == 3 ? draw.Between(1, 20) : draw.Between(20, 100));
        plans.push_back(std::move(plan));
    }
    return plans;
}

/// The guilds' members: bots drawn in turn, each guild taking those of its level and none twice.
void FillGuilds(std::vector<GuildPlan>& plans, std::vector<Summary>& bots, const Settings& settings) {
    std::vector<int> order(bots.size());
    for (size_t index = 0; index < order.size(); ++index) {
        order[index] = static_cast<int>(index);
    }
    Draw draw(SeedOf(settings.seed, 0, 3));
    for (size_t index = order.size(); index > 1; --index) {
        std::swap(order[index - 1], order[static_cast<size_t>(draw.Below(static_cast<int>(index)))]);
    }
    std::vector<bool> taken(bots.size(), false);
    for (GuildPlan& plan : plans) {
        // A closed guild's members joined before it closed, at any level of its veterans.
        const GuildSettingsDto& rules = *plan.guild.guildSettings;
        const int minLevel = rules.guildJoinType == "CLOSED" ? rules.minLevelCriteria * 2 / 5 : rules.minLevelCriteria;
        for (const int candidate : order) {
            if (static_cast<int>(plan.joined.size()) >= plan.members) {
                break;
            }
            Summary& bot = bots[static_cast<size_t>(candidate)];
            if (!taken[static_cast<size_t>(candidate)] && bot.level >= minLevel) {
                taken[static_cast<size_t>(candidate)] = true;
                plan.joined.push_back(&bot);
            }
        }
        std::ranges::stable_sort(plan.joined, std::greater<>(), [](const Summary* bot) { return bot->level; });
        for (Summary* bot : plan.joined) {
            plan.strength += bot->level * 100 + bot->rating / 10;
            bot->guildId = plan.guildId;
        }
    }
}

/// The last full hour before the moment: seeded times fall on whole hours, so a population made a few seconds apart
/// is the same.
int64_t HourOf(int64_t nowMs) {
    return nowMs - nowMs % kHourMs;
}

class Writer {
public:
    Writer(ServerDatabase& database, int64_t nowMs)
        : nowMs(nowMs),
          user(database.Prepare(
              "INSERT INTO users (user_id, secret_salt, secret_hash, player, is_bot) VALUES (?, '', '', ?, 1)")),
          row(database.Prepare("INSERT OR REPLACE INTO shared_rows (kind, key, grp, user_id, other_user_id, score, "
                               "value, changed_on) VALUES (?, ?, ?, ?, '', ?, ?, ?)")),
          channelEvent(
              database.Prepare("INSERT OR REPLACE INTO channel_events (channel, seq, event) VALUES (?, ?, ?)")) {}

    void User(const std::string& userId, const PlayerStateDto& player) {
        user.Reset();
        user.Bind(1, userId).Bind(2, ToJson(player)).Step();
    }

    void Row(std::string_view kind, std::string_view key, std::string_view group, std::string_view userId,
             int64_t score, const std::string& value) {
        row.Reset();
        row.Bind(1, kind)
            .Bind(2, key)
            .Bind(3, group)
            .Bind(4, userId)
            .Bind(5, score)
            .Bind(6, value)
            .Bind(7, nowMs)
            .Step();
    }

    /// An event of a channel's past, which the channels take up as they open.
    void ChannelEvent(std::string_view channel, const ChannelEventDto& event) {
        channelEvent.Reset();
        channelEvent.Bind(1, channel).Bind(2, event.seq).Bind(3, ToJson(event)).Step();
    }

private:
    int64_t nowMs;
    ServerDatabase::Statement user;
    ServerDatabase::Statement row;
    ServerDatabase::Statement channelEvent;
};

SocialPlayerDto SocialOf(const Summary& bot) {
    return SocialPlayerDto{.userId = bot.userId, .displayName = bot.name, .avatar = bot.avatar, .level = bot.level};
}

void WriteGuild(Writer& writer, GuildPlan& plan, const Material& material, const Settings& settings, int index,
                int64_t nowMs) {
    Draw draw(SeedOf(settings.seed, static_cast<uint64_t>(index), 4));
    GuildStateDto& guild = plan.guild;
    int totalDonated = 0;
    const int64_t hour = HourOf(nowMs);
    for (size_t place = 0; place < plan.joined.size(); ++place) {
        const Summary& bot = *plan.joined[place];
        const int donated = draw.Between(0, 40) * 100;
        totalDonated += donated;
        GuildMemberDto member{.userId = bot.userId,
                              .displayName = bot.name,
                              .avatarUnitId = bot.avatar,
                              .role = place == 0 ? "LEADER" : (place <= 2 ? "OFFICER" : "MEMBER"),
                              .totalDonated = donated,
                              .level = bot.level,
                              .lastActivityOn = fmt::format("{}", hour - draw.Between(0, 72) * kHourMs),
                              .guildChallengeOptIn = draw.Chance(70),
                              .guildChallengeEligible = true};
        const int64_t joinedOn = hour - draw.Between(3, 90) * kDayMs;
        writer.Row(Kinds::kGuildMember, bot.userId, plan.guildId, bot.userId, joinedOn, ToJson(member));
    }
    guild.donations = DonationsDto{.totalDonated = totalDonated};
    if (!plan.joined.empty() && !material.bulletins.empty()) {
        const Summary& author = *plan.joined[static_cast<size_t>(draw.Below(std::min<int>(3, plan.joined.size())))];
        guild.bulletin = GuildBulletinDto{.userId = author.userId,
                                          .displayName = author.name,
                                          .avatarUnitId = author.avatar,
                                          .message = draw.Pick(material.bulletins)};
    }

    // The chat of the last three days: who joined, who gave what, and what was said. Each line is also the past of
    // the guild's chat channel, which a member's client reads as it joins.
    const std::string chatChannel = fmt::format("guildchat.{}", plan.guildId);
    std::vector<std::pair<ChannelEventDto, std::string>> lines;
    const int count = plan.joined.empty() ? 0 : draw.Between(6, 24);
    int64_t at = hour - 72 * kHourMs;
    for (int line = 0; line < count; ++line) {
        at += draw.Between(20, 180) * 60 * 1000;
        const Summary& speaker = *plan.joined[static_cast<size_t>(draw.Below(static_cast<int>(plan.joined.size())))];
        BasicGuildEventDto said(SocialOf(speaker), std::nullopt, std::string());
        std::string type = GuildEventTypes::kChat;
        const int what = draw.Below(10);
        if (what == 0) {
            type = GuildEventTypes::kJoined;
        } else if (what == 1) {
            type = GuildEventTypes::kDonated;
            said.content = fmt::format("{}", draw.Between(1, 10) * 100);
        } else if (what <= 3 && !material.greetings.empty()) {
            said.content = draw.Pick(material.greetings);
        } else if (!material.chatLines.empty()) {
            said.content = draw.Pick(material.chatLines);
        } else {
            continue;
        }
        const int64_t seq = static_cast<int64_t>(lines.size()) + 1;
        lines.emplace_back(ChannelEventDto{.timestamp = fmt::format("{}", at),
                                           .eventId = fmt::format("{}.{}", chatChannel, seq),
                                           .seq = seq,
                                           .type = type,
                                           .data = RawJson{ToJson(said)}},
                           speaker.userId);
    }
    for (const auto& [line, speakerId] : lines) {
        writer.Row(Kinds::kChatLine, fmt::format("{}/{:010d}", plan.guildId, line.seq), plan.guildId, speakerId,
                   line.seq, ToJson(line));
        writer.ChannelEvent(chatChannel, line);
    }
    plan.guild.members.clear();
    writer.Row(Kinds::kGuild, plan.guildId, "", "", guild.activityScorePct, ToJson(guild));
}

/// A guild's entry on a season's board, its tier and set as far as its progress takes it, read as the raid reads a
/// real guild's (`ServerGuildBoss`): a thousand for each set beaten, through the raid's tiers and again, and the share
/// of the set fought beside. So what the row shows grows with the progress that ranks it.
LeaderboardEntry GuildEntry(const GuildStateDto& guild, int64_t progress) {
    constexpr int64_t kProgressPerSet = 1000;
    constexpr int kBossDamagePerShare = 50;
    constexpr int kCrystalDamagePerShare = 20;
    const std::vector<ServerGuildBoss::TierConfig>& tiers = ServerGuildBoss::Config().tiers;
    const int setsInTier =
        !tiers.empty() && !tiers.front().sets.empty() ? static_cast<int>(tiers.front().sets.size()) : 5;
    const int tierCount = std::max(1, static_cast<int>(tiers.size()));
    const int64_t sets = std::max<int64_t>(0, progress) / kProgressPerSet;
    const int share = static_cast<int>(std::max<int64_t>(0, progress) % kProgressPerSet);
    const int tier = static_cast<int>(sets / setsInTier % tierCount);
    return LeaderboardEntry{
        .id = guild.guildId,
        .displayName = guild.name,
        .guildTag = guild.guildTag,
        .guildIcon = guild.icon,
        .country = guild.countryCode,
        .tierReached = tier,
        .setReached = static_cast<int>(sets % setsInTier),
        .bossDamageDealtOnLastSet = share * kBossDamagePerShare,
        .crystalDamageDealtOnLastSet = share * kCrystalDamagePerShare,
        .numSetsOnTierReached = setsInTier,
        .tierReachedVisualsId = tier < static_cast<int>(tiers.size()) ? tiers[static_cast<size_t>(tier)].visualsId : "",
        .loopIndex = static_cast<int>(sets / (static_cast<int64_t>(setsInTier) * tierCount))};
}

/// The guilds' final standings in the seasons before the current one, strongest first with some upsets, and each
/// guild's place in the last of them.
void WritePastSeasons(Writer& writer, std::vector<GuildPlan>& plans, const Settings& settings, int64_t nowMs) {
    const int current = GuildSeasonAt(nowMs).season;
    for (int back = 1; back <= kPastSeasons && current - back >= 0; ++back) {
        const int season = current - back;
        Draw draw(SeedOf(settings.seed, static_cast<uint64_t>(season), 5));
        std::vector<std::pair<int64_t, GuildPlan*>> ranked;
        for (GuildPlan& plan : plans) {
            if (!plan.joined.empty()) {
                ranked.emplace_back(plan.strength * draw.Between(80, 120) / 100, &plan);
            }
        }
        std::ranges::stable_sort(ranked, std::greater<>(), &std::pair<int64_t, GuildPlan*>::first);
        for (size_t place = 0; place < ranked.size(); ++place) {
            GuildPlan& plan = *ranked[place].second;
            const int64_t progress = ranked[place].first;
            const LeaderboardEntry entry = GuildEntry(plan.guild, progress);
            const std::string board = Boards::GuildSeason(season);
            writer.Row(Kinds::kLeaderboardEntry, board + "/" + plan.guildId, board, "", progress, ToJson(entry));
            if (back == 1) {
                // The record counts places from 1, as the guilds show them.
                plan.guild.lastSeasonDungeonPlacement = static_cast<int>(place) + 1;
            }
        }
    }
}

/// A term file's texts whose keys start with the prefix, in the file's order.
std::vector<std::string> TermsOf(const std::vector<TermLine>& lines, std::string_view prefix) {
    std::vector<std::string> texts;
    for (const TermLine& line : lines) {
        if (line.key.starts_with(prefix)) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

/// The lines of a list file, without blanks and "#" comments.
std::vector<std::string> ListOf(std::string_view path) {
    std::vector<std::string> lines;
    const std::shared_ptr<const std::string> text = engine::Assets::ReadFile(path);
    if (text == nullptr) {
        return lines;
    }
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string line = text->substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty() && line.front() != '#') {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

ServerPopulation::GuildSeason ServerPopulation::GuildSeasonAt(int64_t nowMs) {
    constexpr int64_t kFirstSeasonMs = 1704067200000LL;  // Monday, 1 January 2024, 00:00 UTC
    constexpr int64_t kSeasonMs = 14 * kDayMs;
    const int season = nowMs <= kFirstSeasonMs ? 0 : static_cast<int>((nowMs - kFirstSeasonMs) / kSeasonMs);
    const int64_t start = kFirstSeasonMs + season * kSeasonMs;
    return GuildSeason{.season = season, .startsOnMs = start, .endsOnMs = start + kSeasonMs};
}

void ServerPopulation::ProgressGuildSeason(SharedRows& rows) {
    const int64_t nowMs = rows.NowMs();
    const GuildSeason current = GuildSeasonAt(nowMs);
    // The raid is fought for the season's first days; its board then stands as they left it.
    const ServerGuildBoss::Season raid = ServerGuildBoss::SeasonAt(nowMs);
    const bool fought = ServerGuildBoss::IsActive(raid, nowMs);
    // The bots' guilds and their strength: their members' levels. A guild with a raid is on its boards by its raid's
    // blows, its bots' among them, even once no real player is left in it.
    std::vector<std::pair<GuildStateDto, int64_t>> guilds;
    for (const SharedRow& row : rows.Group(Kinds::kGuild, "")) {
        const std::vector<SharedRow> members = rows.Group(Kinds::kGuildMember, row.key);
        if (members.empty() ||
            std::ranges::any_of(members, [&](const SharedRow& member) { return !rows.IsBot(member.userId); }) ||
            rows.Find(ServerGuildBoss::kRaidKind, row.key)) {
            continue;
        }
        int64_t strength = 0;
        for (const SharedRow& member : members) {
            strength += FromJson<GuildMemberDto>(member.value).level * 100;
        }
        guilds.emplace_back(FromJson<GuildStateDto>(row.value), strength);
    }
    // The season of now, and the final standings of the seasons before it that no one played while the back end ran.
    for (int back = 0; back <= kPastSeasons && current.season - back >= 0; ++back) {
        const int season = current.season - back;
        const std::string board = Boards::GuildSeason(season);
        if (back > 0 && rows.Count(Kinds::kLeaderboardEntry, board) > 0) {
            continue;
        }
        const bool ended = back > 0 || !fought;
        const double share = ended ? 1.0
                                   : std::clamp(static_cast<double>(nowMs - raid.startsOnMs) /
                                                    static_cast<double>(raid.endsOnMs - raid.startsOnMs),
                                                0.0, 1.0);
        for (const auto& [guild, strength] : guilds) {
            Draw draw(SeedOf(HashOf(guild.guildId), static_cast<uint64_t>(season), 6));
            // Each guild's pace is its own for the season; most of the damage is done early.
            const double pace = 0.6 + 0.8 * draw.Unit();
            const int64_t progress = static_cast<int64_t>(static_cast<double>(strength) * pace * std::sqrt(share));
            const std::string key = fmt::format("{}/{}", board, guild.guildId);
            const std::optional<SharedRow> entry = rows.Find(Kinds::kLeaderboardEntry, key);
            if (entry && (ended || entry->score >= progress)) {
                continue;
            }
            rows.Put(SharedRow{.kind = Kinds::kLeaderboardEntry,
                               .key = key,
                               .group = board,
                               .score = progress,
                               .value = ToJson(GuildEntry(guild, progress))});
        }
        if (back == 1) {
            // Last season's places, which the guilds show.
            int64_t place = 0;
            for (const SharedRow& entry : rows.Ranked(Kinds::kLeaderboardEntry, board, 0, 1000)) {
                const std::string guildId = entry.key.substr(board.size() + 1);
                if (std::optional<SharedRow> row = rows.Find(Kinds::kGuild, guildId)) {
                    auto guild = FromJson<GuildStateDto>(row->value);
                    guild.lastSeasonDungeonPlacement = static_cast<int>(place) + 1;
                    row->value = ToJson(guild);
                    rows.Put(std::move(*row));
                }
                ++place;
            }
        }
    }
}

std::string ServerPopulation::ReferralCodeOf(uint64_t seed) {
    Draw draw(seed ^ 0x7265666572726c73ULL);
    return LettersAndDigits(draw, "AAA11AAA");
}

ServerPopulation::Material ServerPopulation::Material::FromPackage() {
    Material material;
    material.names = ListOf("content/population/names.txt");
    for (const std::string& line : ListOf("content/population/guilds.txt")) {
        // "TAG Name of the guild"
        const size_t space = line.find(' ');
        if (space == std::string::npos) {
            continue;
        }
        material.guildTags.push_back(line.substr(0, space));
        material.guildNames.push_back(line.substr(space + 1));
    }
    material.countries = ListOf("content/population/countries.txt");
    if (const auto terms = engine::Assets::ReadFile("localization/English/population.txt")) {
        const std::vector<TermLine> lines = ParseTermFile("population.txt", *terms);
        material.bulletins = TermsOf(lines, "population/bulletin_");
        material.chatLines = TermsOf(lines, "population/chat_");
        material.greetings = TermsOf(lines, "population/greeting_");
        material.guildDescriptions = TermsOf(lines, "population/guild_description_");
    }
    return material;
}

int ServerPopulation::SeedIfEmpty(ServerDatabase& database, const GameConfig* content, const Material& material,
                                  const Settings& settings, int64_t nowMs) {
    if (content == nullptr || settings.bots <= 0) {
        return 0;
    }
    if (database.Prepare("SELECT 1 FROM users WHERE is_bot = 1 LIMIT 1").Step()) {
        return 0;
    }
    const Makings makings = MakingsOf(*content);
    const int64_t hour = HourOf(nowMs);
    std::vector<Summary> bots;
    bots.reserve(static_cast<size_t>(settings.bots));
    for (int index = 0; index < settings.bots; ++index) {
        bots.push_back(SummaryOf(MakeBot(makings, material, settings.seed, index, hour)));
    }
    std::vector<GuildPlan> guilds = PlanGuilds(makings, material, settings);
    FillGuilds(guilds, bots, settings);

    database.InTransaction([&] {
        Writer writer(database, hour);
        for (int index = 0; index < settings.bots; ++index) {
            // Made again, the same, with its guild: one whole state at a time.
            Bot bot = MakeBot(makings, material, settings.seed, index, hour);
            bot.player.hero->guildId = bots[static_cast<size_t>(index)].guildId;
            writer.User(bot.userId, bot.player);
            writer.Row(Kinds::kBot, bot.userId, "", bot.userId, 0, ToJson(bot.profile));
            writer.Row(Kinds::kReferralCode, bot.player.hero->referralState->referralCode, "", bot.userId, 0, "{}");
            const HeroPlayerStateDto& hero = *bot.player.hero;
            LeaderboardEntry entry{.id = bot.userId,
                                   .displayName = hero.name,
                                   .avatar = hero.avatar,
                                   .titleId = hero.progress->gameModes->pvp->titleId};
            const std::string entryJson = ToJson(entry);
            writer.Row(Kinds::kLeaderboardEntry, fmt::format("{}/{}", Boards::kPvpRating, bot.userId),
                       Boards::kPvpRating, bot.userId, bot.rating, entryJson);
            if (bot.trophyPoints > 0) {
                writer.Row(Kinds::kLeaderboardEntry, fmt::format("{}/{}", Boards::kPvpTrophies, bot.userId),
                           Boards::kPvpTrophies, bot.userId, bot.trophyPoints, entryJson);
            }
        }
        WritePastSeasons(writer, guilds, settings, nowMs);
        for (size_t index = 0; index < guilds.size(); ++index) {
            WriteGuild(writer, guilds[index], material, settings, static_cast<int>(index), nowMs);
        }
    });
    return settings.bots;
}

}  // namespace grix
