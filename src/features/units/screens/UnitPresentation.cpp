/*
 * Plays the staged moments of a unit's progress: its summoning, its rank-up and the popup for a
 * new or improved ability. In the summoning a routine only raises flags at set times, and OnFrame
 * turns each flag into its effect once. The rank-up plays an effect and a delayed sound. The popup
 * runs a banner, then the details, then waits for a tap; its closing paths end by deactivating the
 * node, and OnDisable clears what is left. The summoning's backdrop and the popup rely on Init
 * having been called.
 */
#include "features/units/screens/UnitPresentation.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/UnitCardLock.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

// Summoning

void UnitSummoningSequence::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitCardLock, lockedForeground, crystalShatter, uiGroup, apparitionEffect, effects,
                discoverGroup, unfreezeStartTime, breakCrystalStartTime, transitionBackStartTime,
                backgroundFadeDuration, summonSequenceDuration);
}

// Both pointers are set together, which is why StartSequence tests only menuSystems before it uses
// menuSetup.
void UnitSummoningSequence::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
}

// Clears requests and their done marks together, as a mark left set would swallow the next
// request. The lock's own state is not touched: once opened, it needs UnitCardLock::Init or
// UpdateUnlocked(false) to show its crystal again.
void UnitSummoningSequence::Reset() {
    triggerUnlock = false;
    didTriggerUnlock = false;
    breakCrystal = false;
    didBreakCrystal = false;
    if (lockedForeground) {
        lockedForeground->SetActive(true);
    }
}

// The remaining time is the measure, not the routine, so the sequence counts as running until
// summonSequenceDuration has passed.
bool UnitSummoningSequence::IsRunning() const {
    return time > 0 && IsActiveAndEnabled();
}

void UnitSummoningSequence::StartSequence(const UnitTypeConfig* summoned, UnitViewDefinition* view) {
    if (discoverGroup) {
        discoverGroup->SetActive(false);
    }
    // OnFrame disables the component at the end of each run, so a further run has to enable it
    // again.
    SetEnabled(true);
    GetNode().SetActive(true);
    unit = summoned;
    unitView = view;
    Reset();
    if (apparitionEffect) {
        apparitionEffect->SetActive(false);
    }
    if (uiGroup) {
        // The interface is hidden by its alpha and returns when Timeline reaches the transition
        // back.
        uiGroup->SetAlpha(0);
    }
    if (menuSystems != nullptr && unit != nullptr) {
        if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
            backdrop->SetColors(menuSetup->GetSummonBackgroundTopColor(unit->element),
                                menuSetup->GetSummonBackgroundMiddleColor(unit->element),
                                menuSetup->GetSummonBackgroundBottomColor(unit->element), backgroundFadeDuration);
        }
    }
    if (effects) {
        const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
        // Taking the front of an empty list is undefined, hence the check. The first package is
        // tinted with the unit's art colour before the effect is played.
        if (!effects->effectPackages.empty() && asset != nullptr) {
            effects->effectPackages.front().overrideColor = true;
            effects->effectPackages.front().overrideColorColor = asset->artColor;
        }
        effects->PlayEffect("CT_SummonStart");
    }
    time = summonSequenceDuration;
    // A Timeline still running from an earlier start would raise its flags in the middle of this
    // one.
    StopAllRoutines();
    StartRoutine(Timeline());
}

// Each moment is tested on its own against the time since the start, so the three may be
// configured in any order and one long frame can pass several. With times of 1, 2 and 3 seconds, a
// frame that lands at 2.5 triggers the first two together.
engine::Routine UnitSummoningSequence::Timeline() {
    // The three moments, in the order of their times.
    const float began = engine::Time::Now();
    bool broke = false;
    bool unfroze = false;
    bool back = false;
    while (!(broke && unfroze && back)) {
        const float elapsed = engine::Time::Now() - began;
        if (!broke && elapsed >= breakCrystalStartTime) {
            broke = true;
            // Only a request; OnFrame opens the lock and plays the effect.
            breakCrystal = true;
        }
        if (!unfroze && elapsed >= unfreezeStartTime) {
            unfroze = true;
            triggerUnlock = true;
        }
        if (!back && elapsed >= transitionBackStartTime) {
            back = true;
            if (apparitionEffect) {
                apparitionEffect->SetActive(true);
            }
            if (uiGroup) {
                uiGroup->SetAlpha(1);
            }
            if (menuSystems != nullptr) {
                if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
                    // Undoes the summon colours that StartSequence gave the backdrop, over the
                    // same fade duration.
                    backdrop->ResetColors(backgroundFadeDuration);
                }
            }
        }
        co_await engine::Wait::NextFrame();
    }
}

