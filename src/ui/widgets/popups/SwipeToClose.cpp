/*
 * Slides a sheet between an open and a closed place, by finger or by curve. Presses come from
 * OnFrame for a full-screen sheet or from a SwipeToCloseArea; OnDrag moves the sheet, and OnUp
 * chooses between Open and Close. Those two only set up an animation, which AnimationStep then
 * carries on from wherever the sheet stands. Nearly all moves go through SetPosition, which keeps
 * openFraction and the background fade in step with the place. Init must record the open place
 * before the first move, so Open calls it too.
 */
#include "ui/widgets/popups/SwipeToClose.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/ZTLogger.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiImage.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/UiSounds.h"
#include "ui/input/ZTInput.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// Momentum hands over to the curve within 0.3 s.
constexpr float kBlendSpeed = 3.3333333f;
constexpr float kTapSeconds = 0.4f;
// Summed over the whole press in both directions, in canvas units: 30 up and 30 down again make
// 60, which is no tap.
constexpr float kTapMovement = 50;
constexpr float kSwipeMovement = 10;

void CallIfSet(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

void SwipeToClose::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fullScreen, height, origin, bounceLength, velocityThreshold, closeOnReleaseThreshold1,
                blockingObjects, inputBlocker, fadingBackgrounds);
}

void SwipeToClose::Init() {
    // A second run would take the closed place for the open one and the faded alpha for the full
    // one.
    if (inited) {
        return;
    }
    inited = true;
    if (!fadingBackgrounds.empty() && fadingBackgrounds.front().Get()) {
        // Read before PlaceAt(0) below fades the backgrounds out. The first background's alpha
        // serves them all.
        startAlpha = fadingBackgrounds.front()->GetColor().a;
    }
    openPosition = GetNode().LocalPosition();
    if (GetNode().GetComponent<engine::Animator>() != nullptr) {
        ZTLogger::LogWarning("SwipeToClose on the same object as an animator, the animator will likely rule this menu");
    }
    const Globals* globals = Globals::GetDontCreate();
    if (const MenuSetup* setup = globals != nullptr ? globals->menuSetup() : nullptr) {
        openCurve = setup->swipeToOpenCurve;
        closeCurve = setup->swipeToCloseCurve;
    } else {
        // Without the application root, as in a preview, the menu setup's own defaults.
        const MenuSetup defaults;
        openCurve = defaults.swipeToOpenCurve;
        closeCurve = defaults.swipeToCloseCurve;
    }
    EnableBlockingObjects(false);
    PlaceAt(0);
}

void SwipeToClose::OnStart() {
    canvasScaler = UIUtils::FindFirstComponentInParents<engine::CanvasScaler>(&GetNode());
}

void SwipeToClose::OnDestroy() {
    onClose = nullptr;
    onClosed = nullptr;
    onAskForUserConfirmationToClose = nullptr;
    onOpenDone = nullptr;
}

void SwipeToClose::OnDisable() {
    // This is where onClosed fires: at the end of the close animation, which deactivates the node
    // while closing is still set, and also when something else disables the sheet halfway through
    // a close.
    if (closing) {
        CallIfSet(onClosed);
    }
}

// Canvas units per screen pixel: a reference height of 1920 on a screen of 960 pixels gives 2.
// Without a scaler or a screen height it is 1.
float SwipeToClose::UnitFactor() const {
    const int pixels = engine::Screen::Height();
    return canvasScaler.Get() && pixels > 0 ? canvasScaler->referenceResolution.y / static_cast<float>(pixels) : 1.0f;
}

Vector3 SwipeToClose::GetClosedPosition() const {
    return openPosition + Vector3(0, ClosedOffset(), 0);
}

void SwipeToClose::SetPosition(const Vector3& position) {
    Node& node = GetNode();
    node.SetLocalPosition({position.x, position.y, node.LocalPosition().z});
    // 1 is open and 0 closed. With an offset of -1000, a sheet 250 below its open place is at
    // 0.75; pulled beyond the open place, it goes above 1.
    openFraction = 1 - (position.y - openPosition.y) / ClosedOffset();
    for (const Ref<engine::UiImage>& background : fadingBackgrounds) {
        if (background.Get()) {
            background->SetAlpha(openFraction * startAlpha);
        }
    }
}

