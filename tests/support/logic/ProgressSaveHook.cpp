/*
 * Clears the save's static file name after each test, so the next starts without one.
 */
#include "progress/save/UserProgressionDataLoader.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook forgetSaveName({.after = [] { UserProgressionDataLoader::userProgressionFilename.reset(); }});

}  // namespace
}  // namespace grix
