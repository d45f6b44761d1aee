#pragma once

#include <memory>
#include <vector>

namespace grix {

class Skill;

/// Ticks the running skills of a battle. Owned by `GameLogic`. A finished skill is only unlinked, since units, buffs
/// and views may still point at it.
class SkillManager {
public:
    SkillManager();
    ~SkillManager();

    /// Keeps a cast for the rest of the battle, without running it yet.
    Skill& Adopt(std::unique_ptr<Skill> skill);
    /// Starts ticking an adopted cast. One that is added during a tick gets its first tick in the same one.
    void Add(Skill& skill);
    void FixedUpdate();
    /// The battle waits for as long as this holds.
    bool SkillsAreRunning() const { return !skills.empty(); }
    /// Ends every running skill.
    void Destroy();

private:
    std::vector<std::unique_ptr<Skill>> allSkills;
    /// In order of creation.
    std::vector<Skill*> skills;
};

}  // namespace grix
