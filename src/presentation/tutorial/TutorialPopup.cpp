/*
 * Shows one tutorial dialog over a screen: its text panels, its arrows or hands, a spotlight, and
 * the blocking of touches around it. Init copies the dialog and builds the pieces; Show and Hide
 * start the transitions, and UpdatePopup, run each frame, matches panels and arrows to the dialog,
 * updates the spotlight, places the panel and switches the popup off once hiding is done. Arrows
 * read the highlights from the helper that the popup owns, so the helper is made before them.
 * Close button and tap in the light end the dialog through one callback.
 */
#include "presentation/tutorial/TutorialPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Archive.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/UiEvents.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/tutorial/LessonPlacement.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/tutorial/HighlightHelper.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix {
namespace {

constexpr const char* kIngameBundleGroup = "ingame";

// Accepts null, so that callers can hand over optional references unchecked.
void DestroyChildren(Node* node) {
    if (node == nullptr) {
        return;
    }
    for (Node* child : node->Children()) {
        child->DestroyNow();
    }
}

// Compares the squared distance, so the limit of 1e-10 means points less than 1e-5 units apart.
bool NearlyEqual(Vector2 first, Vector2 second) {
    const Vector2 difference = first - second;
    return glm::dot(difference, difference) < 1e-10f;
}

/// The size of the outermost canvas above `node`: the screen the popup is laid out on.
Vector2 CanvasSize(const Node& node) {
    const auto* canvas = node.GetComponentInParent<engine::Canvas>(true);
    if (canvas == nullptr) {
        return {0, 0};
    }
    const RectTransform* rect = const_cast<engine::Canvas*>(canvas)->Root().GetNode().FindRect();
    return rect != nullptr ? rect->Size() : Vector2(0, 0);
}

}  // namespace

void TutorialPopupSetup::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, arrowAppearFade, arrowAppearCurve, arrowGlowCurve, arrowBlueprint, tapHintBlueprint);
}

// The tolerance matters to the arrow's UpdatePosition, which stops a running slide-in as soon as
// two placements differ.
bool CachedArrowPosition::operator==(const CachedArrowPosition& other) const {
    return NearlyEqual(anchorMin, other.anchorMin) && NearlyEqual(anchorMax, other.anchorMax) &&
           NearlyEqual(anchoredPosition, other.anchoredPosition);
}

// The arrow

void TutorialPopupArrow::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canvasGroup, idleAnimator);
}

// Keeps the addresses of the record and the helper, not copies, so both must stay alive for as
// long as the arrow is updated. The popup passes an element of its own copied dialog.
void TutorialPopupArrow::Init(const TutorialArrow& arrow, HighlightHelper& helper,
                              const TutorialPopupSetup* popupSetup) {
    tutorialArrow = &arrow;
    highlightHelper = &helper;
    tutorialPopupSetup = popupSetup;
    cachedArrowIcon = arrow.icon;
}

// The result suits a picture that points up when unrotated. From (0, 0) to (10, 0) the cross
// product is -10 and the dot product 0, which gives -90 degrees, a clockwise quarter turn to the
// right. Start and target at one point give 0, as there is no direction to take.
float TutorialPopupArrow::PointingRotation(Vector2 start, Vector2 target) {
    const Vector2 direction = target - start;
    const Vector2 up(0, 1);
    if (glm::dot(direction, direction) * glm::dot(up, up) < 1e-15f) {
        return 0;
    }
    // The signed angle from up, counter-clockwise positive.
    const float cross = up.x * direction.y - up.y * direction.x;
    return glm::degrees(std::atan2(cross, glm::dot(up, direction)));
}

void TutorialPopupArrow::UpdateArrow() {
    RectTransform* rect = GetNode().FindRect();
    if (rect == nullptr || highlightHelper == nullptr || tutorialArrow == nullptr) {
        return;
    }
    const float delta = engine::Time::Delta();
    bool changed = false;
    // New timing in the record restarts the countdown, which covers delay and fade together. With
    // a delay of 1 and a duration of 0.5 it starts at 1.5; the arrow stays at alpha 0 until 0.5 is
    // left and fades in over the rest.
    if (tutorialArrow->appearDelay != cachedAppearDelay || tutorialArrow->appearDuration != cachedAppearDuration) {
        cachedAppearDelay = tutorialArrow->appearDelay;
        cachedAppearDuration = tutorialArrow->appearDuration;
        timeUntilAppear = cachedAppearDelay + cachedAppearDuration;
        lastTimeUntilAppear = timeUntilAppear + delta;
        changed = true;
    }
    lastTimeUntilAppear = timeUntilAppear;
    if (timeUntilAppear > 0) {
        timeUntilAppear -= delta;
    }
    const bool appeared = timeUntilAppear <= 0;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // The time left is above zero here and no larger than the duration, so the divisor cannot
        // be zero. With 0.125 left of 0.5 the progress is 0.75, which the setup's curve then
        // shapes; without a setup the fade is linear.
        if (!appeared && timeUntilAppear <= cachedAppearDuration) {
            const float progress = 1 - timeUntilAppear / cachedAppearDuration;
            group->SetAlpha(tutorialPopupSetup != nullptr ? tutorialPopupSetup->arrowAppearFade.Evaluate(progress)
                                                          : progress);
        } else if (!appeared) {
            group->SetAlpha(0);
        }
    }
    if (engine::Animator* animator = idleAnimator.Get()) {
        animator->SetEnabled(appeared);
    }
    // Must come before the transition: TriggerTransition slides towards the cached placement and
    // along the rotation that this call sets, and a new placement found here would stop a slide
    // already started.
    UpdatePosition();
    // True on the frame in which the countdown passes from the delay into the fade, so that the
    // slide begins together with the fade.
    const bool crossed = lastTimeUntilAppear >= cachedAppearDuration && timeUntilAppear < cachedAppearDuration;
    if (tutorialArrow->appearDuration > 0 && (changed || crossed)) {
        TriggerTransition();
    }
}

