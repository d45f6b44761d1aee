/*
 * Registers the engine's types before a test; nothing is undone afterwards.
 */
#include "engine/EngineTypes.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook registerEngineTypes({.before = engine::RegisterEngineTypes});

}  // namespace
}  // namespace grix
