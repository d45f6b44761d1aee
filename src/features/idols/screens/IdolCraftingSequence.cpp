/*
 * Runs the forging show as a routine and an animation side by side. Show resets the scene, picks
 * effects by rarity and starts both; the routine places the mold and waits for a tap, while the
 * animation's events play the forge, swap the mold for shattered pieces and the idol, and start
 * the delayed reveal. The overlay doubles as the state flag: a tap counts only while it is active.
 * The tap clears the wait, after which the routine plays the hide animation and closes.
 */
#include "features/idols/screens/IdolCraftingSequence.h"

#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/idols/screens/IdolSubHeader.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/behaviours/motion/MoldShatter.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/IdolModels.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

namespace {

// Seconds between the explosion event and the overlay with the idol's name and stats.
constexpr float kRevealDelay = 1;

// Both the effects player and each effect name are optional, so either may be left unset without a
// check at the call.
void PlayIfNamed(OptionalRef<Effects>& effects, const std::string& name) {
    if (effects && !name.empty()) {
        effects->PlayEffect(name);
    }
}

}  // namespace

void IdolCraftingSequence::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, animator, moldContainer, idolContainer, shatterMoldContainer, effects, shatteringMold,
                backgroundHideDelay, moldSize, moldPosition, moldRotation, idolSize, idolPosition, idolRotation,
                aimMoldRankToCamera, aimIdolRankToCamera, forgeEffectCommon, explosionEffectCommon, forgeEffectRare,
                explosionEffectRare, forgeEffectEpic, explosionEffectEpic, forgeEffectLegendary,
                explosionEffectLegendary, forgeEffectMythical, explosionEffectMythical, fireSoundEffect,
                fullscreenButtonSoundEffect, explosionPowerCommon, explosionPowerRare, explosionPowerEpic,
                explosionPowerLegendary, explosionPowerMythical, explosionSource, overlay, headerText, idolSubHeader,
                effectRoot, heroStatsRoot, buffIconBlueprint, loop, overrideRarity, rarityOverride);
    GRIX_METHODS(archive, AnimEventPlayForgeEffect, AnimEventPlayExplosionEffect, OnFullScreenButton);
}

void IdolCraftingSequence::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                                const GameConfig& newGameConfig) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    // The shattering mold is a template that gets copied at each explosion, so it stays hidden
    // itself.
    if (shatteringMold) {
        shatteringMold->SetActive(false);
    }
    GetNode().SetActive(false);
}

// Needs a mold item that is not null and an earlier Init, since both the item and the menu systems
// are used without a check.
void IdolCraftingSequence::Show(const ItemConfig* moldItem, std::function<void()> done) {
    onDone = std::move(done);
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SlideOut(0);
    }
    // Leftovers of the previous run go first, and the references to them are cleared with them, so
    // that OnFixedStep does not turn plates of old models.
    RenderUtil::DestroyChildren(moldContainer.Get(), true);
    RenderUtil::DestroyChildren(idolContainer.Get(), true);
    RenderUtil::DestroyChildren(shatterMoldContainer.Get(), true);
    mold = nullptr;
    idol = nullptr;
    moldRankT = nullptr;
    idolRankT = nullptr;
    overlay->SetActive(false);
    GetNode().SetActive(true);
    menuSystems->modalManager.Add(*this, std::string(kTrackingId), kModalDepth, false, ModalGroup::Popups);
    // Started as a stoppable effect because it goes on until the tap, where OnFullScreenButton
    // stops it under the same name.
    if (effects && !fireSoundEffect.empty()) {
        effects->PlayEffectStoppable(fireSoundEffect);
    }

    // A tuning switch plays every mold as one rarity; the mold itself is left as the content has it.
    const Rarity rarity = overrideRarity ? rarityOverride : moldItem->rarity;
    // Cleared so that a rarity without a case below plays no effect of the previous run; it then
    // gets the common explosion power.
    forgeEffect.clear();
    explosionEffect.clear();
    explosionPower = explosionPowerCommon;
    switch (rarity) {
        case Rarity::Common:
            forgeEffect = forgeEffectCommon;
            explosionEffect = explosionEffectCommon;
            explosionPower = explosionPowerCommon;
            break;
        case Rarity::Rare:
            forgeEffect = forgeEffectRare;
            explosionEffect = explosionEffectRare;
            explosionPower = explosionPowerRare;
            break;
        case Rarity::Epic:
            forgeEffect = forgeEffectEpic;
            explosionEffect = explosionEffectEpic;
            explosionPower = explosionPowerEpic;
            break;
        case Rarity::Legendary:
            forgeEffect = forgeEffectLegendary;
            explosionEffect = explosionEffectLegendary;
            explosionPower = explosionPowerLegendary;
            break;
        case Rarity::Mythical:
            forgeEffect = forgeEffectMythical;
            explosionEffect = explosionEffectMythical;
            explosionPower = explosionPowerMythical;
            break;
        default:
            break;
    }
    // Ends the routine of an earlier Show, so that two of them never wait on the same waitForClick
    // flag.
    sequenceRoutine.Stop();
    moldItemShown = moldItem;
    // The animation's events read the effect names and the power, so these are chosen before it
    // starts.
    animator->Play("Forge", 0);
    sequenceRoutine = StartRoutine(Sequence(moldItem), "Sequence");
}