// Relies on UpdateArrow having checked the rect, the record and the helper for null.
void TutorialPopupArrow::UpdatePosition() {
    RectTransform& rect = *GetNode().FindRect();
    const TutorialArrow& arrow = *tutorialArrow;
    Vector2 anchors = arrow.anchors;
    Vector2 position = arrow.position;
    const std::vector<Highlight>& highlights = highlightHelper->CurrentHighlights();
    if (arrow.anchorToHighlight && !highlights.empty()) {
        const int last = static_cast<int>(highlights.size()) - 1;
        // An index outside the list falls to its nearest end: with two highlights, 5 takes the
        // second and -1 the first.
        const Highlight& highlight = highlights[static_cast<size_t>(std::clamp(arrow.anchorHighlightIndex, 0, last))];
        anchors = highlight.anchors;
        // The record's position now counts as an offset from the highlight, and its own anchors
        // are not used.
        position = highlight.position + arrow.position;
    }
    float rotation = arrow.rotation;
    // With a separate start, the record's rotation gives way to the direction from start to
    // target, both measured in canvas units from the same corner. The offset then pulls the arrow
    // back along that line: with the target 100 to the right of the start and an offset of 20, the
    // arrow stands 20 to the left of its target.
    if (arrow.separateArrowStart) {
        const Vector2 size = CanvasSize(GetNode());
        const Vector2 target = size * anchors + position;
        const Vector2 start = arrow.arrowStartPosition + arrow.arrowStartAnchor * size;
        rotation = PointingRotation(start, target);
        const Vector2 direction = target - start;
        const float length = glm::length(direction);
        const Vector2 unit = length > 1e-5f ? direction / length : Vector2(0, 0);
        position -= unit * arrow.offsetAlongAxis;
    }
    const CachedArrowPosition placement{anchors, anchors, position};
    // Anchors and position are written only when the placement changes. Writing them on every
    // frame would overwrite the local position that the slide-in is animating.
    if (!hasCachedPosition || !(placement == cachedArrowPosition)) {
        // A slide-in still running would carry the arrow back to where its highlight was when it began.
        if (appearTween.IsRunning()) {
            appearTween.Stop();
        }
        rect.SetAnchors(anchors, anchors);
        rect.SetAnchoredPosition(position);
        cachedArrowPosition = placement;
        hasCachedPosition = true;
    }
    rect.SetSize(arrow.size);
    GetNode().SetLocalEulerAngles(Vector3(0, 0, rotation));
}

// Snaps the arrow to its resting place to learn that place as a local position, then steps it back
// along its own down axis, so that it slides the way it points. An arrow turned by -90 degrees,
// pointing right, starts kSlideDistance to the left.
void TutorialPopupArrow::TriggerTransition() {
    RectTransform& rect = *GetNode().FindRect();
    rect.SetAnchors(cachedArrowPosition.anchorMin, cachedArrowPosition.anchorMax);
    rect.SetAnchoredPosition(cachedArrowPosition.anchoredPosition);
    Node& node = GetNode();
    const Vector3 end = node.LocalPosition();
    node.SetLocalPosition(end + node.LocalRotation() * Vector3(0, -kSlideDistance, 0));
    // The earlier slide is stopped before the new one starts, as both would write the same node's
    // position.
    appearTween.Stop();
    appearTween = engine::Tweens::LocalPosition(node, end, tutorialArrow->appearDuration);
    if (tutorialPopupSetup != nullptr) {
        appearTween = appearTween.Eased(tutorialPopupSetup->arrowAppearCurve);
    }
}

// The text panel

void TutorialPopupPopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, message, closeButton, unitContainer, unitContainerRight, zozazStencilGroup, zozazScale,
                zozazOffset, popupAnimator, iconArea, topIconLocator, buttonArea, buttonBlueprint, connector,
                topStinger, bottomStinger, canvasGroup);
}

