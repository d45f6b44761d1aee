/*
 * Keeps a unit's plate in step with the unit and with the wishes stored in UnitStatusModel. Init
 * binds the unit and draws everything once; after that OnFrame compares the wanted look, numbers
 * and colours with the cached current... fields and writes the differences. The turns until attack
 * are the exception: they change only through Init and UpdateWait, so a caller has to report a new
 * delay. Grow starts a routine that holds the new number back for a moment, and inGrowSequence
 * tells the per-frame updates to leave the text alone until then. The private update methods use
 * the unit without a null check, so they rely on Init having run.
 */
#include "presentation/battle/units/UnitStatus.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "battle/units/Unit.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/StrengthAddedView.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"

namespace grix {
namespace {

/// The engine's colour comparison: a squared distance over the four channels of at least 1e-10.
bool Differs(const Color& a, const Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    // One step of an 8-bit channel, 1/255, squares to about 1.5e-5 and counts as a change, while
    // rounding noise of about 1e-7 does not.
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Switches the whole node that carries the component, not just the component. An empty reference
// is skipped, so a plate may lack parts.
template <class T>
void SetActive(const OptionalRef<T>& part, bool active) {
    if (part) {
        part->GetNode().SetActive(active);
    }
}

void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

void SetColor(const OptionalRef<engine::SpriteRenderer>& sprite, const Color& color) {
    if (sprite) {
        sprite->color = color;
    }
}

}  // namespace

// ---- UnitStatusModel

bool UnitStatusModel::IsEnabled() const {
    // Asks for a unit type as well, which IsVisible does not.
    return enabled && unit != nullptr && unit->type != nullptr;
}

// The linked bonus is taken off because it has its own text: an attack strength of 7 with a bonus
// of 2 shows as "5" and "+2". An override wins even when there is no unit.
int UnitStatusModel::GetStatusValue() const {
    if (statusValueOverridden) {
        return statusValueOverride;
    }
    return unit != nullptr ? unit->GetAttackStrength() - unit->GetAttackStrengthBonus() : 0;
}

bool UnitStatusModel::ShowAsInvulnerable() const {
    const bool ignoresDamage = unit != nullptr && unit->unitState && unit->unitState->doesNotTakeDamage;
    return ignoresDamage || forceInvulnerableSymbol;
}

// A value of 1 shows only on a matched unit, and 2 or more shows on an unmatched one too. At 0 the
// unit must be both matched and shown as invulnerable. A selected unit hides its plate in every
// case.
bool UnitStatusModel::IsVisible() const {
    if (!enabled || unit == nullptr) {
        return false;
    }
    const int value = GetStatusValue();
    return (value > 0 || ShowAsInvulnerable()) && (value > 1 || unit->IsMatched()) && !unit->IsSelected();
}

// An override comes before everything, even a missing unit. Walls are tested before matches, so a
// matched wall keeps its wall look.
UnitStatusDisplayMode UnitStatusModel::GetDisplayMode() const {
    if (displayModeOverridden) {
        return displayModeOverride;
    }
    if (unit == nullptr) {
        return UnitStatusDisplayMode::None;
    }
    if (unit->IsWall()) {
        return UnitStatusDisplayMode::Wall;
    }
    return unit->IsMatched() ? UnitStatusDisplayMode::Strength : UnitStatusDisplayMode::None;
}

void UnitStatusModel::OverrideDisplayMode(UnitStatusDisplayMode displayMode) {
    displayModeOverridden = true;
    displayModeOverride = displayMode;
}

void UnitStatusModel::OverrideDisplayValue(int value) {
    statusValueOverridden = true;
    statusValueOverride = value;
}

// A missing unit or unit state reads as 0, the same as a unit with no turns left to wait.
int UnitStatusModel::GetAttackDelay() const {
    return unit != nullptr && unit->unitState ? unit->GetAttackDelay() : 0;
}

// ---- UnitStatus

void UnitStatus::Describe(Archive& archive) {
    // animList is left out because OnCreate rebuilds it from the clips of the animation.
    GRIX_FIELDS(archive, statusText, bonusAttackText, delay1, delay2, delay3, attackDelayBackground, strengthRoot,
                strengthBackground, strengthFrame, strengthFrameUnstunnable, shieldBackground, shieldFrame,
                spellPowerRoot, spellPowerBackground, spellPowerFrame, spellPowerFrameUnstunnable, spellPowerBigRoot,
                spellPower2Root, spellPower2Background, spellPower2Frame, spellPower2Text, multiplierRoot,
                multiplierText, invulnerable, ability, effects, depthOffsetLocators, animation, countDownAnimation,
                strengthAnimation, strengthLocator, growTextColor, growTextColorBlend, growNumberSetDelay,
                growTextEffectBlueprint);
}

// The names are stored in clip order and later picked by index, so reordering the clips changes
// what show, hide and zoom play. The optional badges start hidden until Init decides which of them
// apply.
void UnitStatus::OnCreate() {
    animList.clear();
    if (animation) {
        for (const engine::AnimationClip* clip : animation->Clips()) {
            animList.push_back(clip->Name());
        }
    }
    SetActive(bonusAttackText, false);
    SetActive(strengthRoot, false);
    SetActive(shieldBackground, false);
    SetActive(spellPowerRoot, false);
    SetActive(spellPowerBigRoot, false);
    SetActive(attackDelayBackground, false);
}

// Can be called again to bind the plate to another unit. The unit is not owned and must stay alive
// while the plate uses it. Both unit pointers are set before the updates below, which read them.
void UnitStatus::Init(const GameViewSetup& setup, const Unit& shownUnit) {
    gameViewSetup = &setup;
    inGrowSequence = false;
    currentNumTurnsUntilAttack = shownUnit.unitState ? shownUnit.GetAttackDelay() : 0;
    unit = &shownUnit;
    model.unit = &shownUnit;
    currentDisplayMode = DisplayMode::None;
    model.enabled = true;
    FitToFootprint(shownUnit.size());
    // Runs before UpdateView, whose None case switches off the invulnerable mark that this call
    // may have switched on.
    UpdateStatusText(true);
    UpdateView(true);
    UpdateWait(true, false);
}

void UnitStatus::FitToFootprint(Vector2i size) {
    // A unit's tile covers this share of each of its cells, which are two units wide.
    constexpr float kTileHalfPerCell = 0.85f;
    // Parts this close to the middle, such as the plate's effects, stay there.
    constexpr float kCentred = 0.01f;

    // The sides are read once, from the positions before the first fitting. Collecting them again
    // would list the parts twice and move them twice. Only direct children are listed; what sits
    // deeper moves along with its parent.
    if (!partSidesKnown) {
        const auto sideOf = [](float designed) {
            return designed > kCentred ? 1.0f : (designed < -kCentred ? -1.0f : 0.0f);
        };
        for (Node* part : GetNode().Children()) {
            const Vector3 designed = part->LocalPosition();
            partSides.emplace_back(*part, Vector2(sideOf(designed.x), sideOf(designed.y)));
        }
        partSidesKnown = true;
    }
    // Moved by the change from the size fitted last, so that whatever else placed a part stays.
    const Vector2 cells(static_cast<float>(std::max(size.x, 1) - std::max(fittedSize.x, 1)),
                        static_cast<float>(std::max(size.y, 1) - std::max(fittedSize.y, 1)));
    // Going from 1x1 to 2x2 moves a part with side (1, 1) by 0.85 in x and y, and going back moves
    // it by -0.85. Fitting the same size again moves nothing. A side of 0 keeps the part still on
    // that axis, and sizes below 1 count as 1.
    for (const auto& [part, side] : partSides) {
        if (part) {
            const Vector2 move = side * cells * kTileHalfPerCell;
            part->SetLocalPosition(part->LocalPosition() + Vector3(move.x, move.y, 0));
        }
    }
    fittedSize = size;
}

void UnitStatus::OnFrame() {
    if (model.IsEnabled()) {
        // The mode has to be current before the text is updated, since the multiplier text is
        // written only while currentDisplayMode is Multiplier. A mode and a value set in the same
        // frame therefore both arrive.
        UpdateView(false);
        if (currentDisplayMode != DisplayMode::None) {
            UpdateStatusText(false);
        }
        UpdateColor();
    }
    // Checked outside the enabled test, so that disabling the model still plays the hide clip. As
    // wasVisible starts false, a plate that begins hidden plays nothing.
    const bool visible = model.IsVisible();
    if (visible != wasVisible) {
        PlayVisibility(visible);
        wasVisible = visible;
    }
}

// Redraws without regard to the cached values and plays the show or hide clip even if the
// visibility is unchanged. The turn markers are not touched; they need UpdateWait.
void UnitStatus::ForceUpdate() {
    if (model.IsEnabled()) {
        UpdateStatusText(true);
        UpdateView(true);
        UpdateColor();
    }
    PlayVisibility(model.IsVisible());
}

void UnitStatus::PlayVisibility(bool visible) {
    const size_t index = visible ? 0 : 1;
    // An animation with too few clips leaves the plate as it is.
    if (animation && index < animList.size()) {
        animation->Stop();
        animation->Play(animList[index]);
    }
}

void UnitStatus::UpdateStatusText(bool forceUpdate) {
    const int bonus = unit->GetAttackStrengthBonus();
    // Only the bonus itself is compared. A new bonusActive or bonusFontSizeOverride takes effect
    // with the next change of the bonus or a forced update.
    if (bonus != currentAttackStrengthBonus || forceUpdate) {
        currentAttackStrengthBonus = bonus;
        if (bonusAttackText) {
            bonusAttackText->text = "+" + std::to_string(bonus);
            if (model.bonusFontSizeOverride >= 1) {
                bonusAttackText->style.fontSize = static_cast<float>(model.bonusFontSizeOverride);
            }
            bonusAttackText->GetNode().SetActive(bonus >= 1 && model.bonusActive);
        }
    }

    const bool shownInvulnerable = model.ShowAsInvulnerable();
    if (shownInvulnerable != currentlyInvunerable || forceUpdate) {
        currentlyInvunerable = shownInvulnerable;
        SetActive(invulnerable, shownInvulnerable && model.invulnerableActive);
        SetActive(statusText, !shownInvulnerable || !model.invulnerableActive);
    }

    // The ability icon takes the place of the number, so the two are switched in opposite
    // directions.
    if (model.abilityActive != currentlyShowingAbility) {
        currentlyShowingAbility = model.abilityActive;
        SetActive(ability, currentlyShowingAbility);
        SetActive(statusText, !currentlyShowingAbility);
    }

    const int value = model.GetStatusValue();
    const bool takesDamage = !(unit->unitState && unit->unitState->doesNotTakeDamage);
    // A unit that takes no damage keeps its last number unless the update is forced. During a
    // growth the new value is stored but not drawn, and GrowSequence shows it when its time comes.
    if (forceUpdate || (takesDamage && value != currentStatusValue)) {
        currentStatusValue = value;
        if (!inGrowSequence) {
            ShowStatusValue();
        }
    }

    if (model.multiplierValue != currentMultiplierValue) {
        currentMultiplierValue = model.multiplierValue;
        if (currentDisplayMode == DisplayMode::Multiplier && multiplierText) {
            multiplierText->text = "x" + std::to_string(currentMultiplierValue);
        }
    }
}

// Draws the stored currentStatusValue, not a fresh one from the model, so callers must store it
// first. An unmatched unit at 1 has its number hidden, a matched one shows "1". Hidden text keeps
// its old content.
void UnitStatus::ShowStatusValue() {
    if (!statusText) {
        return;
    }
    const bool hidden =
        (currentStatusValue <= 1 && !unit->IsMatched()) || currentlyInvunerable || currentlyShowingAbility;
    statusText->GetNode().SetActive(!hidden);
    if (!hidden) {
        statusText->text = std::to_string(currentStatusValue);
    }
}

void UnitStatus::UpdateWait(bool forceUpdate, bool triggerCountEffect) {
    // Unless forced, nothing happens while the model is disabled or the delay is the one already
    // shown, so repeated calls do not replay the countdown effect.
    if (!forceUpdate && !(model.IsEnabled() && currentNumTurnsUntilAttack != model.GetAttackDelay())) {
        return;
    }
    const int turns = model.GetAttackDelay();
    currentNumTurnsUntilAttack = turns;
    if (triggerCountEffect) {
        if (effects) {
            effects->PlayEffect2("CountDown");
        }
        if (countDownAnimation) {
            countDownAnimation->Play();
        }
    }
    // The last marker covers everything above two turns: 5 and 3 both light delay3, 2 lights
    // delay2, and 0 hides the background and all markers.
    SetActive(attackDelayBackground, turns > 0);
    SetActive(delay1, turns == 1);
    SetActive(delay2, turns == 2);
    SetActive(delay3, turns > 2);
}

// Multiplier mode has no plate of its own and borrows the wall or strength look according to the
// unit. This test and IsStrengthLook are therefore never both true.
bool UnitStatus::IsWallLook(DisplayMode mode) const {
    return mode == DisplayMode::Wall || (mode == DisplayMode::Multiplier && unit->IsWall());
}

bool UnitStatus::IsStrengthLook(DisplayMode mode) const {
    return mode == DisplayMode::Strength || (mode == DisplayMode::Multiplier && !unit->IsWall());
}

void UnitStatus::UpdateView(bool forceUpdate) {
    const DisplayMode mode = model.GetDisplayMode();
    const UnitType* type = unit->type;
    // The roots, frames and type sprites are set only when the mode changes or the update is
    // forced. That includes stunnable, which is not compared by itself.
    if (mode != currentDisplayMode || forceUpdate) {
        currentDisplayMode = mode;
        SetActive(shieldBackground, IsWallLook(mode));
        SetActive(spellPowerRoot, mode == DisplayMode::SpellPower);
        SetActive(spellPowerBigRoot, mode == DisplayMode::SpellPowerBig);
        SetActive(strengthRoot, IsStrengthLook(mode));
        SetActive(multiplierRoot, mode == DisplayMode::Multiplier);
        // A unit without a state gets the frames for units that cannot be stunned.
        const bool stunnable = unit->unitState && unit->unitState->stunnable;
        SetActive(strengthFrame, stunnable);
        SetActive(spellPowerFrame, stunnable);
        SetActive(strengthFrameUnstunnable, !stunnable);
        SetActive(spellPowerFrameUnstunnable, !stunnable);
        if (type != nullptr) {
            SetActive(spellPower2Root, type->enableSpellpowerStatusUi && mode != DisplayMode::None);
            if (spellPower2Background) {
                // If the type yields no sprite, the one already on the plate stays, but the colour
                // below is applied anyway.
                if (auto* sprite = type->spellPowerStatusUiBg.GetAsset<engine::Sprite>()) {
                    spellPower2Background->sprite = sprite;
                }
                spellPower2Background->color = type->spellPowerStatusUiBgColor;
            }
            if (spellPower2Frame) {
                if (auto* sprite = type->spellPowerStatusUiFrame.GetAsset<engine::Sprite>()) {
                    spellPower2Frame->sprite = sprite;
                }
                spellPower2Frame->color = type->spellPowerStatusUiFrameColor;
            }
        }
        // OnFrame skips UpdateStatusText in this mode, so the mark has to be switched off here.
        if (mode == DisplayMode::None) {
            SetActive(invulnerable, false);
        }
    }
    // Outside the mode check, because spell power can change while the mode stays the same. The
    // position is written on every such call too, so it replaces any other placement of this node.
    if (type != nullptr && type->enableSpellpowerStatusUi && unit->unitState) {
        if (spellPower2Text) {
            spellPower2Text->text = std::to_string(unit->GetSpellPower());
        }
        if (spellPower2Root) {
            spellPower2Root->SetLocalPosition(type->spellPowerStatusUiLocalPosition);
        }
    }
}

void UnitStatus::UpdateColor() {
    if (gameViewSetup == nullptr) {
        return;
    }
    const bool wallLook = IsWallLook(currentDisplayMode);
    const UnitElement element = unit->GetElement();
    const UnitStatusColorSetup* setup = nullptr;
    // Walls, plates without a mode and the player's blue units share the wall colours; the rest
    // are coloured by element.
    if (wallLook || currentDisplayMode == DisplayMode::None) {
        setup = &gameViewSetup->wallUnitColor;
    } else if (unit->GetSide() == Side::Player && element == UnitElement::BLUE) {
        setup = &gameViewSetup->wallUnitColor;
    } else {
        setup = &gameViewSetup->GetUnitStatusColorSetup(element);
    }

    // Uses the stored turn count rather than the model's, so the colours change together with the
    // markers in UpdateWait. Walls never take the inactive colours.
    const bool waiting = !wallLook && currentNumTurnsUntilAttack != 0;
    const Color frame = waiting ? setup->inactiveFrame : setup->frame;
    const Color background = waiting ? setup->inactiveBackground : setup->background;
    const Color text = waiting ? setup->inactiveText : setup->text;
    const float alpha = unit->HasTag(UnitTags::Fortification) && unit->IsStunned()
                            ? gameViewSetup->unitStatusStunnedFortificationAlpha
                            : 1.0f;

    // Compared with textColor and not with the mesh, whose colour the pulse and the growth change
    // for a while. textColor stays the plain colour that GrowSequence blends from and OnDisable
    // restores.
    if (statusText && Differs(text, textColor)) {
        statusText->color = text;
        textColor = text;
    }
    if (bonusAttackText && Differs(bonusAttackText->color, setup->attackBonusText)) {
        bonusAttackText->color = setup->attackBonusText;
    }
    const bool grows = unit->unitState && unit->GetUnitStats().growth > 0;
    // Growing units pulse while they wait to attack. During a held-back growth the pulse pauses,
    // as GrowSequence then sets the text colour.
    if (statusText && !inGrowSequence && grows && model.GetAttackDelay() > 0) {
        const float seconds = engine::Time::UnscaledNow();
        // The sine term runs from 0.6 to 1.6 and is cut at 1, so the text dips to 60 percent
        // brightness and rests at full whenever the sine is above -0.2. One cycle takes 2 pi / 5,
        // about 1.26 seconds.
        const float pulse = std::min(1.0f, 0.5f * (std::sin(5 * seconds) + 1) + 0.6f);
        statusText->color = Color{text.r * pulse, text.g * pulse, text.b * pulse, alpha};
    }
    const Color backgroundShown = WithAlpha(background, alpha);
    // One cached colour stands for all three backgrounds, so they must be changed together. The
    // frames below follow the same rule with frameColor.
    if (Differs(backgroundShown, backgroundColor)) {
        SetColor(shieldBackground, backgroundShown);
        SetColor(strengthBackground, backgroundShown);
        SetColor(spellPowerBackground, backgroundShown);
        backgroundColor = backgroundShown;
    }
    const Color frameShown = WithAlpha(frame, alpha);
    if (Differs(frameShown, frameColor)) {
        SetColor(shieldFrame, frameShown);
        SetColor(strengthFrame, frameShown);
        SetColor(strengthFrameUnstunnable, frameShown);
        SetColor(spellPowerFrame, frameShown);
        SetColor(spellPowerFrameUnstunnable, frameShown);
        frameColor = frameShown;
    }
    const Color delayFrame = WithAlpha(setup->delayFrame, alpha);
    if (attackDelayBackground && Differs(attackDelayBackground->color, delayFrame)) {
        attackDelayBackground->color = delayFrame;
    }
    const Color marker = WithAlpha(setup->delayMarker, alpha);
    // delay1 is compared on behalf of all three markers, which share one colour.
    if (delay1 && Differs(delay1->color, marker)) {
        SetColor(delay1, marker);
        SetColor(delay2, marker);
        SetColor(delay3, marker);
    }
}

// Applies the change at once and updates the cached flag as well, so the next UpdateStatusText
// finds no difference to act on.
void UnitStatus::SetAbility(bool showAbilityIcon) {
    model.abilityActive = showAbilityIcon;
    SetActive(ability, showAbilityIcon);
    SetActive(statusText, !showAbilityIcon);
    currentlyShowingAbility = showAbilityIcon;
}

void UnitStatus::SetZoomed(bool zoomed) {
    if (!animation) {
        return;
    }
    if (!zoomed) {
        // Zooming out needs a sixth clip and starts even while another clip is playing.
        if (animList.size() > 5) {
            animation->Play(animList[5]);
        }
        return;
    }
    // Zooming in waits until no clip is playing, so repeated calls do not restart it. More than
    // four clips guarantees that both index 3 and index 4 exist.
    if (!animation->IsPlaying() && animList.size() > 4) {
        animation->Play(animList[3]);
        animation->Queue(animList[4]);
    }
}

// The growth amount appears only in the floating text. The number on the plate comes from the unit
// through UpdateStatusText, so the two are independent. A second growth replaces a running one
// instead of blending the same text twice.
void UnitStatus::Grow(int growth) {
    if (!GetNode().IsActiveInHierarchy()) {
        // A hidden plate (a boss between its phases, a unit that is changing into another) shows no growth, only the
        // number that it has come to once it is shown again.
        return;
    }
    if (effects) {
        effects->PlayEffect2("Grow");
    }
    // Set first: the sequence runs at once up to its first wait, and to its end when its curve is empty.
    StopRoutine("Grow");
    inGrowSequence = true;
    StartRoutine(GrowSequence(), "Grow");
    if (growTextEffectBlueprint) {
        if (Node* text = EffectPool::Get(growTextEffectBlueprint.Get(), false, true)) {
            // Without a locator the text hangs on the plate's own node.
            text->SetParent(strengthLocator ? strengthLocator.Get() : &GetNode(), Keep::Local);
            if (auto* view = text->GetComponentInChildren<StrengthAddedView>(true)) {
                view->SetText("+" + std::to_string(growth));
            }
        }
    }
}

// The time of the curve's last key sets the length. With a last key at 1 and growNumberSetDelay at
// 0.5, the old number stays until the first frame at or after 0.5 seconds, then the new one shows
// while the colour blends on.
Routine UnitStatus::GrowSequence() {
    const auto& keys = growTextColorBlend.Keys();
    const float end = keys.empty() ? 0 : keys.back().time;
    bool numberShown = false;
    float time = 0;
    while (time < end) {
        if (!numberShown && time >= growNumberSetDelay) {
            numberShown = true;
            if (strengthAnimation) {
                strengthAnimation->Play();
            }
            ShowStatusValue();
            // From here on UpdateStatusText may draw later value changes again, even though the
            // blend is still running.
            inGrowSequence = false;
        }
        if (statusText) {
            // A weight of 0 gives the text its own colour and 1 gives growTextColor.
            const float weight = growTextColorBlend.Evaluate(time);
            statusText->color = textColor * (1 - weight) + growTextColor * weight;
        }
        co_await Wait::NextFrame();
        time += engine::Time::Delta();
    }
    // Reached when the delay is not met within the curve, or when the curve is empty. Without it
    // the number would stay held back for good.
    if (!numberShown) {
        ShowStatusValue();
        inGrowSequence = false;
    }
    if (statusText) {
        statusText->color = textColor;
    }
}

void UnitStatus::OnDisable() {
    // Deactivating the plate stops a growth where it stands: the number that it held back is shown with the next
    // frame that the plate is active again, and the text takes its own colour again.
    if (inGrowSequence) {
        inGrowSequence = false;
        // Differs from any strength of 0 or more, so the next UpdateStatusText sees a change and
        // draws the number for a unit that takes damage.
        currentStatusValue = -1;
    }
    if (statusText) {
        statusText->color = textColor;
    }
}

}  // namespace grix
