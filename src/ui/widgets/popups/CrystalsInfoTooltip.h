#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guildboss/GuildBossCrystalState.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;

/// One crystal of a guild boss fight as the screen before it shows it.
struct GuildBossCrystalData {
    /// The crystal's colour.
    GuildBossEncounterType crystalEncounterType = GuildBossEncounterType::Blue;
    int buffStrength = 0;
    int maxBuffStrength = 0;
    double damage = 0;
};

/// One line of the crystal tooltip: the crystal's name, its current effect, its buff icon and a small crystal.
class CrystalInfoItem : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const MenuSetup& menuSetup, const GuildBossCrystalData& data);

    Ref<engine::Label> nameText;
    Ref<engine::Label> effectText;
    Ref<engine::UiImage> buffIcon;
    OptionalRef<RectTransform> crystalRoot;
    OptionalRef<Node> crystalBlueprint;
};

/// Lists the crystals of a guild boss fight with what each does, on the screen before the fight.
class CrystalsInfoTooltip : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const MenuSetup& menuSetup, const std::vector<GuildBossCrystalData>& crystals);
    void PopulateList(const std::vector<GuildBossCrystalData>& crystals);

    Ref<RectTransform> listRoot;
    Ref<CrystalInfoItem> listItemBlueprint;

private:
    // The list is laid out once hidden and once shown, a frame apart, so that its rows take their final sizes.
    Routine ShowRoutine();

    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