// Can be run again on a used panel: the containers, the icon and button areas and the close
// handler are emptied before they are filled. The dialog is kept by address and read on every
// later update, so it must outlive the panel's use.
void TutorialPopupPopup::Init(const Dialog& shownDialog, MetaTutorial::StingerPosition stingerPosition,
                              std::function<void()> onCloseButton, int partIndex, int lastPart, const MenuSetup* setup,
                              HeroGearManager* gearManager, const IStringReplaceParameters* parameters,
                              const Node* iconBlueprint) {
    dialog = &shownDialog;
    closeButtonCallback = std::move(onCloseButton);
    part = partIndex;
    lastPartIndex = lastPart;
    menuSetup = setup;
    heroGearManager = gearManager;
    localizationParameters = parameters;
    DestroyChildren(unitContainer.Get());
    DestroyChildren(unitContainerRight.Get());
    // Makes UpdateCharacter build the speaker afresh. With the former speaker still noted here,
    // its early return would leave the containers, emptied just above, without anyone in them.
    currentTalkingCharacter = Dialog::Character::None;
    startTime = engine::Time::Now();

    if (engine::Button* button = closeButton.Get()) {
        // Only the popup's close handler; the button's own sound stays on its template.
        button->onClick.Clear();
        button->onClick.Subscribe(this, [this] {
            if (closeButtonCallback) {
                // Runs a copy, so that the function stays alive if the handler replaces the member
                // or destroys this panel while it is running.
                std::function<void()> callback = closeButtonCallback;
                callback();
            }
        });
    }
    for (Node* area : {buttonArea.Get(), iconArea.Get()}) {
        if (area != nullptr) {
            area->SetActive(false);
            DestroyChildren(area);
        }
    }
    if (Node* locator = topIconLocator.Get()) {
        DestroyChildren(locator);
        if (iconBlueprint != nullptr) {
            RenderUtil::InstantiateBlueprint(iconBlueprint, locator);
        }
    }
    // The top stinger belongs to the first part and the bottom one to the last, so a dialog of a
    // single part can show either. Both nodes must be present, or neither is touched.
    if (topStinger.Get() && bottomStinger.Get()) {
        topStinger->SetActive(part == 0 && stingerPosition == MetaTutorial::StingerPosition::Top);
        bottomStinger->SetActive(part == lastPartIndex && stingerPosition == MetaTutorial::StingerPosition::Bottom);
    }
    // Both calls read the part, setup and start time stored above, so they come last.
    UpdateState();
    UpdateText();
}

// The frame comes from the menu setup for every speaker. Zozaz is then built from the hero's
// avatar and needs no entry there; any other speaker without an entry leaves the frame empty.
void TutorialPopupPopup::BuildCharacter(Dialog::Character character, Node& container) {
    if (menuSetup != nullptr) {
        RenderUtil::InstantiateBlueprint(menuSetup->talkingCreaturesFrame.Get(), &container);
    }
    if (character == Dialog::Character::Zozaz) {
        // The player's own hero, its head as the top bar shows it, scaled and moved to sit in the frame.
        if (HeroAvatarView* hero =
                HeroAvatarView::ShowHead(container, container.GetRect().Size(), kIngameBundleGroup)) {
            hero->GetNode().SetLocalScale(zozazScale);
            hero->GetNode().SetLocalPosition(hero->GetNode().LocalPosition() + zozazOffset);
        }
        if (zozazStencilGroup) {
            zozazStencilGroup->SetActive(true);
        }
        return;
    }
    const TalkingCreature* creature = menuSetup != nullptr ? menuSetup->GetTalkingCreature(character) : nullptr;
    if (creature != nullptr) {
        RenderUtil::InstantiateBlueprint(creature->blueprintReference, kIngameBundleGroup, &container);
    }
}

// Called on every state update, so the containers' visibility is set each time while the speaker
// is built only when it changes. Only the first part shows a speaker, and one that the setup does
// not place on the right goes to the left.
void TutorialPopupPopup::UpdateCharacter() {
    if (!unitContainer.Get() && !unitContainerRight.Get()) {
        return;
    }
    const Dialog::Character character = dialog->talkingCharacter;
    const TalkingCreature* creature = menuSetup != nullptr ? menuSetup->GetTalkingCreature(character) : nullptr;
    const bool speaks = character != Dialog::Character::None;
    const bool right = speaks && creature != nullptr && creature->position == TalkingCreature::Anchor::Right;
    if (Node* left = unitContainer.Get()) {
        left->SetActive(part == 0 && speaks && !right);
    }
    if (Node* rightContainer = unitContainerRight.Get()) {
        rightContainer->SetActive(part == 0 && speaks && right);
    }
    if (character == currentTalkingCharacter) {
        return;
    }
    DestroyChildren(unitContainer.Get());
    DestroyChildren(unitContainerRight.Get());
    // Noted before the return below, so that a dialog whose speaker has gone does not have its
    // containers cleared again on every frame.
    currentTalkingCharacter = character;
    if (!speaks) {
        return;
    }
    Node* container = right ? unitContainerRight.Get() : unitContainer.Get();
    if (container != nullptr) {
        BuildCharacter(character, *container);
    }
}

