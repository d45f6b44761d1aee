#pragma once

namespace grix {

/// Lets asset files name the designed data of battles, and tells the factories what to build from it. Call it before
/// the first level or unit is loaded; calling it again changes nothing.
void RegisterBattleTypes();

// What it consists of, one function for each folder.
void RegisterBattleDefinitionTypes();
void RegisterBaselineTypes();
void RegisterBehaviorTypes();
void RegisterBossTypes();
void RegisterBuffTypes();
void RegisterModeTypes();
void RegisterSkillTypes();

}  // namespace grix
