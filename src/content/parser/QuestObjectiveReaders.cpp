/*
 * Turns the objective messages of a quest into objective configs that the rest of the content can
 * use. GetQuestObjectives walks the list and builds an ObjectiveReader for each message. The
 * reader's constructor works out filters, targets and link, and its Read then hands the first kind
 * present to the overload for that kind. Those overloads share Make for the common fields and
 * mostly LinkOr for the button's link. Problems in the content are mostly logged and the objective
 * kept, but a few missing references throw GameConfigError, which nothing here catches, so one of
 * them ends the reading of the whole list.
 */
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "content/items/ItemConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/ObjectiveTarget.h"
#include "content/parser/QuestReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/world/LocationConfig.h"

namespace grix::GameConfigParser {
namespace {

using Objective = std::shared_ptr<AQuestObjectiveConfig>;
using Part = DeepLink::DeepLinkPart;

/// The filters that say what the objective is about.
std::optional<FiltersConfig> GetMainFilters(const GameConfig& gameConfig, const QuestObjectiveDto& dto) {
    // Points into the message without copying, with null for a kind that is absent. A kind that
    // has filters needs an entry here as well as a Read overload; without it, its overload would
    // see `filters` as nullopt and an objective without a target.
    const std::vector<FilterConfigDto>* const candidates[] = {
        dto.play ? &dto.play->encounterFilters : nullptr,
        dto.useSpells ? &dto.useSpells->useSpellsFilters : nullptr,
        dto.purchaseProduct ? &dto.purchaseProduct->productFilters : nullptr,
        dto.obtainItems ? &dto.obtainItems->itemsFilters : nullptr,
        dto.consumeItems ? &dto.consumeItems->itemsFilters : nullptr,
        dto.obtainRewards ? &dto.obtainRewards->rewardFilters : nullptr,
        dto.levelDamage ? &dto.levelDamage->encounterFilters : nullptr,
        dto.abilityLevel ? &dto.abilityLevel->unitFilters : nullptr,
        dto.spellLevel ? &dto.spellLevel->spellFilters : nullptr,
    };
    for (const auto* filters : candidates) {
        // Tests whether the kind is present, not whether its list has entries. A present kind with
        // an empty list still ends the search.
        if (filters != nullptr) {
            return GetFilters(gameConfig, *filters);
        }
    }
    // Reached by kinds that carry no main filters, such as daily, raid or heroLevel.
    return std::nullopt;
}

/// With which unit to play, or where to cast the spell.
std::optional<FiltersConfig> GetSecondaryFilters(const GameConfig& gameConfig, const QuestObjectiveDto& dto) {
    // The meaning of the result depends on the kind: for play it names the units to play with, for
    // useSpells the encounters in which to cast. The Read overloads of those two kinds rely on
    // this.
    if (dto.play) {
        return GetFilters(gameConfig, dto.play->useUnitsFilter);
    }
    if (dto.useSpells) {
        return GetFilters(gameConfig, dto.useSpells->encounterFilters);
    }
    return std::nullopt;
}

// Accepts exactly one filter with exactly one tag and takes that tag as the unit's id. Absent or
// empty filters give null without a log line, since having no unit can be legitimate; a wrong
// shape gives null and is logged. An id that matches no unit throws. So [{tags: [a]}] gives unit
// a, while [{tags: [a, b]}] gives null.
const UnitTypeConfig* GetSingleUnitFromFilter(const GameConfig& gameConfig, const std::optional<FiltersConfig>& filters,
                                              std::string_view logHint) {
    if (!filters || filters->filters.empty()) {
        return nullptr;
    }
    if (filters->filters.size() > 1) {
        ZTLogger::LogError("Unit filter for objective contains more than one filter. {}", logHint);
        return nullptr;
    }
    const std::vector<std::string>& tags = filters->filters.front().tags;
    // Also catches a filter without tags, so front() below has an element to return.
    if (tags.size() != 1) {
        ZTLogger::LogError("Unit filter for objective contains more than one tag (unit). {}", logHint);
        return nullptr;
    }

    // The lookup is told that the unit is not required, so that the error thrown below can also
    // name the objective's quest through logHint.
    const UnitTypeConfig* unit = gameConfig.GetUnit(tags.front(), false);
    if (unit == nullptr) {
        throw GameConfigError(fmt::format("Game config lacks the unit {} of {}", tags.front(), logHint));
    }
    return unit;
}

// The first match decides, from the most specific case to the plainest, so the order of the tests
// matters: the test for unit and target together has to come before the tests for either alone.
// With win, a target and a unit, the result is "ui/quest_objective_win_target_with_creature"; add
// live event encounters and it becomes "ui/quest_objective_win_encounter", whatever the other two
// say.
std::string_view GetPlayDescription(bool win, bool hasTarget, bool hasLiveEventEncounters, bool hasPlayWithUnitFilter) {
    if (hasLiveEventEncounters) {
        return win ? "ui/quest_objective_win_encounter" : "ui/quest_objective_play_encounter";
    }
    if (hasPlayWithUnitFilter && hasTarget) {
        return win ? "ui/quest_objective_win_target_with_creature" : "ui/quest_objective_play_target_with_creature";
    }
    if (hasPlayWithUnitFilter) {
        return win ? "ui/quest_objective_win_with_creature" : "ui/quest_objective_play_with_creature";
    }
    if (hasTarget) {
        return win ? "ui/quest_objective_win_target" : "ui/quest_objective_play_target";
    }
    return win ? "ui/quest_objective_win" : "ui/quest_objective_play";
}

// Only the text with a location has a place for the encounters, which Read passes on as
// encounterTargetString.
std::string_view GetUseSpellDescription(bool hasSecondaryFilter) {
    return hasSecondaryFilter ? "ui/quest_objective_use_spell_at_location" : "ui/quest_objective_use_spell";
}

// Reports a count of zero or less but does not correct it: the caller goes on and stores the same
// number as the target value.
void CheckCount(int count, std::string_view name) {
    if (count < 1) {
        ZTLogger::LogError("{} needs to be > 0", name);
    }
}

/// Reads one objective: the constructor works out what all kinds share, and Read adds what its own kind has.
class ObjectiveReader {
public:
    // The initialisers run in the order in which the fields are declared, and later ones read
    // earlier ones: `target` needs `filters`, `secondaryTarget` needs `secondaryFilters`, and
    // `link` needs both `given` and `target`. Moving a field's declaration can make one of them
    // read a field that does not exist yet. The reader keeps references to the config and the
    // message and a view of logHint, so it must not outlive them.
    ObjectiveReader(const GameConfig& gameConfig, const QuestObjectiveDto& dto, std::string_view logHint)
        : gameConfig(gameConfig),
          dto(dto),
          logHint(logHint),
          given(dto.parameters.value_or(QuestObjectiveParamsDto())),
          filters(GetMainFilters(gameConfig, dto)),
          secondaryFilters(GetSecondaryFilters(gameConfig, dto)),
          target(GetObjectiveFiltersTargetDescription(dto, gameConfig, filters, logHint)),
          secondaryTarget(secondaryFilters
                              ? GetObjectiveFiltersTargetDescription(dto, gameConfig, secondaryFilters, logHint)
                              : ObjectiveTarget()),
          link(given.link.value_or(target.link)) {}

