#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/world/CrestType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ICancelableCallback;
class MenuSetup;
class UIGradient;
struct Encounter;
struct Level;

/// The crest at the top of the pre-game and post-game screens: the normal, elite or boss crest of an encounter with
/// its materials and colours, its level icon, the win icon, the enemy's power, and a tutorial level's own description.
class EncounterView : public Component {
public:
    void Describe(Archive& archive) override;

    /// Remembers the sprites that the level icons have now as their defaults.
    void Init(const MenuSetup& menuSetup, std::string menuAssetBundleGroup);
    /// Whether the player has won the encounter before; a tutorial level's description shows only until then.
    void SetHasCompletedOnce(bool completedOnce) { hasCompletedOnce = completedOnce; }
    void UpdateEncounter(CrestType crestType, const Level* level, bool heroic, const Encounter* encounter,
                         bool isFailed);

    bool HasCompletedOnce() const { return hasCompletedOnce; }

    OptionalRef<Node> normalCrest;
    OptionalRef<Node> bossCrest;
    OptionalRef<Node> bossCrestBossIcon;
    OptionalRef<Node> bossCrestHeroicIcon;
    OptionalRef<Node> eliteCrest;
    OptionalRef<Node> eliteCrestHeroicIcon;
    OptionalRef<engine::UiImage> smallLevelIcon;
    OptionalRef<engine::UiImage> smallLevelIconElite;
    OptionalRef<engine::UiImage> bigLevelIcon;
    OptionalRef<engine::UiImage> smallWinIcon;
    OptionalRef<engine::UiImage> bigWinIcon;
    OptionalRef<engine::UiImage> bossIcon;
    OptionalRef<Node> bigAvatarRoot;
    /// The opponent's avatar in a ring, for a duel whose mode brings no crest of its own (the guild challenge's).
    OptionalRef<Node> duelAvatarRoot;
    OptionalRef<Node> duelAvatarLocator;
    std::vector<Ref<engine::UiImage>> crestImages;
    std::vector<Ref<engine::UiImage>> backgroundImages;
    std::vector<Ref<UIGradient>> backgroundGradients;
    std::vector<Ref<engine::UiImage>> lUTImages;
    OptionalRef<Node> customDescriptionLocator;
    std::vector<Ref<engine::Label>> enemyPowerTexts;
    OptionalRef<Node> powerWidgetSmallCrest;
    OptionalRef<Node> powerWidgetBigCrest;

protected:
    void OnDestroy() override;

private:
    void ShowLevelIcons(const Level* level);
    void ShowCustomDescription(const Level* level);

    const MenuSetup* menuSetup = nullptr;
    const engine::Sprite* defaultSmallIcon = nullptr;
    const engine::Sprite* defaultBigIcon = nullptr;
    bool hasCompletedOnce = false;
    std::string menuAssetBundleGroup;
    /// The talking creature's template that is being loaded for the description, dropped when a newer one is asked.
    std::shared_ptr<ICancelableCallback> pendingDescription;
};

}  // namespace grix