// Covers only the start and the end of the show; everything between them is driven by the
// animation's events while this routine waits.
Routine IdolCraftingSequence::Sequence(const ItemConfig* moldItem) {
    mold = IdolUtils::InstantiateIdolWithRank(*moldItem, *moldContainer, *menuSetup, std::string(assetBundleGroup));
    if (mold) {
        TransformIdolMold(mold->GetNode(), moldSize, moldRotation, moldPosition);
        moldRankT = mold->GetNode().FindDescendant("RankGroup");
        // The material of the model's first renderer is kept now, because the mold is already
        // destroyed when the shattered pieces need it.
        if (auto* model = mold->model->GetComponentInChildren<IdolModel>(true);
            model != nullptr && !model->idolRenderers.empty() && model->idolRenderers.front()) {
            rarityMaterial = model->idolRenderers.front()->GetMaterial();
        } else {
            rarityMaterial = nullptr;
        }
    }
    // Stays null for an item that makes no idol; the explosion then spawns no idol and SetupIdol
    // leaves the overlay hidden.
    idolItem = moldItem->mold ? moldItem->mold->idol : nullptr;
    waitForClick = true;
    co_await Wait::Until([this] { return !waitForClick; });

    animator->SetTrigger("Hide");
    // The idol stays in place while the hide animation runs and is removed only after this delay.
    co_await Wait::Seconds(backgroundHideDelay);

    if (idol) {
        RenderUtil::DestroyAndUnparent(&idol->GetNode());
    }
    idol = nullptr;
    idolRankT = nullptr;
    // Copied before Close, which empties onDone; a looping run needs the same callback again.
    const std::function<void()> done = onDone;
    Close();
    if (loop) {
        Show(moldItem, done);
    }
}

// The default forge effect plays for every rarity, with the rarity's own effect on top when it has
// one.
void IdolCraftingSequence::AnimEventPlayForgeEffect() {
    PlayIfNamed(effects, "Forge_Default");
    PlayIfNamed(effects, forgeEffect);
}

void IdolCraftingSequence::AnimEventPlayExplosionEffect() {
    // Unlike the forge, the default explosion plays only when the rarity names an explosion of its
    // own.
    if (!explosionEffect.empty()) {
        PlayIfNamed(effects, "Explode_Default");
        PlayIfNamed(effects, explosionEffect);
    }
    // The whole mold leaves in the same call that brings in its pieces and the idol, so they take
    // its place at once.
    if (mold) {
        RenderUtil::DestroyAndUnparent(&mold->GetNode());
    }
    mold = nullptr;
    moldRankT = nullptr;
    if (shatteringMold) {
        if (Node* pieces = RenderUtil::InstantiateBlueprint(shatteringMold.Get(), shatterMoldContainer.Get())) {
            // The copy comes from a template that Init switched off, so it has to be switched on.
            pieces->SetActive(true);
            if (auto* shatter = pieces->GetComponent<MoldShatter>()) {
                // The pieces take the look of the mold just removed and the force chosen for its
                // rarity in Show.
                shatter->inheritMaterial = rarityMaterial;
                shatter->power = explosionPower;
                shatter->explosionSource = explosionSource.Get();
            }
        }
    }
    if (idolItem != nullptr) {
        idol = IdolUtils::InstantiateIdolWithRank(*idolItem, *idolContainer, *menuSetup, std::string(assetBundleGroup));
        if (idol) {
            TransformIdolMold(idol->GetNode(), idolSize, idolRotation, idolPosition);
            idolRankT = idol->GetNode().FindDescendant("RankGroup");
        }
    }
    StartRoutine(RevealAfter(kRevealDelay), "Reveal");
}

