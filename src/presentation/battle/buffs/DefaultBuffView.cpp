/*
 * Plays a buff's effects on its target and keeps them in step with the buff in two ways. Events
 * such as a hit, a stack or the end arrive through subscriptions and trigger named effects at
 * once, while the value and the remaining duration are polled in Update and compared with what was
 * shown last. Both ways depend on the pooled effect made in the constructor: without it, or
 * without its effects component, the triggers do nothing. The helpers in BuffViewUtils serve other
 * buff views as well.
 */
#include "presentation/battle/buffs/DefaultBuffView.h"

#include <algorithm>
#include <cstdint>

#include "battle/board/Board.h"
#include "battle/buffs/IBuff.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/DamageProperties.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitState.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progression/GlobalData.h"

namespace grix {

namespace BuffViewUtils {

// The start point depends only on the clock, the sync time and the clip's length, so effects with
// the same clip and sync time run in the same phase whenever they were started. Only the first
// clip of each player is used; players without one are skipped.
void SyncEffect(const BuffDefinition& definition, Node* effect) {
    if (!definition.effectSync || effect == nullptr) {
        return;
    }
    // Whole milliseconds, so that the remainder below is exact integer arithmetic.
    const auto now = static_cast<std::int64_t>(engine::Time::Now() * 1000);
    for (engine::ClipPlayer* player : effect->GetComponentsInChildren<engine::ClipPlayer>()) {
        if (player->Clips().empty() || player->Clips().front() == nullptr) {
            continue;
        }
        const engine::AnimationClip& clip = *player->Clips().front();
        const std::int64_t t = now + definition.effectSyncTime;
        const auto length = static_cast<std::int64_t>(clip.length * 1000);
        // The time within the current loop: at t = 2500 with a clip of 800 ms, 2500 / 800 is 3,
        // and 2500 - 3 * 800 = 100, so the clip starts at 0.1 s. A length of 0 is kept out of the
        // division.
        const std::int64_t within = length != 0 ? t - (t / length) * length : t;
        player->Play(clip.Name(), static_cast<float>(within) / 1000);
    }
}

Color TargetColor(const IBuff& buff) {
    return buff.target != nullptr && buff.target->type != nullptr ? buff.target->type->artColor : Color::White();
}

float WidthScale(int width) {
    // Width 2 gives 1 * 0.75 + 1 = 1.75. Width 3 would give 2.5 and is capped at 2.
    return std::min(static_cast<float>(width - 1) * 0.75f + 1, 2.0f);
}

}  // namespace BuffViewUtils

namespace {

const GameViewSetup* ViewSetup() {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    return globalData != nullptr ? globalData->gameViewSetup.Get() : nullptr;
}

// Null when there is no global data or no view setup, so callers check before they set a parent.
Node* LuckyEffect() {
    const GameViewSetup* setup = ViewSetup();
    // A short burst, which goes back to the pool by itself.
    return setup != nullptr ? EffectPool::Get(setup->luckyGenericEffect.Get(), false, true) : nullptr;
}

}  // namespace

DefaultBuffView::DefaultBuffView(const BuffDefinition& buffDefinition, IBuff& shownBuff,
                                 const CoordinateConverter& converter)
    : definition(buffDefinition), buff(&shownBuff), coordinateConverter(converter) {
    buff->onTransferred.Subscribe(this, &DefaultBuffView::OnTransferred);
    buff->onTargetHit.Subscribe(this, &DefaultBuffView::OnHit);
    buff->onTargetAttack.Subscribe(this, &DefaultBuffView::OnAttack);
    buff->onTargetStartAttack.Subscribe(this, &DefaultBuffView::OnStartAttack);
    buff->onStack.Subscribe(this, &DefaultBuffView::OnStack);
    buff->onEffectEnd.Subscribe(this, &DefaultBuffView::OnEffectEnd);
    buff->onLucky.Subscribe(this, &DefaultBuffView::OnLucky);
    // Taken once, before CreateEffects plays the first effects with it.
    color = BuffViewUtils::TargetColor(*buff);
    CreateEffects();
}

// Builds the node and plays the opening effects in order. If the target is missing or the pool
// yields nothing, the view stays without an effect, and the first Update returns false.
void DefaultBuffView::CreateEffects() {
    Unit* target = buff->target;
    if (target == nullptr) {
        return;
    }
    const int width = target->size().x;
    const Node* blueprint = GrixAssets::LoadBlueprint(definition.effectBlueprint, GrixAssets::kIngameGroup);
    effect = EffectPool::Get(blueprint, width > 1, true);
    if (!effect) {
        return;
    }
    Node* buffRoot = target->view ? target->view->GetBuffRoot() : nullptr;
    effect->SetParent(buffRoot, Keep::Local);
    effect->SetLocalScale(BuffViewUtils::WidthScale(width));
    effectsComponent = effect->GetComponent<Effects>();
    if (effectsComponent) {
        effectsComponent->useLargeUnitScaleFactor = width > 1;
    }
    Trigger("Start", Effects::EffectType::OneShot);
    if (target->view) {
        target->view->FlashMaterial();
    }
    // A buff that is done at once still gets its start effect and the flash, but nothing lasting
    // that would have to be stopped again.
    if (buff->IsDone()) {
        return;
    }
    Trigger("Active", Effects::EffectType::Singleton);
    duration = buff->GetDuration();
    // One effect for each step of duration, stored so that "Duration_i" sits at index i - 1.
    // Update relies on this when it stops the last one. A null result is stored too, which keeps
    // the positions right.
    for (int i = 1; i <= duration; ++i) {
        durationEffects.push_back(Trigger("Duration_" + std::to_string(i), Effects::EffectType::Stoppable));
    }
    BuffViewUtils::SyncEffect(definition, effect.Get());
    if (buff->skillProperties.luckyResult) {
        if (Node* lucky = LuckyEffect()) {
            // Hung from the buff root, not from the effect, so it does not take on the effect's
            // width scale.
            lucky->SetParent(buffRoot, Keep::Local);
        }
    }
}

std::shared_ptr<ActiveEffect> DefaultBuffView::Trigger(const std::string& name, Effects::EffectType type) {
    if (!effectsComponent) {
        return nullptr;
    }
    Effects::PlayEffectParameters parameters{.effectType = type, .overrideColor = true, .overrideColorColor = color};
    std::shared_ptr<ActiveEffect> played = effectsComponent->PlayEffectWithParameters(name, parameters);
    // Looks for the number's text only until one is found. Just the first node that exists is
    // searched; if it has no text, a later Trigger tries again with its own nodes.
    if (played && !textMesh) {
        for (const Ref<Node>& node : played->components) {
            if (!node) {
                continue;
            }
            textMesh = node->GetComponentInChildren<engine::TextMesh>(true);
            if (textMesh) {
                textMesh->color = Color::White();
            }
            break;
        }
    }
    return played;
}

bool DefaultBuffView::Update() {
    // A missing effect ends the view as well, even while the buff itself goes on.
    if (buff == nullptr || buff->IsDone() || buff->target == nullptr || !effect) {
        return false;
    }
    // The duration effects stop as soon as the target starts dying, without waiting for the buff
    // to be done.
    if (buff->target->IsDying()) {
        KillDurationEffects();
    }
    if (textMesh) {
        const int value = buff->GetValue();
        // A buff whose type is Dot shows its number from 1 upwards. For others a 1 stays hidden,
        // and the number appears from 2.
        const bool show = buff->GetTypes() == BuffTypes::Dot ? value >= 1 : value >= 2;
        textMesh->GetNode().SetActive(show);
        if (show) {
            const std::string text = std::to_string(value);
            // The text is written only when it has changed, since this runs on every update.
            if (textMesh->text != text) {
                textMesh->text = text;
            }
        }
    }
    const int current = buff->GetDuration();
    if (current > duration) {
        durationEffects.push_back(Trigger("Duration_" + std::to_string(current), Effects::EffectType::Stoppable));
    } else if (current < duration && duration > 0) {
        // When the duration falls from 3 to 2, the entry at index 2, "Duration_3", is stopped. The
        // size check is needed because the list may have been emptied for a dying target while the
        // old duration was still remembered.
        if (static_cast<int>(durationEffects.size()) >= duration) {
            if (const std::shared_ptr<ActiveEffect>& last = durationEffects[static_cast<size_t>(duration - 1)];
                last && effectsComponent) {
                effectsComponent->KillEffect(last->name);
            }
        }
    }
    duration = current;
    return true;
}

// Emptying the list at the end makes repeated calls harmless, which matters because Update calls
// this each time it finds the target dying.
void DefaultBuffView::KillDurationEffects() {
    if (!effectsComponent) {
        return;
    }
    for (const std::shared_ptr<ActiveEffect>& played : durationEffects) {
        if (played) {
            effectsComponent->KillEffect(played->name);
        }
    }
    durationEffects.clear();
}

void DefaultBuffView::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    // Done while the effect is still held, before it goes back to the pool.
    KillDurationEffects();
    if (effect) {
        EffectPool::Release(effect.Get(), 1.0f);
    }
    effect = nullptr;
    // Every handler goes, so that nothing the buff raises later reaches a finished view.
    EndTracking();
    // Cleared only after the handlers are gone, because OnTransferred reads the buff without a
    // null check.
    buff = nullptr;
}

