/*
 * Shows one side's hero spells as a row of buttons beside a mana bar and turns clicks into casts.
 * HeroSkillHud::Init supplies the battle, then SetupSpells builds the buttons from its config, and
 * from there each fixed step reads mana, charges and turn and pushes them into the buttons. A
 * click travels the other way: from the button, through its ElementPicker if the spell needs an
 * element, to OnHeroAbilityClicked, which asks the commander to cast. If the cast is turned down,
 * the reason goes back to the same button, which shakes and may show a message for a while.
 */
#include "presentation/battle/hud/HeroSkillHud.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "content/tuning/BuffConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Ease.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "presentation/battle/hud/HudChangeNumber.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/units/UnitUtils.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {

namespace {

/// How far and how long a refused button shakes.
constexpr float kRefusalShake = 9;
constexpr float kRefusalShakeSeconds = 0.4f;

// Skips the call when the state already matches, which matters because the bar sets the same
// states on every fixed step.
void SetActive(Node& node, bool active) {
    if (node.IsActive() != active) {
        node.SetActive(active);
    }
}

bool HasElement(const std::vector<UnitElement>& elements, UnitElement element) {
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}

}  // namespace

// The element picker

void ElementPicker::Describe(Archive& archive) {
    GRIX_FIELDS(archive, redRoot, yellowRoot, greenRoot, purpleRoot);
    GRIX_METHODS(archive, OnRedClicked, OnYellowClicked, OnGreenClicked, OnPurpleClicked, OnTapOutside);
}

// Offers just those of the four colours that occur among the player's units; an empty list hides
// them all and leaves only the tap outside. The callbacks replace those of an earlier Init.
void ElementPicker::Init(const std::vector<UnitElement>& playerUnitColors,
                         std::function<void(UnitElement)> elementClicked, std::function<void()> tapOutside) {
    redRoot->SetActive(HasElement(playerUnitColors, UnitElement::RED));
    yellowRoot->SetActive(HasElement(playerUnitColors, UnitElement::YELLOW));
    greenRoot->SetActive(HasElement(playerUnitColors, UnitElement::GREEN));
    purpleRoot->SetActive(HasElement(playerUnitColors, UnitElement::PURPLE));
    onElementClicked = std::move(elementClicked);
    onTapOutside = std::move(tapOutside);
}

void ElementPicker::OnElementClicked(UnitElement element) {
    if (onElementClicked) {
        onElementClicked(element);
    }
}

void ElementPicker::OnTapOutside() {
    if (onTapOutside) {
        onTapOutside();
    }
}

// The spell button

void HeroSkillButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, iconRoot, tintBg, activeBase, inactiveBase, button, boosterIcon, boosterActiveEffect,
                bosterActivatedEffect, boosterDeactivateEffect, effects, chargesRoot, chargesText, elementPickerRoot,
                elementPickerYellowBlueprint, elementPickerBlueBlueprint);
    GRIX_FIELDS(archive, face, costText, refusalRoot, refusalText);
    GRIX_METHODS(archive, OnClicked);
}

