#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct BuffConfig;
struct BuffProgressionData;

/// Whether the player's own buffs, or those of the guild, can be used now.
class BuffProgression {
public:
    BuffProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    /// The player's own state of the buff, else the guild's while the player is in a guild, else null.
    const BuffProgressionData* GetBuffProgression(std::string_view buffId) const;
    bool IsBuffAvailable(const BuffConfig& buff, DateTime serverNow, bool startTimeBuffer) const;
    /// Whether some buff of the list is not available now, counting a slot from just before its start.
    bool IsAnyBuffInactive(const std::vector<const BuffConfig*>* buffs, DateTime serverNow) const;
    /// For developers: removes one of the player's own buffs here and on the server.
    void Cheat_RemoveBuff(const std::string& buffId);

private:
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
};

}  // namespace grix
