#pragma once

#include <optional>
#include <span>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/SceneFwd.h"
#include "progress/buffs/SimpleBuffEffect.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;
struct BuffEffectConfig;
struct LineupRestriction;
struct UnitStatModifier;
struct UnitTypeConfig;

/// The icon rows of buffs, line-up restrictions and boosts that the screens before a battle and the mode screens show.
namespace UIUtils {

/// The buff's first stat, in one image and one label; both stay as they are for a buff without a shown stat.
void SetupBuffEffect(const BuffEffectConfig* buffEffect, engine::UiImage& icon, engine::Label& amount,
                     const MenuSetup& menuSetup);
/// One stat icon per stat of the buff that is at least 1, after what `root` already holds. The order is fixed:
/// TriggerBuffCountUpEffects finds each stat's icon by it.
void SetupBuffEffects(const SimpleBuffEffect* buffEffect, Node& root, const MenuSetup& menuSetup,
                      const Node& statBuffIconBlueprint);
/// Pops each change above its stat's icon that SetupBuffEffects made for `stats` under `root`, one after another,
/// `delay` seconds apart. Potency changes are not popped. The caller starts it.
Routine TriggerBuffCountUpEffects(std::optional<SimpleBuffEffect> stats, Ref<Node> root, const MenuSetup* menuSetup,
                                  std::optional<SimpleBuffEffect> change, Ref<Node> textContainer, float delay);

/// A badge per entry, in the list's order, from the small or normal templates of the unit attribute setup.
void PopulateCreatureRarityIcons(std::span<const Rarity> rarities, Node& parent, const MenuSetup& menuSetup,
                                 bool small);
void PopulateCreatureRaceIcons(std::span<const UnitRace> unitRaces, Node& parent, const MenuSetup& menuSetup,
                               bool small);
void PopulateCreatureRoleIcons(std::span<const UnitRole> unitRoles, Node& parent, const MenuSetup& menuSetup,
                               bool small);
/// Sorts the list by colour, then adds each unit's icon.
void PopulateCreatureIcons(std::vector<const UnitTypeConfig*>& units, Node& parent);
/// What a restriction allows: rarities, races, roles, then the units it lets in and those it requires. A restriction
/// per slot shows all slots' lists at once.
void PopulateRestrictionIcons(const LineupRestriction& lineupRestriction, Node& restrictionsRoot,
                              const MenuSetup& menuSetup, bool small);
/// Whom the modifiers boost: a role, a race, rarities, or those of their units that the restriction allows. A
/// modifier's units stop at the first one of an element outside `validElements`.
void PopulateBoostedCreatureIcons(std::span<const UnitStatModifier> unitStatModifiers,
                                  const LineupRestriction* lineupRestriction, Node& parent, const MenuSetup& menuSetup,
                                  std::span<const UnitElement> validElements);

}  // namespace UIUtils
}  // namespace grix
