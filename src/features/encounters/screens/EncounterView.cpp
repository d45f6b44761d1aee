/*
 * Dresses one crest template for an encounter by switching its optional parts on and off and
 * giving its images materials, colours and sprites. UpdateEncounter does this in a fixed order:
 * hide the parts, pick materials, apply a visual override, show the parts of the resulting crest
 * type, then let the level icons, the description and the power narrow that down. Later steps read
 * or overrule what earlier ones set, so their order matters. Init has to run first, because it
 * supplies the menu setup, the asset group and the default sprites. The description arrives
 * through an asynchronous load, which a newer update or the view's destruction cancels.
 */
#include "features/encounters/screens/EncounterView.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "content/tutorials/Dialog.h"
#include "content/world/LocationConfig.h"
#include "core/assets/CancelableCallback.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/pregame/screens/LevelVisualOverrideAsset.h"
#include "progress/encounters/Encounter.h"
#include "progress/pvp/PvpMatch.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"
#include "ui/widgets/UIGradient.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

// Parts are optional, so a template without one is simply skipped. A Node is switched directly,
// while a component is switched through the node it sits on, hence the compile-time branch.
template <class T>
void SetShown(const OptionalRef<T>& part, bool shown) {
    if (T* found = part.Get()) {
        if constexpr (std::is_same_v<T, Node>) {
            found->SetActive(shown);
        } else {
            found->GetNode().SetActive(shown);
        }
    }
}

/// The designed look that the encounter names, when the menu setup has it.
const LevelVisualOverrideAsset* VisualOverrideOf(const Encounter* encounter, const MenuSetup* menuSetup) {
    if (encounter == nullptr || menuSetup == nullptr || encounter->prePostGameVisualOverrideId.empty()) {
        return nullptr;
    }
    // An id that the menu setup does not know gives null, and the caller then keeps the crest type
    // it was given.
    const LazyAsset<const LevelVisualOverrideAsset>* found =
        menuSetup->GetPrePostGameMenuVisualOverride(encounter->prePostGameVisualOverrideId);
    return found != nullptr ? found->Get() : nullptr;
}

template <class T>
bool IsShown(const OptionalRef<T>& part) {
    const T* found = part.Get();
    return found != nullptr && found->GetNode().IsActive();
}

}  // namespace

void EncounterView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, normalCrest, bossCrest, bossCrestBossIcon, bossCrestHeroicIcon, eliteCrest,
                eliteCrestHeroicIcon, smallLevelIcon, smallLevelIconElite, bigLevelIcon, smallWinIcon, bigWinIcon,
                bossIcon, bigAvatarRoot, crestImages, backgroundImages, backgroundGradients, lUTImages,
                customDescriptionLocator, enemyPowerTexts, powerWidgetSmallCrest, powerWidgetBigCrest);
    GRIX_FIELDS(archive, duelAvatarRoot, duelAvatarLocator);
}

// Call this before SetHasCompletedOnce, since it resets that flag. Calling it again after
// UpdateEncounter would record the sprites of the last shown level as the defaults.
void EncounterView::Init(const MenuSetup& setup, std::string assetBundleGroup) {
    menuSetup = &setup;
    menuAssetBundleGroup = std::move(assetBundleGroup);
    hasCompletedOnce = false;
    defaultSmallIcon = smallLevelIcon ? smallLevelIcon->GetSprite() : nullptr;
    defaultBigIcon = bigLevelIcon ? bigLevelIcon->GetSprite() : nullptr;
}

