/*
 * Makes the UI known to the engine in three steps: it registers the component types, tells the
 * template schema which elements carry them, and hooks events, canvas fitting and layout into the
 * frame loop. The schema refers to components by name, so the strings here have to agree with the
 * registered types.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/TemplateSchema.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/UiEvents.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace grix::engine {
namespace {

void AddUiElements(TemplateSchema& schema) {
    for (const char* name : {"UiImage", "RawImage", "Label", "RectMask", "Row", "Column", "Grid", "LayoutElement",
                             "SizeFitter", "Button", "Toggle", "Slider", "Dropdown", "TextField"}) {
        // The element and its single component share the name, which suits just those types that
        // need no companions.
        schema.AddElement(name, {.components = {name}, .hasRect = true});
    }
    schema.AddElement("Canvas", {.components = {"Canvas"}, .isOutermostRect = true});
    // A second name for what "UiImage" above already gives.
    schema.AddElement("Image", {.components = {"UiImage"}, .hasRect = true});
    schema.AddElement("HitArea", {.components = {"Graphic"}, .hasRect = true});
    schema.AddElement("ScrollView", {.components = {"ScrollView", "RectMask", "Graphic"}, .hasRect = true});

    for (const char* name : {"LayoutElement", "SizeFitter", "CanvasGroup"}) {
        schema.AddImpliedElement(name);
    }
}

}  // namespace

void RegisterUiTypes() {
    RegisterComponents<Canvas, CanvasScaler, CanvasGroup, RectMask, Graphic, UiImage, RawImage, Label>();
    RegisterComponents<Row, Column, Grid, LayoutElement, SizeFitter>();
    RegisterComponents<Button, Toggle, ToggleGroup, Slider, Dropdown, TextField, ScrollView>();
    AddUiElements(TemplateSchema::Get());

    FrameLoop::AddSystem(FramePhase::Input, UiEvents::Update);
    // FitAll may resize the outermost rectangles, which the layouts below them work from, so it is
    // added ahead of Flush.
    FrameLoop::AddSystem(FramePhase::Layout, Canvas::FitAll);
    FrameLoop::AddSystem(FramePhase::Layout, Layout::Flush);
    FrameLoop::AddResetAction(UiEvents::Reset);
}

}  // namespace grix::engine
