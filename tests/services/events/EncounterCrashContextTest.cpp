/*
 * Checks that the encounter start request is offered as crash context while an encounter runs, and
 * that slot lists are formatted for it.
 */
#include <gtest/gtest.h>

#include "messages/requests/events/EncounterRequests.h"
#include "services/events/EncounterCrashContext.h"

namespace grix {
namespace {

TEST(EncounterCrashContextTest, TheStartRequestIsKeptUntilACompletionIsQueued) {
    StartEncounterRequestDto request;
    request.locationId = "world1_ms_0010";
    request.encounterIndex = 1;
    EncounterCrashContext::StartEncounter(request);
    const std::optional<std::string> context = CrashContext::GetContextString();
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->starts_with("Encounter:\n{")) << *context;
    EXPECT_NE(context->find("\"world1_ms_0010\""), std::string::npos);

    // The context lives behind static functions, so completing also keeps this request from
    // staying set for later tests.
    EncounterCrashContext::CompleteEncounter();
    EXPECT_FALSE(CrashContext::GetContextString());
}

TEST(EncounterCrashContextTest, SlotsAreListedInBrackets) {
    const std::vector<int> slots = {2, 5};
    const std::vector<int> none;
    EXPECT_EQ(EncounterCrashContext::GetUnitSlotsString(&slots), "[2, 5]");
    // An empty list and a missing one differ: brackets for the first, no string for the second.
    EXPECT_EQ(EncounterCrashContext::GetUnitSlotsString(&none), "[]");
    EXPECT_FALSE(EncounterCrashContext::GetUnitSlotsString(nullptr));
}

}  // namespace
}  // namespace grix