void EncounterView::UpdateEncounter(CrestType crestType, const Level* level, bool heroic, const Encounter* encounter,
                                    bool isFailed) {
    // Step 1: everything that a crest type may show starts hidden.
    SetShown(normalCrest, false);
    // The boss and heroic icons of the boss crest are not reset here; the Boss case sets both of
    // them itself.
    SetShown(bossCrest, false);
    SetShown(eliteCrest, false);
    SetShown(powerWidgetSmallCrest, false);
    SetShown(powerWidgetBigCrest, false);
    SetShown(eliteCrestHeroicIcon, false);
    SetShown(smallLevelIcon, false);
    SetShown(smallLevelIconElite, false);
    SetShown(bigLevelIcon, false);
    SetShown(bigAvatarRoot, false);
    SetShown(duelAvatarRoot, false);

    // Steps 2 to 4: the materials of the crest type, the rarity and whether the location is elite.
    const Rarity rarity = encounter != nullptr ? encounter->rarity : Rarity::Common;
    // Elite comes from the location, not from the crest type, so a Normal crest can still use the
    // elite level icon. Without an encounter or a location it is false.
    const bool elite = encounter != nullptr && encounter->location != nullptr && encounter->location->elite;
    std::shared_ptr<engine::Material> crestMaterial;
    std::shared_ptr<engine::Material> backgroundMaterial;
    std::shared_ptr<engine::Material> lutMaterial;
    if (menuSetup != nullptr) {
        crestMaterial = menuSetup->GetCrestMaterial(crestType, rarity, elite);
        backgroundMaterial = menuSetup->GetBackgroundMaterial(crestType);
        lutMaterial = menuSetup->GetLUTMaterial(crestType);
    }
    // Step 4: an encounter's visual override supplies the crest type and the crest material from here on; the
    // background and LUT materials stay those of the given type.
    if (const LevelVisualOverrideAsset* visualOverride = VisualOverrideOf(encounter, menuSetup)) {
        crestType = visualOverride->GetCrestType();
        // This replaces the material chosen above even when the override has none; the crest
        // images then keep the material they already have, because step 8 skips null.
        crestMaterial = visualOverride->GetCrestMaterial();
    }

    // Step 5: the parts of the crest type.
    switch (crestType) {
        case CrestType::Normal:
            SetShown(normalCrest, true);
            SetShown(elite ? smallLevelIconElite : smallLevelIcon, true);
            SetShown(powerWidgetSmallCrest, true);
            break;
        case CrestType::Elite:
            SetShown(eliteCrest, true);
            // At most one of the three icons is shown: heroic gives only the heroic icon;
            // otherwise the location decides, so elite = false shows smallLevelIcon and elite =
            // true shows smallLevelIconElite.
            SetShown(smallLevelIcon, !heroic && !elite);
            SetShown(smallLevelIconElite, elite && !heroic);
            SetShown(eliteCrestHeroicIcon, heroic);
            SetShown(powerWidgetSmallCrest, true);
            break;
        case CrestType::Boss:
            SetShown(bossCrest, true);
            SetShown(bossCrestBossIcon, !heroic);
            SetShown(bossCrestHeroicIcon, heroic);
            // The two power widgets exclude each other: a failed boss encounter uses the big one,
            // any other boss encounter the small one.
            SetShown(powerWidgetSmallCrest, !isFailed);
            SetShown(powerWidgetBigCrest, isFailed);
            break;
        case CrestType::Bounty:
            SetShown(bigAvatarRoot, true);
            SetShown(powerWidgetBigCrest, true);
            break;
        case CrestType::Pvp:
            SetShown(bigAvatarRoot, true);
            break;
        case CrestType::BossArena:
            SetShown(powerWidgetBigCrest, true);
            break;
        case CrestType::GuildChallenge:
            // The challenge's duel shows whom it is fought against, as the arena's crest does.
            if (const PvpMatch* match = encounter != nullptr ? encounter->GetPvPMatch() : nullptr;
                match != nullptr && duelAvatarLocator) {
                // Both the match and the locator are needed. If either is missing, the avatar root
                // stays hidden from step 1.
                UIUtils::SetAvatar(*duelAvatarLocator, match->opponentAvatarEntry);
                SetShown(duelAvatarRoot, true);
            }
            break;
        default:
            break;
    }

    // Step 6: the win icons, where the template has both.
    if (smallWinIcon && bigWinIcon) {
        SetShown(smallWinIcon, false);
        SetShown(bigWinIcon, false);
        SetShown(smallLevelIcon, false);
        SetShown(smallLevelIconElite, false);
        SetShown(bigLevelIcon, false);
        SetShown(smallWinIcon, crestType == CrestType::Normal || crestType == CrestType::Elite);
        SetShown(bigWinIcon, crestType == CrestType::Boss);
    }

    // Step 7.
    SetShown(bossIcon, crestType == CrestType::Boss);
    // Hidden for every crest type, so ShowLevelIcons further down changes the sprite of this icon
    // but cannot make it visible.
    SetShown(bigLevelIcon, false);

    // Step 8: materials and colours.
    if (crestMaterial != nullptr) {
        for (const Ref<engine::UiImage>& image : crestImages) {
            image->SetMaterial(crestMaterial);
        }
    }
    if (backgroundMaterial != nullptr) {
        for (const Ref<engine::UiImage>& image : backgroundImages) {
            // Each background image gets its own clone, so a later change to the material of one
            // does not reach the others. The crest images above share a single material.
            image->SetMaterial(backgroundMaterial->Clone());
        }
    }
    if (menuSetup != nullptr) {
        Color top;
        Color bottom;
        // The gradient follows the crest type after the override. With Normal given and Boss from
        // the override, the images get the Normal background material and the Boss colours.
        menuSetup->GetBackgroundGradient(crestType, top, bottom);
        for (const Ref<UIGradient>& gradient : backgroundGradients) {
            gradient->SetColors(top, top, bottom, bottom);
        }
    }
    for (const Ref<engine::UiImage>& image : lUTImages) {
        // Unlike the crest and background materials, this one is assigned even when it is null, as
        // it is without a menu setup.
        image->SetMaterial(lutMaterial);
    }

    // This has to come after the steps that show or hide the level icons, because it reads their
    // current state.
    ShowLevelIcons(level);
    ShowCustomDescription(level);

    // Step 11: the enemy's power. An encounter whose power is not known has none to show.
    if (encounter != nullptr && encounter->power < 1) {
        SetShown(powerWidgetSmallCrest, false);
        SetShown(powerWidgetBigCrest, false);
    }
    if (encounter != nullptr) {
        StringReplaceParameters parameters;
        parameters.AddParameter("power", encounter->power);
        const std::string power = LocalizationUtil::GetString("term:ui/general_npc_power", parameters);
        for (const Ref<engine::Label>& text : enemyPowerTexts) {
            text->SetText(power);
        }
    }
}

