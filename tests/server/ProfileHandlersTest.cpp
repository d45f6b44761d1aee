/*
 * Takes one player through two parts of the profile, the experiment groups and the deletion of the
 * account, each by a table of events sent in order. Every row gives the event, its outcome and
 * what the player's state must tell afterwards, so a refused event is also shown to change
 * nothing. A row starts from what the rows before it left, so their order matters.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

using ProfileHandlers = HandlerTest;

// Doubled braces come out as single ones, and fmt writes a bool as true or false, which JSON reads
// as it is. The experiment's id goes in unescaped, so it must hold no quotes.
std::string Assignment(const std::string& experimentId, int groupIndex, bool forced) {
    return fmt::format(R"({{"experimentId":"{}","groupIndex":{},"forcedIntoControlGroup":{}}})", experimentId,
                       groupIndex, forced);
}

/// The player's group in the experiment as the state tells it, -1 when it is in none.
int GroupIn(const HeroPlayerStateDto& hero, const std::string& experimentId) {
    // The state must hold the experiments, even if their list is empty, because the pointer is
    // followed unchecked.
    for (const ExperimentDto& experiment : hero.experiments->experiments) {
        if (experiment.experimentId == experimentId) {
            EXPECT_TRUE(experiment.acknowledged) << experimentId;
            return experiment.groupIndex;
        }
    }
    // Cannot be mistaken for a real group, since the server refuses a negative index even from a
    // cheat.
    return -1;
}

// The group goes from none to 0 by force and from 0 to 2 by the cheat. Forcing to 0 again then
// succeeds but leaves 2 in place.
TEST_F(ProfileHandlers, APlayerIsForcedOnlyIntoTheControlGroupAndOnlyACheatPicksAnother) {
    const struct {
        GameEvent event;
        std::string outcome;
        int group;
    } steps[] = {
        {Plain("pick", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("new_ftue", 2, false)), "not_allowed", -1},
        {Plain("forced_elsewhere", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("new_ftue", 2, true)), "not_allowed", -1},
        {Plain("unnamed", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("", 0, true)), "bad_request", -1},
        {Cheat("negative", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("new_ftue", -1, false)), "bad_request", -1},
        {Plain("forced", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("new_ftue", 0, true)), "SUCCESS", 0},
        {Cheat("cheat", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("new_ftue", 2, false)), "SUCCESS", 2},
        // Forcing comes before an assignment: a group that the player has already stays.
        {Plain("forced_again", "ASSIGN_TO_EXPERIMENT_GROUP", Assignment("new_ftue", 0, true)), "SUCCESS", 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.event.eventId);
        EXPECT_EQ(OutcomeOf(step.event), step.outcome);
        EXPECT_EQ(GroupIn(Hero(), "new_ftue"), step.group);
    }
    // Three assignments succeeded for the same experiment, yet it must be listed once: a new group
    // replaces the old entry.
    EXPECT_EQ(Hero().experiments->experiments.size(), 1u);
}

/// The deletion's state as the player's full state tells it; empty for none.
std::string DeletionIn(const HeroPlayerStateDto& hero) {
    return hero.rtbf ? hero.rtbf->state : std::string();
}

TEST_F(ProfileHandlers, ARequestedDeletionWaitsForTheFinalConfirmationAndACancelUndoesItUntilThen) {
    // Asking twice is accepted and changes nothing further. A cancel clears the first request, but
    // after the confirmation it is refused, and only the reset sent as a cheat clears the state
    // again.
    const struct {
        GameEvent event;
        std::string outcome;
        std::string state;
    } steps[] = {
        {Plain("early", "RTBF_CONFIRM_DELETION", "{}"), "not_allowed", ""},
        {Plain("ask", "REQUEST_ACCOUNT_DELETION", "{}"), "SUCCESS", "SHOW_CONFIRMATION"},
        {Plain("ask_again", "REQUEST_ACCOUNT_DELETION", "{}"), "SUCCESS", "SHOW_CONFIRMATION"},
        {Plain("cancel", "RTBF_CANCEL_DELETION", "{}"), "SUCCESS", ""},
        {Plain("ask_once_more", "REQUEST_ACCOUNT_DELETION", "{}"), "SUCCESS", "SHOW_CONFIRMATION"},
        {Plain("confirm", "RTBF_CONFIRM_DELETION", "{}"), "SUCCESS", "DELETION_CONFIRMED"},
        {Plain("too_late", "RTBF_CANCEL_DELETION", "{}"), "not_allowed", "DELETION_CONFIRMED"},
        {Plain("reset_without_cheat", "CHEAT__RTBF_RESET", "{}"), "not_allowed", "DELETION_CONFIRMED"},
        {Cheat("reset", "CHEAT__RTBF_RESET", "{}"), "SUCCESS", ""},
        {Cheat("cheat_request", "CHEAT__RTBF_REQUEST", "{}"), "SUCCESS", "SHOW_CONFIRMATION"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.event.eventId);
        EXPECT_EQ(OutcomeOf(step.event), step.outcome);
        // Read from the player's state after each event, so that a refusal which still moved the
        // deletion on would be noticed.
        EXPECT_EQ(DeletionIn(Hero()), step.state);
    }
}

}  // namespace
}  // namespace grix
