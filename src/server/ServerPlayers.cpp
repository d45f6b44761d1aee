/*
 * Checks and applies changes to a player's name and avatar, keeps the shared rows that show the
 * player to others in step with them, and builds the profile that others see. The player's own
 * state is the source, and the shared rows hold copies of it: the referral code, the leaderboard
 * entries and the guild membership. A change of name first goes through all its checks, then into
 * the hero, then through Touch, which makes missing rows, and last through ShowNameAndAvatar,
 * which rewrites the copies. The profile puts together story progress, rating, gear level and
 * guild rank from the state, the content and those rows. Functions that take a player's state
 * expect its hero to be present.
 */
#include "server/ServerPlayers.h"

#include <algorithm>
#include <array>
#include <set>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/PlayerTexts.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/units/GameModeLineups.h"
#include "progression/GlobalData.h"
#include "server/Accounts.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerChannels.h"
#include "server/ServerGuilds.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"
#include "services/PlayerProfileService.h"

namespace grix {
namespace {

namespace Kinds = ServerPopulation::Kinds;
namespace Boards = ServerPopulation::Boards;

/// The longest avatar id taken.
constexpr size_t kLongestAvatar = 64;

/// An avatar that the player may pick: one of the designed avatars, or, where the catalogue has none, a creature's
/// portrait.
bool IsAvatar(const GameConfig& content, const std::string& avatar) {
    // An empty id is accepted and means that the player has no avatar set.
    if (avatar.empty()) {
        return true;
    }
    // The size counts bytes, and an id of exactly 64 still passes.
    if (avatar.size() > kLongestAvatar) {
        return false;
    }
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    // Once the catalogue lists any avatars, only those are accepted and a creature's id is
    // refused, unless it is also in the list.
    if (universe != nullptr && universe->pvpConfiguration != nullptr && !universe->pvpConfiguration->avatars.empty()) {
        return std::ranges::any_of(universe->pvpConfiguration->avatars,
                                   [&](const AvatarEntry& entry) { return entry.id == avatar; });
    }
    const UnitTypeConfig* unit = content.GetUnit(avatar, false);
    return unit != nullptr && unit->player;
}

// Touch writes the rating entry under this key and Profile looks guild entries up by it, so both
// must build it the same way. It gives each id one entry per board.
std::string EntryKey(std::string_view board, std::string_view id) {
    return fmt::format("{}/{}", board, id);
}

int RatingOf(const PlayerStateDto& player) {
    // Either missing level, progress or game modes, leads to an empty optional here, and so to a
    // rating of 0.
    const auto& modes = player.hero->progress ? player.hero->progress->gameModes : std::nullopt;
    return modes && modes->pvp ? modes->pvp->rating : 0;
}

/// A referral code that no one has yet: eight characters, three letters, two digits and three letters.
std::string NewReferralCode(SharedRows& rows) {
    for (;;) {
        const std::string random = Accounts::RandomHex(8);
        const std::string code = ServerPopulation::ReferralCodeOf(std::stoull(random, nullptr, 16));
        // A code that is taken leads to another draw. The code is not reserved by this check, only
        // by the row that Touch puts right after it.
        if (!rows.Find(Kinds::kReferralCode, code)) {
            return code;
        }
    }
}

bool IsCompleted(const LocationPlayerStateDto& location) {
    // One encounter completed once is enough. A location without encounters is not completed.
    return std::ranges::any_of(location.encounters,
                               [](const EncounterPlayerStateDto& encounter) { return encounter.completedOnce; });
}

}  // namespace

void ServerPlayers::Touch(SharedRows& rows, const std::string& userId, PlayerStateDto& player) {
    if (!player.hero->referralState) {
        player.hero->referralState.emplace();
    }
    ReferralStateDto& referral = *player.hero->referralState;
    // There are two cases: a player without a code gets a new one, while a player whose code has
    // no row keeps the code and only has it registered again. The code a player has already handed
    // out therefore does not change.
    if (referral.referralCode.empty() || !rows.Find(Kinds::kReferralCode, referral.referralCode)) {
        if (referral.referralCode.empty()) {
            referral.referralCode = NewReferralCode(rows);
        }
        rows.Put(SharedRow{.kind = Kinds::kReferralCode, .key = referral.referralCode, .userId = userId});
    }
    const std::string key = EntryKey(Boards::kPvpRating, userId);
    const std::optional<SharedRow> entry = rows.Find(Kinds::kLeaderboardEntry, key);
    const int rating = RatingOf(player);
    // The row is written only when it is missing or the rating differs, so repeated calls cost no
    // write. A rating of 0 gets an entry too. A new name alone does not lead to a write here,
    // which is why ShowNameAndAvatar exists.
    if (!entry || entry->score != rating) {
        const HeroPlayerStateDto& hero = *player.hero;
        rows.Put(SharedRow{.kind = Kinds::kLeaderboardEntry,
                           .key = key,
                           .group = Boards::kPvpRating,
                           .userId = userId,
                           .score = rating,
                           .value = ToJson(ServerPopulation::LeaderboardEntry{
                               .id = userId, .displayName = hero.name, .avatar = hero.avatar})});
    }
}

GameEventOutcome ServerPlayers::SetNameAndAvatar(GameEventContext& context, const GameEvent& event,
                                                 std::string_view rawName, const std::string& avatar,
                                                 NameOrigin origin) {
    // Trimming comes first, so that the checks, the comparison with the present name and the
    // stored name all use the same text.
    const std::string name = Trim(rawName);
    if (auto refusal = PlayerTexts::Refusal(name, {.visible = true, .name = true})) {
        return GameEventRefusals::BadRequest(std::move(*refusal));
    }
    const int length = PlayerTexts::NameLength(name);
    if (length < PlayerProfileService::minPlayerNameLength || length > PlayerProfileService::maxPlayerNameLength) {
        return GameEventRefusals::BadRequest(fmt::format("A name has {} to {} characters, not {}",
                                                         PlayerProfileService::minPlayerNameLength,
                                                         PlayerProfileService::maxPlayerNameLength, length));
    }
    // This is checked before anything on the hero changes, as are all the refusals here, so a
    // refused request leaves name, avatar and counter as they were.
    if (!IsAvatar(*context.content, avatar)) {
        return GameEventRefusals::BadRequest(fmt::format("No avatar is called {}", avatar));
    }
    HeroPlayerStateDto& hero = *context.player.hero;
    // A name kept from before stays with its avatar changed; a new one holds only what the name's field lets a player
    // type, as the device refuses it.
    if (name != hero.name) {
        if (auto refusal = PlayerTexts::NameCharactersRefusal(name)) {
            return GameEventRefusals::BadRequest(std::move(*refusal));
        }
    }
    // UnlessCheat gives a refusal unless the event may pass as a cheat, so an empty result means
    // that it may.
    const bool cheat = !GameEventRefusals::UnlessCheat(context, event).has_value();
    // A generated name for a hero that has none yet is free and does not use up one of the allowed
    // changes.
    const bool firstName = origin == NameOrigin::Generated && hero.name.empty();
    if (name != hero.name && !cheat && !firstName) {
        // With a limit of 1, the first change raises the counter from 0 to 1 and the second is
        // refused. A change of avatar alone does not get here, as the name is the same.
        if (hero.numNameChanges >= context.content->maxHeroNameChanges) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("The name has been changed {} times already, which is all "
                                                        "that is allowed",
                                                        hero.numNameChanges));
        }
        ++hero.numNameChanges;
    }
    hero.name = name;
    hero.avatar = avatar;
    // Touch goes first so that the rating entry exists, and the next call then writes the new name
    // and avatar into every entry, including those that Touch left alone.
    Touch(*context.shared, context.userId, context.player);
    ShowNameAndAvatar(*context.shared, context.userId, context.player);
    return GameEventOutcome::Success();
}