    /// The first kind that is present wins. Null when none is.
    Objective Read() const {
        // The order of the arguments is the order of precedence. A message with both daily and
        // play is read as daily, and its play part adds no objective. A new kind needs an entry
        // here and a Read overload that takes its message type.
        return ReadFirstOf(dto.daily, dto.play, dto.purchaseProduct, dto.raid, dto.upgradeUnit, dto.killUnit,
                           dto.collection, dto.heroLevel, dto.attunementLevel, dto.obtainAttunementXp, dto.obtainItems,
                           dto.consumeItems, dto.obtainRewards, dto.crusadeSacrifice, dto.crusadeRescue,
                           dto.levelDamage, dto.useSpells, dto.spellLevel, dto.otherPlayer, dto.abilityLevel);
    }

private:
    // Ends the recursion once the list of kinds is used up, and is the source of Read's null
    // result.
    static Objective ReadFirstOf() { return nullptr; }

    // Takes one kind off the front of the list per call. The static type of `*kind` selects the
    // Read overload at compile time, so a kind that is listed but has no overload fails to
    // compile.
    Objective ReadFirstOf(const auto& kind, const auto&... others) const {
        return kind ? Read(*kind) : ReadFirstOf(others...);
    }

    /// The two texts stand in for those that the message does not give.
    template <typename Kind>
    std::shared_ptr<Kind> Make(int targetValue, std::string_view description = {},
                               std::string_view shortDescription = {}) const {
        // Sets the fields that the kinds have in common. The link is not among them: each overload
        // sets goLink itself where its kind has one.
        auto objective = std::make_shared<Kind>();
        objective->targetValue = targetValue;
        // value_or looks at whether the message gives a text, not at whether that text is empty,
        // so a text given as empty is kept and the fallback is not used.
        objective->description = given.description.value_or(std::string(description));
        objective->shortDescription = given.shortDescription.value_or(std::string(shortDescription));
        objective->iconId = given.iconId;
        return objective;
    }

