#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "content/units/UnitElement.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/events/PointerEvent.h"

namespace grix::engine {
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class Effects;
class GameCommander;
class GameLogic;
class ProgressBar2;
class SoundPlayer;
struct SkillData;

/// The small chooser of a unit element that opens above a spell button whose spell needs one.
class ElementPicker : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the button of each element of the line-up.
    void Init(const std::vector<UnitElement>& playerUnitColors, std::function<void(UnitElement)> onElementClicked,
              std::function<void()> onTapOutside);

    void OnRedClicked() { OnElementClicked(UnitElement::RED); }
    void OnYellowClicked() { OnElementClicked(UnitElement::YELLOW); }
    void OnGreenClicked() { OnElementClicked(UnitElement::GREEN); }
    void OnPurpleClicked() { OnElementClicked(UnitElement::PURPLE); }
    void OnElementClicked(UnitElement element);
    void OnTapOutside();

    Ref<Node> redRoot;
    Ref<Node> yellowRoot;
    Ref<Node> greenRoot;
    Ref<Node> purpleRoot;

private:
    std::function<void(UnitElement)> onElementClicked;
    std::function<void()> onTapOutside;
};

/// One hero spell of a side: usable or not by the mana, its charges, the mana-booster marks and, for a spell that
/// needs an element, the element picker. Without the mana it is veiled and shows what it costs; a press that the
/// battle refuses shakes it, with a word on why when there is one.
class HeroSkillButton : public Component, public engine::IPointerHandler {
public:
    /// Why a press did not cast the spell.
    enum class Refusal { NotNow, NotEnoughMana, NoTarget };

    /// How long the word on a refusal stays.
    static constexpr float kRefusalSeconds = 1.6f;

    void Describe(Archive& archive) override;

    void Init(const SkillData& skill, const std::vector<UnitElement>& playerUnitColors,
              const std::string& assetBundleGroup, std::function<void(UnitElement)> onClicked, int index,
              bool isLocalPlayer);
    /// `max` is not used.
    void SetMana(int mana, int max, int charges);

    void OnClicked();
    void OnElementClicked(UnitElement element);
    void CloseElementPicker();
    bool HasEnoughMana() const { return canUse; }
    /// While the pointer is over the button, the board takes no press.
    void OnPointerEnter() { blockingBoardInput = true; }
    void OnPointerExit() { blockingBoardInput = false; }
    void OnPointerEnter(engine::PointerEvent& /*event*/) override { OnPointerEnter(); }
    void OnPointerExit(engine::PointerEvent& /*event*/) override { OnPointerExit(); }
    bool IsBlockingBoardInput() const;
    void SetSoundPlayer(SoundPlayer* player) { soundPlayer = player; }
    int Cost() const { return cost; }

    /// Shakes the button and, but for `NotNow`, says why.
    void Refuse(Refusal refusal);
    /// The word of the last refusal while it shows, else empty.
    std::string RefusalShown() const;

    /// A press while the button cannot be pressed is refused here; the button itself takes the others.
    void OnPointerClick(engine::PointerEvent& event) override;

    Ref<Node> iconRoot;
    std::vector<Ref<engine::UiImage>> tintBg;
    Ref<Node> activeBase;
    Ref<Node> inactiveBase;
    Ref<engine::Button> button;
    Ref<Node> boosterIcon;
    OptionalRef<Node> boosterActiveEffect;
    OptionalRef<Node> bosterActivatedEffect;
    OptionalRef<Node> boosterDeactivateEffect;
    OptionalRef<Effects> effects;
    Ref<Node> chargesRoot;
    OptionalRef<engine::Label> chargesText;
    Ref<Node> elementPickerRoot;
    OptionalRef<Node> elementPickerYellowBlueprint;
    OptionalRef<Node> elementPickerBlueBlueprint;
    /// What a refusal shakes: the button's looks, which the bar's layout does not place.
    OptionalRef<Node> face;
    OptionalRef<engine::Label> costText;
    OptionalRef<Node> refusalRoot;
    OptionalRef<engine::Label> refusalText;

protected:
    void OnFrame() override;
    /// A hidden button is under no pointer, and the pointer's exit does not reach it while hidden: a hover that was
    /// under way when it hid would keep the board from every press once it shows again.
    void OnDisable() override { blockingBoardInput = false; }

private:
    std::string_view ReadyEffect() const { return index == 0 ? "CT_SunSpell_Ready" : "CT_MoonSpell_Ready"; }

    ElementPicker* elementPicker = nullptr;
    int cost = 0;
    std::function<void(UnitElement)> onClicked;
    bool useElementPicker = false;
    bool canUse = false;
    bool couldUse = false;
    int previousCharges = -1;
    int index = 0;
    bool isLocalPlayer = false;
    bool blockingBoardInput = false;
    SoundPlayer* soundPlayer = nullptr;
    Tween shake;
    Vector3 faceRest{0};
    float refusalLeft = 0;
};

/// A side's hero-skill bar: a button per hero spell and a vertical mana bar marked at every multiple of each
/// spell's cost. Only the player's bar can be pressed, and only on the player's turn.
class HeroSkillHud : public Component {
public:
    static constexpr std::string_view assetBundleGroup = "game-hud";

    void Describe(Archive& archive) override;

    void Init(GameLogic& gameLogic, GameCommander& gameCommander, Side side);
    /// Lets go of the battle, before it goes.
    void ForgetGame();
    /// Rebuilds the buttons and marks for the current battle.
    void SetupSpells(bool canUse, bool isLocalPlayer);
    bool IsBlockingBoardInput() const;
    void SetSoundPlayer(SoundPlayer* player) { soundPlayer = player; }

    const std::vector<HeroSkillButton*>& GetButtons() const { return heroSkillButtons; }

    Ref<Node> spellButtonBlueprint;
    OptionalRef<Node> manaIncreaseEffectBlueprint;
    OptionalRef<Node> manaDecreaseEffectBlueprint;
    Ref<Node> spellRoot;
    Ref<ProgressBar2> manaBar;
    Ref<Node> delimiterRoot;
    OptionalRef<Node> sunDelimiterBlueprint;
    OptionalRef<Node> moonDelimiterBlueprint;
    float delimiterOffset = 3;

protected:
    void OnFixedStep() override;

private:
    void SetupManaBar();
    void UpdateManaAndSpells();
    void OnHeroAbilityClicked(int index, UnitElement element);
    void Refuse(int index, HeroSkillButton::Refusal refusal);
    void SpawnManaBooster();
    void PlayManaChangedEffect(Node& root, int change);
    /// The spells of this side's line-up, in order.
    const std::vector<struct SpellConfig>* Spells() const;

    std::vector<HeroSkillButton*> heroSkillButtons;
    Side side = Side::Player;
    GameLogic* gameLogic = nullptr;
    GameCommander* gameCommander = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    int oldMana = -1;
};

}  // namespace grix
