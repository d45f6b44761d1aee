#pragma once

namespace grix {

struct BattleConfig;
struct Encounter;

/// When a battle opens with its boss's intro and ends with its outro. The screens that play them add to this.
namespace BossIntro {

/// Not on a retry, only on an encounter's first index, and only where the level has a camera animation for it.
bool ShouldShowBossIntro(const Encounter& encounter);
/// After an intro, where the level has dialogs for the outro.
bool ShowBossOutro(const BattleConfig& battleConfig);

}  // namespace BossIntro
}  // namespace grix