    // Hands over the link worked out by the constructor together with the screen that suits the
    // kind, and the item for the one kind that has something to pass.
    DeepLink LinkOr(Part fallback, const ItemConfig* item = nullptr) const {
        return DeepLink::Create(link, gameConfig, fallback, item);
    }

    // The message's content is not read: its presence is enough, and the target value is 1 because
    // the whole set of daily quests counts as one step.
    Objective Read(const DailyQuestsObjectiveConfigDto&) const {
        auto objective = Make<DailyQuestsObjectiveConfig>(1, "ui/quest_objective_all_daily_quests");
        objective->goLink = LinkOr(Part::Quests);
        return objective;
    }

    // Here `target` describes where to play and the secondary filters say with which unit. The
    // same flags select the text and fill the config, so the two agree. For example,
    // completeLocation with a target but no unit filter gives "ui/quest_objective_win_target" and
    // the short win text.
    Objective Read(const PlayQuestObjectiveConfigDto& play) const {
        CheckCount(play.numPlays, "PlayQuestObjectiveConfigDto.NumPlays");

        const bool win = play.completeLocation;
        const std::string_view description = GetPlayDescription(
            win, !target.description.empty(), play.hasLiveEventEncounters, secondaryFilters.has_value());
        auto objective = Make<PlayQuestObjectiveConfig>(
            play.numPlays, description, win ? "term:ui/quest_objective_win_short" : "term:menu_headers/play");
        objective->targetDescription = target.description;
        objective->completeLocation = win;
        objective->locations = gameConfig.GetLocations(play.locationIds);
        objective->excludedLocations = gameConfig.GetLocations(play.excludedLocationIds);
        objective->encounterFilters = filters;
        objective->encounterIndices = play.encounterIndices;
        objective->hasLiveEventEncounters = play.hasLiveEventEncounters;

        // The filters are stored as they came, next to the one unit they should name. Filters that
        // do not come down to one unit leave the unit null and are logged, but the objective is
        // still returned.
        objective->useUnitFilters = secondaryFilters;
        objective->useUnitFilterUnitConfig = GetSingleUnitFromFilter(gameConfig, secondaryFilters, logHint);
        if (secondaryFilters && objective->useUnitFilterUnitConfig == nullptr) {
            ZTLogger::LogError("Secondary filter for play objective needs to be a unitId");
        }

        // Only the first location decides the screen, so the order of locationIds matters. If that
        // one is in the campaign, or the objective has live event encounters, the fallback is the
        // encounter; otherwise, also with no locations at all, it is the screen of game modes.
        const LocationConfig* location = objective->locations.empty() ? nullptr : objective->locations.front();
        const bool inCampaign = location != nullptr && location->GetGameMode() == GameMode::Campaign;
        objective->goLink = LinkOr(play.hasLiveEventEncounters || inCampaign ? Part::Encounter : Part::GameModesScreen);
        return objective;
    }

