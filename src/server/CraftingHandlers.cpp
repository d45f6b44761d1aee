// Crafting with the content's recipes, and the hero's spells: crafting their activations and levelling them up.

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"

namespace grix {
namespace {

/// The most times that one event may use a recipe: as many as keep every amount it pays or makes a number. The device
/// uses a recipe as often as it holds the components for, all at once (a conversion of every key it holds).
int MostCrafts(const Recipe& recipe) {
    int largest = 1;
    for (const std::vector<ItemAmountConfig>* amounts : {&recipe.components, &recipe.result}) {
        for (const ItemAmountConfig& amount : *amounts) {
            largest = std::max(largest, amount.amount);
        }
    }
    return INT_MAX / largest;
}

/// As on the client: every component is paid before anything is made, so a result that is also a component ends right.
std::optional<GameEventOutcome> UseRecipe(GameEventContext& context, const Recipe& recipe, int times) {
    if (times < 1 || times > MostCrafts(recipe)) {
        return GameEventRefusals::BadRequest(fmt::format("{} cannot be crafted {} times", recipe.id, times));
    }
    std::vector<ItemAmountConfig> costs;
    for (const ItemAmountConfig& component : recipe.components) {
        costs.emplace_back(component.item, component.amount * times);
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, costs, fmt::format("Crafting {}", recipe.id))) {
        return refusal;
    }
    for (const ItemAmountConfig& result : recipe.result) {
        if (result.item != nullptr) {
            PlayerChanges::Add(context, result.item->id, result.amount * times);
        }
    }
    return std::nullopt;
}

GameEventOutcome Craft(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UseRecipeRequestDto>(event.eventData.text);
    const Recipe* const* found = context.content->recipes.Find(request.recipeId);
    const Recipe* recipe = found != nullptr ? *found : nullptr;
    if (recipe == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No recipe is called {}", request.recipeId));
    }
    return UseRecipe(context, *recipe, request.amount).value_or(GameEventOutcome::Success());
}

/// A spell item of the content that the hero has unlocked, with its level; or the refusal.
std::optional<GameEventOutcome> FindSpell(GameEventContext& context, const std::string& spellItemId,
                                          const ItemConfig*& item, HeroSpellStateDto*& owned) {
    item = context.content->GetItem(spellItemId, false);
    if (item == nullptr || !item->heroSpell) {
        return GameEventRefusals::BadRequest(fmt::format("No hero spell is called {}", spellItemId));
    }
    owned = context.player.hero->spells->spells.Find(spellItemId);
    if (owned == nullptr) {
        return GameEventRefusals::Locked(fmt::format("{} has not been unlocked", spellItemId));
    }
    return std::nullopt;
}

GameEventOutcome CraftHeroSpell(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CraftHeroSpellRequestDto>(event.eventData.text);
    const ItemConfig* item = nullptr;
    HeroSpellStateDto* owned = nullptr;
    if (auto refusal = FindSpell(context, request.spellItemId, item, owned)) {
        return *refusal;
    }
    const HeroSpellConfig& spell = *item->heroSpell;
    const int64_t held = PlayerChanges::Amount(*context.player.hero, item->id);
    if (request.amount < 1 || held + request.amount > spell.maxOwnedActivations) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} more of {} cannot be held: {} of at most {}", request.amount,
                                                    item->id, held, spell.maxOwnedActivations));
    }
    const SpellLevelConfig* level = spell.GetSpellLevelConfig(owned->level);
    if (level == nullptr || level->activationRecipe == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} cannot be crafted at level {}", item->id, owned->level));
    }
    return UseRecipe(context, *level->activationRecipe, request.amount).value_or(GameEventOutcome::Success());
}

GameEventOutcome LevelUpHeroSpell(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<LevelUpHeroSpellRequestDto>(event.eventData.text);
    const ItemConfig* item = nullptr;
    HeroSpellStateDto* owned = nullptr;
    if (auto refusal = FindSpell(context, request.spellItemId, item, owned)) {
        return *refusal;
    }
    const HeroSpellConfig& spell = *item->heroSpell;
    if (owned->level >= spell.GetMaxSpellLevel()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} is at its top level", item->id));
    }
    const SpellLevelConfig* next = spell.GetSpellLevelConfig(owned->level + 1);
    if (next == nullptr || next->upgradeRecipe == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has no level {}", item->id, owned->level + 1));
    }
    const int attunement = context.player.hero->spells->attunementLevel;
    if (next->minAttunementLevel > attunement) {
        return GameEventRefusals::Locked(fmt::format("Level {} of {} needs attunement {}, and the hero has {}",
                                                     owned->level + 1, item->id, next->minAttunementLevel, attunement));
    }
    if (auto refusal = UseRecipe(context, *next->upgradeRecipe, 1)) {
        return *refusal;
    }
    // The recipe may have changed the spells, so look the spell up again.
    context.player.hero->spells->spells.Find(item->id)->level++;
    PlayerChanges::AddAttunementXp(context, next->upgradeAttunementXpGain);
    return GameEventOutcome::Success();
}

}  // namespace

void AddCraftingHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"USE_RECIPE", Craft},
        {"CRAFT_HERO_SPELL", CraftHeroSpell},
        {"LEVEL_UP_HERO_SPELL", LevelUpHeroSpell},
    });
}

}  // namespace grix
