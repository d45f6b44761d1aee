#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
struct GameEndData;
class ItemIcon;
class MenuSetup;
class MenuSystems;
struct SpellInGameEvent;
struct Universe;
class UserProgression;

/// The hero spells after a battle: the spells cast, the attunement experience gained, and whether the disk's next
/// level waits for the hero's level or the disk is at its last.
class PostGameHeroSpellWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const MenuSetup& menuSetup, UserProgression* userProgression,
              const Universe* universe, MenuSystems& menuSystems, const std::string& assetBundleGroup);
    /// Hidden until the hero spells are unlocked.
    void Show(const GameEndData& gameEndData);
    /// Flies the attunement experience into the top bar, which calls back as the disk levels up or does not.
    void TriggerXpEffect(std::function<void()> onLevelUp, std::function<void()> onLevelUpCompleted,
                         std::function<void()> onNoLevelUp);

    /// The casts of each spell, in the order first cast.
    static OrderedMap<std::string, int> GetSpellAmounts(const std::vector<SpellInGameEvent>& spells);
    void PopulateSpellIcons(const std::vector<SpellInGameEvent>& spells);

    int GetAttunementXpGained() const { return attunementXpGained; }

    Ref<Node> spentSpellIconsRoot;
    Ref<ItemIcon> atunementXpGainedItemIcon;
    Ref<Node> noSpellsUsedPanel;
    Ref<Node> cappedGroup;
    Ref<Node> maxedGroup;
    Ref<engine::Label> cappedLevelText;

private:
    /// Whether the disk's next level waits for a hero level; again at each level the hero gains while it shows, as
    /// the battle's experience comes after the screen opens.
    void UpdateAttunementCap();
    void OnHeroLevelUp(int level);

    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
    int attunementXpGained = 0;
};

}  // namespace grix
