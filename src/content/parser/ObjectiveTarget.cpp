/*
 * Works out what a quest objective points at, as a description, a link and an item.
 * GetObjectiveFiltersTargetDescription tries the sources from most to least specific and returns
 * at the first that decides: an item the objective lists, the first filter tag read as the id of
 * an item, unit or location, and last the fixed table of game modes in KnownTargets. Only that
 * last step logs from here, so the earlier returns also keep the log quiet for objectives that are
 * understood but have nothing to show.
 */
#include "content/parser/ObjectiveTarget.h"

#include <vector>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "messages/config/QuestsConfigDto.h"

namespace grix::GameConfigParser {
namespace {

/// The header term and the link that a combination of tags stands for.
struct ObjectiveTagsDescriptionConfig {
    FiltersConfig filter;
    std::string description;
    std::string link;

    bool IsIdentical(const FiltersConfig& other) const { return filter.IsIdentical(other); }
};

// Puts all the tags into one filter, whereas BothTags gives each tag a filter of its own.
FiltersConfig AnyOfTags(std::vector<std::string> tags) {
    return {{FilterConfig{.tags = std::move(tags)}}};
}

FiltersConfig BothTags(const std::string& first, const std::string& second) {
    return {{FilterConfig{.tags = {first}}, FilterConfig{.tags = {second}}}};
}

// Built on the first call and shared by later ones. FindKnownTarget takes the first entry that is
// identical to the whole filter set, so a combination such as "Bounties" with "BountyMobs" needs
// its own entry beside those for the single tags. An entry may have a link and no description, as
// "HeroMenu" does.
const std::vector<ObjectiveTagsDescriptionConfig>& KnownTargets() {
    static const std::vector<ObjectiveTagsDescriptionConfig> targets = {
        {AnyOfTags({"chest_reward"}), "ui/shop_header_chests", "link:Store"},
        {AnyOfTags({"GuildDungeon"}), "menu_headers/guild_boss", "link:GuildDungeons"},
        {AnyOfTags({"Bounties"}), "menu_headers/bounties", "link:Bounties"},
        {AnyOfTags({"Bounties", "BountyMobs"}), "menu_headers/bounties", "link:Bounties"},
        {AnyOfTags({"BountyMobs"}), "bounties/bounties_bounty_mob_header", "link:BountyMobs"},
        {AnyOfTags({"TreasureCaves"}), "menu_headers/treasure_caves", "link:TreasureCaves"},
        {AnyOfTags({"Underworld"}), "crusade/crusade_name", "link:Underworld"},
        {AnyOfTags({"HeroArena"}), "menu_headers/hero_arena", "link:HeroArena"},
        {AnyOfTags({"HeroChallenge"}), "tournament/tournament_main_title", "link:HeroChallenge"},
        {AnyOfTags({"GuildClash"}), "guild_challenge/guild_challenge_name", "link:GuildClash"},
        {AnyOfTags({"Heroic"}), "ui/hint_play_heoric", "link:Campaign"},
        {AnyOfTags({"Elite"}), "ui/elite_campaign_header", "link:EliteCampaign"},
        {BothTags("Elite", "Heroic"), "ui/elite_campaign_heroic_header", "link:EliteCampaign"},
        {AnyOfTags({"HeroSpell"}), "disk_attunement/hero_profile_spells_button", "link:HeroSpellsCrafting"},
        {AnyOfTags({"GuildDonation"}), "ui/guild_sub_header_donations", "link:Guild"},
        {AnyOfTags({"ProductFromGame"}), "??", "link:Store"},
        {AnyOfTags({"HeroMenu"}), "", "link:HeroMenu"},
    };
    return targets;
}

ObjectiveTarget FindKnownTarget(const FiltersConfig& filters, std::string_view logHint) {
    if (filters.filters.empty()) {
        ZTLogger::LogError("Found objective filter with 0 filters for {}", logHint);
        return {};
    }

    for (const ObjectiveTagsDescriptionConfig& target : KnownTargets()) {
        if (target.IsIdentical(filters)) {
            return {.description = target.description, .link = target.link};
        }
    }

    // The empty set was turned away above, so front() is valid. Only the first filter's tags reach
    // the log: for two filters with one tag each, the second tag is not named.
    const std::vector<std::string>& tags = filters.filters.front().tags;
    if (tags.empty()) {
        ZTLogger::LogError("Found objective filter with 0 tags for {}", logHint);
    } else {
        ZTLogger::LogWarning("Unknown objective tag: {} for {}", Join(tags, ", "), logHint);
    }
    return {};
}

// Obtained items win over consumed ones, and only the first id of the list counts: obtaining "a"
// and "b" gives "a". The view points into the dto and must not outlive it.
std::string_view GetListedItemId(const QuestObjectiveDto& dto) {
    if (dto.obtainItems && !dto.obtainItems->items.empty()) {
        return dto.obtainItems->items.front();
    }
    if (dto.consumeItems && !dto.consumeItems->items.empty()) {
        return dto.consumeItems->items.front();
    }
    return {};
}

// Empty for an unknown location, for one without encounters, and for one whose first encounter has
// no level id.
std::string_view GetFirstLevelId(const LocationConfig* location) {
    if (location == nullptr || location->encounters.empty()) {
        return {};
    }
    return location->encounters.front()->levelId;
}

}  // namespace

// Looks at the first filter only, even if that one has no tags and a later one does. The view
// points into the filters, so they have to outlive it.
std::string_view GetFirstTag(const std::optional<FiltersConfig>& filters) {
    if (!filters || filters->filters.empty() || filters->filters.front().tags.empty()) {
        return {};
    }
    return filters->filters.front().tags.front();
}

ObjectiveTarget GetObjectiveFiltersTargetDescription(const QuestObjectiveDto& dto, const GameConfig& gameConfig,
                                                     const std::optional<FiltersConfig>& filters,
                                                     std::string_view logHint) {
    const std::string_view tag = GetFirstTag(filters);
    // The listed item comes first, so it is used even when the filters name another item, and also
    // when there are no filters at all.
    for (const std::string_view itemId : {GetListedItemId(dto), tag}) {
        if (const ItemConfig* item = gameConfig.GetItem(itemId, false)) {
            return {.description = item->displayName, .item = item};
        }
    }

    // A unit gives an empty target on purpose: going on to FindKnownTarget would log its tag as
    // unknown. Past this line the filters are known to be present, which the dereference at the
    // end relies on.
    if (!filters || gameConfig.GetUnit(tag, false) != nullptr) {
        return {};
    }
    // A tag "X" that names a location whose first encounter has levelId "L7" gives "LevelId:L7".
    // With an empty level id the search goes on to the checks below.
    if (const std::string_view levelId = GetFirstLevelId(gameConfig.GetLocation(tag, false)); !levelId.empty()) {
        return {.description = "LevelId:" + std::string(levelId)};
    }
    // An objective with an ability level returns here, before its tags could be matched or logged
    // as unknown.
    if (dto.abilityLevel) {
        return {};
    }
    return FindKnownTarget(*filters, logHint);
}

}  // namespace grix::GameConfigParser