    Objective Read(const PurchaseProductsQuestObjectiveConfigDto& purchase) const {
        // The description gets no fallback here because it depends on the filter's tag, which is
        // looked at further down.
        auto objective = Make<PurchaseProductsQuestObjectiveConfig>(purchase.numPurchases, {}, "#PRODUCT#");
        objective->targetDescription = target.description;
        objective->filters = filters;
        objective->goLink = LinkOr(Part::None);
        for (const std::string& productId : purchase.productIds) {
            objective->products.push_back(gameConfig.GetProduct(productId));
        }

        // These texts replace the message's own.
        const std::string_view tag = GetFirstTag(filters);
        // Has to come after Make, which has already put in the message's texts. A tag that is not
        // listed leaves both texts as Make set them: the message's own, or else an empty
        // description and "#PRODUCT#". An empty tag replaces the description and leaves the short
        // text alone.
        if (tag.empty()) {
            objective->description = "term:ui/quest_objective_open_chests";
        } else if (tag == "GuildDonation") {
            objective->description = "term:ui/quest_objective_donate_to_guild";
            objective->shortDescription = "term:buttons/donate";
        } else if (tag == "ProductFromGame") {
            objective->description = "term:ui/quest_objective_product_from_game";
            objective->shortDescription = "term:buttons/collect";
        }
        return objective;
    }

    // The count of raids is the target value, and the campaign is the fallback screen because the
    // kind names no location of its own.
    Objective Read(const RaidQuestObjectiveConfigDto& raid) const {
        CheckCount(raid.numRaids, "NumRaids");

        auto objective = Make<RaidQuestObjectiveConfig>(raid.numRaids, "ui/quest_objective_raid");
        objective->goLink = LinkOr(Part::Campaign);
        return objective;
    }

    // Neither this kind nor the kill kind below has a fallback text or a link. Unless the message
    // brings a description, it stays empty and ValidateDescription warns about it.
    Objective Read(const UpgradeUnitQuestObjectiveConfigDto&) const { return Make<UpgradeUnitQuestObjectiveConfig>(1); }

    Objective Read(const KillUnitQuestObjectiveConfigDto& kill) const {
        CheckCount(kill.numKills, "NumKills");
        return Make<KillUnitQuestObjectiveConfig>(kill.numKills);
    }

    // Covers two goals with one message: raising one unit to a rank, or owning a number of
    // creatures. Which one applies is read from the requirements, not from a flag.
    Objective Read(const CollectionQuestObjectiveConfigDto& collection) const {
        // `parsed` has a name so that it lives as long as `requirements`, which may refer to a
        // part of it.
        const auto parsed = GetLineupFilters(gameConfig, collection.collectionRequirements, "quest objective");
        const LineupFiltersConfig& requirements = RequiredPart(parsed, "valid collectionRequirements", logHint);

        // This choice also decides what the target value measures. A filter for a single unit with
        // minimum rank 5 gives target value 5 and the texts for ranking up; requirements made of
        // three filters give target value 3 and the texts for collecting.
        const bool isRankUp = requirements.IsSingleUnitFilter();
        auto objective = isRankUp
                             ? Make<CollectionQuestObjectiveConfig>(
                                   requirements.GetMinRank(), "ui/quest_objective_rank_up_creature", "buttons/rank_up")
                             : Make<CollectionQuestObjectiveConfig>(
                                   requirements.GetNumFilters(), "ui/quest_objective_get_creature", "buttons/collect");
        objective->collectionRequirements = requirements;
        // A goal about one unit links straight to that unit, but a link from the message or the
        // target goes first, hence the test for an empty link.
        objective->goLink = isRankUp && link.empty() ? DeepLink::Create(requirements.GetSingleUnitFilterUnit())
                                                     : LinkOr(Part::Collection);
        return objective;
    }

