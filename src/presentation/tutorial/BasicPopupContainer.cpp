/*
 * Runs a tutorial sequence as one modal screen that lasts for the whole sequence and one popup
 * that is replaced at each step. The constructor builds both and hides them; Show puts the screen
 * on the modal stack and lights the popup once loading is over. The popup's close button leads to
 * CloseAndTrack, which reports the step, hides it and lets ShowNext build the following one
 * through Show, or calls the owner back at the end. The step index tutorialModalId ties these
 * together. Callbacks may destroy the container, so the closing callback is moved out of its
 * member before it runs.
 */
#include "presentation/tutorial/BasicPopupContainer.h"

#include <utility>
#include <vector>

#include "content/world/DeepLink.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progression/Loader.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

constexpr int kPopupDepth = 450;

// The callback is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once the caller had returned and the routine was still waiting.
engine::Routine ShowWhenLoaded(std::function<void()> show) {
    co_await engine::Wait::Until([] { return !Loader::IsLoading(); });
    show();
}

}  // namespace

BasicPopupContainer::BasicPopupContainer(const MetaTutorial* tutorial, MenuSystems& menus, const MenuSetup& setup,
                                         HeroGearManager* gearManager, std::string popupId,
                                         const StringReplaceParameters* parameters)
    : metaTutorial(tutorial),
      menuSystems(menus),
      modalManager(menus.modalManager),
      menuSetup(setup),
      tutorialPopupId(std::move(popupId)),
      heroGearManager(gearManager) {
    // The parameters go in before CreatePopup, which hands them to the first popup's Init.
    if (parameters != nullptr) {
        localizationParameters.AddParameters(*parameters);
    }
    CreateScreen();
    CreatePopup();
    Hide();
}

BasicPopupContainer::BasicPopupContainer(const MetaTutorial* tutorial, MenuSystems& menus, const MenuSetup& setup,
                                         std::string popupId)
    : metaTutorial(tutorial),
      menuSystems(menus),
      modalManager(menus.modalManager),
      menuSetup(setup),
      tutorialPopupId(std::move(popupId)),
      navigates(true) {
    // navigates is already true here, so creating the first popup also leads to that step's
    // screen, before Show is called.
    CreateScreen();
    CreatePopup();
    Hide();
}

BasicPopupContainer::~BasicPopupContainer() {
    Destroy();
}

void BasicPopupContainer::CreateScreen() {
    Node* root = menuSystems.menuCanvas.safeCanvas.Get();
    auto* screen = RenderUtil::InstantiateBlueprint<BasicPopup>(menuSetup.basicPopupContainer.Get(), root);
    if (screen == nullptr) {
        GrixLogger::LogWarning("The meta tutorial container has no screen template");
        return;
    }
    screen->metaTutorial = metaTutorial;
    basicPopup = screen;
}

// The bounds check matters at the end of a sequence: with three modals the index runs 0, 1, 2 and
// then rests at 3, where this answers null.
const MetaTutorial::Modal* BasicPopupContainer::GetCurrentModal() const {
    if (metaTutorial == nullptr || tutorialModalId < 0 ||
        tutorialModalId >= static_cast<int>(metaTutorial->modals.size())) {
        return nullptr;
    }
    return &metaTutorial->modals[static_cast<size_t>(tutorialModalId)];
}

const Node* BasicPopupContainer::GetPopupBlueprint(MetaTutorial::PopupType popupType, const MenuSetup& setup) {
    switch (popupType) {
        case MetaTutorial::PopupType::Story:
            return setup.storytellingPopup.Get();
        case MetaTutorial::PopupType::Conversation:
            return setup.conversationPopup.Get();
        default:
            return setup.tutorialPopup.Get();
    }
}

