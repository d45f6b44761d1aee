/*
 * Turns highlights into shader values: UpdateHighlight places a locator node for each, and every
 * frame the locators' world corners are measured and written to the vignette's own material, one
 * slot per locator. The image's vertices carry their world positions as well, so the picture and
 * the holes share one space. Alpha comes from outside and takes effect once OnStart has made the
 * material. A separate component at the end drives an animator's vignette flag, with an optional
 * timed switch-off.
 */
#include "ui/widgets/tutorial/TutorialVignette.h"

#include <string>

#include "base/Archive.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/animation/Animator.h"
#include "engine/render/Geometry.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {
namespace {

/// The shader's slot properties: "_Location_01" to "_Location_04" and "_Roundness_01" to "_Roundness_04".
struct SlotProperties {
    std::array<engine::PropertyId, TutorialVignette::kSlots> locationHashes;
    std::array<engine::PropertyId, TutorialVignette::kSlots> roundnessHashes;
};

const SlotProperties& Slots() {
    // Built on the first call and kept, so the names are not joined again each frame.
    // "_Location_0" and "1" give "_Location_01".
    static const SlotProperties slots = [] {
        const auto make = [](const char* prefix) {
            return std::array<engine::PropertyId, TutorialVignette::kSlots>{
                engine::PropertyId(std::string(prefix) + "1"), engine::PropertyId(std::string(prefix) + "2"),
                engine::PropertyId(std::string(prefix) + "3"), engine::PropertyId(std::string(prefix) + "4")};
        };
        return SlotProperties{make("_Location_0"), make("_Roundness_0")};
    }();
    return slots;
}

const engine::PropertyId kColor("_Color");

}  // namespace

void TutorialVignetteLocator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rectTransform, falloff);
}

void TutorialVignetteLocator::OnCreate() {
    // A rect that is already set wins over the node's own.
    if (!rectTransform.Get()) {
        rectTransform = GetNode().FindRect();
    }
}

void TutorialVignette::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locators, image, inputBlocker);
}

void TutorialVignette::OnStart() {
    if (!image.Get()) {
        return;
    }
    const std::shared_ptr<engine::Material>& shared = image->GetMaterial();
    // An instance of its own, so that fading never touches the shared material.
    imageMaterial = shared ? shared->Clone() : std::make_shared<engine::Material>();
    image->SetMaterial(imageMaterial);
    startColor = Color(1, 1, 1, 1);
    // Starts invisible, so the darkening does not flash up before the first SetAlpha. startColor
    // keeps the full alpha that SetAlpha scales.
    imageMaterial->SetColor(kColor, Color(1, 1, 1, 0));
}

void TutorialVignette::ModifyGeometry(engine::Geometry& geometry, const Rect& /*rect*/) {
    for (engine::Vertex& vertex : geometry.vertices) {
        const Vector3 world = GetNode().TransformPoint(vertex.position);
        vertex.uv2 = {world.x, world.y};
    }
}

void TutorialVignette::UpdateHighlight(int highlightIndex, Vector2 position, Vector2 size, Vector2 anchors,
                                       float falloff) {
    // Indexes past the locators and empty entries are ignored, so a longer list shows only the
    // highlights that have a locator.
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(locators.size()) ||
        !locators[static_cast<size_t>(highlightIndex)].Get()) {
        return;
    }
    TutorialVignetteLocator& locator = *locators[static_cast<size_t>(highlightIndex)];
    locator.GetNode().SetActive(true);
    locator.falloff = falloff;
    if (RectTransform* rect = locator.rectTransform.Get()) {
        // Both anchors share one point, so the size does not stretch with the parent and the
        // position is an offset from that point.
        rect->SetAnchors(anchors, anchors);
        rect->SetSize(size);
        rect->SetAnchoredPosition(position);
    }
}

void TutorialVignette::ClearHighlights() {
    for (const Ref<TutorialVignetteLocator>& locator : locators) {
        if (locator.Get()) {
            locator->GetNode().SetActive(false);
        }
    }
}