void SwipeToClose::PlaceAt(float openFractionToShow) {
    SetPosition(openPosition + Vector3(0, (1 - openFractionToShow) * ClosedOffset(), 0));
}

void SwipeToClose::Move(float deltaY) {
    SetPosition(GetNode().LocalPosition() + Vector3(0, deltaY, 0));
}

AModal::OpenState SwipeToClose::GetOpenState() const {
    if (!GetNode().IsActive()) {
        return AModal::OpenState::Closed;
    }
    if (IsOpening()) {
        return AModal::OpenState::Opening;
    }
    return closing ? AModal::OpenState::Closing : AModal::OpenState::Open;
}

// Input comes before the animation, so a release starts its slide in the same frame. While a
// confirmation is pending neither runs, and the sheet stands still until Open or OnClose clears
// the wait.
void SwipeToClose::OnFrame() {
    if (waitingForUserInput) {
        return;
    }
    const bool touching = ZTInput::touchCount > 0 && ZTInput::touches[0].phase != engine::TouchPhase::Ended;
    if (touching) {
        if (down) {
            OnDrag(ZTInput::touches[0].delta);
        } else if (fullScreen) {
            OnDown();
        }
    } else if (down) {
        OnUp();
    }
    if (down) {
        clickTime += engine::Time::Delta();
    }
    // A distance per frame, not per second. OnUp runs earlier in the frame and so sees the last
    // drag step; a finger that rests before it lifts leaves 0.
    velocity = latestDelta;
    if (opening || closing) {
        AnimationStep();
    }
    if (inputBlocker.Get()) {
        // Comes on only once a press has dragged more than 10 units, so a slightly unsteady tap
        // leaves it off.
        inputBlocker->SetEnabled(down && totalMoved > kSwipeMovement);
    }
}

void SwipeToClose::OnDown() {
    // With a confirmation handler set, the press starts no drag; the handler's owner takes over.
    if (onAskForUserConfirmationToClose) {
        waitingForUserInput = true;
        onAskForUserConfirmationToClose();
        return;
    }
    totalMoved = 0;
    velocity = 0;
    latestDelta = 0;
    closeBeganDuringPress = false;
    // A full-screen sheet tries again each frame the finger stays down, so a press held through a
    // load begins when the load ends.
    if (swipeEnabled && !Loader::IsLoading()) {
        down = true;
    }
}

void SwipeToClose::OnDownCloseArea(bool swipe) {
    // Only a close area that is not for swiping arms the tap test in OnUp; its clock starts from 0
    // here.
    if (!swipe) {
        clickTime = 0;
        closeAreaDown = true;
    }
    OnDown();
}

void SwipeToClose::OnDrag(const Vector2& delta) {
    if (!swipeEnabled || Loader::IsLoading() || startedOnBlockingObject) {
        return;
    }
    const float d = delta.y * UnitFactor();
    totalMoved += std::abs(d);
    const float current = GetNode().LocalPosition().y;
    // How far the sheet is past its open place, away from the closed side; negative between the
    // two.
    const float overshoot = origin == Direction::Up ? openPosition.y - current : current - openPosition.y;
    // With a bounce length of 100 and an overshoot of 50, a step of 10 moves the sheet 5. The cap
    // of 0.99 keeps it from sticking or turning round.
    float resistance = overshoot < 0 ? 0 : std::min(overshoot / bounceLength, 0.99f);
    // Resistance halves on the way back, so the same step of 10 then moves the sheet 7.5.
    if ((d > 0 && origin == Direction::Up) || (d < 0 && origin == Direction::Down)) {
        resistance *= 0.5f;
    }
    latestDelta = d * (1 - resistance);
    Move(latestDelta);
}

