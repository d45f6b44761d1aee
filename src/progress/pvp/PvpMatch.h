#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/skills/SpellConfig.h"
#include "content/units/UnitConfig.h"
#include "progress/hero/HeroStats.h"

namespace grix {

namespace engine {
class Sprite;
}

class MenuSetupBase;
struct AiConfig;
struct AvatarEntry;
struct BuffConfig;

/// A recorded opponent as a battle plays it: another player's line-up, spells and hero, under an AI. Shared by the
/// arena, the tournament, the guild challenge and the bounties' villains.
struct PvpMatch {
    std::string opponentId;
    /// The hero's.
    int opponentLevel = 0;
    int opponentEquipmentLevel = 0;
    HeroStats opponentHeroStats;
    std::string opponentName;
    const engine::Sprite* opponentAvatar = nullptr;
    const AvatarEntry* opponentAvatarEntry = nullptr;
    /// Display text.
    std::string opponentTitle;
    /// A coin flip decides who starts.
    bool coinFlipStartingSide = false;
    /// The first turn has two moves.
    bool twoMovesStartingTurn = false;
    /// Red, yellow, green, purple, blue.
    std::vector<UnitConfig> unitConfigs;
    std::vector<SpellConfig> spellConfigs;
    std::vector<const UnitTypeConfig*> unitTypes;
    std::vector<const BuffConfig*> opponentBuffs;
    const AiConfig* aiConfig = nullptr;
    int opponentReinforcementPool = 0;
    int opponentTeamPower = 0;

    /// Finds the opponent's buffs, and works out its hero stats and team power from them.
    void Init(const GameConfig& gameConfig, const std::vector<std::string>& opponentBuffIds);

    static std::vector<const UnitTypeConfig*> GetUnitTypes(const std::vector<UnitConfig>& unitConfigs);
    /// The display text of the opponent's PvP title, or "dummy" where no menu setup is loaded (without views).
    static std::string OpponentTitle(const MenuSetupBase* menuSetup, std::string_view titleId);
    const std::vector<UnitConfig>& GetUnitConfigs() const { return unitConfigs; }
    const std::vector<const UnitTypeConfig*>& GetUnitTypes() const { return unitTypes; }
};

}  // namespace grix