// Prepares the button for one spell. The index selects the look, with 0 for the sun spell and any
// other value for a moon spell, and it is also what the ready sound is given. A skill without a
// definition gets no icon and no element choice, but still has a cost and can be clicked.
void HeroSkillButton::Init(const SkillData& skill, const std::vector<UnitElement>& playerUnitColors,
                           const std::string& assetBundleGroup, std::function<void(UnitElement)> clicked,
                           int spellIndex, bool localPlayer) {
    index = spellIndex;
    isLocalPlayer = localPlayer;
    // The sun spell is white, the moon spells blue.
    const Color tint = index == 0 ? Color(1, 1, 1, 1) : Color(0, 0, 1, 1);
    for (const Ref<engine::UiImage>& image : tintBg) {
        if (engine::UiImage* target = image.Get()) {
            target->SetColor(tint);
        }
    }
    onClicked = std::move(clicked);

    RenderUtil::DestroyChildren(iconRoot.Get());
    if (skill.definition != nullptr) {
        // The icon arrives later, so the root is emptied once more on arrival; otherwise icons
        // from two overlapping loads would pile up. A failed load leaves the root empty.
        GrixAssets::LoadBlueprintAsync(skill.definition->icon, assetBundleGroup, Bind(this, [this](Node* icon) {
                                           RenderUtil::DestroyChildren(iconRoot.Get());
                                           if (icon != nullptr) {
                                               RenderUtil::InstantiateBlueprint(icon, iconRoot.Get());
                                           }
                                       }));
    }

    useElementPicker = skill.definition != nullptr && skill.definition->requiresElementSelect;
    const Node* pickerBlueprint = index == 0 ? elementPickerYellowBlueprint.Get() : elementPickerBlueBlueprint.Get();
    // The picker is created for every spell, but its root is opened only by OnClicked, and only
    // when useElementPicker is set.
    elementPicker = RenderUtil::InstantiateBlueprint<ElementPicker>(pickerBlueprint, elementPickerRoot.Get());
    if (elementPicker != nullptr) {
        elementPicker->Init(playerUnitColors, Bind(this, [this](UnitElement element) { OnElementClicked(element); }),
                            Bind(this, [this] { CloseElementPicker(); }));
    }
    cost = skill.manaCost;
    if (engine::Label* text = costText.Get()) {
        text->SetText(std::to_string(cost));
    }
    SetActive(*chargesRoot, false);
    if (Node* root = refusalRoot.Get()) {
        SetActive(*root, false);
    }
    refusalLeft = 0;
}

// Called on every fixed step, so sound and effect are tied to the moment canUse flips, not to its
// value. With a cost of 5, going from 4 to 5 mana plays them, 5 to 8 does nothing, and 8 to 3
// stops the effect. A button that is not the local player's changes its base art silently.
void HeroSkillButton::SetMana(int mana, int /*max*/, int charges) {
    canUse = mana >= cost;
    if (canUse != couldUse) {
        couldUse = canUse;
        if (isLocalPlayer) {
            if (canUse) {
                if (soundPlayer != nullptr) {
                    soundPlayer->OnHeroSpellActive(index);
                }
                if (Effects* target = effects.Get()) {
                    target->PlayEffect(ReadyEffect());
                }
            } else if (Effects* target = effects.Get()) {
                target->StopEffect(ReadyEffect());
            }
        }
    }
    SetActive(*activeBase, canUse);
    SetActive(*inactiveBase, !canUse);
    // The label is rewritten only when the number changes, and at 0 charges the whole charge
    // display is hidden.
    if (charges != previousCharges) {
        previousCharges = charges;
        if (engine::Label* text = chargesText.Get()) {
            text->SetText(std::to_string(charges));
        }
        SetActive(*chargesRoot, charges > 0);
    }
}

// A spell that needs an element is not cast here: the click toggles the picker, and the cast
// follows from OnElementClicked. Without enough mana the picker stays closed, or closes if it was
// open. Other spells report NONE at once.
void HeroSkillButton::OnClicked() {
    if (useElementPicker) {
        SetActive(*elementPickerRoot, canUse && !elementPickerRoot->IsActive());
        return;
    }
    if (onClicked) {
        onClicked(UnitElement::NONE);
    }
}

void HeroSkillButton::OnElementClicked(UnitElement element) {
    // Closed before the callback, so the picker no longer blocks board input while the cast runs.
    CloseElementPicker();
    if (onClicked) {
        onClicked(element);
    }
}

void HeroSkillButton::CloseElementPicker() {
    SetActive(*elementPickerRoot, false);
}

bool HeroSkillButton::IsBlockingBoardInput() const {
    return elementPickerRoot->IsActive() || blockingBoardInput;
}

// Explains a tap on a button that cannot be pressed. When the control can interact, this returns
// early and leaves the tap to OnClicked, so one tap is not answered twice. With enough mana the
// reason must lie elsewhere, for example in the other side's turn, hence NotNow.
void HeroSkillButton::OnPointerClick(engine::PointerEvent& /*event*/) {
    const engine::Button* control = button.Get();
    if (!isLocalPlayer || control == nullptr || control->CanInteract()) {
        return;
    }
    CloseElementPicker();
    Refuse(canUse ? Refusal::NotNow : Refusal::NotEnoughMana);
}