Routine IdolCraftingSequence::RevealAfter(float seconds) {
    co_await Wait::Seconds(seconds);
    SetupIdol();
}

// The overlay is switched on last, once its texts and icons are filled; from then on a tap is
// accepted.
void IdolCraftingSequence::SetupIdol() {
    if (idolItem == nullptr) {
        return;
    }
    headerText->SetText(idolItem->GetDisplayName());
    idolSubHeader->Setup(*idolItem, *menuSetup);
    SetupEffects(*idolItem);
    overlay->SetActive(true);
}

void IdolCraftingSequence::SetupEffects(const ItemConfig& shown) {
    UIUtils::PopulateIdolBuffIconList(shown, *effectRoot, *buffIconBlueprint, *menuSetup, false);
    // Cleared before the check for idol data, so that an item without any shows no icons of the
    // previous one.
    RenderUtil::DestroyChildren(heroStatsRoot.Get(), true);
    if (!shown.idol) {
        return;
    }
    const HeroStatsData stats = shown.idol->GetStats().heroStats;
    AddHeroStatsIcon(menuSetup->heroHp.icon, stats.health);
    AddHeroStatsIcon(menuSetup->heroMana.icon, stats.maxMana);
    AddHeroStatsIcon(menuSetup->heroSpellPower.icon, stats.spellPower);
    AddHeroStatsIcon(menuSetup->heroWallPower.icon, stats.wallPower);
    AddHeroStatsIcon(menuSetup->heroColorBombColor.icon, stats.colorBombPower);
    AddHeroStatsIcon(menuSetup->heroPotency.icon, stats.potency);
}

// Stats below 1 get no icon: with health 12 and mana 0, only the health icon appears.
void IdolCraftingSequence::AddHeroStatsIcon(const engine::Sprite* icon, int value) {
    if (value < 1) {
        return;
    }
    auto* statIcon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(buffIconBlueprint.Get(), heroStatsRoot.Get());
    if (statIcon == nullptr) {
        return;
    }
    statIcon->GetNode().SetActive(true);
    if (statIcon->icon) {
        statIcon->icon->SetSprite(icon);
    }
    statIcon->SetAmount(std::to_string(value));
}

void IdolCraftingSequence::TransformIdolMold(Node& model, float scale, const Vector3& rotation,
                                             const Vector2& position) {
    model.SetLocalScale(Vector3(scale, scale, scale));
    model.SetLocalEulerAngles(rotation);
    if (RectTransform* rect = model.FindRect()) {
        // Both anchors sit at the parent's centre, so the position is an offset from that centre.
        // A model without a rect keeps its place and gets only scale and rotation.
        rect->SetAnchorMin(Vector2(0.5F, 0.5F));
        rect->SetAnchorMax(Vector2(0.5F, 0.5F));
        rect->SetAnchoredPosition(position);
    }
}

bool IdolCraftingSequence::IsRevealed() const {
    return overlay->IsActive();
}

// Ignored until the overlay is up, so an early tap cannot skip the forging. Hiding the overlay
// here also makes a second tap do nothing.
void IdolCraftingSequence::OnFullScreenButton() {
    if (!overlay->IsActive()) {
        return;
    }
    // Releases the wait in Sequence, which then does the closing; this method only restores the
    // top bar and the sounds.
    waitForClick = false;
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SlideIn();
    }
    overlay->SetActive(false);
    if (effects && !fireSoundEffect.empty()) {
        effects->StopEffect(fireSoundEffect);
    }
    PlayIfNamed(effects, fullscreenButtonSoundEffect);
}

void IdolCraftingSequence::Close() {
    if (onDone) {
        // Moved out and cleared before the call, so a callback that leads back into Close does not
        // run twice. It runs before the node is hidden and the asset group unloaded.
        const std::function<void()> done = std::move(onDone);
        onDone = nullptr;
        done();
    }
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void IdolCraftingSequence::OnFixedStep() {
    // The rank plates stay upright and readable while the models move.
    for (Node* plate : {moldRankT.Get(), idolRankT.Get()}) {
        // Either plate may be missing: the mold's goes at the explosion, and the idol's exists
        // only after it.
        if (plate != nullptr) {
            plate->SetRotation(Quaternion(1, 0, 0, 0));
        }
    }
}

}  // namespace grix
