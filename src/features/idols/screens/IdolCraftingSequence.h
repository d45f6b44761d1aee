/*
 * Declares the crafting show as a modal whose visible parts, effect names and timings are
 * described fields, while its run state stays private. Init must come before Show, and Show may be
 * called again for the next mold. The private part holds what the routine, the animation's events
 * and the tap handler pass to each other: the wait flag, the chosen effects, the live models and
 * the idol to reveal.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/Rarity.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Animator;
class Label;
class Material;
class Sprite;
}  // namespace engine

class Effects;
class GameConfig;
class IdolModelWithRank;
class IdolSubHeader;
class MenuSetup;
class MenuSystems;
struct ItemConfig;

/// The full-screen moment after an idol is crafted: its mold is shown, forged and shattered, and the new idol is
/// revealed with its name, rarity, side, role and stats until the player taps. The back key does not end it.
class IdolCraftingSequence : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "IdolCraftingSequence";
    // Models are loaded under this group and Close unloads it by the same name, so both sides have
    // to use this constant.
    static constexpr std::string_view assetBundleGroup = "IdolCraftingSequence";
    static constexpr int kModalDepth = 300;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, const GameConfig& gameConfig);
    /// `onDone` runs when the sequence has closed.
    void Show(const ItemConfig* moldItem, std::function<void()> done);

    /// Called by the animation at its forge and its explosion.
    void AnimEventPlayForgeEffect();
    // Replaces the mold with its pieces and the idol, so it relies on Sequence having set the idol
    // item and the material.
    void AnimEventPlayExplosionEffect();
    void SetupIdol();
    void SetupEffects(const ItemConfig& idol);
    void AddHeroStatsIcon(const engine::Sprite* icon, int value);
    static void TransformIdolMold(Node& model, float scale, const Vector3& rotation, const Vector2& position);
    void OnFullScreenButton();

    void OnModalBackButtonPressed(bool& consume) override { consume = true; }
    void Close() override;
    // Forwards to the base overload, which the using declaration above keeps visible beside this
    // override.
    bool IsOpen() const override { return IsOpen(false); }

    // True from the start of the sequence, before a tap is accepted; IsRevealed tells when one is.
    bool IsWaitingForClick() const { return waitForClick; }
    bool IsRevealed() const;
    const ItemConfig* IdolItem() const { return idolItem; }

    Ref<engine::Animator> animator;
    Ref<Node> moldContainer;
    Ref<Node> idolContainer;
    Ref<Node> shatterMoldContainer;
    OptionalRef<Effects> effects;
    OptionalRef<Node> shatteringMold;
    // Seconds between the start of the hide animation and the removal of the idol.
    float backgroundHideDelay = 0.5F;
    float moldSize = 1;
    Vector2 moldPosition;
    Vector3 moldRotation;
    float idolSize = 1;
    Vector2 idolPosition;
    Vector3 idolRotation;
    bool aimMoldRankToCamera = false;
    bool aimIdolRankToCamera = false;
    // One pair for each rarity. An empty forge name leaves just the default forge effect; an empty
    // explosion name silences the default explosion too.
    std::string forgeEffectCommon, explosionEffectCommon, forgeEffectRare, explosionEffectRare, forgeEffectEpic,
        explosionEffectEpic, forgeEffectLegendary, explosionEffectLegendary, forgeEffectMythical,
        explosionEffectMythical;
    std::string fireSoundEffect;
    std::string fullscreenButtonSoundEffect;
    float explosionPowerCommon = 1, explosionPowerRare = 1, explosionPowerEpic = 1, explosionPowerLegendary = 1,
          explosionPowerMythical = 1;
    OptionalRef<Node> explosionSource;
    Ref<Node> overlay;
    Ref<engine::Label> headerText;
    Ref<IdolSubHeader> idolSubHeader;
    Ref<Node> effectRoot;
    Ref<Node> heroStatsRoot;
    Ref<Node> buffIconBlueprint;
    // Starts the same mold again after each close, with the same callback.
    bool loop = false;
    // While set, rarityOverride picks the effects and the power in place of the mold's rarity.
    bool overrideRarity = false;
    Rarity rarityOverride = Rarity::Common;

protected:
    void OnFixedStep() override;

private:
    Routine Sequence(const ItemConfig* moldItem);
    Routine RevealAfter(float seconds);

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    bool waitForClick = false;
    // Emptied before it is called, so it runs once for each Show.
    std::function<void()> onDone;
    // The effects and the power of the current run, chosen in Show and read by the animation's
    // events.
    std::string forgeEffect;
    std::string explosionEffect;
    float explosionPower = 1;
    Ref<IdolModelWithRank> mold;
    Ref<IdolModelWithRank> idol;
    const ItemConfig* moldItemShown = nullptr;
    // The idol that the mold makes, or null; not cleared on close.
    const ItemConfig* idolItem = nullptr;
    // Shared ownership keeps the material alive after the mold model that it came from is
    // destroyed.
    std::shared_ptr<engine::Material> rarityMaterial;
    RoutineHandle sequenceRoutine;
    // Rank plates inside the two models, cleared whenever their model is removed.
    Ref<Node> moldRankT;
    Ref<Node> idolRankT;
};

}  // namespace grix
