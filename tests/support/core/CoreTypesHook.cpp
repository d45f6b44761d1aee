#include "core/engine/CoreTypes.h"
#include "support/TestHook.h"

namespace grix {
namespace {

// The scene list and the core's components are named by the menus' templates and loaders in every layer above.
const TestHook registerCoreTypes({.before = RegisterCoreTypes});

}  // namespace
}  // namespace grix
