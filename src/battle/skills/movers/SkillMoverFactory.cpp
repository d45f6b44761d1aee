/*
 * Picks the mover class that belongs to a definition's runtime type and builds it.
 * CreateSkillMover looks the type up in a fixed table, whose entries lead through one small
 * function per kind to the CreateMover template. There the definition is cast to its real class
 * and copied with the overrides applied, and the mover is constructed from the copy.
 */
#include "battle/skills/movers/SkillMoverFactory.h"

#include <typeinfo>

#include "battle/skills/movers/ChargeSkillMover.h"
#include "battle/skills/movers/CollidingProjectileSkillMover.h"
#include "battle/skills/movers/TargetedProjectileSkillMover.h"

namespace grix {

namespace {

// The cast is unchecked, so `Definition` must be the class that the table has matched. Overrides
// go into a clone, which keeps one cast's data out of the definition that other casts share.
template <class Mover, class Definition>
std::unique_ptr<ISkillMover> CreateMover(const SkillMoverDefinition& definition, const KeyValuePairs& data,
                                         SkillInstance& skill, const TargetSize& size, GameEvents& gameEvents) {
    const auto& shared = static_cast<const Definition&>(definition);
    return std::make_unique<Mover>(ObjectPopulator::CloneAndPopulate(shared, data), skill, size, gameEvents);
}

std::unique_ptr<ISkillMover> CreateChargeSkillMover(const SkillMoverDefinition& definition, const KeyValuePairs& data,
                                                    SkillInstance& skill, const TargetSize& size,
                                                    GameEvents& gameEvents) {
    return CreateMover<ChargeSkillMover, ChargeSkillMoverDefinition>(definition, data, skill, size, gameEvents);
}

std::unique_ptr<ISkillMover> CreateCollidingProjectileSkillMover(const SkillMoverDefinition& definition,
                                                                 const KeyValuePairs& data, SkillInstance& skill,
                                                                 const TargetSize& size, GameEvents& gameEvents) {
    return CreateMover<CollidingProjectileSkillMover, CollidingProjectileSkillMoverDefinition>(definition, data, skill,
                                                                                               size, gameEvents);
}

std::unique_ptr<ISkillMover> CreateTargetedProjectileSkillMover(const SkillMoverDefinition& definition,
                                                                const KeyValuePairs& data, SkillInstance& skill,
                                                                const TargetSize& size, GameEvents& gameEvents) {
    return CreateMover<TargetedProjectileSkillMover, TargetedProjectileSkillMoverDefinition>(definition, data, skill,
                                                                                             size, gameEvents);
}

// Ties a definition class to the function that builds its mover. The type is held by reference
// because a type_info cannot be copied; it lives as long as the program. All the functions need
// this one signature to fit the pointer.
struct MoverKind {
    const std::type_info& definitionType;
    std::unique_ptr<ISkillMover> (*create)(const SkillMoverDefinition&, const KeyValuePairs&, SkillInstance&,
                                           const TargetSize&, GameEvents&);
};

// A new kind of mover needs a row here, with a function that casts to the same class as the row
// names; otherwise the factory returns null for it.
const MoverKind kMovers[] = {
    {typeid(ChargeSkillMoverDefinition), &CreateChargeSkillMover},
    {typeid(CollidingProjectileSkillMoverDefinition), &CreateCollidingProjectileSkillMover},
    {typeid(TargetedProjectileSkillMoverDefinition), &CreateTargetedProjectileSkillMover},
};

}  // namespace

std::unique_ptr<ISkillMover> SkillMoverFactory::CreateSkillMover(const SkillMoverDefinition* definition,
                                                                 const KeyValuePairs& data, SkillInstance& skill,
                                                                 const TargetSize& size) const {
    for (const MoverKind& kind : kMovers) {
        // The null test has to stay in front, as typeid throws on a dereferenced null pointer. The
        // match is exact: a class derived from a listed definition is not found through its base.
        if (definition != nullptr && typeid(*definition) == kind.definitionType) {
            return kind.create(*definition, data, skill, size, gameEvents);
        }
    }
    return nullptr;
}

}  // namespace grix