// Repeated every frame as well as on Init and Show, so each step here must give the same result
// when run twice.
void TutorialPopupPopup::UpdateState() {
    if (dialog == nullptr) {
        return;
    }
    UpdateCharacter();
    const bool designedClose = dialog->closeButton || forceShowCloseButton;
    const int partCount = static_cast<int>(dialog->parts.size());
    // Leaves before the code below indexes the dialog's parts. A panel without a part of its own
    // shows no connector, and its close button depends on the dialog and the forced flag alone.
    if (part < 0 || part >= partCount) {
        if (connector.Get()) {
            connector->SetActive(false);
        }
        if (closeButton.Get()) {
            closeButton->GetNode().SetActive(designedClose);
        }
        return;
    }
    // Of several panels only the last carries the close button: with three parts, the panel of
    // part 2.
    if (closeButton.Get()) {
        closeButton->GetNode().SetActive(designedClose && part == lastPartIndex);
    }
    if (Node* joint = connector.Get()) {
        joint->SetActive(part > 0);
        Vector3 position = joint->LocalPosition();
        // Taking the absolute value keeps repeated calls from flipping the connector back and
        // forth. With x at 40, part 1 gets -40 on every call and part 2 gets 40, so the sides
        // alternate down the row of panels.
        position.x = part % 2 == 1 ? -std::abs(position.x) : std::abs(position.x);
        joint->SetLocalPosition(position);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        const float startDelay = menuSetup != nullptr ? menuSetup->tutorialPopupPartStartDelay : 0;
        const float partDelay = menuSetup != nullptr ? menuSetup->tutorialPopupPartFadeInDelay : 0;
        engine::Animator* animator = popupAnimator.Get();
        // Panels appear one after another, counted from startTime. With a start delay of 0.5 and a
        // part delay of 0.3, part 2 appears once more than 1.1 has passed. The animator does the
        // fade where there is one; without it the alpha jumps to 1.
        if (engine::Time::Now() - startTime - startDelay - partDelay * static_cast<float>(part) > 0) {
            if (animator != nullptr) {
                animator->SetBool("Show", true);
            } else {
                group->SetAlpha(1);
            }
        } else if (animator == nullptr || !animator->GetBool("Show") || animator->GetBool("Hide")) {
            // Once told to show, the animator holds the fade: a panel shown again while in sight, or a single part
            // shown at once, would otherwise be held hidden after its fade-in has ended.
            group->SetAlpha(0);
        }
    }
    const DialogPart& shown = dialog->parts[static_cast<size_t>(part)];
    // The number of children tells whether the icons are already in place, which spares rebuilding
    // them on every frame. A part without icons leaves the area alone, so what AddIcon put there
    // stays.
    if (Node* area = iconArea.Get(); area != nullptr && !shown.iconBlueprints.empty() &&
                                     area->ChildCount() != static_cast<int>(shown.iconBlueprints.size())) {
        DestroyChildren(area);
        area->SetActive(true);
        for (const LazyBlueprint& icon : shown.iconBlueprints) {
            RenderUtil::InstantiateBlueprint(icon.Get(), area);
        }
    }
}

// A text set by SetText wins over the dialog's. A part out of range, or one that yields no text,
// clears the label instead of leaving the former words in it.
void TutorialPopupPopup::UpdateText() {
    if (engine::Label* label = message.Get()) {
        if (overrideText) {
            label->SetText(*overrideText);
        } else if (dialog != nullptr && part >= 0 && part < static_cast<int>(dialog->parts.size())) {
            label->SetText(dialog->parts[static_cast<size_t>(part)].GetDialogText(localizationParameters).value_or(""));
        } else {
            label->SetText("");
        }
    }
    // Updating the text also wakes a panel whose node was switched off.
    if (!GetNode().IsActive()) {
        GetNode().SetActive(true);
    }
}

// The text outlasts later updates, the popup's refresh on each frame included, because UpdateText
// looks at the override first.
void TutorialPopupPopup::SetText(const std::string& text) {
    overrideText = text;
    UpdateText();
}

// Does nothing without both the area and the blueprint. A click runs the given callback and no
// more, so closing the dialog is left to that callback.
void TutorialPopupPopup::AddButton(const std::string& buttonText, std::function<void()> onClickCallback) {
    Node* area = buttonArea.Get();
    if (area == nullptr || !buttonBlueprint.Get()) {
        return;
    }
    area->SetActive(true);
    Node* made = RenderUtil::InstantiateBlueprint(buttonBlueprint.Get(), area);
    if (made == nullptr) {
        return;
    }
    if (auto* label = made->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(buttonText);
    }
    if (auto* button = made->GetComponentInChildren<engine::Button>(true)) {
        button->onClick.Subscribe(this, [callback = std::move(onClickCallback)] {
            if (callback) {
                callback();
            }
        });
    }
}

void TutorialPopupPopup::AddIcon(const Node* iconBlueprint) {
    if (Node* area = iconArea.Get()) {
        area->SetActive(true);
        RenderUtil::InstantiateBlueprint(iconBlueprint, area);
    }
}

