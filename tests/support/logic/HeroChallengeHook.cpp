/*
 * Resets the hero challenge's static state before each test runs.
 */
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook resetHeroChallengeLogOnce({.before = HeroChallengeProgressionData::ResetForTests});

}  // namespace
}  // namespace grix
