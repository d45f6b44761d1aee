#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/DurationDto.h"
#include "messages/config/UnitModifierConfigDto.h"

namespace grix {

class Archive;

/// What a buff does to a hero and to units.
struct BuffEffectDto {
    std::string targetPlayer;
    bool ignoreWhenOpponent = false;
    std::string effect;
    int playerHp = 0;
    int playerMaxMana = 0;
    int colorBombPower = 0;
    int potency = 0;
    int playerHpPercentage = 0;
    int playerMaxManaPercentage = 0;
    int colorBombPowerPercentage = 0;
    int potencyPercentage = 0;
    std::vector<UnitModifierConfigDto> units;

    void Describe(Archive& archive);
};

struct BuffConfigDto {
    std::string buffGroupId;
    int priority = 0;
    std::string owner;
    std::string visualId;
    std::string gameMode;
    std::string locationId;
    std::string trigger;
    std::optional<DurationDto> duration;
    int numUsages = 0;
    std::optional<BuffEffectDto> buffEffect;
    /// The first entry replaces `buffEffect`; the others are not used.
    std::vector<BuffEffectDto> buffEffects;

    void Describe(Archive& archive);
};

/// The "buffs" section of the game config.
struct BuffsConfigDto {
    OrderedMap<std::string, std::optional<BuffConfigDto>> buffs;

    void Describe(Archive& archive);
};

}  // namespace grix