void TutorialPopupPopup::ResetStartTime() {
    startTime = engine::Time::Now();
}

void TutorialPopupPopup::Show() {
    // A forced close button lasts for one showing, so whoever wants it must ask for it after this
    // call.
    forceShowCloseButton = false;
    // A panel faded out before comes back: its fade-out would otherwise hold it hidden.
    if (popupAnimator.Get()) {
        popupAnimator->SetBool("Hide", false);
    }
    // A single part has no others to wait for and starts its fade at once. With several,
    // UpdateState sets the flag on each panel when its delay has passed.
    if (dialog != nullptr && dialog->parts.size() == 1 && popupAnimator.Get()) {
        popupAnimator->SetBool("Show", true);
    }
    ResetStartTime();
    UpdateState();
}

// Only starts the animator's fade-out. The popup switches its own node off later, when the
// spotlight has finished hiding.
void TutorialPopupPopup::Hide() {
    ResetStartTime();
    if (popupAnimator.Get()) {
        popupAnimator->SetBool("Hide", true);
    }
}

void TutorialPopupPopup::OnFrame() {
    if (KeyboardInputUtil::GetKeyUp(engine::KeyCode::A)) {
        ResetStartTime();
    }
    // Goes through the button's own click, so the back button ends the dialog by the same handler
    // as a tap. While the close button is not in sight the press is ignored here.
    if (KeyboardInputUtil::BackButtonDown() && closeButton.Get() && closeButton->GetNode().IsActiveInHierarchy()) {
        closeButton->Click();
    }
    UpdateState();
}

// The popup

TutorialPopup::TutorialPopup() = default;
TutorialPopup::~TutorialPopup() = default;

void TutorialPopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, inputBlocker, popupTransform, tutorialPopupPopupBlueprint, setup, transitionSpeed);
}

void TutorialPopup::Init(const Dialog& shownDialog, const MenuSetup* setupOfMenus, HeroGearManager* gearManager,
                         const Node* iconBlueprint, MetaTutorial::StingerPosition position,
                         const IStringReplaceParameters* parameters) {
    // Works on its own copy, so later changes to the caller's dialog do not reach the popup.
    // Panels and arrows hold pointers into this copy, which is why they are rebuilt below by force
    // whenever Init replaces it.
    shownCopy = shownDialog;
    dialog = &shownCopy;
    menuSetup = setupOfMenus;
    heroGearManager = gearManager;
    stingerPosition = position;
    localizationParameters = parameters;
    // Without a close button the player must tap the highlight, so only it lets touches through; so it does for a
    // dialog that points at what it lights and asks for its tap, which the popup's own blocker would take.
    const bool tapInTheLight = TakesATapInItsLight(*dialog);
    // Must exist before UpdateArrows runs, which hands it to each new arrow by reference.
    highlightHelper = std::make_unique<HighlightHelper>(dialog->highlights, GetNode(),
                                                        !dialog->closeButton || tapInTheLight, menuSetup);
    UpdateParts(true, iconBlueprint);
    UpdateArrows(true);
    if (inputBlocker.Get()) {
        inputBlocker->SetActive(dialog->closeButton && !tapInTheLight);
    }
    if (RectTransform* rect = popupTransform.Get()) {
        rect->SetAnchors(dialog->anchors, dialog->anchors);
        rect->SetAnchoredPosition(Vector2(dialog->position.x, dialog->position.y));
    }
}

// With the number of panels unchanged, they are only renumbered and their text refreshed;
// otherwise all are destroyed and made anew. The icon is used only in a rebuild and goes to the
// first panel, so callers that merely refresh pass null.
void TutorialPopup::UpdateParts(bool forceRestart, const Node* iconBlueprint) {
    const int partCount = static_cast<int>(dialog->parts.size());
    if (!forceRestart && static_cast<int>(popups.size()) == partCount) {
        for (int index = 0; index < partCount; ++index) {
            popups[static_cast<size_t>(index)]->SetPart(index);
            popups[static_cast<size_t>(index)]->UpdateText();
        }
        return;
    }
    for (TutorialPopupPopup* popup : popups) {
        popup->GetNode().DestroyNow();
    }
    popups.clear();
    if (!popupTransform.Get()) {
        return;
    }
    for (int index = 0; index < partCount; ++index) {
        auto* popup = RenderUtil::InstantiateBlueprint<TutorialPopupPopup>(tutorialPopupPopupBlueprint.Get(),
                                                                           &popupTransform->GetNode());
        if (popup == nullptr) {
            continue;
        }
        // The last index tells each panel whether it is the one to carry the close button and the
        // bottom stinger.
        popup->Init(
            *dialog, stingerPosition, [this] { OnCloseButton(); }, index, partCount - 1, menuSetup, heroGearManager,
            localizationParameters, index == 0 ? iconBlueprint : nullptr);
        popups.push_back(popup);
    }
}