// Builds the popup of the current step under the screen. It leaves tutorialPopup unset when there
// is no step, no screen or no template, and Show takes that as the sign to end the sequence.
void BasicPopupContainer::CreatePopup() {
    const MetaTutorial::Modal* step = GetCurrentModal();
    BasicPopup* screen = basicPopup.Get();
    if (step == nullptr || screen == nullptr) {
        return;
    }
    auto* popup = RenderUtil::InstantiateBlueprint<TutorialPopup>(GetPopupBlueprint(step->popupType, menuSetup),
                                                                  &screen->GetNode());
    if (popup == nullptr) {
        GrixLogger::LogWarning("No tutorial popup template for {}", metaTutorial->Name());
        return;
    }
    popup->Init(step->dialog, &menuSetup, heroGearManager, nullptr, step->stingerPosition, &localizationParameters);
    // The lists are kept in the container and given to each new popup, so the owner sets them once
    // and not at every step.
    popup->KeepClearOf(keepClearOf, keepClearAtNeed);
    tutorialPopup = popup;
    if (const Node* backdrop = step->blueprintReference.Get()) {
        RenderUtil::InstantiateBlueprint(backdrop, &screen->GetNode());
    }
    // Navigation belongs to creating the popup, not to showing it, so hiding and showing the same
    // step again does not navigate a second time.
    if (navigates && step->tutorialLocation != DeepLink::DeepLinkPart::None) {
        menuSystems.NavigateTo(DeepLink::Create(step->tutorialLocation));
    }
}

void BasicPopupContainer::AddLocalizationParameter(const std::string& parameterName,
                                                   const std::string& parameterValue) {
    localizationParameters.AddOrReplaceParameter(parameterName, parameterValue);
}

// Ends the sequence without showing anything. The callback is moved to a local and its member
// cleared first: it may destroy this container, and a second call then finds nothing to run.
void BasicPopupContainer::EndWithoutPopup() {
    nextCallback = nullptr;
    if (closeCallback) {
        std::function<void()> closed = std::move(closeCallback);
        closeCallback = nullptr;
        closed();
    }
}

void BasicPopupContainer::Show(std::function<void()> onClose, std::function<void()> onNextCallback) {
    const Settings* settings = menuSystems.menuReference.settings;
    // The owner is still called back when tutorials are suppressed, so whatever waits for the
    // tutorial's end goes on. The step index stays where it is and nothing is tracked.
    if (settings != nullptr && settings->IsSuppressingTutorials()) {
        GrixLogger::LogDevDebug("Not showing tutorial");
        closeCallback = std::move(onClose);
        EndWithoutPopup();
        return;
    }
    closeCallback = std::move(onClose);
    nextCallback = std::move(onNextCallback);
    // The constructor has already built the popup of step 0, and a step that was only hidden keeps
    // its own; this builds one for a later step or after an earlier attempt failed.
    if (!tutorialPopup.Get()) {
        CreatePopup();
    }
    if (!tutorialPopup.Get() || !basicPopup.Get()) {
        // A missing or empty sequence would otherwise leave its owner waiting for a close that never comes.
        GrixLogger::LogWarning("The meta tutorial {} has no popup at step {}",
                               metaTutorial != nullptr ? metaTutorial->Name() : std::string("(none)"), tutorialModalId);
        EndWithoutPopup();
        return;
    }
    // metaTutorial cannot be null here, since a popup exists only where CreatePopup found a step
    // in it.
    const std::string trackingName = metaTutorial->Name();
    modalManager.Show(*basicPopup, "TutorialPopup_" + trackingName, kPopupDepth, false, true, false, false,
                      ModalGroup::Popups);
    // The screen joins the modal stack at once, even during loading; only the popup waits.
    if (!Loader::IsLoading()) {
        ShowPopup();
    } else {
        basicPopup->StartRoutine(ShowWhenLoaded([popup = tutorialPopup, this] {
            // The sequence may have moved on during the wait. The routine then holds an older
            // popup than the container does, and must not show the new one in its place.
            if (popup.Get() == tutorialPopup.Get()) {
                ShowPopup();
            }
        }));
    }
}

