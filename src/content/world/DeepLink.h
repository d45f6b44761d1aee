#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "content/GameMode.h"

namespace grix {

class GameConfig;
struct ItemConfig;
struct UnitTypeConfig;

/// Points the player to a place in the game, with the item or unit to show there. Content writes one as text, such as
/// "link:Store" or "link:Collection/unit:unit_landwight". The menus follow it. Held by value.
struct DeepLink {
    GRIX_NESTED_ENUM(DeepLinkPart, None, Campaign, EliteCampaign, GuildClash, HeroChallenge, HeroArena, Underworld,
                     TreasureCaves, BountyMobs, Bounties, GuildDungeons, Store, Guild, Quests, Collection,
                     GameModesScreen, FindItemMenu, HeroSpellsCrafting, Encounter, Unit, HeroMenu);

    /// The path, outermost first.
    std::vector<DeepLinkPart> parts;
    const ItemConfig* item = nullptr;
    const UnitTypeConfig* unit = nullptr;

    static DeepLink Create(DeepLinkPart link, const ItemConfig* item = nullptr);
    static DeepLink Create(const UnitTypeConfig* unit, DeepLinkPart deepLinkPart = DeepLinkPart::Unit);
    static DeepLink Create(GameMode gameMode);

    /// Parses a link text. One that is no link, or yields no part, gives a link to `fallback`.
    static DeepLink Create(std::string_view deepLink, const GameConfig& gameConfig, DeepLinkPart fallback,
                           const ItemConfig* item = nullptr);

    /// A piece "unit:<id>" sets `unit` and counts as the part None. An unknown piece is logged and ends the list.
    static std::vector<DeepLinkPart> GetParts(const std::vector<std::string>& parts, const GameConfig& gameConfig,
                                              const UnitTypeConfig*& unit);

    bool IsValid() const { return !parts.empty() && parts.front() != DeepLinkPart::None; }
    std::string ToString() const;
};

namespace DeepLinkUtils {

/// The game mode that the link's first part leads to, if any.
std::optional<GameMode> GetGameMode(const DeepLink* link);

/// Where the item can be had. A game mode's currency and a hero spell have a fixed place; for the rest, `link` decides
/// when it parses.
DeepLink GetObtainItemLink(std::string_view link, const ItemConfig* item, const GameConfig& gameConfig);

}  // namespace DeepLinkUtils

}  // namespace grix