// Existing arrows are kept while their number and each icon match the dialog, since the icon
// decides the blueprint. Other changes to a record need no rebuild: the arrow reads them through
// its pointer on the next update.
void TutorialPopup::UpdateArrows(bool forceRestart) {
    bool keep = !forceRestart && arrowPopups.size() == dialog->arrows.size();
    for (size_t index = 0; keep && index < arrowPopups.size(); ++index) {
        keep = arrowPopups[index]->GetIcon() == dialog->arrows[index].icon;
    }
    if (!keep) {
        for (TutorialPopupArrow* arrow : arrowPopups) {
            arrow->GetNode().DestroyNow();
        }
        arrowPopups.clear();
        for (const TutorialArrow& record : dialog->arrows) {
            auto* arrow =
                RenderUtil::InstantiateBlueprint<TutorialPopupArrow>(GetArrowBlueprint(record.icon), &GetNode());
            if (arrow != nullptr) {
                arrow->Init(record, *highlightHelper, setup);
                arrowPopups.push_back(arrow);
            }
        }
    }
    for (TutorialPopupArrow* arrow : arrowPopups) {
        arrow->UpdateArrow();
    }
}

const Node* TutorialPopup::GetArrowBlueprint(TutorialArrow::Icon icon) const {
    if (setup == nullptr) {
        return nullptr;
    }
    // Every icon other than the hand gets the arrow's blueprint.
    return icon == TutorialArrow::Icon::Hand ? setup->tapHintBlueprint.Get() : setup->arrowBlueprint.Get();
}

// Replaces any callback still waiting. With an empty one the close button ends nothing, and taps
// in the light are not watched. The update at the end puts panel, arrows and blockers in place at
// once instead of on the next frame.
void TutorialPopup::Show(std::function<void()> onClose) {
    closeButtonCallback = std::move(onClose);
    GetNode().SetActive(true);
    if (highlightHelper) {
        highlightHelper->Show();
    }
    for (TutorialPopupPopup* popup : popups) {
        popup->Show();
    }
    UpdatePopup();
}

void TutorialPopup::Hide() {
    if (!highlightHelper) {
        GetNode().SetActive(false);
        return;
    }
    // A spotlight that is nearly all the way in lets the panels fade out, and the node goes off
    // later in UpdatePopup. At a fraction of 0.5, say, the node is switched off at once and
    // nothing fades.
    if (highlightHelper->TransitionFraction() > 0.9f) {
        for (TutorialPopupPopup* popup : popups) {
            popup->Hide();
        }
    } else {
        GetNode().SetActive(false);
    }
    highlightHelper->Hide();
    UpdatePopup();
}

void TutorialPopup::OnFrame() {
    // A change in the highlights starts the showing again. The present callback is passed back in,
    // as Show would otherwise drop it.
    if (highlightHelper && highlightHelper->DetectChanges()) {
        Show(closeButtonCallback);
        UpdateParts(true, nullptr);
        UpdateArrows(true);
    }
    UpdatePopup();
    // Comes last, because a tap may run the owner's callback, which may hide or tear down the
    // popup.
    WatchForATapInTheLight();
}

// All three must hold: a close button, exactly one highlight, and at least one arrow anchored to
// the highlight. Init, UpdatePopup and the tap watch all ask here, so that the blockers and the
// watch agree on the kind of dialog.
bool TutorialPopup::TakesATapInItsLight(const Dialog& dialog) {
    return dialog.closeButton && dialog.highlights.size() == 1 &&
           std::ranges::any_of(dialog.arrows, [](const TutorialArrow& arrow) { return arrow.anchorToHighlight; });
}

// Tests the point against the rect of the vignette's passage. Without a vignette, an active hole
// or a camera there is no light to hit, and the answer is false.
bool TutorialPopup::InTheLight(Vector2 screenPoint) const {
    const TutorialVignette* vignette = highlightHelper ? highlightHelper->Vignette() : nullptr;
    const Node* passage = vignette != nullptr ? vignette->inputBlocker.Get() : nullptr;
    // The passage itself is off while the owner keeps the popup's blockers off; its hole still says where the light is.
    const Node* hole = passage != nullptr ? passage->Parent() : nullptr;
    if (hole == nullptr || !hole->IsActiveInHierarchy() || passage->FindRect() == nullptr) {
        return false;
    }
    auto* canvas = const_cast<Node&>(GetNode()).GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
    if (camera == nullptr) {
        return false;
    }
    // The point is in screen pixels and the rect in the passage's own units, so the point is
    // converted through the canvas's camera before the two are compared.
    const std::optional<Vector2> local = engine::ScreenToLocalPoint(*passage, screenPoint, *camera);
    return local && passage->GetRect().LocalRect().Contains(*local);
}