    // The target value is the level to reach, not a number of steps. The attunement and spell
    // level kinds do the same with theirs.
    Objective Read(const HeroLevelQuestObjectiveConfigDto& level) const {
        return Make<HeroLevelQuestObjectiveConfig>(level.heroLevel, "ui/quest_objective_reach_level");
    }

    Objective Read(const AttunementLevelQuestObjectiveConfigDto& level) const {
        auto objective = Make<AttunementLevelQuestObjectiveConfig>(level.attunementLevel,
                                                                   "ui/quest_objective_reach_attunement_level");
        objective->goLink = LinkOr(Part::None);
        return objective;
    }

    // The target value is an amount of experience, not a level.
    Objective Read(const AttunementXpQuestObjectiveConfigDto& xp) const {
        auto objective = Make<AttunementXpQuestObjectiveConfig>(xp.attunementXp, "ui/quest_objective_attunement_xp");
        objective->goLink = LinkOr(Part::None);
        return objective;
    }

    Objective Read(const ObtainItemQuestObjectiveConfigDto& obtain) const {
        // Spells are made rather than found, so a first tag of "HeroSpell" switches both texts to
        // crafting. The choice looks at the first tag alone; later tags have no influence.
        const bool craft = GetFirstTag(filters) == "HeroSpell";
        auto objective = Make<ObtainItemQuestObjectiveConfig>(
            obtain.numItems, craft ? "ui/quest_objective_craft_spells" : "ui/quest_objective_obtain_item",
            craft ? "buttons/buttons_craft" : "buttons/collect");
        objective->targetDescription = target.description;
        objective->items = gameConfig.GetItems(obtain.items, false);
        objective->filters = filters;
        // Where an item can be obtained depends on the item itself, so the link comes from
        // DeepLinkUtils instead of a fixed fallback screen.
        objective->goLink = DeepLinkUtils::GetObtainItemLink(link, target.item, gameConfig);
        return objective;
    }

    Objective Read(const ConsumeItemQuestObjectiveConfigDto& consume) const {
        // The null test comes first because two null pointers compare equal: without it, an
        // objective with no item would count as a raid whenever the config has no raid ticket item
        // either.
        const bool raid = target.item != nullptr && target.item == gameConfig.standardItems.raidTicketItem;
        auto objective = Make<ConsumeItemQuestObjectiveConfig>(consume.numItems, "ui/quest_objective_use_item",
                                                               raid ? "buttons/raid" : "buttons/buttons_craft");
        objective->targetDescription = target.description;
        objective->items = gameConfig.GetItems(consume.items, false);
        objective->filters = filters;
        // Using raid tickets leads to the campaign. For other items there is no fallback screen,
        // and the item itself is passed on as the hint.
        objective->goLink = LinkOr(raid ? Part::Campaign : Part::None, target.item);
        return objective;
    }

    Objective Read(const ObtainRewardQuestObjectiveConfigDto& obtain) const {
        auto objective = Make<ObtainRewardQuestObjectiveConfig>(obtain.numRewards, {}, "buttons/collect");
        // Replaces the message's own description as well, since it runs after Make. With another
        // first tag the message's text stays, or the description is empty if there is none.
        if (GetFirstTag(filters) == "chest_reward") {
            objective->description = "ui/quest_objective_open_chests";
        }
        objective->targetDescription = target.description;
        objective->filters = filters;
        objective->goLink = LinkOr(Part::None);
        return objective;
    }