void HeroSkillButton::Refuse(Refusal refusal) {
    if (Node* target = face.Get()) {
        // A second refusal may come in mid-shake. The face is put back first, because faceRest
        // would otherwise record a displaced position and the button would creep away with
        // repeated taps.
        if (shake.IsRunning()) {
            shake.Stop();
            target->SetLocalPosition(faceRest);
        }
        faceRest = target->LocalPosition();
        shake = Tweens::LocalPosition(*target, Vector3(kRefusalShake, 0, 0), kRefusalShakeSeconds, TweenEnd::Relative)
                    .Eased(Ease::Punch);
    }
    std::string why;
    if (refusal == Refusal::NotEnoughMana) {
        why = LocalizationUtil::GetString2("ui/hero_spell_needs_mana").Replace("mana", cost);
    } else if (refusal == Refusal::NoTarget) {
        why = LocalizationUtil::GetString("ui/hero_spell_no_target");
    }
    Node* root = refusalRoot.Get();
    // NotNow has no text, so it ends here with the shake alone. A message already on show is left
    // to run out its own time.
    if (root == nullptr || why.empty()) {
        return;
    }
    if (engine::Label* text = refusalText.Get()) {
        text->SetText(why);
    }
    SetActive(*root, true);
    refusalLeft = kRefusalSeconds;
}

// Reads the text back from the label and gives an empty string once the message has been hidden,
// since the label itself keeps its last text.
std::string HeroSkillButton::RefusalShown() const {
    const Node* root = refusalRoot.Get();
    const engine::Label* text = refusalText.Get();
    return root != nullptr && text != nullptr && root->IsActive() ? text->Text() : std::string();
}

// Counts the message down in unscaled time and hides it on the frame the count reaches zero; after
// that the early return keeps the button idle until the next refusal.
void HeroSkillButton::OnFrame() {
    if (refusalLeft <= 0) {
        return;
    }
    refusalLeft -= engine::Time::UnscaledDelta();
    if (refusalLeft <= 0) {
        if (Node* root = refusalRoot.Get()) {
            SetActive(*root, false);
        }
    }
}

// The bar

void HeroSkillHud::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellButtonBlueprint, manaIncreaseEffectBlueprint, manaDecreaseEffectBlueprint, spellRoot,
                manaBar, delimiterRoot, sunDelimiterBlueprint, moonDelimiterBlueprint, delimiterOffset);
}

// Keeps plain pointers to both objects, so they must outlive this link or ForgetGame must be
// called before they go. SetupSpells needs this to have run, as it finds no spells otherwise.
void HeroSkillHud::Init(GameLogic& logic, GameCommander& commander, Side barSide) {
    gameLogic = &logic;
    gameCommander = &commander;
    side = barSide;
}

// From here on fixed steps and clicks do nothing. The buttons remain in place until the next
// SetupSpells.
void HeroSkillHud::ForgetGame() {
    gameLogic = nullptr;
    gameCommander = nullptr;
}

const std::vector<SpellConfig>* HeroSkillHud::Spells() const {
    if (gameLogic == nullptr || gameLogic->battleConfig == nullptr) {
        return nullptr;
    }
    return side == Side::Player ? &gameLogic->battleConfig->playerHeroSpells
                                : &gameLogic->battleConfig->opponentHeroSpells;
}

