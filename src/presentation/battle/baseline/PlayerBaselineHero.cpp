/*
 * Drives the hero and the reinforcement button behind a back line. Init or OnStart finds the
 * hero's view in the container, and the battle's calls then become animator triggers and effects
 * on it. OnFrame reads the public fields and private flags afresh and turns them into the button,
 * its text, the particle rate and the boost effect. The gameEnded flag links both halves: it
 * silences the ordinary reactions and hides the button. Detach has to come before the board goes
 * away, since the board is held as a plain pointer.
 */
#include "presentation/battle/baseline/PlayerBaselineHero.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupRestriction.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/materials/Material.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Node.h"
#include "presentation/battle/baseline/HeroView.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"

namespace grix {

namespace {

/// The colour of the boost of each element that a reinforcement can favour; none for the others.
std::optional<Color> BoostColor(UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            return Color(1, 0.2f, 0.25f, 1);
        case UnitElement::YELLOW:
            return Color(1, 0.9f, 0.23f, 1);
        case UnitElement::GREEN:
            return Color(0.45f, 1, 0.35f, 1);
        case UnitElement::PURPLE:
            return Color(0.8f, 0.2f, 1, 1);
        default:
            return std::nullopt;
    }
}

}  // namespace

void PlayerBaselineHero::Describe(Archive& archive) {
    GRIX_FIELDS(archive, particleEffect, reinforcementRoot, particleEffectStartDelay, maxNumReinforcementEffects,
                baselinePvpPlayerPortrait, baselinePvpPlayerName, heroContainer, victoryRunDuration, victoryRunDistance,
                alertRoot, reinforcementButton, reinforcementButtonGlowing, reinforcementCollider,
                reinforceButtonAnimator, reinforcementText, reinforcementTextRenderer, effects);
}

void PlayerBaselineHero::OnCreate() {
    if (baselinePvpPlayerPortrait) {
        // The portrait from the template stays if the globals, the universe, the progress or the
        // avatar's sprite is absent.
        const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
        if (globals != nullptr && globals->universe != nullptr && globals->userProgressionData != nullptr) {
            if (const engine::Sprite* avatar =
                    globals->universe->GetAvatar(globals->userProgressionData->hero.avatar, true)) {
                baselinePvpPlayerPortrait->sprite = avatar;
            }
        }
    }
    if (baselinePvpPlayerName) {
        if (Globals* globals = Globals::GetDontCreate();
            globals != nullptr && globals->gameServices && globals->gameServices->playerProfileService) {
            // A name is the player's own text: its tags are shown as they stand.
            baselinePvpPlayerName->style.richText = false;
            baselinePvpPlayerName->text =
                globals->gameServices->playerProfileService->GetMyBasicPlayerProfile().socialUser.displayName;
        }
    }
    if (reinforcementButton) {
        // The renderers are gathered once and tinted every frame, so one added below the button
        // later is not tinted.
        reinforcementButtonSpriteRenderers = reinforcementButton->GetComponentsInChildren<engine::SpriteRenderer>();
    }
    if (particleEffect) {
        StartRoutine(StartParticleStream());
    }
}

Routine PlayerBaselineHero::StartParticleStream() {
    co_await Wait::Seconds(particleEffectStartDelay);
    // The reference is tested again because the template may have gone during the wait.
    if (!particleEffect) {
        co_return;
    }
    Node* stream = RenderUtil::InstantiateBlueprint(particleEffect.Get(), reinforcementRoot.Get());
    if (stream == nullptr) {
        co_return;
    }
    stream->SetActive(true);
    ps = stream->GetComponentInChildren<engine::ParticleSystem>(true);
    if (ps) {
        // The stream begins without particles. Setting psEnabled lets OnFrame give it a rate taken
        // from the count.
        ps->rate = 0;
        psEnabled = true;
    }
}

void PlayerBaselineHero::Init(const Board* shownBoard, const EquipmentMap* equipment) {
    // The board is kept even without a hero container, because UpdateReinforceBoost reads it too.
    board = shownBoard;
    if (!heroContainer) {
        return;
    }
    HeroAvatarView::ShowInBattle(*heroContainer, equipment);
    // The search has to follow ShowInBattle, so that it finds the view of the model as dressed.
    heroView = heroContainer->GetComponentInChildren<HeroView>(true);
    if (heroView) {
        heroView->Init(board);
    }
}