void EncounterView::ShowLevelIcons(const Level* level) {
    const engine::Sprite* icon = level != nullptr && level->icon.HasReference()
                                     ? GrixAssets::LoadAsset<engine::Sprite>(level->icon, menuAssetBundleGroup)
                                     : nullptr;
    // Can hide an icon but never show one: it stays active only if it already was and the level
    // has a sprite. An active icon of a level without a sprite gets the fallback and is switched
    // off, so no sprite of an earlier level remains in it.
    const auto show = [icon](const OptionalRef<engine::UiImage>& image, const engine::Sprite* fallback) {
        if (engine::UiImage* shown = image.Get()) {
            shown->SetSprite(icon != nullptr ? icon : fallback);
            shown->GetNode().SetActive(shown->GetNode().IsActive() && icon != nullptr);
        }
    };
    show(smallLevelIcon, defaultSmallIcon);
    // The elite icon falls back to the default of the small icon, as Init records none for it.
    show(smallLevelIconElite, defaultSmallIcon);
    show(bigLevelIcon, defaultBigIcon);
}

void EncounterView::ShowCustomDescription(const Level* level) {
    Node* locator = customDescriptionLocator.Get();
    if (locator == nullptr) {
        return;
    }
    // Clearing and cancelling come before the checks below, so that a level without a description
    // also removes the previous one and a load still running cannot add it back afterwards.
    for (Node* child : locator->Children()) {
        child->Destroy();
    }
    if (pendingDescription != nullptr) {
        pendingDescription->Cancel();
        pendingDescription.reset();
    }
    if (level == nullptr || !level->customDescriptionBlueprint.HasReference() ||
        !level->hideCustomDescriptionIfLevelCompleted || hasCompletedOnce || menuSetup == nullptr) {
        return;
    }
    const TalkingCreature* creature = menuSetup->GetTalkingCreature(Dialog::Character::Rizaredi);
    if (creature == nullptr) {
        return;
    }
    // The reference and the group are copied because the callback runs later and should not depend
    // on the level still existing.
    const AssetBundleBlueprintReference description = level->customDescriptionBlueprint;
    const std::string group = menuAssetBundleGroup;
    auto pending =
        std::make_shared<CancelableOneShotCallback<Node*>>(Bind(this, [this, description, group](Node* talking) {
            // Both are looked up when the creature's template arrives, and if either is missing
            // nothing is shown.
            Node* target = customDescriptionLocator.Get();
            const Node* blueprint = GrixAssets::LoadBlueprint(description, group);
            if (target == nullptr || blueprint == nullptr) {
                return;
            }
            Node& shown = engine::Instantiate(*blueprint, target);
            // The creature's template goes to the description element, which is searched for among
            // the new node's children; a blueprint without such an element is shown as it is.
            if (auto* element = shown.GetComponentInChildren<TrainingLevelDescriptionElement>()) {
                element->Init(talking);
            }
        }));
    pendingDescription = pending;
    // The loader's lambda shares ownership of the callback, so the callback outlives the reset of
    // pendingDescription, and an arrival after Cancel still has a valid object to call.
    GrixAssets::LoadBlueprintAsync(creature->blueprintReference, group,
                                   [pending](Node* talking) { pending->Invoke(talking); });
}

void EncounterView::OnDestroy() {
    // Keeps a template that arrives late from being put into a destroyed view.
    if (pendingDescription != nullptr) {
        pendingDescription->Cancel();
    }
}

}  // namespace grix