void BasicPopupContainer::ShowPopup() {
    TutorialPopup* popup = tutorialPopup.Get();
    if (popup == nullptr) {
        return;
    }
    popup->Show([this] { CloseAndTrack(); });
    // This must follow Show, because the popup takes a forced close back each time it shows.
    if (navigates) {
        popup->ShowCloseButtonOnCurrentTutorial();
    }
    const SoundSetup* sounds = menuSystems.services.soundSetup;
    if (SoundPlayer* player = menuSystems.services.soundPlayer; player != nullptr && sounds != nullptr) {
        player->PlaySoundEvent(sounds->tutorialPopupSFX, false);
    }
}

void BasicPopupContainer::CloseAndTrack() {
    // A close that comes while the screen is not open is ignored, so it neither reports the step
    // nor skips the next one.
    if (!IsOpen()) {
        return;
    }
    if (!tutorialPopupId.empty()) {
        if (FtueTrackingService* tracking = FtueTrackingOf(menuSystems.services.gameServices)) {
            // Reported before ShowNext raises the index, so the name carries the step just closed:
            // the id "intro" at step 2 gives "intro_2".
            tracking->TrackTutorialComplete(tutorialPopupId + "_" + std::to_string(tutorialModalId));
        }
    }
    Hide();
    // ShowNext gets a copy, so the member still holds the callback if the sequence is over. When
    // ShowNext returns true the member is not looked at: the next step may have failed to show and
    // already called the owner back, who may have destroyed this container.
    if (!ShowNext(closeCallback) && closeCallback) {
        std::function<void()> closed = std::move(closeCallback);
        closeCallback = nullptr;
        closed();
    }
}

bool BasicPopupContainer::ShowNext(std::function<void()> onClose) {
    // Raised even past the last step, which makes GetCurrentModal answer null from then on. The
    // missing-element clock starts afresh, so time counted against one step is not held against
    // the next.
    ++tutorialModalId;
    anchorMissingSince.reset();
    if (metaTutorial == nullptr || tutorialModalId >= static_cast<int>(metaTutorial->modals.size())) {
        return false;
    }
    // Not at once: this runs inside the previous popup's close button.
    if (TutorialPopup* previous = tutorialPopup.Get()) {
        previous->DropCloseCallback();
        previous->GetNode().Destroy();
    }
    // Cleared so that Show builds the popup of the new step instead of reusing the one being
    // destroyed.
    tutorialPopup = nullptr;
    if (nextCallback) {
        // Runs from a copy, since the callback may replace or clear the member while it is
        // running. The index already names the new step, but its popup does not exist yet, so text
        // and highlight setters called from here have no effect.
        std::function<void()> next = nextCallback;
        next();
    }
    Show(std::move(onClose), nextCallback);
    return true;
}

void BasicPopupContainer::Hide() {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->Hide();
    }
    if (BasicPopup* screen = basicPopup.Get()) {
        screen->Hide();
    }
}

bool BasicPopupContainer::IsOpen() const {
    const BasicPopup* screen = basicPopup.Get();
    return screen != nullptr && screen->IsOpen(false);
}

// May be called more than once: the destructor calls it again after an owner has, and then finds
// both references empty. The callbacks go first, so tearing down does not report an end to the
// owner.
void BasicPopupContainer::Destroy() {
    closeCallback = nullptr;
    nextCallback = nullptr;
    // Owners often destroy the container from its close callback, inside the popup's close button. The popup goes at
    // the end of the frame, and a tap in its light may still reach it before: it must not call back into this.
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->DropCloseCallback();
        popup->GetNode().Destroy();
    }
    tutorialPopup = nullptr;
    if (BasicPopup* screen = basicPopup.Get()) {
        // The screen is made inactive before the modal stack is updated, and destroyed only after
        // that.
        screen->GetNode().SetActive(false);
        modalManager.UpdateModalStack();
        screen->DestroyScreen();
    }
    basicPopup = nullptr;
}

// Like the highlight setters below, this reaches only the popup that exists now. Nothing is
// stored, so the owner must call it again after the sequence moves to another step.
void BasicPopupContainer::SetText(const std::string& text) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetText(text);
    }
}

void BasicPopupContainer::SetHighlightPosition(Vector2 position) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightPosition(position);
    }
}

