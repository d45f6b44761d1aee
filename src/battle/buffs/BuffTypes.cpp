/*
 * Enters the concrete buffs and tile effects in the tables of their two factories, which build
 * only what is registered.
 */
#include "battle/BattleTypes.h"
#include "battle/buffs/AbsorbBuff.h"
#include "battle/buffs/AttackStrengthBuff.h"
#include "battle/buffs/AuraBuff.h"
#include "battle/buffs/BuffFactory.h"
#include "battle/buffs/CritDebuff.h"
#include "battle/buffs/DieBuff.h"
#include "battle/buffs/DotBuff.h"
#include "battle/buffs/DummyBuff.h"
#include "battle/buffs/GroundDamageTileEffect.h"
#include "battle/buffs/ResistBuff.h"
#include "battle/buffs/SetFormBuff.h"
#include "battle/buffs/SkillBuff.h"
#include "battle/buffs/StatBuff.h"
#include "battle/buffs/StunTileEffect.h"
#include "battle/buffs/TauntBuff.h"
#include "battle/buffs/TileEffectFactory.h"
#include "battle/buffs/TransferDamageBuff.h"

namespace grix {

// Has to run before definitions are loaded or buffs created: a buff class left out here gets null
// from CreateBuff, and its definition is not made loadable by Register.
void RegisterBuffTypes() {
    BuffFactory::Register<DotBuff, StatBuff, CritDebuff, SkillBuff, AuraBuff, AbsorbBuff, TauntBuff, TransferDamageBuff,
                          AttackStrengthBuff, ResistBuff, SetFormBuff, DummyBuff, DieBuff>();
    TileEffectFactory::Get().Register<GroundDamageTileEffect, StunTileEffect>();
}

}  // namespace grix