// Follows one finger from press to release. The press must begin in the light, and the finger must
// lift there without being cancelled or moving as far as the drag threshold. A later press in the
// light takes the place of the one being followed.
void TutorialPopup::WatchForATapInTheLight() {
    const bool watching = dialog != nullptr && TakesATapInItsLight(*dialog) && closeButtonCallback && highlightHelper &&
                          !highlightHelper->IsHiding() && GetNode().IsActiveInHierarchy();
    if (!watching) {
        // Forgetting the finger here keeps a press begun before a hide from ending the dialog that
        // is shown next.
        lightPressFinger.reset();
        return;
    }
    for (const engine::Touch& touch : engine::Input::Pointers()) {
        if (touch.phase == engine::TouchPhase::Began) {
            if (InTheLight(touch.position)) {
                lightPressFinger = touch.fingerId;
                lightPressPosition = touch.position;
            }
            continue;
        }
        if (!lightPressFinger || touch.fingerId != *lightPressFinger) {
            continue;
        }
        // Tested before the release, so that a finger which moves far and lifts within one frame
        // counts as a drag and not as a tap.
        if (touch.phase == engine::TouchPhase::Canceled ||
            glm::distance(touch.position, lightPressPosition) >= engine::UiEvents::DragThreshold()) {
            // A drag that starts in the light, as a scroll of the map under it, asks for nothing.
            lightPressFinger.reset();
        } else if (touch.phase == engine::TouchPhase::Ended) {
            lightPressFinger.reset();
            // The tap has reached what lies in the light this frame; the dialog ends as its close would end it.
            if (InTheLight(touch.position)) {
                OnCloseButton();
                // Leaves at once: the callback may have changed or destroyed this popup, so no
                // member is read after it.
                return;
            }
        }
    }
}

// Shared by Show, Hide and the frame update; before Init there is no dialog and nothing to do.
void TutorialPopup::UpdatePopup() {
    if (dialog == nullptr) {
        return;
    }
    UpdateParts(false, nullptr);
    UpdateArrows(false);
    if (highlightHelper) {
        highlightHelper->Update();
    }
    const bool tapInTheLight = TakesATapInItsLight(*dialog);
    if (inputBlocker.Get()) {
        // The full blocker is for a dialog that is closed by its button alone. In the other cases
        // touches must reach the highlight, and the spotlight decides what passes.
        inputBlocker->SetActive(dialog->closeButton && !tapInTheLight && !disableInputBlocker);
    }
    // The light's passage stands in for the popup's own blocker, and is kept off with it.
    if (tapInTheLight && disableInputBlocker && highlightHelper && highlightHelper->Vignette() != nullptr) {
        if (Node* passage = highlightHelper->Vignette()->inputBlocker.Get()) {
            passage->SetActive(false);
        }
    }
    UpdatePosition();
    // The node stays on until the spotlight reports that it has finished, since switching it off
    // earlier would cut the fade short.
    if (highlightHelper && highlightHelper->HideIsDone()) {
        GetNode().SetActive(false);
    }
}

void TutorialPopup::UpdatePosition() {
    RectTransform* rect = popupTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const Vector2 anchors = dialog->anchors;
    const std::vector<Highlight>* highlights = highlightHelper ? &highlightHelper->CurrentHighlights() : nullptr;
    if (dialog->avoidCollisionWithHighlight && highlights != nullptr && !highlights->empty()) {
        // Measured from the designed place every frame, not from where the panel stands: a highlight that starts
        // elsewhere and then moves onto its element would otherwise leave the panel pushed away for good.
        const float height = CanvasSize(GetNode()).y;
        // Both centres are heights above the canvas's bottom edge. On a canvas 1000 high, a panel
        // at anchor 0.5 and y 50 is centred at 550, and a highlight at anchor 0.4 and y 0 at 400.
        // With a least distance of 200 they are too close, so the target becomes 600 and the
        // anchored y 600 - 550 + 50 = 100.
        const float panelCentre = dialog->position.y + height * anchors.y;
        const Highlight& first = highlights->front();
        const float highlightCentre = height * first.anchors.y + first.position.y;
        const float distance = dialog->minVerticalDistanceFromHighlight;
        float target = panelCentre;
        if (std::abs(panelCentre - highlightCentre) < distance) {
            // Sends the panel towards the larger half: above a highlight in the lower half, below
            // one in the upper half or exactly in the middle.
            target = highlightCentre < height / 2 ? highlightCentre + distance : highlightCentre - distance;
        }
        rect->SetAnchors(anchors, anchors);
        rect->SetAnchoredPosition(Vector2(dialog->position.x, target - panelCentre + dialog->position.y));
    } else {
        rect->SetAnchors(anchors, anchors);
        rect->SetAnchoredPosition(Vector2(dialog->position.x, dialog->position.y));
    }
    // Shifts the panel from the place just set in either branch. As that place is written anew on
    // each call, the shifts do not add up over the frames.
    KeepPanelOnScreen(*rect);
}

