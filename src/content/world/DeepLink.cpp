/*
 * Builds the links that carry the player to a screen, from a place, a unit, a game mode or content
 * text, and reads a link back into the game mode it leads to. Text goes through GetParts, which
 * turns the pieces between slashes into places and may set the unit; a text that gives no part
 * falls back to a place of the caller's choice. GetObtainItemLink sits on top: it tries an item's
 * fixed place first and turns to the text after that.
 */
#include "content/world/DeepLink.h"

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/collections/EnumUtil.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

using Part = DeepLink::DeepLinkPart;

constexpr std::string_view kLinkPrefix = "link:";
constexpr std::string_view kUnitPrefix = "unit:";

/// The place of an item that can be had in one place only.
std::optional<Part> GetFixedSource(const ItemConfig& item, const standard::StandardItems& items) {
    // Items are matched by address against the standard items, so a standard item that is null
    // matches nothing, and neither would a copy of an item.
    const struct {
        Part part;
        std::vector<const ItemConfig*> currencies;
    } sources[] = {
        {Part::TreasureCaves,
         {items.treasureCavesCommonCurrency, items.treasureCavesRareCurrency, items.treasureCavesEpicCurrency,
          items.treasureCavesLegendaryCurrency, items.treasureCavesMythicalCurrency}},
        {Part::Underworld,
         {items.crusadeRareCurrency, items.crusadeEpicCurrency, items.crusadeLegendaryCurrency,
          items.crusadeMythicalCurrency}},
        {Part::HeroArena,
         {items.pvpCurrency, items.pvpEpicCurrency, items.pvpLegendaryCurrency, items.pvpMythicalCurrency}},
        {Part::HeroChallenge,
         {items.heroChallengeCommonCurrency, items.heroChallengeRareCurrency, items.heroChallengeEpicCurrency,
          items.heroChallengeLegendaryCurrency, items.heroChallengeMythicalCurrency}},
    };

    for (const auto& source : sources) {
        if (Contains(source.currencies, &item)) {
            return source.part;
        }
    }
    if (item.itemType == ItemType::HeroSpell) {
        return Part::HeroSpellsCrafting;
    }
    return std::nullopt;
}

}  // namespace

DeepLink DeepLink::Create(DeepLinkPart link, const ItemConfig* item) {
    return {.parts = {link}, .item = item};
}

DeepLink DeepLink::Create(const UnitTypeConfig* unit, DeepLinkPart deepLinkPart) {
    return {.parts = {deepLinkPart}, .unit = unit};
}

DeepLink DeepLink::Create(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::DwarvenDwellings:
            return Create(Part::TreasureCaves);
        case GameMode::Bounties:
            return Create(Part::Bounties);
        case GameMode::Pvp:
            return Create(Part::HeroArena);
        case GameMode::Crusade:
            return Create(Part::Underworld);
        case GameMode::HeroChallenge:
            return Create(Part::HeroChallenge);
        // These two modes log an error, while other modes without a case of their own go to the
        // campaign silently.
        case GameMode::GuildBoss:
        case GameMode::TreasureHunt:
            ZTLogger::LogError("Unsupported game mode in deep link.");
            return Create(Part::Campaign);
        default:
            return Create(Part::Campaign);
    }
}

DeepLink DeepLink::Create(std::string_view deepLink, const GameConfig& gameConfig, DeepLinkPart fallback,
                          const ItemConfig* item) {
    if (!deepLink.starts_with(kLinkPrefix)) {
        return Create(fallback, item);
    }

    DeepLink link{.item = item};
    // For "link:Collection/unit:unit_landwight" the prefix goes and two pieces remain, which give
    // the parts Collection and None, with the unit looked up by "unit_landwight".
    link.parts = GetParts(Split(deepLink.substr(kLinkPrefix.size()), '/'), gameConfig, link.unit);
    // A unit is set only together with a part, so falling back on an empty list loses no unit.
    return link.parts.empty() ? Create(fallback, item) : link;
}

std::vector<Part> DeepLink::GetParts(const std::vector<std::string>& parts, const GameConfig& gameConfig,
                                     const UnitTypeConfig*& unit) {
    std::vector<Part> parsed;
    for (const std::string& piece : parts) {
        if (piece.starts_with(kUnitPrefix)) {
            unit = gameConfig.GetUnit(piece.substr(kUnitPrefix.size()));
            // The None keeps the list from being empty, so "link:unit:x" does not fall back; with
            // None in front, though, IsValid is false for that link.
            parsed.push_back(Part::None);
        } else if (const std::optional<Part> part = EnumUtil::TryParse<Part>(piece, true)) {
            parsed.push_back(*part);
        } else {
            ZTLogger::LogError("Failed to parse deep link part: {}", piece);
            // What was parsed before stays: "Store/Foo/Quests" gives Store alone, and "Foo/Quests"
            // gives an empty list.
            break;
        }
    }
    return parsed;
}

std::string DeepLink::ToString() const {
    return Join(parts, "-");
}

std::optional<GameMode> DeepLinkUtils::GetGameMode(const DeepLink* link) {
    if (link == nullptr || !link->IsValid()) {
        return std::nullopt;
    }

    // Only the outermost part counts, and the IsValid check above guarantees that there is one.
    switch (link->parts.front()) {
        case Part::Campaign:
        case Part::EliteCampaign:
            return GameMode::Campaign;
        case Part::HeroChallenge:
            return GameMode::HeroChallenge;
        case Part::HeroArena:
            return GameMode::Pvp;
        case Part::Underworld:
            return GameMode::Crusade;
        case Part::TreasureCaves:
            return GameMode::DwarvenDwellings;
        case Part::Bounties:
            return GameMode::Bounties;
        case Part::GuildDungeons:
            return GameMode::GuildBoss;
        default:
            return std::nullopt;
    }
}

DeepLink DeepLinkUtils::GetObtainItemLink(std::string_view link, const ItemConfig* item, const GameConfig& gameConfig) {
    if (item == nullptr) {
        // Without an item only the text can lead somewhere; if it gives no part, the result is a
        // None link, which IsValid rejects.
        return DeepLink::Create(link, gameConfig, Part::None);
    }

    const standard::StandardItems& items = gameConfig.standardItems;
    if (const std::optional<Part> source = GetFixedSource(*item, items)) {
        return DeepLink::Create(*source, item);
    }
    // For these three items a text without parts yields an invalid link, whereas other items then
    // get the FindItemMenu part.
    const bool hasNoOnePlace = item == items.chestTokenProgression3 || item == items.goldItem || item == items.hcItem;
    return DeepLink::Create(link, gameConfig, hasNoOnePlace ? Part::None : Part::FindItemMenu, item);
}

}  // namespace grix
