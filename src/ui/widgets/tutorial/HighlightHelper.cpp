/*
 * Fades a vignette in and out over a list of highlights and keeps its holes in step with that
 * list. The owner's list is read through a pointer, so it has to outlive the helper; changes of
 * position or size go into a private copy, which is shown from then on. Show and Hide only reset
 * the fade state, while Update pushes the highlights, sets the input blocker and takes one fade
 * step. Without a vignette the fade still runs, so waiting for the end of a hide works.
 */
#include "ui/widgets/tutorial/HighlightHelper.h"

#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix {
namespace {

Node* InstantiateMenuSetupVignette(const MenuSetup* given, Node& parent) {
    // A given setup wins; the globals are asked only without one, and are not created for it. With
    // no setup from either the result is null, which Make accepts.
    const Globals* globals = given == nullptr ? Globals::GetDontCreate() : nullptr;
    const MenuSetup* setup = given != nullptr ? given : globals != nullptr ? globals->menuSetup() : nullptr;
    return setup != nullptr ? RenderUtil::InstantiateBlueprint(setup->tutorialPopupVignette, {}, &parent) : nullptr;
}

}  // namespace

Vector2 HighlightPositionIn(const Node& spotlightParent, const Vector3& uiWorldPosition) {
    const Vector3 local = spotlightParent.InverseTransformPoint(uiWorldPosition);
    const engine::RectTransform* rect = spotlightParent.FindRect();
    // The local point counts from the node's origin, a highlight from the middle of its rect. In a
    // rect from 0 to 200 across, local x 150 becomes 150 - 100 = 50.
    const Vector2 middle = rect != nullptr ? rect->LocalRect().Center() : Vector2(0);
    return Vector2(local.x, local.y) - middle;
}

Vector2 HighlightPositionIn(const Node& spotlightParent, const engine::RectTransform& element) {
    const std::array<Vector3, 4> corners = element.WorldCorners();
    return HighlightPositionIn(spotlightParent, (corners[0] + corners[2]) * 0.5f);
}

HighlightHelper::HighlightHelper(const std::vector<Highlight>& designed, Node& parent, bool blocker,
                                 const MenuSetup* menuSetup)
    : highlights(&designed), useInputBlocker(blocker) {
    Make(InstantiateMenuSetupVignette(menuSetup, parent));
}

HighlightHelper::HighlightHelper(const std::vector<Highlight>& designed, Node& parent, bool blocker,
                                 const Node* vignetteTemplate)
    : highlights(&designed), useInputBlocker(blocker) {
    Make(vignetteTemplate != nullptr ? RenderUtil::InstantiateBlueprint(vignetteTemplate, &parent)
                                     : InstantiateMenuSetupVignette(nullptr, parent));
}

void HighlightHelper::Make(Node* root) {
    // Both tables are indexed by enum value, so their order has to match the enums. They are
    // filled before UpdateHighlights below, which reads them.
    startScaleConstants = {1, highlightStartScaleSmall, highlightStartScaleMedium, highlightStartScaleLarge};
    fallOffConstants = {highlightFalloffNormal, highlightFalloffNarrow, highlightFalloffWide};
    if (root != nullptr) {
        vignetteRoot = root;
        vignette = root->GetComponentInChildren<TutorialVignette>(true);
        // Drawn behind what it highlights.
        root->SetAsFirstSibling();
    }
    UpdateHighlights();
}

float HighlightHelper::GetStartScale(Highlight::StartScale startScale) const {
    const auto index = static_cast<size_t>(startScale);
    return index < startScaleConstants.size() ? startScaleConstants[index] : 1;
}

float HighlightHelper::GetFalloff(Highlight::Falloff falloff) const {
    const auto index = static_cast<size_t>(falloff);
    return index < fallOffConstants.size() ? fallOffConstants[index] : highlightFalloffNormal;
}

const std::vector<Highlight>* HighlightHelper::GetHightlights() const {
    return overrideHighlights ? &*overrideHighlights : highlights;
}

