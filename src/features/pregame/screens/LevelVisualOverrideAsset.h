#pragma once

#include <memory>

#include "base/Enum.h"
#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"
#include "content/world/CrestType.h"

namespace grix {

namespace engine {
class Material;
}

class MenuSetup;

/// The crest colouring that a visual override gives the pre- and post-game screens.
GRIX_ENUM(CrestVisualOverrideStyle, Campaign, EliteCampaign, TreasureCaves, BossArena);
/// The campaign's bosses, whose templates an override may show on the pre-game screen.
GRIX_ENUM(CampaignBoss, None, Nidhogg, Draugr, Rungner, Jotar, Maskina, GloomKing, Nykva, Nykor, Voz, Nidhogg2);

/// The boss template of each campaign boss.
class LevelVisualOverrideAssetBosses : public ZTContentAsset {
public:
    void Describe(Archive& archive) override;

    /// Null for `None` and for a boss without a template.
    const Node* GetBossBlueprint(CampaignBoss boss) const;

    LazyBlueprint mainBossNidhogg;
    LazyBlueprint mainBossRungner;
    LazyBlueprint mainBossMaskina;
    LazyBlueprint mainBossNykva;
    LazyBlueprint mainBossHel;
    LazyBlueprint miniBossDraugr;
    LazyBlueprint miniBossJotar;
    LazyBlueprint miniBossGloomKing;
    LazyBlueprint miniBossNykor;
    LazyBlueprint miniBossNidhogg2;
};

/// A designed look that an encounter names by id: the crest's style and rarity, and the boss that the pre-game
/// screen shows in place of the level's.
class LevelVisualOverrideAsset : public ZTContentAsset {
public:
    void Describe(Archive& archive) override;
    /// A boss picked without `displayBossVisuals` is a designer's slip: it is warned about and dropped.
    void OnLoaded() override;

    CrestType GetCrestType() const;
    /// The material of the override's rarity; null without a menu setup.
    std::shared_ptr<engine::Material> GetCrestMaterial() const;
    /// Null unless the override shows a boss and has the bosses' templates.
    const Node* GetBossBlueprint() const;

    LazyAsset<const MenuSetup> menuSetup;
    LazyAsset<const LevelVisualOverrideAssetBosses> bosses;
    CrestVisualOverrideStyle crestStyle = CrestVisualOverrideStyle::Campaign;
    Rarity crestRarity = Rarity::Common;
    bool displayBossVisuals = false;
    CampaignBoss bossVisuals = CampaignBoss::None;
};

}  // namespace grix
