/*
 * Ticks the battle's running casts through a list of plain pointers, while a second list owns each
 * cast for as long as the manager lives, so unlinking a finished one frees nothing.
 */
#include "battle/skills/SkillManager.h"

#include "battle/skills/Skill.h"

namespace grix {

SkillManager::SkillManager() = default;
SkillManager::~SkillManager() = default;

Skill& SkillManager::Adopt(std::unique_ptr<Skill> skill) {
    return Required(allSkills.emplace_back(std::move(skill)));
}

void SkillManager::Add(Skill& skill) {
    skills.push_back(&skill);
}

void SkillManager::FixedUpdate() {
    // By index, since a hit may cast further skills.
    for (size_t i = 0; i < skills.size();) {
        Skill* skill = skills[i];
        skill->FixedUpdate();
        if (skill->IsDone()) {
            // The index stays put, because the erase moves the next skill into this slot.
            skill->Destroy();
            std::erase(skills, skill);
        } else {
            ++i;
        }
    }
}

void SkillManager::Destroy() {
    for (Skill* skill : skills) {
        skill->Destroy();
    }
    skills.clear();
}

}  // namespace grix
