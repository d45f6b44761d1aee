/*
 * Runs a full client against a back end started inside the test and walks one guild member through
 * the guild screen: join, open from the map, look at the season box, visit the leaderboards twice,
 * open the season rewards and close the screen. What each stage shows is noted in a flag while the
 * client lives, and the flags are judged only once it is gone. Later stages lean on earlier ones
 * and are skipped when those fail, so the first failed check names the stage that broke.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/guild/screens/GuildLeaderboardMenu.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guild/screens/GuildMenuLeaderboardSection.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kGuild = "guild000";
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// Whether the node shows the icon: its template's copy beneath it, or its sprite on the node itself.
bool Shows(const Node& locator, const AvatarEntry& icon) {
    // The copy is not compared with the blueprint itself: a child under the locator and no Label
    // found beneath it count as the icon.
    if (icon.blueprint.Get() != nullptr) {
        return !locator.Children().empty() && locator.GetComponentInChildren<engine::Label>(true) == nullptr;
    }
    // The icon's sprite must not be null, or an image without a sprite would equal an icon without
    // one and pass as shown.
    const engine::UiImage* image = locator.GetComponent<engine::UiImage>();
    return image != nullptr && icon.sprite.Get() != nullptr && image->GetSprite() == icon.sprite.Get();
}

// A member's guild screen opens on its main tab, whose guild boss season box carries the guild's own icon; the
// leaderboards' tab, left for the main tab, lets its lists go; the season rewards' overview that the leaderboards open
// goes with the screen.
TEST(GuildMenuWithTheBackEnd, TheSeasonBoxShowsTheGuildsIconAndTheLeaderboardsGoWithTheirTabAndScreen) {
    TestGrixServer backEnd;
    // An empty text means joined, so the starting text must not be empty: it fails the check when
    // the client never starts.
    std::string joined = "not asked";
    bool onMain = false;
    bool iconShown = false;
    bool listed = false;
    bool letGo = false;
    bool rewardsShown = false;
    bool rewardsGone = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            joined = JoinAsAMember(client, 8, kGuild, kPatience);
            MenuSystems& menus = client.Menus();
            menus.WorldMenu()->Show(nullptr);
            menus.MainNavigationMenus()->ToGuild();
            // Looked up afresh at each call, as there may be no guild screen yet while the waits
            // are already asking.
            const auto guild = [&] { return menus.GetGuildMenu(false); };
            onMain = QaClient::StepUntil(
                [&] { return guild() != nullptr && guild()->IsOpen() && guild()->CurrentTab() == GuildMenu::TAB_MAIN; },
                kPatience);
            const GuildState* state = client.Progression().userProgressionData.guild.GetGuildState();
            const GuildMenuLeaderboardSection* box =
                onMain ? guild()->GetNode().GetComponentInChildren<GuildMenuLeaderboardSection>(true) : nullptr;
            // Read once, without a wait: the icon has to be in place as soon as the main tab
            // counts as open.
            iconShown = state != nullptr && box != nullptr && box->avatarLocator &&
                        Shows(*box->avatarLocator, menus.menuSetup.GetGuildIcon(state->guildIcon));

            if (onMain) {
                guild()->ShowTab(GuildMenu::TAB_INGUILD_LEADERBOARDS);
                guild()->LeaderboardMenu()->Populate();
                listed = QaClient::StepUntil([&] { return !guild()->LeaderboardMenu()->Lists().empty(); }, kPatience);
                guild()->ShowTab(GuildMenu::TAB_MAIN);
                // No step runs between leaving the tab and this reading, so ShowTab itself has to
                // drop the lists.
                letGo = guild()->LeaderboardMenu()->Lists().empty() && !guild()->LeaderboardMenu()->HasLeaderboard();
            }
            // The visit to the main tab emptied the lists, so they are filled a second time to
            // have one whose rewards button can be pressed.
            if (listed) {
                guild()->ShowTab(GuildMenu::TAB_INGUILD_LEADERBOARDS);
                guild()->LeaderboardMenu()->Populate();
                QaClient::StepUntil([&] { return !guild()->LeaderboardMenu()->Lists().empty(); }, kPatience);
                guild()->LeaderboardMenu()->Lists().front()->OnSeasonRewardsButton();
                // The overview may come up in either of two popups, so one open popup is enough,
                // and both must be closed or absent for it to be gone.
                const auto rewardsOpen = [&] {
                    for (const PvpTournamentRewardsPopup* popup :
                         {menus.GetPvpTournamentRewardsPopup(false),
                          menus.GetPvpTournamentRewardsScrollablePopup(false)}) {
                        if (popup != nullptr && popup->IsOpen()) {
                            return true;
                        }
                    }
                    return false;
                };
                rewardsShown = QaClient::StepUntil(rewardsOpen, kPatience);
                // Only the guild screen is closed here; the popup is left alone, since its going
                // along is what is tested.
                guild()->Close();
                rewardsGone = QaClient::StepUntil([&] { return !rewardsOpen(); }, kPatience);
            }
        }
    }
    ASSERT_EQ(joined, "");
    ASSERT_TRUE(onMain) << "a member's guild screen opens on its main tab";
    EXPECT_TRUE(iconShown) << "the season box shows the guild's icon";
    ASSERT_TRUE(listed) << "the leaderboards' tab lists the seasons";
    EXPECT_TRUE(letGo) << "the main tab lets the leaderboards' lists go";
    // Checked before the next flag, which would also be true if no overview had ever opened.
    ASSERT_TRUE(rewardsShown) << "a season list opens the overview of the season's rewards";
    EXPECT_TRUE(rewardsGone) << "the overview goes with the guild screen";
}

}  // namespace
}  // namespace grix
