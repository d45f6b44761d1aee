#include "engine/scene/ComponentTypes.h"
#include "support/TestHook.h"
#include "support/client/MenuStack.h"
#include "ui/UiTypes.h"

namespace grix {
namespace {

void RegisterTestUiTypes() {
    RegisterUiTypes();
    engine::RegisterComponents<TestScreen>();
}

const TestHook uiTypes({.before = RegisterTestUiTypes});

}  // namespace
}  // namespace grix
