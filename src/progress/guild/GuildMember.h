#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"

namespace grix {

GRIX_ENUM(GuildMemberRole, Member, Officer, Leader);
GRIX_ENUM(GuildMemberActivityType, GUILD_BOSS_ENCOUNTER, GUILD_BOSS_BOMB, OTHER);

/// Another player, or the player, as social lists show them.
struct SocialUser {
    std::string userId;
    std::string displayName;
    std::string avatarId;
    /// This is the local player.
    bool me = false;
    int heroLevel = 0;
    int equipmentLevel = 0;
    std::optional<EquipmentMap> equipmentMap;

    void Set(const std::string& newUserId, const std::string& newDisplayName, const std::string& newAvatarId, bool isMe,
             int newHeroLevel, int newEquipmentLevel);
    void Set(const std::string& newUserId, const std::string& newDisplayName, const std::string& newAvatarId, bool isMe,
             int newHeroLevel, int newEquipmentLevel, std::optional<EquipmentMap> newEquipmentMap);
    void Update(const std::string& newDisplayName, const std::string& newAvatarId, int newHeroLevel,
                int newEquipmentLevel);
};

/// Something a member did that counts against a daily limit.
struct GuildMemberActivity {
    std::string userId;
    /// UTC, as the server sent it.
    DateTime createdOn;
    GuildMemberActivityType activityType = GuildMemberActivityType::OTHER;
};

/// The message pinned on the guild's board.
struct GuildBulletin {
    std::string userId;
    std::string displayName;
    std::string avatarUnitId;
    std::string message;
};

/// One member of the player's guild, as the last guild state told.
struct GuildMember {
    std::shared_ptr<SocialUser> user;
    GuildMemberRole role = GuildMemberRole::Member;
    /// The member's donations.
    int contributionAmount = 0;
    /// In the client's clock.
    DateTime lastActivityOn;
    bool guildChallengeOptIn = false;
    bool guildChallengeEligible = false;
    /// Buff id to count; null until the first contribution.
    std::optional<OrderedMap<std::string, int>> seasonBuffContributions;
    std::vector<GuildMemberActivity> activity;

    /// Never moves back.
    void UpdateActivity(DateTime activityOn);
    void AddBuffContribution(const std::string& buffId);
    // The per-day counts are GuildState's.
    int GetAmountOfBombsUsedSinceLastReset() const { return 0; }
    int GetAmountOfDungeonAttemptsUsedSinceLastReset() const { return 1; }
};

namespace GuildMemberRoleExtensions {
bool AllowedToEditGuild(GuildMemberRole role);
}  // namespace GuildMemberRoleExtensions

namespace GuildMemberExtensions {
/// Empty for a missing member or user.
std::string NullSafeAvatarId(const GuildMember* member);
/// The localised name of an unknown player for a missing member or user.
std::string NullSafeDisplayName(const GuildMember* member);
}  // namespace GuildMemberExtensions

}  // namespace grix