void SwipeToClose::OnUp() {
    // The sheet follows every finger, so it also holds the press of a control on it; a close that the control's tap
    // began is not the sheet's to turn back when that same tap lets go without having dragged it.
    const bool tapThatClosed = closing && closeBeganDuringPress && totalMoved < kTapMovement;
    // A close area and OnFrame can both report one release; the second finds down cleared and
    // changes nothing.
    if (down && swipeEnabled && !Loader::IsLoading() && !(closing && !canBeAborted) && !tapThatClosed) {
        blend = 0;
        // The order of the tests counts: a tap on the close area first, then a flick by its
        // direction, and the resting place last.
        if (closeAreaDown && clickTime <= kTapSeconds && totalMoved < kTapMovement) {
            Close(true, true);
        } else if (velocity > velocityThreshold) {
            if (origin == Direction::Up) {
                Close(true, true);
            } else {
                Open(false, false);
            }
        } else if (velocity < -velocityThreshold) {
            if (origin == Direction::Up) {
                Open(false, false);
            } else {
                Close(true, true);
            }
        } else {
            velocity = 0;
            // With a threshold of 0.3, a sheet let go at 0.8 opens again and one at 0.6 closes. A
            // sheet still on its way open is left to finish, since a touch during the slide would
            // otherwise close it.
            if (openFraction > 1 - closeOnReleaseThreshold1) {
                Open(false, false);
            } else if (!opening) {
                Close(true, true);
            }
        }
    }
    down = false;
    closeAreaDown = false;
    startedOnBlockingObject = false;
    closeBeganDuringPress = false;
}

// With no confirmation handler set, this plays a close-area tap of no length and no movement, so
// OnUp closes the sheet under its usual conditions.
void SwipeToClose::OnClose() {
    waitingForUserInput = false;
    OnDownCloseArea(false);
    OnUp();
}

void SwipeToClose::Close(bool callback, bool abortable) {
    if (!SceneNodeExtensions::IsAlive(this) || closeCurve.IsEmpty()) {
        return;
    }
    // Tested before closing is set, so onClose runs once for a close, even if a second Close
    // restarts the slide.
    if (callback && onClose && !closing) {
        onClose();
    }
    blend = 0;
    opening = false;
    closing = true;
    // Enters the curve at the part already covered: with a curve of 0.4 s and the sheet at 0.75,
    // it starts at 0.1 s.
    animationTime = closeCurve.EndTime() * (1 - openFraction);
    canBeAborted = abortable;
    closeBeganDuringPress = down;
}

void SwipeToClose::Open(bool forceFromClosed, bool instant, std::function<void()> openDone) {
    Init();
    // A finished close put the sheet away; a sheet below its screen's root is not brought back by the screen's show.
    if (!GetNode().IsActive()) {
        GetNode().SetActive(true);
    }
    onOpenDone = std::move(openDone);
    waitingForUserInput = false;
    // Starting from closed wins over instant when both are asked for.
    if (forceFromClosed) {
        PlaceAt(0);
        UIUtils::NestedCanvasBugWorkaround(GetNode());
    } else if (instant) {
        PlaceAt(1);
        closing = false;
        FinishOpening();
        UIUtils::NestedCanvasBugWorkaround(GetNode());
    }
    // An opening cancels a close that had not yet moved the sheet, which would otherwise carry on and close it.
    closing = false;
    // PlaceAt(1) yields exactly 1, so an instant opening stops here and starts no animation.
    if (openFraction == 1) {
        return;
    }
    blend = 0;
    opening = true;
    animationTime = openCurve.EndTime() * openFraction;
}

void SwipeToClose::FinishOpening() {
    opening = false;
    // Taken out of the field before the call, so the callback may call Open with a new one without
    // losing it.
    std::function<void()> done = std::move(onOpenDone);
    onOpenDone = nullptr;
    CallIfSet(done);
}

void SwipeToClose::DoneWithOpening() {
    FinishOpening();
}

void SwipeToClose::AnimationStep() {
    blend = std::min(blend + engine::Time::Delta() * kBlendSpeed, 1.0f);
    const Curve& curve = closing ? closeCurve : openCurve;
    animationTime += engine::Time::Delta();
    // Runs until the curve has ended and the blend is full, so even a shorter curve takes about
    // 0.3 s.
    if (animationTime < curve.EndTime() || blend < 1) {
        const float e = curve.Evaluate(animationTime);
        // The curve gives the open fraction: with the open place at 0 and an offset of -1000, 0.8
        // means -200.
        const float target = e * openPosition.y + (1 - e) * (openPosition.y + ClosedOffset());
        const float current = GetNode().LocalPosition().y;
        // At a blend of 0.5, a velocity of 20 and a target 100 away give a step of 10 + 50 = 60.
        // At 1 the sheet sits on the curve.
        Move((1 - blend) * velocity + blend * (target - current));
        return;
    }
    if (closing) {
        // Must come before closing is cleared, because OnDisable reads that flag to call onClosed.
        GetNode().SetActive(false);
        PlaceAt(0);
        closing = false;
    } else {
        PlaceAt(1);
        closing = false;
        FinishOpening();
    }
}