void TutorialVignette::SetAlpha(float alpha) {
    // A call before OnStart has no effect; HighlightHelper sends the alpha again with every
    // Update.
    if (imageMaterial) {
        Color color = startColor;
        color.a *= alpha;
        imageMaterial->SetColor(kColor, color);
    }
}

void TutorialVignette::OnFrame() {
    if (KeyboardInputUtil::GetKeyUp(engine::KeyCode::Q)) {
        showDebugInputArea = !showDebugInputArea;
    }
    UpdateDebugArea();
    UpdateMaterial();
}

void TutorialVignette::UpdateDebugArea() {
    // The image is fetched or added when the area is first shown, and afterwards only switched on
    // and off. It is no raycast target, so showing it does not change where taps land.
    if (showDebugInputArea && inputBlocker.Get() && !inputBlockerImage.Get()) {
        engine::UiImage& debugImage = inputBlocker->GetOrAddComponent<engine::UiImage>();
        debugImage.SetRaycastTarget(false);
        debugImage.SetColor(Color(1, 1, 1, 0.5f));
        inputBlockerImage = &debugImage;
    }
    if (engine::UiImage* debugImage = inputBlockerImage.Get()) {
        debugImage->SetEnabled(showDebugInputArea);
    }
}

void TutorialVignette::UpdateMaterial() {
    if (!image.Get() || !imageMaterial) {
        return;
    }
    const SlotProperties& slots = Slots();
    for (size_t k = 0; k < locators.size() && k < static_cast<size_t>(kSlots); ++k) {
        const TutorialVignetteLocator* locator = locators[k].Get();
        if (locator == nullptr) {
            continue;
        }
        const RectTransform* rect = locator->rectTransform.Get();
        if (locator->GetNode().IsActive() && rect != nullptr) {
            fourCorners = rect->WorldCorners();
            const Vector3& lowerLeft = fourCorners[0];
            const Vector3& upperRight = fourCorners[2];
            const float width = upperRight.x - lowerLeft.x;
            const float tall = upperRight.y - lowerLeft.y;
            // Corners (100, 200) and (300, 300) with falloff 0.7 give the centre (200, 250), then
            // 50 * 0.7 = 35, then 0.7. The roundness is 100 / 200 = 0.5; a rect without width gets
            // 0 instead of a division by zero.
            imageMaterial->SetVector(slots.locationHashes[k],
                                     Vector4((lowerLeft.x + upperRight.x) / 2, (lowerLeft.y + upperRight.y) / 2,
                                             tall / 2 * locator->falloff, locator->falloff));
            imageMaterial->SetFloat(slots.roundnessHashes[k], width > 0 ? tall / width : 0);
        } else {
            // The material keeps what was last written, so a slot that is off has to be zeroed or
            // its old hole would stay.
            imageMaterial->SetVector(slots.locationHashes[k], Vector4(0, 0, 0, locator->falloff));
            imageMaterial->SetFloat(slots.roundnessHashes[k], 0);
        }
    }
}

void TriggerVignette::Describe(Archive& archive) {
    GRIX_FIELDS(archive, vignetteOn, delay);
}

void TriggerVignette::OnStart() {
    // Without a delay vignetteOn keeps the value it was given, and no routine switches it off.
    if (delay > 0) {
        (void)StartRoutine(SwitchOff());
    }
    if (Node* controller = Node::FindInScenes("GlobalMaterialController")) {
        animator = controller->GetComponent<engine::Animator>();
    }
}

engine::Routine TriggerVignette::SwitchOff() {
    vignetteOn = true;
    co_await engine::Wait::Seconds(delay);
    vignetteOn = false;
}

void TriggerVignette::OnFrame() {
    if (engine::Animator* found = animator.Get()) {
        // Written every frame, so a change of vignetteOn reaches the animator whoever makes it. If
        // OnStart found no controller, nothing is driven.
        found->SetBool("VignetteEnabled", vignetteOn);
    }
}

}  // namespace grix
