/*
 * Registers the sound types before a test; nothing is undone afterwards.
 */
#include "presentation/sound/SoundTypes.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook sound({.before = RegisterSoundTypes});

}  // namespace
}  // namespace grix