void TutorialPopup::KeepPanelOnScreen(RectTransform& panel) {
    // The popup fills the screen that it stands on (the menus' safe area, or the battle's HUD): the panel keeps a
    // margin inside it, and off the HUD's buttons and what the screen leaves in sight, wherever its design puts it.
    const RectTransform* screen = GetNode().FindRect();
    if (screen == nullptr) {
        return;
    }
    const Rect bounds = engine::WorldRectOf(*screen);
    const Rect local = screen->LocalRect();
    // An empty rect would put a zero into the divisions by size and scale below.
    if (bounds.IsEmpty() || local.IsEmpty()) {
        return;
    }
    // The rects of the nodes, with those of `more` that are active, but for the popup's own.
    const auto rectsOf = [this](std::vector<const Node*> nodes, const std::vector<Ref<const Node>>& more) {
        for (const Ref<const Node>& node : more) {
            if (node.Get() != nullptr && node->IsActiveInHierarchy()) {
                nodes.push_back(node.Get());
            }
        }
        std::vector<Rect> rects;
        for (const Node* node : nodes) {
            // Nodes of the popup itself are left out, or the panel would be moved away from its
            // own parts.
            if (!node->IsChildOf(GetNode()) && node->FindRect() != nullptr) {
                rects.push_back(engine::WorldRectOf(node->GetRect()));
            }
        }
        return rects;
    };
    // Rects are compared in world space, while the margins and the anchored position are in canvas
    // units. At 0.5 world units to a canvas unit, the margin of 16 becomes 8, and a resulting
    // world offset of 10 moves the panel by 20 units.
    const Vector2 worldPerUnit = bounds.Size() / local.Size();
    // The nodes kept clear at need go in as a list of their own, because they rank behind the
    // others when no place on the screen clears everything.
    const Vector2 offset =
        LessonPlacement::Offset(engine::WorldRectOf(panel), bounds, rectsOf(KeepClearOfLessons::Active(), keepClearOf),
                                LessonPlacement::kEdgeMargin * worldPerUnit.x,
                                LessonPlacement::kClearGap * worldPerUnit.x, rectsOf({}, keepClearAtNeed));
    if (offset != Vector2(0, 0)) {
        panel.SetAnchoredPosition(panel.AnchoredPosition() + offset / worldPerUnit);
    }
}

void TutorialPopup::OnCloseButton() {
    if (closeButtonCallback) {
        // Taken out of the member before it runs, so a second press finds nothing to call, and a
        // callback that calls Show again can store a new one without having it cleared afterwards.
        std::function<void()> callback = std::move(closeButtonCallback);
        closeButtonCallback = nullptr;
        callback();
    }
}

// Reaches the first panel only, and lasts until the panels are rebuilt: new ones start again from
// the dialog's text.
void TutorialPopup::SetText(const std::string& text) {
    if (!popups.empty()) {
        popups.front()->SetText(text);
    }
}

// The button belongs to the first panel and goes with it when UpdateParts rebuilds the panels.
void TutorialPopup::AddButton(const std::string& buttonText, std::function<void()> onClickCallback) {
    if (!popups.empty()) {
        popups.front()->AddButton(buttonText, std::move(onClickCallback));
    }
}

// Changes only whether the button responds; whether it is shown stays with each panel's
// UpdateState.
void TutorialPopup::EnableCloseButton(bool enable) {
    for (TutorialPopupPopup* popup : popups) {
        if (popup->closeButton.Get()) {
            popup->closeButton->SetInteractable(enable);
        }
    }
}

void TutorialPopup::SetHighlightPosition(Vector2 pos) {
    if (highlightHelper) {
        highlightHelper->SetHighlightPosition(pos);
    }
}

void TutorialPopup::SetHighlightSize(Vector2 size) {
    if (highlightHelper) {
        highlightHelper->SetHighlightSize(size);
    }
}

void TutorialPopup::SetHighlightPosition(int highlightIndex, Vector2 pos) {
    if (highlightHelper) {
        highlightHelper->SetHighlightPosition(highlightIndex, pos);
    }
}

void TutorialPopup::SetHighlightSize(int highlightIndex, Vector2 size) {
    if (highlightHelper) {
        highlightHelper->SetHighlightSize(highlightIndex, size);
    }
}

Vector2 TutorialPopup::HighlightPositionOf(const Vector3& uiWorldPosition) const {
    // The spotlight fills the popup.
    return HighlightPositionIn(GetNode(), uiWorldPosition);
}

// Only stores the wish; the next UpdatePopup acts on it, for the popup's own blocker and for the
// light's passage alike.
void TutorialPopup::DisableInputBlocker(bool disable) {
    disableInputBlocker = disable;
}

void TutorialPopup::SetSpotlightBlocksTaps(bool blocks) {
    if (highlightHelper && dialog != nullptr) {
        // For a dialog with a close button the request is passed on as false, whatever the caller
        // asked for.
        highlightHelper->SetBlocksTaps(blocks && !dialog->closeButton);
    }
}

// Every panel is told, but UpdateState still limits the button to the last part.
void TutorialPopup::ShowCloseButtonOnCurrentTutorial() {
    for (TutorialPopupPopup* popup : popups) {
        popup->ForceShowCloseButton();
    }
}

// The helper is told to clean up before it is released. With the pointer empty, the null checks
// elsewhere turn later calls on the highlights into no-ops.
void TutorialPopup::OnDestroy() {
    if (highlightHelper) {
        highlightHelper->Destroy();
        highlightHelper.reset();
    }
}

}  // namespace grix