// Rebuilds the row from scratch. The old buttons are destroyed and their pointers dropped
// together, before any early return, so that heroSkillButtons never keeps a destroyed button.
void HeroSkillHud::SetupSpells(bool canUse, bool isLocalPlayer) {
    RenderUtil::DestroyChildren(spellRoot.Get());
    SetActive(manaBar->GetNode(), canUse);
    heroSkillButtons.clear();
    const std::vector<SpellConfig>* spells = Spells();
    if (!canUse || spells == nullptr) {
        return;
    }
    SetActive(manaBar->GetNode(), !spells->empty());
    const std::vector<UnitElement> elements = UnitUtils::GetUnitElements(gameLogic->battleConfig->playerUnitTypes);
    for (int i = 0; i < static_cast<int>(spells->size()); ++i) {
        const SpellConfig& spell = (*spells)[i];
        // The first entry without data ends the row, and SetupManaBar stops at the same entry, so
        // no delimiters are drawn for spells beyond it.
        if (spell.spellData == nullptr) {
            break;
        }
        auto* spellButton =
            RenderUtil::InstantiateBlueprint<HeroSkillButton>(spellButtonBlueprint.Get(), spellRoot.Get());
        if (spellButton == nullptr) {
            continue;
        }
        spellButton->SetSoundPlayer(soundPlayer);
        spellButton->Init(*spell.spellData, elements, std::string(assetBundleGroup),
                          Bind(this, [this, i](UnitElement element) { OnHeroAbilityClicked(i, element); }), i,
                          isLocalPlayer);
        heroSkillButtons.push_back(spellButton);
    }
    SetupManaBar();
}

// Marks on the bar how much mana each further cast takes, and relies on SetupSpells having checked
// that there is a battle and a spell list.
void HeroSkillHud::SetupManaBar() {
    const int max = gameLogic->GetMaxMana(side);
    RenderUtil::DestroyChildren(delimiterRoot.Get());
    const engine::Rect rect = delimiterRoot->GetRect().LocalRect();
    const std::vector<SpellConfig>& spells = *Spells();
    for (int i = 0; i < static_cast<int>(spells.size()); ++i) {
        if (spells[i].spellData == nullptr) {
            break;
        }
        const int cost = spells[i].spellData->manaCost;
        // A cost of 0 would keep the mark at 0 and the loop below would never end, so a free spell
        // gets no delimiters.
        if (cost <= 0 || max <= 0) {
            continue;
        }
        const Node* blueprint = i == 0 ? sunDelimiterBlueprint.Get() : moonDelimiterBlueprint.Get();
        for (int mark = cost; mark <= max; mark += cost) {
            Node* delimiter = RenderUtil::InstantiateBlueprint(blueprint, delimiterRoot.Get());
            if (delimiter == nullptr) {
                continue;
            }
            Vector3 local = delimiter->LocalPosition();
            // With max 10 and cost 3 the marks are 3, 6 and 9. In a rect with y -100 and height
            // 200, mark 3 lands at -100 + 200 * 3 / 10 = -40. The offset is 0 for the first spell
            // and grows with the index, which keeps marks of equal mana from coinciding.
            local.y = rect.y + rect.height * static_cast<float>(mark) / static_cast<float>(max) +
                      delimiterOffset * static_cast<float>(i);
            delimiter->SetLocalPosition(local);
        }
    }
    manaBar->SetProgressIfNecessary(0, max, true, false);
    // The bar now shows none: the next step fills it to the battle's mana, which is no gain or loss to show.
    oldMana = -1;
}

// One open picker is enough to block the board; an empty row never does.
bool HeroSkillHud::IsBlockingBoardInput() const {
    return std::any_of(heroSkillButtons.begin(), heroSkillButtons.end(),
                       [](const HeroSkillButton* button) { return button->IsBlockingBoardInput(); });
}

void HeroSkillHud::OnHeroAbilityClicked(int index, UnitElement element) {
    if (gameLogic == nullptr || gameCommander == nullptr) {
        return;
    }
    // The logic has the last word here, even though the button was pressable. Current mana is then
    // compared with the button's cost only to choose the reason; an index outside the row counts
    // as too little mana, and Refuse ignores it.
    if (!gameLogic->CanCastSpell(index, true)) {
        const bool enoughMana = index >= 0 && index < static_cast<int>(heroSkillButtons.size()) &&
                                gameLogic->GetMana(side) >= heroSkillButtons[index]->Cost();
        Refuse(index, enoughMana ? HeroSkillButton::Refusal::NotNow : HeroSkillButton::Refusal::NotEnoughMana);
        return;
    }
    // A spell that finds nothing to strike is not cast, and costs nothing.
    if (!gameCommander->ActivateSkill(index, gameLogic->GetTurnSide(), element)) {
        Refuse(index, HeroSkillButton::Refusal::NoTarget);
    }
}

