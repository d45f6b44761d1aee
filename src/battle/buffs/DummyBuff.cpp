/*
 * Hands unit and properties to the base and keeps the definition by reference.
 */
#include "battle/buffs/DummyBuff.h"

namespace grix {

DummyBuff::DummyBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff("", target, std::move(properties)), definition(definition) {}

}  // namespace grix