void BasicPopupContainer::SetHighlightSize(Vector2 size) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightSize(size);
    }
}

void BasicPopupContainer::SetHighlightPosition(int highlightIndex, Vector2 position) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightPosition(highlightIndex, position);
    }
}

void BasicPopupContainer::SetHighlightSize(int highlightIndex, Vector2 size) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightSize(highlightIndex, size);
    }
}

void BasicPopupContainer::SetHighlightPositionWorldSpace(Vector2 position) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightPosition(popup->HighlightPositionOf(Vector3(position.x, position.y, 0)));
    }
}

void BasicPopupContainer::SetHighlightPositionFromRectTransform(const engine::RectTransform& rectTransform) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightPosition(HighlightPositionOf(*popup, rectTransform));
    }
}

void BasicPopupContainer::SetHighlightPositionFromViewport(Vector2 viewport) {
    TutorialPopup* popup = tutorialPopup.Get();
    const Node* screen = menuSystems.menuCanvas.screenCanvas.Get();
    if (popup == nullptr || screen == nullptr || screen->FindRect() == nullptr) {
        return;
    }
    // The point of the whole screen, which the safe area may not fill, as it stands in the popup's frame.
    const std::array<Vector3, 4> corners = screen->GetRect().WorldCorners();
    // Goes from corner 0 towards the opposite corner 2 by the given share: with corners at (0, 0)
    // and (1000, 500), a viewport of (0.25, 0.5) gives the point (250, 250).
    const Vector3 point(corners[0].x + (corners[2].x - corners[0].x) * viewport.x,
                        corners[0].y + (corners[2].y - corners[0].y) * viewport.y, corners[0].z);
    popup->SetHighlightPosition(popup->HighlightPositionOf(point));
}

void BasicPopupContainer::SetHighlightPositionFromRectTransform(int highlightIndex,
                                                                const engine::RectTransform& rectTransform) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetHighlightPosition(highlightIndex, HighlightPositionOf(*popup, rectTransform));
    }
}

Vector2 BasicPopupContainer::HighlightPositionOf(const TutorialPopup& popup,
                                                 const engine::RectTransform& rectTransform) {
    // The middle of the rectangle, where its pivot may not be: a slot pivoted on a corner is lit whole.
    const std::array<Vector3, 4> corners = rectTransform.WorldCorners();
    // The mean of two opposite corners: (10, 20) and (50, 40) give (30, 30).
    return popup.HighlightPositionOf((corners[0] + corners[2]) * 0.5f);
}

void BasicPopupContainer::FollowAnchors(const std::function<const Node*(const std::string&)>& find) {
    const MetaTutorial::Modal* step = GetCurrentModal();
    TutorialPopup* popup = tutorialPopup.Get();
    // Nothing is looked up or timed unless the popup is on screen, so an element is not judged
    // missing while its step still waits for loading.
    if (step == nullptr || popup == nullptr || !IsOpen() || !popup->GetNode().IsActiveInHierarchy()) {
        return;
    }
    const std::vector<Highlight>& highlights = step->dialog.highlights;
    const std::string* missing = nullptr;
    bool named = false;
    for (size_t index = 0; index < highlights.size(); ++index) {
        const std::string& anchorName = highlights[index].anchorToObject;
        if (anchorName.empty()) {
            continue;
        }
        named = true;
        const Node* element = find(anchorName);
        if (element == nullptr || !element->IsActiveInHierarchy() || element->FindRect() == nullptr) {
            // One missing element is enough to run the clock, even when the others are found and
            // lit. With several missing, the last one is the name that gets logged.
            missing = &anchorName;
            continue;
        }
        popup->SetHighlightPosition(static_cast<int>(index), HighlightPositionOf(*popup, element->GetRect()));
    }
    // A step that names nothing is its screen's to follow (`FollowElement`).
    if (named) {
        NoteMissingElement(missing, true);
    }
}