    Objective Read(const CrusadeSacrificeQuestObjectiveConfigDto& sacrifice) const {
        auto objective = Make<CrusadeSacrificeQuestObjectiveConfig>(
            sacrifice.numSacrifices, "ui/quest_objective_trap_unit", "ui/quest_objective_trap_unit_short");
        objective->goLink = LinkOr(Part::Underworld);
        return objective;
    }

    Objective Read(const CrusadeRescueQuestObjectiveConfigDto& rescue) const {
        auto objective = Make<CrusadeRescueQuestObjectiveConfig>(rescue.numRescues, "ui/quest_objective_free_unit",
                                                                 "ui/quest_objective_free_unit_short");
        objective->goLink = LinkOr(Part::Underworld);
        return objective;
    }

    // The target value is the amount of damage to deal; the encounters in which it counts come
    // from the main filters.
    Objective Read(const LevelDamageQuestObjectiveConfigDto& damage) const {
        auto objective = Make<LevelDamageQuestObjectiveConfig>(
            damage.damageAmount, "ui/quest_objective_damage_in_target", "ui/quest_objective_damage_short");
        objective->targetDescription = target.description;
        objective->encounterFilters = filters;
        objective->goLink = LinkOr(Part::None);
        return objective;
    }

    // The main filters name the spell here, and the secondary ones the encounters in which to cast
    // it.
    Objective Read(const UseSpellQuestObjectiveConfigDto& use) const {
        CheckCount(use.spellCount, "SpellCount");
        // The spell is required because its id is read below to fill spellItemId; without this
        // test a missing item would be dereferenced as null.
        if (target.item == nullptr) {
            throw GameConfigError(fmt::format("Game config lacks the spell to use of {}", logHint));
        }

        auto objective = Make<UseSpellQuestObjectiveConfig>(
            use.spellCount, GetUseSpellDescription(secondaryFilters.has_value()), "ui/quest_objective_use_spell_short");
        objective->targetDescription = target.description;
        objective->spellFilters = filters;
        objective->encounterFilters = secondaryFilters;
        objective->spellItemId = target.item->id;
        // Empty when there are no secondary filters, as the constructor then makes a default
        // target. In that case the description chosen above is the one without a location.
        objective->encounterTargetString = secondaryTarget.description;
        objective->encounterIndices = use.encounterIndices;
        objective->hasLiveEventEncounters = use.hasLiveEventEncounters;
        objective->goLink = LinkOr(use.hasLiveEventEncounters ? Part::Encounter : Part::GameModesScreen);
        return objective;
    }

    Objective Read(const SpellLevelQuestObjectiveConfigDto& level) const {
        // Unlike the objective for using a spell, this one only stores the pointer, so a missing
        // spell is logged and spellItem stays null. Code that reads spellItem has to allow for
        // that.
        if (target.item == nullptr) {
            ZTLogger::LogError("Spell item not found for quest objective.");
        }

        auto objective = Make<SpellLevelObjectiveConfig>(level.spellLevel, "ui/quest_objective_spell_level");
        objective->targetDescription = target.description;
        objective->spellFilters = filters;
        objective->spellItem = target.item;
        objective->goLink = LinkOr(Part::None);
        return objective;
    }

    // Bypasses Make for that reason and sets the remaining common fields by hand; a common field
    // added to Make has to be added here too if this kind needs it.
    Objective Read(const OtherPlayersQuestObjectiveConfigDto& otherPlayer) const {
        // The player never sees this kind, so it takes no texts.
        auto objective = std::make_shared<OtherPlayersQuestObjectiveConfig>();
        objective->targetValue = 1;
        objective->iconId = given.iconId;
        objective->playerType = QuestPlayerType::ReferralChild;
        // Keeps a copy of its own, because the message belongs to the caller and the quests it
        // names are resolved later.
        objective->dto = std::make_shared<OtherPlayersQuestObjectiveConfigDto>(otherPlayer);
        return objective;
    }

