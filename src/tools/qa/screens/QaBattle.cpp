/*
 * Plays a battle through injected input and stepped frames, keeping no state between calls. Each
 * pass of WinOnScreen tests for the end, reads lessons, looks up the battle, presses the key if it
 * is due and steps on. Reading a lesson steps frames too, so the battle is looked up only
 * afterwards.
 */
#include "tools/qa/screens/QaBattle.h"

#include <chrono>
#include <optional>

#include "battle/flow/GameLogic.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "presentation/battle/Main.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"

namespace grix::QaBattle {

namespace {

constexpr float kStepSeconds = 1;
constexpr float kAfterLessonSeconds = 0.5f;

}  // namespace

GameLogic* RunningBattle() {
    for (const Main* main : engine::Scene::FindComponents<Main>()) {
        GameLogic* logic = main->GetGameLogic();
        if (logic != nullptr && logic->IsGameRunning()) {
            return logic;
        }
    }
    return nullptr;
}

void PressWinKey() {
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::W, .down = true});
    QaClient::Frame();
    // The press gets a frame of its own, so the game sees the key down before it is let go.
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::W, .down = false});
    QaClient::Frame();
}

void ReadLessons() {
    for (const TutorialPopup* lesson : engine::Scene::FindComponents<TutorialPopup>()) {
        if (!lesson->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        for (const engine::Button* control : lesson->GetNode().GetComponentsInChildren<engine::Button>()) {
            if (control->GetNode().IsActiveInHierarchy() && control->IsInteractable()) {
                if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(control->GetNode())) {
                    ScreenTour::Tap(*point);
                    QaClient::StepSeconds(kAfterLessonSeconds);
                    // One tap a call: the frames just stepped may have changed the popups in this
                    // list.
                    return;
                }
            }
        }
        // Reached when no usable button has a point on the screen; at 1920 by 1080 the tap lands
        // on 960, 540.
        ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
        QaClient::StepSeconds(kAfterLessonSeconds);
        return;
    }
}

bool WinOnScreen(const std::function<bool()>& ended, const std::function<void()>& readLessons, float limitSeconds) {
    // The battle's end is the client's, in frames, and its report and the loot that the post-game waits for are the
    // back end's, at the machine's pace: it is given both.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitSeconds);
    // Starts at the full wait, so the first press is not held back.
    float sinceKey = kWinKeyAgainSeconds;
    // Frames stepped by lessons and key presses are not counted in `waited`, so they come on top
    // of the limit.
    for (float waited = 0; waited < limitSeconds || std::chrono::steady_clock::now() < until; waited += kStepSeconds) {
        if (ended()) {
            return true;
        }
        readLessons();
        const GameLogic* logic = RunningBattle();
        if (logic != nullptr && logic->AcceptsUserScreenInput() && sinceKey >= kWinKeyAgainSeconds) {
            PressWinKey();
            // With a step of 1 and a wait of 15, the next press comes 15 passes later at the
            // earliest.
            sinceKey = 0;
        }
        QaClient::StepSeconds(kStepSeconds);
        sinceKey += kStepSeconds;
    }
    // The last step may have brought the end.
    return ended();
}

}  // namespace grix::QaBattle