void ServerPlayers::ShowNameAndAvatar(SharedRows& rows, const std::string& userId, const PlayerStateDto& player) {
    const HeroPlayerStateDto& hero = *player.hero;
    // Every leaderboard entry of the player is rewritten, whichever board it is on. The loop takes
    // each row as a copy, which is changed and put back whole, so its score and group stay.
    for (SharedRow row : rows.OfPlayer(Kinds::kLeaderboardEntry, userId)) {
        auto entry = FromJson<ServerPopulation::LeaderboardEntry>(row.value);
        entry.displayName = hero.name;
        entry.avatar = hero.avatar;
        row.value = ToJson(entry);
        rows.Put(std::move(row));
    }
    if (std::optional<SharedRow> row = rows.Find(Kinds::kGuildMember, userId)) {
        auto member = FromJson<GuildMemberDto>(row->value);
        // The comparison must come before the fields are overwritten. The level is left out of it:
        // a new level is stored in the row, but does not by itself send a message to the guild.
        const bool shownAnew = member.displayName != hero.name || member.avatarUnitId != hero.avatar;
        member.displayName = hero.name;
        member.avatarUnitId = hero.avatar;
        member.level = hero.level;
        row->value = ToJson(member);
        // The guild's id is copied out because the row is moved away on the next line.
        const std::string guildId = row->group;
        rows.Put(std::move(*row));
        // The other members' devices hold the guild with the old name or avatar until they take it afresh.
        if (shownAnew) {
            ServerGuilds::Tell(rows, guildId, "guild", GuildEventTypes::kRefreshState,
                               BasicGuildEventDto(Social(userId, player), std::nullopt, ""));
        }
    }
}

