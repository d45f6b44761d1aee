/*
 * Unloads the splash-screen settings after each test, so none carry over.
 */
#include "settings/SplashScreenSettings.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook unloadSplashSettings({.after = SplashScreenSettings::Unload});

}  // namespace
}  // namespace grix