    Objective Read(const AbilityLevelQuestObjectiveConfigDto& level) const {
        auto objective =
            Make<UnitAbilityLevelObjectiveConfig>(level.minAbilityLevel, "ui/quest_objective_rank_up_creature_ability");
        // Filters that do not name exactly one unit leave this null, which is logged below without
        // dropping the objective. A named unit that the config lacks throws instead.
        objective->unit = GetSingleUnitFromFilter(gameConfig, filters, logHint);
        if (objective->unit == nullptr) {
            ZTLogger::LogError("Failed to get unit from filter for ability objective");
        }

        // A type that cannot be parsed falls back to the attack ability without a log line here.
        objective->abilityType = ParseEnum<UnitAbility>(level.unitAbilityType).value_or(UnitAbility::Attack);
        objective->unitFilters = filters;
        objective->goLink = DeepLink::Create(objective->unit, Part::Collection);
        return objective;
    }

    // The declaration order of these fields is also their order of initialisation, which the
    // constructor depends on.
    const GameConfig& gameConfig;
    const QuestObjectiveDto& dto;
    const std::string_view logHint;
    // A copy, filled with defaults when the message has no parameters, so that the readers need
    // not test for them.
    const QuestObjectiveParamsDto given;
    const std::optional<FiltersConfig> filters;
    const std::optional<FiltersConfig> secondaryFilters;
    const ObjectiveTarget target;
    const ObjectiveTarget secondaryTarget;
    /// The message's link, or else the target's.
    const std::string link;
};

// The reader is a temporary that lives until the end of the statement. That is long enough, as
// Read returns a finished object.
Objective GetQuestObjective(const GameConfig& gameConfig, const QuestObjectiveDto& dto, int index,
                            std::string_view logHint) {
    Objective objective = ObjectiveReader(gameConfig, dto, logHint).Read();
    if (!objective) {
        ZTLogger::LogError("Failed to parse quest objective for {}", logHint);
        return nullptr;
    }

    objective->objectiveIndex = index;
    return objective;
}

// Only warns. It runs after the kind's reader, so it sees the final text, whether it came from the
// message or from the fallback.
void ValidateDescription(const AQuestObjectiveConfig& objective, std::string_view logHint) {
    if (objective.description.empty()) {
        // typeid looks through the reference to the object's own type as long as
        // AQuestObjectiveConfig has a virtual function, so the warning names the concrete kind.
        // Demangling makes that name readable on compilers that mangle it.
        const std::string kind = boost::core::demangle(typeid(objective).name());
        ZTLogger::LogWarning("No description found for {0} on {1}", kind, logHint);
    }
}

}  // namespace

std::vector<std::shared_ptr<const AQuestObjectiveConfig>> GetQuestObjectives(
    const GameConfig& gameConfig, const std::vector<QuestObjectiveDto>& objectiveDtos, std::string_view logHint,
    bool validateObjectiveDescription) {
    std::vector<std::shared_ptr<const AQuestObjectiveConfig>> objectives;
    // The index counts messages, not results. If the second of three messages has no known kind,
    // the result holds two objectives with objectiveIndex 0 and 2, so a position in the returned
    // vector is not the same as an objectiveIndex.
    for (int index = 0; index < std::ssize(objectiveDtos); ++index) {
        Objective objective = GetQuestObjective(gameConfig, objectiveDtos[index], index, logHint);
        if (!objective) {
            continue;
        }

        if (validateObjectiveDescription) {
            ValidateDescription(*objective, logHint);
        }
        // Becomes a pointer to const here, so whatever still has to change the objective must come
        // before this line.
        objectives.push_back(std::move(objective));
    }
    return objectives;
}

}  // namespace grix::GameConfigParser