// Acts on the flags raised by Timeline. The done marks make each effect play once, although the
// requests stay set until the next Reset.
void UnitSummoningSequence::OnFrame() {
    if (time > 0) {
        time -= engine::Time::Delta();
        if (time <= 0) {
            time = 0;
            // The rest of the method still runs in this frame, so a request already raised is
            // carried out.
            SetEnabled(false);
        }
    }
    if (triggerUnlock && !didTriggerUnlock && effects) {
        didTriggerUnlock = true;
        if (unitView != nullptr) {
            unitView->TriggerUnlocked();
        }
        effects->PlayEffect("CT_TriggerUnlock");
    }
    if (breakCrystal && !didBreakCrystal && effects) {
        didBreakCrystal = true;
        if (unitCardLock) {
            unitCardLock->UpdateUnlocked(true);
        }
        if (lockedForeground) {
            if (crystalShatter) {
                // The shards take the crystal's rotation, which can differ from unit to unit, so
                // that the break starts from the pose the player was looking at.
                crystalShatter->SetLocalRotation(lockedForeground->LocalRotation());
            }
            lockedForeground->SetActive(false);
        }
        effects->PlayEffect("CT_BreakCrystal");
    }
}

// Rank-up

void UnitRankUpSequence::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rankUpEffects, delayUnitRankUpSound, delayPlaceholderSound);
}

// The sound player and jingle are used only after a delay, so both must live at least until then.
void UnitRankUpSequence::StartSequence(const UnitType* /*unitType*/, UnitViewDefinition* /*unitView*/,
                                       SoundPlayer* soundPlayer, const SoundEvent* rankupJingle, Rarity rarity) {
    if (rankUpEffects) {
        rankUpEffects->PlayEffect("CT_RankUpSequence");
    }
    StartRoutine(Sequence(soundPlayer, rankupJingle, rarity));
}

engine::Routine UnitRankUpSequence::Sequence(SoundPlayer* soundPlayer, const SoundEvent* rankupJingle, Rarity rarity) {
    co_await engine::Wait::Seconds(delayUnitRankUpSound);
    // Without a jingle of its own the unit gets the standard rank-up sound, or the mythical one.
    if (soundPlayer != nullptr) {
        soundPlayer->OnUnitRankUp(rankupJingle, rarity);
    }
    co_await engine::Wait::Seconds(delayPlaceholderSound);
}

// The ability popup

void ShowUpgradeMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tapToContinue, abilityRankUpPopup, abilityRankUpTextBlueprint, abilityRankUpTextLocator,
                abilityRankUpAnimator);
    GRIX_METHODS(archive, OnTapToContinue);
}

// Leaves the menu and its popup hidden until ShowAbilityRankUp is called.
void ShowUpgradeMenu::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                           UserProgression& newUserProgression) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    abilityRankUpPopup->GetNode().SetActive(false);
    GetNode().SetActive(false);
}

// Needs Init first, as menuSystems is used unchecked. The close delay given here also decides how
// a tap closes the menu: above 0 it runs CloseSequence, otherwise the menu vanishes at once.
void ShowUpgradeMenu::ShowAbilityRankUp(const SkillDefinition* skill, int skillRank, AbilityChange change,
                                        const UnitTypeConfig* unit, UnitAbility unitAbility, float newCloseDelay,
                                        float newCloseDuration) {
    closeDelay = newCloseDelay;
    closeDuration = newCloseDuration;
    // The prompt stays away until Announce has finished.
    tapToContinue->SetActive(false);
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    isOpen = true;
    // Stops an earlier announcement, and also a CloseSequence still waiting, which would otherwise
    // hide the menu just opened.
    StopAllRoutines();
    StartRoutine(Announce(skill, skillRank, change, unit, unitAbility));
}