// Both pointers are cleared, here and in the hero's view, as each reads the board in its own
// OnFrame. With null, the view's OnFrame returns at once and the boost is left as it is.
void PlayerBaselineHero::Detach() {
    board = nullptr;
    if (heroView) {
        heroView->Init(nullptr);
    }
}

void PlayerBaselineHero::OnStart() {
    // Covers a container that already holds a model when Init found no view or has not run. The
    // board may still be null here, and the view then waits for a later Init.
    if (!heroView && heroContainer) {
        heroView = heroContainer->GetComponentInChildren<HeroView>(true);
        if (heroView) {
            heroView->Init(board);
        }
    }
}

void PlayerBaselineHero::Trigger(std::string_view trigger) {
    if (heroView) {
        heroView->TriggerAnimation(trigger);
    }
}

void PlayerBaselineHero::Attack() {
    // Attack, Spell, Reinforce, Hit and PresentBaseline do nothing once the game has ended.
    // Defeat, Revive, LevelUp and ToPostVictory trigger regardless, since they belong to the end
    // or lead out of it.
    if (!gameEnded) {
        Trigger(attackHash);
    }
}

void PlayerBaselineHero::Spell(int index) {
    if (gameEnded) {
        return;
    }
    Trigger(spellHash);
    if (heroView) {
        // Index 0 plays the sun effect, any other index the moon one.
        heroView->PlayEffect(index != 0 ? "CT_MoonSpell" : "CT_SunSpell");
    }
}

void PlayerBaselineHero::Reinforce() {
    if (gameEnded) {
        return;
    }
    Trigger(reinforceHash);
    if (reinforceButtonAnimator) {
        reinforceButtonAnimator->SetTrigger(reinforceHash);
        if (effects) {
            effects->PlayEffect("CT_Reinforce");
        }
    }
}

void PlayerBaselineHero::Hit(int damage) {
    // A hit that takes no hit points, with damage 0 or less, causes no reaction.
    if (damage >= 1 && !gameEnded) {
        Trigger(hitHash);
    }
}

void PlayerBaselineHero::Defeat() {
    gameEnded = true;
    Trigger(loseHash);
}

void PlayerBaselineHero::Revive() {
    gameEnded = false;
    Trigger(reviveHash);
}

void PlayerBaselineHero::LevelUp() {
    // The count is treated as 0 from the next frame on, which hides the button, until
    // SetReinforcementsVisible(true) lifts it.
    disableReinforcements = true;
    Trigger(levelUpHash);
}

void PlayerBaselineHero::ToPostVictory() {
    disableReinforcements = true;
    Trigger(postVictoryHash);
}

void PlayerBaselineHero::PresentBaseline() {
    if (!gameEnded) {
        Trigger(presentBaselineHash);
    }
}

void PlayerBaselineHero::Victory() {
    // The flag has to be set before the routine starts, because VictoryRun leaves at once without
    // it.
    gameEnded = true;
    StartRoutine(VictoryRun());
}

void PlayerBaselineHero::UnVictory() {
    gameEnded = false;
}

Routine PlayerBaselineHero::VictoryRun() {
    if (!gameEnded || !heroView || !heroView->animator || !heroContainer) {
        co_return;
    }
    heroView->animator->SetBool(victoryRunHash, true);
    // The goal is measured by moving the whole node ahead by victoryRunDistance, 20 by default,
    // reading where the container lands and moving the node back. Nothing waits in between, so no
    // frame shows the jump. Only the container then runs.
    Node& hero = GetNode();
    const Vector3 start = hero.Position();
    hero.SetPosition(start + Vector3(0, 0, victoryRunDistance));
    const Vector3 end = heroContainer->Position();
    hero.SetPosition(start);
    if (reinforcementRoot) {
        // Keeping the world position lets the reinforcement parts run along with the hero without
        // jumping.
        reinforcementRoot->SetParent(heroContainer.Get(), Keep::World);
    }
    engine::Tweens::Position(*heroContainer, end, victoryRunDuration);
    co_await Wait::Seconds(victoryRunDuration);
    // The hero may have been destroyed during the run, so the view and its animator are tested
    // again before use.
    if (SceneNodeExtensions::IsAlive(heroView.Get()) && heroView->animator) {
        heroView->animator->SetBool(victoryRunHash, false);
        heroView->animator->SetTrigger(victoryHash);
    }
}

