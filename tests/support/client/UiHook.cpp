#include "engine/scene/ComponentTypes.h"
#include "support/TestHook.h"
#include "support/client/MenuStack.h"
#include "ui/UiTypes.h"
#include "ui/input/ForceNavigation.h"
#include "ui/input/ZTInput.h"

namespace grix {
namespace {

void RegisterTestUiTypes() {
    RegisterUiTypes();
    engine::RegisterComponents<TestScreen>();
}

void ResetUiState() {
    ZTInput::Reset();
    ForceNavigation::Clear();
}

const TestHook uiTypes({.before = RegisterTestUiTypes, .after = ResetUiState});

}  // namespace
}  // namespace grix