// Follows the main story from its first location through the unlocks and returns it in order. Each
// round picks the next location itself, and the walk ends where no unlock fits.
std::vector<const LocationConfig*> ServerPlayers::Story(const GameConfig& content, bool elite) {
    std::vector<const LocationConfig*> story;
    // Unlocks may lead back to a location already visited. The insert then fails and ends the
    // loop, which would otherwise never stop.
    std::set<const LocationConfig*> seen;
    for (const LocationConfig* location = elite ? content.standardLocations.firstLocationElite
                                                : content.standardLocations.firstLocation;
         location != nullptr && seen.insert(location).second;) {
        story.push_back(location);
        const LocationConfig* next = nullptr;
        for (const LocationConfig* unlocked : location->unlocksLocations) {
            // The first fitting unlock wins, so the order of the list matters. Side locations,
            // those marked dev and those of the other difficulty are skipped.
            if (unlocked != nullptr && unlocked->IsMainStory() && !unlocked->dev && unlocked->elite == elite) {
                next = unlocked;
                break;
            }
        }
        location = next;
    }
    return story;
}

std::string ServerPlayers::LastCompletedLocation(const GameConfig& content, const PlayerStateDto& player, bool elite) {
    const HeroPlayerStateDto& hero = *player.hero;
    const std::vector<const LocationConfig*> story = Story(content, elite);
    size_t completed = 0;
    // The campaign's counter applies to the normal story only, and the elite story relies on the
    // location states alone. A negative counter is taken as 0, since the cast would turn it into a
    // huge number.
    if (!elite && hero.progress && hero.progress->gameModes && hero.progress->gameModes->campaign) {
        completed = static_cast<size_t>(std::max(0, hero.progress->gameModes->campaign->completedLocations));
    }
    if (hero.progress) {
        for (size_t index = 0; index < story.size(); ++index) {
            const auto found =
                std::ranges::find(hero.progress->locations, story[index]->id, &LocationPlayerStateDto::locationId);
            if (found != hero.progress->locations.end() && IsCompleted(*found)) {
                // The furthest completed location decides, even with gaps before it. With a
                // counter of 3 and completed states at index 0 and 4, the result is 5, which names
                // the location at index 4.
                completed = std::max(completed, index + 1);
            }
        }
    }
    // A counter larger than the story has locations is cut to its length, so the last location is
    // named and the index below stays in range.
    completed = std::min(completed, story.size());
    return completed == 0 ? std::string() : story[completed - 1]->id;
}