void HeroSkillHud::Refuse(int index, HeroSkillButton::Refusal refusal) {
    if (index >= 0 && index < static_cast<int>(heroSkillButtons.size())) {
        heroSkillButtons[index]->Refuse(refusal);
    }
}

// Waits for the player's board, since the update below reads a board for its booster check.
void HeroSkillHud::OnFixedStep() {
    if (gameLogic != nullptr && gameLogic->playerBoard != nullptr) {
        UpdateManaAndSpells();
    }
}

void HeroSkillHud::UpdateManaAndSpells() {
    if (heroSkillButtons.empty()) {
        return;
    }
    const int mana = gameLogic->GetMana(side);
    const int max = gameLogic->GetMaxMana(side);
    // The bar moves only on a change. After setup oldMana is -1, so a first reading of 4 fills the
    // bar without a number; a later 6 then shows a change of 2.
    if (mana != oldMana) {
        manaBar->SetProgress(static_cast<float>(mana), max, true, false);
        if (oldMana >= 0) {
            PlayManaChangedEffect(manaBar->GetNode(), mana - oldMana);
        }
        oldMana = mana;
    }
    // Both the turn and the bar must be the player's, so buttons on the opponent's bar are never
    // made interactable.
    const bool playerTurn = gameLogic->GetTurnSide() == Side::Player && side == Side::Player;
    for (int i = 0; i < static_cast<int>(heroSkillButtons.size()); ++i) {
        HeroSkillButton& spellButton = *heroSkillButtons[i];
        const SpellConfig* spell = gameLogic->battleConfig->GetSpell(side, i);
        // A spell missing from the config, or one without data, counts as 0 charges, which hides
        // its charge display.
        const int charges = spell != nullptr && spell->spellData != nullptr ? spell->charges : 0;
        spellButton.SetMana(std::max(mana, 0), max, charges);
        const bool interactable = spellButton.HasEnoughMana() && playerTurn;
        if (engine::Button* control = spellButton.button.Get();
            control != nullptr && control->IsInteractable() != interactable) {
            control->SetInteractable(interactable);
        }
    }

    const Board& board = gameLogic->GetBoard(side);
    const int turn = gameLogic->GetTurn();
    for (HeroSkillButton* spellButton : heroSkillButtons) {
        // SpawnManaBooster treats all buttons at once, so when it turns the icons on, the later
        // buttons in this loop already have theirs and the effects are not created twice. From
        // turn 3 on, an icon still showing is switched off with its closing effect.
        if (!spellButton->boosterIcon->IsActive() && board.IsIncreaseManaEffectActive(turn)) {
            SpawnManaBooster();
        } else if (spellButton->boosterIcon->IsActive() && turn > 2) {
            spellButton->boosterIcon->SetActive(false);
            RenderUtil::InstantiateBlueprint(spellButton->boosterDeactivateEffect.Get(), &spellButton->GetNode());
        }
    }
}

// Tests one flag among the player's special buffs; without it the icons are just kept off. Each
// boosted call creates new effects without looking for existing ones, so it should be called only
// while the icons are off, as the caller checks.
void HeroSkillHud::SpawnManaBooster() {
    const bool boosted = (gameLogic->battleConfig->playerSpecialBuffEffects & SpecialBuffEffect::IncreaseMana) !=
                         SpecialBuffEffect::None;
    for (HeroSkillButton* spellButton : heroSkillButtons) {
        SetActive(*spellButton->boosterIcon, boosted);
        if (boosted) {
            RenderUtil::InstantiateBlueprint(spellButton->bosterActivatedEffect.Get(), &spellButton->GetNode());
            RenderUtil::InstantiateBlueprint(spellButton->boosterActiveEffect.Get(), &spellButton->GetNode());
        }
    }
}

// The change is signed and, as called above, never zero.
void HeroSkillHud::PlayManaChangedEffect(Node& root, int change) {
    HudChangeNumber::Play(manaIncreaseEffectBlueprint.Get(), manaDecreaseEffectBlueprint.Get(), root, change);
}

}  // namespace grix
