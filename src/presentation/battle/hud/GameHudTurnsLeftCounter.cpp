/*
 * Draws a count as lit and unlit pips plus a number, and keeps the last lit pip blinking. UpdateYo
 * does both in one call: the redraw runs only when the count differs from numTurnsLeft, the blink
 * on every call. A numTurnsLeft of -1 means nothing has been shown yet, and OnPlayerInteraction
 * puts the same field into the tooltip.
 */
#include "presentation/battle/hud/GameHudTurnsLeftCounter.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/hud/PvpMenuSetup.h"
#include "ui/widgets/UIGradient.h"

namespace grix {

namespace {

engine::UiImage* PipImage(const Node& row, int index) {
    return row.GetChild(index).GetComponent<engine::UiImage>();
}

}  // namespace

void GameHudTurnsLeftCounter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, stringTerm, turnChangeAnimation, turnChangeEffectBlueprint, numTurnsLeftText, toolTipWidget,
                numTurnsLeftOn, numTurnsLeftOff, background, currentTurnBlinksPerSecond, currentTurnBlinkAlpha,
                currentTurnBlinkCurve);
    GRIX_METHODS(archive, OnPlayerInteraction);
}

void GameHudTurnsLeftCounter::UpdateYo(int turnsLeft) {
    const int pips = numTurnsLeftOn->ChildCount();
    if (turnsLeft != numTurnsLeft) {
        if (turnsLeft >= 0) {
            for (int i = 0; i < pips; ++i) {
                Node& on = numTurnsLeftOn->GetChild(i);
                on.SetActive(i < turnsLeft);
                if (i < numTurnsLeftOff->ChildCount()) {
                    // The unlit row starts one pip early, so the blinking pip has its unlit
                    // partner active as well. With turnsLeft 3 and five pips, lit pips 0 to 2 and
                    // unlit pips 2 to 4 are on.
                    numTurnsLeftOff->GetChild(i).SetActive(i >= turnsLeft - 1);
                }
                if (engine::UiImage* image = PipImage(*numTurnsLeftOn, i)) {
                    // The pip that was blinking may have been left half faded when the count moved
                    // on.
                    image->SetAlpha(1);
                }
            }
            if (engine::Label* text = numTurnsLeftText.Get()) {
                text->SetText(std::to_string(turnsLeft));
            }
        }
        // This tests the old count: a change from -1 to 2 plays nothing, while one from 2 to -1
        // still plays.
        if (numTurnsLeft >= 0) {
            if (engine::ClipPlayer* animation = turnChangeAnimation.Get()) {
                animation->Play();
            }
            if (const Node* effect = turnChangeEffectBlueprint.Get()) {
                RenderUtil::InstantiateBlueprint(effect, &GetNode());
            }
        }
    }
    numTurnsLeft = turnsLeft;

    // The blinking pip is child turnsLeft - 1, so a count of 0 or one beyond the row blinks
    // nothing. The rate check keeps the period from dividing by zero.
    if (turnsLeft >= 1 && turnsLeft <= pips && currentTurnBlinksPerSecond > 0) {
        currentTurnBlinkTimer += engine::Time::FixedDelta();
        const float period = 1 / currentTurnBlinksPerSecond;
        if (currentTurnBlinkTimer > period) {
            currentTurnBlinkTimer -= period;
        }
        // At 2 blinks per second the period is 0.5, so a timer of 0.25 reads the curve at 0.5. A
        // curve value of 0 leaves the pip opaque and 1 gives currentTurnBlinkAlpha; 0.5 with an
        // alpha of 0.3 gives 0.5 + 0.15 = 0.65.
        const float a = currentTurnBlinkCurve.Evaluate(currentTurnBlinkTimer / period);
        if (engine::UiImage* image = PipImage(*numTurnsLeftOn, turnsLeft - 1)) {
            image->SetAlpha((1 - a) + a * currentTurnBlinkAlpha);
        }
    }
}

void GameHudTurnsLeftCounter::SetColors(const PvpMenuSetup& pvpMenuSetup) {
    for (int i = 0; i < numTurnsLeftOn->ChildCount(); ++i) {
        if (engine::UiImage* image = PipImage(*numTurnsLeftOn, i)) {
            image->SetColor(pvpMenuSetup.gcTurnCounter);
        }
        if (UIGradient* gradient = background.Get()) {
            gradient->SetColors(pvpMenuSetup.gcTurnCounterBGTop, pvpMenuSetup.gcTurnCounterBGTop,
                                pvpMenuSetup.gcTurnCounterBGBottom, pvpMenuSetup.gcTurnCounterBGBottom);
        }
    }
}

void GameHudTurnsLeftCounter::OnPlayerInteraction() {
    engine::Label* toolTip = toolTipWidget.Get();
    if (toolTip == nullptr) {
        return;
    }
    toolTip->SetText(LocalizationUtil::StringProxy(stringTerm).Replace("currentlycompleted", numTurnsLeft).ToString());
    Node& node = toolTip->GetNode();
    node.SetActive(true);
    // Only the height follows this counter; the tooltip keeps its own x and z.
    Vector3 position = node.Position();
    position.y = GetNode().Position().y;
    node.SetPosition(position);
}

}  // namespace grix