// The banner stands alone for one second, then the popup appears, and 0.2 seconds later the banner
// goes and the prompt comes. A tap is thus invited about 1.2 seconds after the start.
engine::Routine ShowUpgradeMenu::Announce(const SkillDefinition* skill, int skillRank, AbilityChange change,
                                          const UnitTypeConfig* unit, UnitAbility unitAbility) {
    const bool unlock = change == AbilityChange::Unlock;
    if (abilityRankUpTextBlueprint) {
        abilityRankUpText =
            RenderUtil::InstantiateBlueprint(abilityRankUpTextBlueprint.Get(), abilityRankUpTextLocator.Get());
        if (abilityRankUpText != nullptr) {
            abilityRankUpText->SetActive(true);
            if (auto* text = abilityRankUpText->GetComponent<engine::Label>()) {
                text->SetText(LocalizationUtil::GetString(unlock ? "term:ui/creature_ability_unlocked"
                                                                 : "term:ui/creature_ability_ranked_up"));
            }
        }
    }
    co_await engine::Wait::Seconds(1);

    LevelUpUnlock& popup = *abilityRankUpPopup;
    popup.GetNode().SetActive(true);
    popup.mainHeader->SetText(LocalizationUtil::GetString(unlock ? "term:ui/creature_ability_unlocked_header"
                                                                 : "term:ui/creature_ability_ranked_up_header"));
    const std::string name = skill != nullptr ? skill->GetDisplayName() : std::string();
    popup.header->SetText(
        name + " | " +
        LocalizationUtil::GetString2("term:ui/ability_card_subheader_level").Replace("level", "0").ToString());
    std::string description;
    // Only an unlock explains the ability; a rank-up leaves the description empty.
    if (unlock && skill != nullptr && unit != nullptr) {
        const UnitAbilityStats* stats = unit->GetAbilityStats(unitAbility, skillRank);
        // A rank without stats is described with default values instead of dereferencing null.
        const UnitAbilityStats shown = stats != nullptr ? *stats : UnitAbilityStats{};
        description = AbilityCard2::GetAbilityDescription(skill->GetDescriptionTerm(shown), shown, *menuSetup, false);
    }
    popup.description->SetText(description);
    popup.Setup(false);
    const bool ownIcon = skill != nullptr && skill->icon.HasReference();
    // Without a designed icon of its own the ability shows its kind, as the profile's ability buttons do.
    popup.icon->GetNode().SetActive(!ownIcon);
    if (ownIcon) {
        // The icon loads into the popup's own asset group, which CloseSequence releases.
        RenderUtil::InstantiateAsync(skill->icon, std::string(kAssetBundleGroup), popup.iconContainer.Get(), true);
    } else {
        popup.icon->SetSprite(
            engine::Assets::Load<engine::Sprite>(unitAbility == UnitAbility::Spell ? "emoji:✨" : "emoji:🗡️"));
    }
    if (abilityRankUpAnimator) {
        abilityRankUpAnimator->SetTrigger("Show");
    }
    co_await engine::Wait::Seconds(0.2f);

    if (abilityRankUpText != nullptr) {
        RenderUtil::DestroyAndUnparent(abilityRankUpText);
        // Cleared so that OnDisable does not destroy the same node a second time.
        abilityRankUpText = nullptr;
    }
    tapToContinue->SetActive(true);
}

Node* ShowUpgradeMenu::GetIconContainer() const {
    return abilityRankUpPopup->iconContainer.Get();
}

void ShowUpgradeMenu::OnTapToContinue() {
    // The first tap clears isOpen, so further taps during the closing animation do not restart it.
    if (!isOpen) {
        return;
    }
    isOpen = false;
    if (closeDelay > 0) {
        StopAllRoutines();
        StartRoutine(CloseSequence());
        return;
    }
    GetNode().SetActive(false);
}

// The node stays active through both waits. With a delay of 0.5 and a duration of 0.3 it goes
// after about 0.8 seconds.
engine::Routine ShowUpgradeMenu::CloseSequence() {
    tapToContinue->SetActive(false);
    co_await engine::Wait::Seconds(closeDelay);
    if (abilityRankUpAnimator) {
        abilityRankUpAnimator->SetTrigger("Hide");
    }
    co_await engine::Wait::Seconds(closeDuration);
    // Released only after the time allowed for hiding, so the icon's assets remain loaded while
    // the popup can still be seen.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    GetNode().SetActive(false);
}

// Closes at once, without the delay or the hide animation.
void ShowUpgradeMenu::Close() {
    isOpen = false;
    GetNode().SetActive(false);
}

// Cleans up however the menu was hidden, even halfway through Announce. Announce counts on the
// popup being inactive at its start, as it shows the banner first and does not hide the popup
// itself.
void ShowUpgradeMenu::OnDisable() {
    isOpen = false;
    if (abilityRankUpText != nullptr) {
        RenderUtil::DestroyAndUnparent(abilityRankUpText);
        abilityRankUpText = nullptr;
    }
    abilityRankUpPopup->GetNode().SetActive(false);
}

}  // namespace grix