PlayerInfoResponseDto ServerPlayers::Profile(SharedRows& rows, const GameConfig& content, const std::string& userId,
                                             const PlayerStateDto& player) {
    const HeroPlayerStateDto& hero = *player.hero;
    HeroInfoDto info{.level = hero.level, .displayName = hero.name, .avatar = hero.avatar, .units = hero.units};
    if (hero.progress && hero.progress->gameModes && hero.progress->gameModes->gameModeLineups) {
        const auto& lineups = *hero.progress->gameModes->gameModeLineups;
        // The PvP lineup is preferred and the campaign's stands in when there is none. With
        // neither, the profile's lineup stays at its default.
        for (const GameMode mode : {GameMode::Pvp, GameMode::Campaign}) {
            if (const auto found = lineups.find(GameModeLineups::GetLineupId(mode)); found != lineups.end()) {
                info.lineup = found->second;
                break;
            }
        }
    }
    const auto& modes = hero.progress ? hero.progress->gameModes : std::nullopt;
    info.progressInfo = ProgressInfoDto{.lastCompletedLocation = LastCompletedLocation(content, player, false),
                                        .lastCompletedEliteLocation = LastCompletedLocation(content, player, true),
                                        .pvpRating = RatingOf(player),
                                        .pvpTitleId = modes && modes->pvp ? modes->pvp->titleId : std::string()};
    // What the hero wears, and the level of the gear it owns: others see the hero, not what it keeps. The level is
    // counted from the items as the player's own device counts it, so that a creature shows one power to everyone.
    info.equipment = EquipmentDto{
        .equipmentItems = hero.equipment ? hero.equipment->equipmentItems : decltype(EquipmentDto::equipmentItems){},
        .totalEquipmentLevel = GearLevel(content, hero)};
    PlayerInfoResponseDto profile{.heroInfo = info};
    if (const std::optional<SharedRow> member = rows.Find(Kinds::kGuildMember, userId)) {
        // The guild's id comes from the membership row and is set even if the guild's own row is
        // not found. In that case only the guild's details are left out.
        profile.heroInfo->guildId = member->group;
        if (const auto guild = rows.Read<GuildStateDto>(Kinds::kGuild, member->group)) {
            GuildInfoDto guildInfo{.name = guild->name, .icon = guild->icon, .countryCode = guild->countryCode};
            const std::string board = Boards::GuildSeason(ServerPopulation::GuildSeasonAt(rows.NowMs()).season);
            if (const auto entry = rows.Find(Kinds::kLeaderboardEntry, EntryKey(board, member->group))) {
                // The rank is the number of entries above plus one, so a guild with none above it
                // is first. A guild without an entry for the current season keeps the default
                // rank.
                guildInfo.rank =
                    static_cast<int>(rows.CountAbove(Kinds::kLeaderboardEntry, board, entry->score, entry->key)) + 1;
            }
            profile.guildInfo = guildInfo;
        }
    }
    return profile;
}

int ServerPlayers::GearLevel(const GameConfig& content, const HeroPlayerStateDto& hero) {
    // One place for each slot, in the order of equipmentSlots, all starting at 0, so a slot
    // without owned gear adds nothing.
    std::array<int, EquipmentConfig::equipmentSlots.size()> highest{};
    for (const auto& [itemId, item] : content.items) {
        if (!item->equipment) {
            continue;
        }
        const auto* slot = std::ranges::find(EquipmentConfig::equipmentSlots, item->equipment->slot);
        // Owning the item is enough, worn or not. With items of gear level 3 and 5 for one slot
        // and 2 for another, the total is 5 + 2 = 7. An item whose slot is not in the list is not
        // counted.
        if (slot != EquipmentConfig::equipmentSlots.end() && PlayerChanges::Amount(hero, itemId) > 0) {
            int& level = highest[static_cast<size_t>(slot - EquipmentConfig::equipmentSlots.begin())];
            level = std::max(level, item->equipment->gearLevel);
        }
    }
    int total = 0;
    for (const int level : highest) {
        total += level;
    }
    return total;
}

SocialPlayerDto ServerPlayers::Social(const std::string& userId, const PlayerStateDto& player) {
    const HeroPlayerStateDto& hero = *player.hero;
    return SocialPlayerDto{.userId = userId, .displayName = hero.name, .avatar = hero.avatar, .level = hero.level};
}

}  // namespace grix