// Blocking objects

void SwipeToClose::Subscribe(InputRelay& relay) {
    // Removed first so that a relay is never subscribed twice; EnableBlockingObjects goes over the
    // whole list each time.
    relay.onDown.Unsubscribe(this, &SwipeToClose::OnBlockingObjectDown);
    relay.onDown.Subscribe(this, &SwipeToClose::OnBlockingObjectDown);
}

void SwipeToClose::Unsubscribe(InputRelay& relay) {
    relay.onDown.Unsubscribe(this, &SwipeToClose::OnBlockingObjectDown);
}

void SwipeToClose::EnableBlockingObjects(bool overrideBlocking) {
    // Once an owner has called with true, later calls with false are ignored, here and in
    // DisableBlockingObjects.
    if (overrideBlockingObjects && !overrideBlocking) {
        return;
    }
    overrideBlockingObjects = overrideBlocking;
    for (const Ref<InputRelay>& relay : blockingObjects) {
        if (relay.Get()) {
            Subscribe(*relay);
        }
    }
}

void SwipeToClose::DisableBlockingObjects(bool overrideBlocking) {
    if (overrideBlockingObjects && !overrideBlocking) {
        return;
    }
    overrideBlockingObjects = overrideBlocking;
    for (const Ref<InputRelay>& relay : blockingObjects) {
        if (relay.Get()) {
            Unsubscribe(*relay);
        }
    }
    startedOnBlockingObject = false;
}

void SwipeToClose::AddBlockingObjects(const std::vector<InputRelay*>& closeBlockers) {
    for (InputRelay* relay : closeBlockers) {
        blockingObjects.emplace_back(relay);
    }
    addedBlockingObjects += closeBlockers.size();
    EnableBlockingObjects(true);
}

// Looks up only the first relay and takes the rest by count, so it needs the list as
// AddBlockingObjects got it. With two designed relays and c, d, e added, removing c and d searches
// from index 2, erases two entries and leaves one counted as added.
void SwipeToClose::RemoveBlockingObjects(const std::vector<InputRelay*>& closeBlockers) {
    if (closeBlockers.empty()) {
        return;
    }
    // Only what owners added goes, wherever it stands: the designed relays stay, and a sheet without any still lets
    // go of the first run added.
    const size_t designed = blockingObjects.size() - std::min(addedBlockingObjects, blockingObjects.size());
    const auto first =
        std::find_if(blockingObjects.begin() + static_cast<std::ptrdiff_t>(designed), blockingObjects.end(),
                     [&](const Ref<InputRelay>& relay) { return relay.Get() == closeBlockers.front(); });
    if (first == blockingObjects.end()) {
        return;
    }
    const auto last = first + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(closeBlockers.size()),
                                                       blockingObjects.end() - first);
    for (auto relay = first; relay != last; ++relay) {
        if (relay->Get()) {
            Unsubscribe(**relay);
        }
    }
    addedBlockingObjects -= std::min(addedBlockingObjects, static_cast<size_t>(last - first));
    blockingObjects.erase(first, last);
}

// SwipeToCloseArea

void SwipeToCloseArea::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target, swipeArea);
}

void SwipeToCloseArea::OnPointerDown(PointerEvent& /*event*/) {
    if (!target.Get()) {
        return;
    }
    // In a swipe area the press can only drag; elsewhere a short tap closes the sheet as well.
    target->OnDownCloseArea(swipeArea);
    PlayUiSound(UiSound::SmallButton);
}

void SwipeToCloseArea::OnPointerUp(PointerEvent& /*event*/) {
    if (target.Get()) {
        target->OnUp();
    }
}

}  // namespace grix
