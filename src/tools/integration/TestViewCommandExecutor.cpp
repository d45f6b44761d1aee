/*
 * Empty bodies for the popup commands that the interface requires, so that menus under test can
 * issue them without a view; the arguments are ignored.
 */
#include "tools/integration/TestViewCommandExecutor.h"

namespace grix {

void TestViewCommandExecutor::ShowGuildChallengeChestRewardsPopup(ViewSemaphore* /*viewSemaphore*/,
                                                                  const GuildProgressionData* /*guild*/) {}

void TestViewCommandExecutor::ShowGuildChallengeRewardsPopup(ViewSemaphore* /*viewSemaphore*/,
                                                             const GuildChallengeProgressionData* /*guildChallenge*/) {}

}  // namespace grix