int HighlightHelper::GetHighlightCount() const {
    const std::vector<Highlight>* list = GetHightlights();
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

void HighlightHelper::UpdateHighlights() {
    TutorialVignette* shown = vignette.Get();
    const std::vector<Highlight>* list = GetHightlights();
    if (list == nullptr) {
        if (numHighlights != 0) {
            numHighlights = 0;
            if (shown != nullptr) {
                shown->ClearHighlights();
            }
            if (vignetteRoot.Get()) {
                vignetteRoot->SetActive(false);
            }
        }
        return;
    }
    const int count = static_cast<int>(list->size());
    // UpdateHighlight only switches holes on, so going from three highlights to one has to clear
    // first, or two old holes would stay. The count starts at -1, which makes the first pass clear
    // too.
    if (count != numHighlights) {
        if (shown != nullptr) {
            shown->ClearHighlights();
        }
        numHighlights = count;
    }
    if (shown != nullptr) {
        for (int index = 0; index < count; ++index) {
            const Highlight& highlight = (*list)[static_cast<size_t>(index)];
            // A start scale of 1.5 draws the hole at 1.5 times its size at fraction 0, 1.25 times
            // at 0.5 and its own size at 1.
            const float scale = GetCurrentScale(GetStartScale(highlight.startScale));
            shown->UpdateHighlight(index, highlight.position, highlight.size * scale, highlight.anchors,
                                   GetFalloff(highlight.falloff));
        }
    }
    if (vignetteRoot.Get()) {
        vignetteRoot->SetActive(count > 0);
    }
}

void HighlightHelper::UpdateInputBlocker() {
    TutorialVignette* shown = vignette.Get();
    Node* blocker = shown != nullptr ? shown->inputBlocker.Get() : nullptr;
    if (blocker == nullptr) {
        return;
    }
    // The blocker needs exactly one highlight in the list in use, overrides included, while its
    // offsets below come from the designed list.
    blocker->SetActive(useInputBlocker && GetHighlightCount() == 1);
    if (useInputBlocker) {
        const bool designed = !highlights->empty();
        RectTransform& rect = blocker->GetRect();
        rect.SetOffsetMin(designed ? highlights->front().inputBlockerOffsetMin : Vector2(0));
        rect.SetOffsetMax(designed ? highlights->front().inputBlockerOffsetMax : Vector2(0));
    }
}

void HighlightHelper::Show() {
    hiding = false;
    transitionFraction = 0;
    appearDelay = highlights->empty() ? 0 : highlights->front().appearDelay;
    cachedAppearDelay = appearDelay;
}

void HighlightHelper::Hide() {
    // A repeated call must not set the fraction back to 1, or an owner that calls this each frame
    // would never see the fade end.
    if (!hiding) {
        hiding = true;
        transitionFraction = 1;
    }
}

bool HighlightHelper::DetectChanges() const {
    const float designed = highlights->empty() ? 0 : highlights->front().appearDelay;
    return designed != cachedAppearDelay;
}

void HighlightHelper::Update() {
    UpdateHighlights();
    TutorialVignette* shown = vignette.Get();
    if (shown != nullptr) {
        shown->SetAlpha(transitionFraction);
    }
    UpdateInputBlocker();
    // The delay holds back only the fade; highlights and blocker are already up to date.
    if (appearDelay > 0) {
        appearDelay -= engine::Time::Delta();
        return;
    }
    // At the default speed of 0.1, fading in goes 0, 0.1, 0.19 and nears 1 ever more slowly.
    // Fading out multiplies by 0.8 and takes 18 frames to get from 1 to below 0.02.
    if (hiding) {
        transitionFraction *= 1 - 2 * vignetteIntroSpeed;
    } else {
        transitionFraction += vignetteIntroSpeed * (1 - transitionFraction);
    }
    if (shown != nullptr) {
        shown->SetAlpha(transitionFraction);
    }
    // Ends the fade at exactly 0, which the next Update passes on as alpha. HideIsDone stays true.
    if (hiding && transitionFraction <= 0.02f) {
        transitionFraction = 0;
    }
}

std::vector<Highlight>& HighlightHelper::OverrideFirst() {
    // Only the first highlight is copied, so any others are no longer shown. A list made earlier
    // by OverrideAllHighlights is kept whole.
    if (!overrideHighlights) {
        overrideHighlights.emplace();
        overrideHighlights->push_back(highlights->empty() ? Highlight{} : highlights->front().Copy());
    }
    return *overrideHighlights;
}

void HighlightHelper::SetHighlightPosition(Vector2 pos) {
    std::vector<Highlight>& list = OverrideFirst();
    if (!list.empty()) {
        list.front().position = pos;
    }
}

void HighlightHelper::SetHighlightSize(Vector2 size) {
    std::vector<Highlight>& list = OverrideFirst();
    if (!list.empty()) {
        list.front().size = size;
    }
}

void HighlightHelper::OverrideAllHighlights() {
    if (!overrideHighlights) {
        overrideHighlights.emplace();
        for (const Highlight& highlight : *highlights) {
            overrideHighlights->push_back(highlight.Copy());
        }
    }
}

void HighlightHelper::SetHighlightPosition(int highlightIndex, Vector2 pos) {
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(highlights->size())) {
        return;
    }
    OverrideAllHighlights();
    // The override list can be shorter than the designed one: after OverrideFirst it has one
    // entry, so index 1 passes the first check and is dropped here.
    if (highlightIndex < static_cast<int>(overrideHighlights->size())) {
        (*overrideHighlights)[static_cast<size_t>(highlightIndex)].position = pos;
    }
}

void HighlightHelper::SetHighlightSize(int highlightIndex, Vector2 size) {
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(highlights->size())) {
        return;
    }
    OverrideAllHighlights();
    if (highlightIndex < static_cast<int>(overrideHighlights->size())) {
        (*overrideHighlights)[static_cast<size_t>(highlightIndex)].size = size;
    }
}

void HighlightHelper::Destroy() {
    if (Node* root = vignetteRoot.Get()) {
        root->Destroy();
    }
}

}  // namespace grix