void BasicPopupContainer::FollowElement(const Node* element) {
    const MetaTutorial::Modal* step = GetCurrentModal();
    TutorialPopup* popup = tutorialPopup.Get();
    if (step == nullptr || popup == nullptr || !IsOpen() || !popup->GetNode().IsActiveInHierarchy()) {
        return;
    }
    static const std::string kLitByItsScreen = "the element that its screen lights";
    if (element == nullptr || !element->IsActiveInHierarchy() || element->FindRect() == nullptr) {
        // The old element is dropped at once, while the close is offered only after the delay, so
        // an element gone for a few frames does not end the lesson.
        popup->SetLitElement(nullptr);
        NoteMissingElement(&kLitByItsScreen, false);
        return;
    }
    popup->SetLitElement(element);
    popup->SetHighlightPosition(HighlightPositionOf(*popup, element->GetRect()));
    NoteMissingElement(nullptr, false);
}

// Called each frame with the missing element or null. Missing from 10.0 seconds on, an element is
// logged on the first call at 11.0 or later; found again at 10.5, it starts a new count the next
// time it goes.
void BasicPopupContainer::NoteMissingElement(const std::string* missing, bool named) {
    TutorialPopup* popup = tutorialPopup.Get();
    if (popup == nullptr) {
        return;
    }
    if (missing == nullptr) {
        anchorMissingSince.reset();
    } else if (!IsMissingAnchor()) {
        const float now = engine::Time::Now();
        if (!anchorMissingSince) {
            anchorMissingSince = now;
        }
        if (now - *anchorMissingSince >= kMissingAnchorSeconds) {
            // Marks the step by its index, which stops both the clock and the log for it. The mark
            // outlasts the element's return, so the close stays on offer, and it lapses by itself
            // when the index moves on.
            missingAnchorStep = tutorialModalId;
            // A name that no screen shows is a fault of the design; an element that its screen lit and that has
            // gone, as a card scrolled off or taken away, is the play's.
            if (named) {
                GrixLogger::LogError("The tutorial {} points at {} at step {}, which its screen does not show",
                                     metaTutorial->Name(), *missing, tutorialModalId);
            } else {
                GrixLogger::LogWarning("The tutorial {} lights {} at step {}, which has gone from its screen",
                                       metaTutorial->Name(), *missing, tutorialModalId);
            }
        }
    }
    // Its highlight lights a place where nothing is to be tapped, and without a close the step would hold the screen.
    // Offered every frame: the popup takes a forced close back each time it shows again.
    if (IsMissingAnchor()) {
        popup->ShowCloseButtonOnCurrentTutorial();
    }
}

void BasicPopupContainer::KeepClearOf(std::vector<Ref<const Node>> nodes, std::vector<Ref<const Node>> atNeed) {
    keepClearOf = std::move(nodes);
    keepClearAtNeed = std::move(atNeed);
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->KeepClearOf(keepClearOf, keepClearAtNeed);
    }
}

void BasicPopupContainer::DisableInputBlocker(bool disable) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->DisableInputBlocker(disable);
    }
}

// The handler sits on the screen, not on the popup, so it stays in place from step to step.
void BasicPopupContainer::SetOnBackKey(std::function<void(bool&)> onBackKey) {
    if (BasicPopup* screen = basicPopup.Get()) {
        screen->onBackKey = std::move(onBackKey);
    }
}

void BasicPopupContainer::SetSpotlightBlocksTaps(bool blocks) {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->SetSpotlightBlocksTaps(blocks);
    }
}

void BasicPopupContainer::ShowCloseButtonOnCurrentTutorial() {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->ShowCloseButtonOnCurrentTutorial();
    }
}

bool BasicPopupContainer::IsShowingForcedActionTutorial(const BasicPopupContainer* popup) {
    if (popup == nullptr) {
        return false;
    }
    const MetaTutorial::Modal* step = popup->GetCurrentModal();
    // Judged by the step's design alone: the answer does not depend on whether the popup is open,
    // nor on a close button offered later because an element was missing. Past the last step it is
    // false.
    return step != nullptr && !step->dialog.closeButton;
}

}  // namespace grix
