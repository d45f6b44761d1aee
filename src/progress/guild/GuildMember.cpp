/*
 * Fills and updates the profile data of guild members and offers lookups that work without a
 * member or user. Set replaces the identity, while Update refreshes only what can change for the
 * same user.
 */
#include "progress/guild/GuildMember.h"

#include "core/text/LocalizationUtil.h"

namespace grix {

void SocialUser::Set(const std::string& newUserId, const std::string& newDisplayName, const std::string& newAvatarId,
                     bool isMe, int newHeroLevel, int newEquipmentLevel) {
    userId = newUserId;
    displayName = newDisplayName;
    avatarId = newAvatarId;
    me = isMe;
    heroLevel = newHeroLevel;
    equipmentLevel = newEquipmentLevel;
}

void SocialUser::Set(const std::string& newUserId, const std::string& newDisplayName, const std::string& newAvatarId,
                     bool isMe, int newHeroLevel, int newEquipmentLevel, std::optional<EquipmentMap> newEquipmentMap) {
    // The shorter overload leaves `equipmentMap` as it was; this one replaces it too, and an empty
    // optional clears it.
    Set(newUserId, newDisplayName, newAvatarId, isMe, newHeroLevel, newEquipmentLevel);
    equipmentMap = std::move(newEquipmentMap);
}

// Keeps `userId`, `me` and `equipmentMap`.
void SocialUser::Update(const std::string& newDisplayName, const std::string& newAvatarId, int newHeroLevel,
                        int newEquipmentLevel) {
    displayName = newDisplayName;
    avatarId = newAvatarId;
    heroLevel = newHeroLevel;
    equipmentLevel = newEquipmentLevel;
}

void GuildMember::UpdateActivity(DateTime activityOn) {
    // Activity only moves forward, so reports may arrive in any order.
    if (activityOn > lastActivityOn) {
        lastActivityOn = activityOn;
    }
}

void GuildMember::AddBuffContribution(const std::string& buffId) {
    if (buffId.empty()) {
        return;
    }
    // The map is created with the first contribution; a new buff id then starts at 0 and becomes
    // 1.
    if (!seasonBuffContributions.has_value()) {
        seasonBuffContributions.emplace();
    }
    (*seasonBuffContributions)[buffId] += 1;
}

bool GuildMemberRoleExtensions::AllowedToEditGuild(GuildMemberRole role) {
    return role == GuildMemberRole::Officer || role == GuildMemberRole::Leader;
}

std::string GuildMemberExtensions::NullSafeAvatarId(const GuildMember* member) {
    return member != nullptr && member->user != nullptr ? member->user->avatarId : std::string();
}

std::string GuildMemberExtensions::NullSafeDisplayName(const GuildMember* member) {
    // A member without a user gets the localized placeholder name, not an empty string.
    if (member != nullptr && member->user != nullptr) {
        return member->user->displayName;
    }
    return LocalizationUtil::GetString("term:guild/guild_unkown_player_name");
}

}  // namespace grix
