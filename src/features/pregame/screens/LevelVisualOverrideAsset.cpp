/*
 * Turns the designed fields of a visual override into what a screen can draw: a crest type, a
 * crest material and a boss template. The templates sit in a separate asset that the override
 * refers to, and loading first settles a boss choice that contradicts its display flag.
 */
#include "features/pregame/screens/LevelVisualOverrideAsset.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void LevelVisualOverrideAssetBosses::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mainBossNidhogg, mainBossRungner, mainBossMaskina, mainBossNykva, mainBossHel, miniBossDraugr,
                miniBossJotar, miniBossGloomKing, miniBossNykor, miniBossNidhogg2);
}

// The pairing is written out by hand because names do not always agree: `Voz` uses `mainBossHel`,
// and `Nidhogg2` has a mini boss template, apart from `Nidhogg`.
const Node* LevelVisualOverrideAssetBosses::GetBossBlueprint(CampaignBoss boss) const {
    switch (boss) {
        case CampaignBoss::Nidhogg:
            return mainBossNidhogg.Get();
        case CampaignBoss::Draugr:
            return miniBossDraugr.Get();
        case CampaignBoss::Rungner:
            return mainBossRungner.Get();
        case CampaignBoss::Jotar:
            return miniBossJotar.Get();
        case CampaignBoss::Maskina:
            return mainBossMaskina.Get();
        case CampaignBoss::GloomKing:
            return miniBossGloomKing.Get();
        case CampaignBoss::Nykva:
            return mainBossNykva.Get();
        case CampaignBoss::Nykor:
            return miniBossNykor.Get();
        case CampaignBoss::Voz:
            return mainBossHel.Get();
        case CampaignBoss::Nidhogg2:
            return miniBossNidhogg2.Get();
        case CampaignBoss::None:
            return nullptr;
    }
    // Reached only by a value outside the enum. Having no default case lets the compiler warn when
    // a new boss is not handled.
    return nullptr;
}

void LevelVisualOverrideAsset::Describe(Archive& archive) {
    GRIX_FIELDS(archive, menuSetup, bosses, crestStyle, crestRarity, displayBossVisuals, bossVisuals);
}

// The reset changes the loaded object, so later readers of `bossVisuals` see `None`.
void LevelVisualOverrideAsset::OnLoaded() {
    if (!displayBossVisuals && bossVisuals != CampaignBoss::None) {
        GrixLogger::LogWarning("Please flag displayBossVisuals in: {} to pick boss blueprint", Path());
        bossVisuals = CampaignBoss::None;
    }
}

CrestType LevelVisualOverrideAsset::GetCrestType() const {
    switch (crestStyle) {
        case CrestVisualOverrideStyle::EliteCampaign:
            return CrestType::Elite;
        case CrestVisualOverrideStyle::TreasureCaves:
            return CrestType::TreasureCaves;
        case CrestVisualOverrideStyle::BossArena:
            return CrestType::BossArena;
        case CrestVisualOverrideStyle::Campaign:
            return CrestType::Normal;
    }
    return CrestType::Normal;
}

std::shared_ptr<engine::Material> LevelVisualOverrideAsset::GetCrestMaterial() const {
    const MenuSetup* setup = menuSetup.Get();
    return setup != nullptr ? setup->GetRarityMaterial(crestRarity, false) : nullptr;
}

const Node* LevelVisualOverrideAsset::GetBossBlueprint() const {
    const LevelVisualOverrideAssetBosses* blueprints = bosses.Get();
    // The flag is tested here too, so a boss set after loading stays hidden while the flag is off.
    return displayBossVisuals && blueprints != nullptr ? blueprints->GetBossBlueprint(bossVisuals) : nullptr;
}

}  // namespace grix