// The buff already names its new target here, so the existing effect is moved under that unit
// instead of being made again. If the new unit has no view or no buff root, the effect stays where
// it was.
void DefaultBuffView::OnTransferred() {
    if (buff->target == nullptr || !effect || !buff->target->view) {
        return;
    }
    if (Node* buffRoot = buff->target->view->GetBuffRoot()) {
        effect->SetParent(buffRoot, Keep::Local);
    }
}

void DefaultBuffView::OnHit(const DamageProperties& damageProperties) {
    Trigger("Hit", Effects::EffectType::OneShot);
    TriggerStretched(damageProperties.source.position, damageProperties.pointOfImpact);
}

void DefaultBuffView::OnAttack() {
    Trigger("Attack", Effects::EffectType::OneShot);
}

void DefaultBuffView::OnStartAttack() {
    Trigger("StartAttack", Effects::EffectType::OneShot);
}

void DefaultBuffView::OnStack() {
    Trigger("Stack", Effects::EffectType::OneShot);
}

// The end effect is a one-shot of its own, so stopping "Active" afterwards leaves it to play out.
void DefaultBuffView::OnEffectEnd() {
    Trigger("End", Effects::EffectType::OneShot);
    if (effectsComponent) {
        effectsComponent->KillEffect("Active");
    }
}

