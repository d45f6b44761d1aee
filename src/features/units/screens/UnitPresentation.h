#pragma once

#include <string>
#include <string_view>

#include "base/Enum.h"
#include "content/Rarity.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
class CanvasGroup;
class Label;
}  // namespace grix::engine

namespace grix {

class Effects;
class LevelUpUnlock;
class MenuSetup;
class MenuSystems;
class SoundEvent;
class SoundPlayer;
class UnitCardLock;
class UnitViewDefinition;
class UserProgression;
struct SkillDefinition;
struct UnitType;
struct UnitTypeConfig;

/// The summoning of a unit on its profile: the crystal around the locked unit breaks, the unit comes alive, and the
/// backdrop takes the unit's element colours for a while. Enabled only while a summoning runs.
class UnitSummoningSequence : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup);
    void StartSequence(const UnitTypeConfig* unit, UnitViewDefinition* unitView);
    /// Clears the pending requests and shows the crystal again.
    void Reset();
    /// Time is left and the component is enabled.
    bool IsRunning() const;
    /// The profile's unit view is replaced while the sequence runs.
    void SetUnitView(UnitViewDefinition* view) { unitView = view; }

    /// The crystal around a locked unit, and the part of it that shows it locked.
    /// The crystal that the summon opens.
    OptionalRef<UnitCardLock> unitCardLock;
    OptionalRef<Node> lockedForeground;
    OptionalRef<Node> crystalShatter;
    OptionalRef<engine::CanvasGroup> uiGroup;
    OptionalRef<Node> apparitionEffect;
    OptionalRef<Effects> effects;
    OptionalRef<Node> discoverGroup;
    float unfreezeStartTime = 2.5f;
    float breakCrystalStartTime = 2;
    float transitionBackStartTime = 5;
    float backgroundFadeDuration = 0.5f;
    float summonSequenceDuration = 8;

protected:
    void OnFrame() override;

private:
    engine::Routine Timeline();

    const UnitTypeConfig* unit = nullptr;
    UnitViewDefinition* unitView = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    float time = 0;
    bool triggerUnlock = false;
    bool didTriggerUnlock = false;
    bool breakCrystal = false;
    bool didBreakCrystal = false;
};

/// The rank-up effect of a unit on its profile, and its jingle after a delay.
class UnitRankUpSequence : public Component {
public:
    void Describe(Archive& archive) override;

    void StartSequence(const UnitType* unitType, UnitViewDefinition* unitView, SoundPlayer* soundPlayer,
                       const SoundEvent* rankupJingle, Rarity rarity);
    void Reset() {}

    OptionalRef<Effects> rankUpEffects;
    float delayUnitRankUpSound = 0.3f;
    float delayPlaceholderSound = 0.5f;

private:
    engine::Routine Sequence(SoundPlayer* soundPlayer, const SoundEvent* rankupJingle, Rarity rarity);
};

/// A full-screen popup that announces that a rank-up unlocked or upgraded one of a unit's abilities, and waits for a
/// tap. The back key leaves it open.
class ShowUpgradeMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(AbilityChange, Unlock = 0, Upgrade = 1);

    static constexpr std::string_view kAssetBundleGroup = "show-upgrade-menu";
    static constexpr std::string_view kTrackingId = "ShowUpgradeMenu";
    static constexpr int kModalDepth = 100;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression);
    void ShowAbilityRankUp(const SkillDefinition* skill, int skillRank, AbilityChange change,
                           const UnitTypeConfig* unit, UnitAbility unitAbility, float closeDelay, float closeDuration);
    /// Where the profile's flying effects start.
    Node* GetIconContainer() const;
    void OnTapToContinue();
    void Close() override;
    bool IsOpen(bool /*ignoreHidden*/) const override { return isOpen; }
    bool IsOpen() const override { return isOpen; }
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }

    Ref<Node> tapToContinue;
    Ref<LevelUpUnlock> abilityRankUpPopup;
    OptionalRef<Node> abilityRankUpTextBlueprint;
    Ref<Node> abilityRankUpTextLocator;
    OptionalRef<engine::Animator> abilityRankUpAnimator;

protected:
    void OnDisable() override;

private:
    engine::Routine Announce(const SkillDefinition* skill, int skillRank, AbilityChange change,
                             const UnitTypeConfig* unit, UnitAbility unitAbility);
    engine::Routine CloseSequence();

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    Node* abilityRankUpText = nullptr;
    float closeDelay = 0;
    float closeDuration = 0;
    bool isOpen = false;
};

}  // namespace grix