void PlayerBaselineHero::OnFrame() {
    if (reinforcementCollider) {
        reinforcementCollider->SetEnabled(!disableCollider && !disableReinforceCollider);
    }

    // A negative or disabled count becomes 0 here, and everything below works from this value.
    const int count = disableReinforcements ? 0 : std::max(numReinforcements, 0);
    const bool changed = count != oldNumReinforcements;
    oldNumReinforcements = count;
    if (changed && psEnabled && ps) {
        ps->emitting = true;
        // Only the stream is capped: with 8 reinforcements and the default limit of 5 the rate is
        // 5, while the text still says 8.
        ps->rate = static_cast<float>(std::min(count, maxNumReinforcementEffects));
    }

    const bool show = count >= 1 && !gameEnded && !disableReinforcementButton;
    // Being unable to reinforce only dims the button to three quarters; it does not hide it.
    const float tint = canReinforce ? 1.0f : 0.75f;
    if (reinforcementButton) {
        // With an animator the plain button stays active and the animator shows or hides it, told
        // only when the state changes. Without one the node itself is switched. While highlighted,
        // the plain button gives way to the glowing one in both cases.
        if (reinforceButtonAnimator) {
            reinforcementButton->SetActive(!highlightedReinforce);
            if (show != oldShowReinforce) {
                reinforceButtonAnimator->SetBool(showReinforceHash, show);
                oldShowReinforce = show;
            }
        } else {
            reinforcementButton->SetActive(show && !highlightedReinforce);
        }
        RenderUtil::ColorSpriteRenderers(reinforcementButtonSpriteRenderers, Color(tint, tint, tint, 1), true);
    }
    if (reinforcementButtonGlowing) {
        reinforcementButtonGlowing->SetActive(show && highlightedReinforce);
    }
    if (reinforcementTextRenderer) {
        reinforcementTextRenderer->OwnMaterial()->SetColor("_Color", Color(tint, tint, tint, 1));
    }
    if (reinforcementText) {
        if (changed) {
            reinforcementText->text = std::to_string(count);
        }
        if (!reinforceButtonAnimator) {
            reinforcementText->GetNode().SetActive(show);
        }
    }
    if (heroView && heroView->animator) {
        heroView->animator->SetSpeed(ScaleAnimationSpeed::GetSpeed(0.3f));
    }
    UpdateReinforceBoost();
}

void PlayerBaselineHero::UpdateReinforceBoost() {
    if (board == nullptr || !effects) {
        return;
    }
    UnitElement favoured = UnitElement::NONE;
    if (board->nextReinforceProperties) {
        // An element must weigh more than 25 and more than those before it. Weights of 25 each
        // favour none; 20, 40, 40 favour the second, since a tie keeps the earlier one.
        int threshold = 25;
        const auto& weights = board->nextReinforceProperties->elementWeights;
        for (size_t i = 0; i < weights.size() && i < LineupRestriction::allLineupElements.size(); ++i) {
            if (weights[i] > threshold) {
                favoured = LineupRestriction::allLineupElements[i];
                threshold = weights[i];
            }
        }
    }
    // The effect is touched only when the favoured element changes; otherwise it would restart
    // every frame.
    if (favoured == previousReinforceBoost) {
        return;
    }
    // The boost has one effect name for all colours, so the old one is stopped before the new one
    // starts. Going from red to none only stops it, and from none to red only starts it.
    if (BoostColor(previousReinforceBoost)) {
        effects->StopEffect("CT_ReinforceBoost");
    }
    if (const std::optional<Color> color = BoostColor(favoured)) {
        Effects::PlayEffectParameters parameters{
            .effectType = Effects::EffectType::Stoppable, .overrideColor = true, .overrideColorColor = *color};
        effects->PlayEffectWithParameters("CT_ReinforceBoost", parameters);
    }
    previousReinforceBoost = favoured;
}

}  // namespace grix