// Hung from the effect itself, so this burst follows the buff when it is transferred.
void DefaultBuffView::OnLucky() {
    if (!effect) {
        return;
    }
    if (Node* lucky = LuckyEffect()) {
        lucky->SetParent(effect.Get(), Keep::Local);
    }
}

// Draws a line from the source of a hit to its point of impact. Either cell may be empty by now,
// so each end is worked out separately.
void DefaultBuffView::TriggerStretched(Vector2i sourceCell, Vector2i impactCell) {
    if (!effectsComponent || buff == nullptr || buff->target == nullptr) {
        return;
    }
    const Board& board = buff->target->board;
    const Unit* sourceUnit = board.GetUnit(sourceCell);
    const Unit* impactUnit = board.GetUnit(impactCell);
    // A living unit with a view gives the position where it is seen; a dead, missing or unseen one
    // gives the world position of its cell.
    const auto endOf = [&](const Unit* unit, Vector2i cell) {
        if (unit != nullptr && !unit->IsDead() && unit->view) {
            return unit->view->GetPosition(false);
        }
        return coordinateConverter.BoardToWorld(cell, board.side);
    };
    Vector3 from = endOf(sourceUnit, sourceCell);
    Vector3 to = endOf(impactUnit, impactCell);
    // Uses the source's colour, not the target colour of the other effects, and black if no unit
    // stands in the source cell.
    const Color lineColor =
        sourceUnit != nullptr && sourceUnit->type != nullptr ? sourceUnit->type->artColor : Color::Black();
    // Both ends are lifted, by 2 for a 2x2 unit and by 1 for others, but only if both cells hold a
    // unit. Otherwise neither is, so the line is not tilted by a lift at one end alone.
    if (sourceUnit != nullptr && impactUnit != nullptr) {
        const auto raise = [](const Unit* unit) {
            return unit->unitState && unit->unitState->form == UnitForm::Large2x2 ? 2.0f : 1.0f;
        };
        from.y += raise(sourceUnit);
        to.y += raise(impactUnit);
    }
    effectsComponent->PlayEffectStretched("HitStretchZ", from, to, Vector3(0, 0, 1), true, lineColor,
                                          Effects::EffectType::OneShot);
}

}  // namespace grix
