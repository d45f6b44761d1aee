/*
 * Turns the developers' build settings into a player's, starts the client with them and checks
 * that the menu systems give none of the debug screens.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "progression/Globals.h"
#include "settings/BuildSettings.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// A build for players declares no debug menu, overlay, templates, bug reporter or cheat panel, so that nothing can
// reach them, whichever way it asks.
TEST(PlayersBuild, HasNoneOfTheDevelopersScreens) {
    PrepareClientStartUp(RefusingUrl());
    std::string settings = Required(engine::Resources::ReadText("ActiveBuildSettings"));
    // Each pair is a piece of the settings text and its replacement: the build's kind and the
    // cheat switch are changed, and the rest stays as it was.
    for (const auto& [developers, players] : {std::pair<std::string, std::string>(R"("Qa")", R"("Live")"),
                                              {R"("allowCheats": true)", R"("allowCheats": false)"}}) {
        const size_t at = settings.find(developers);
        // Stops if the settings are worded differently: the replacement below needs a position
        // that was found.
        ASSERT_NE(at, std::string::npos) << developers;
        settings.replace(at, developers.size(), players);
    }
    // The changed text has to be in place before the first Globals::Get below, so that the client
    // is set up as a player's build.
    engine::Assets::AddFile(engine::Resources::PathOf("ActiveBuildSettings"), settings);
    MenuSystems& menus = Required(Required(Globals::Get(true, false)).menuSystems.get());

    // The getters answer null instead of failing, so code that asks for one of these screens has
    // to allow for null.
    EXPECT_EQ(menus.GetDebugSettingsMenu(), nullptr);
    EXPECT_EQ(menus.GetPlayerTemplatesMenu(), nullptr);
    EXPECT_EQ(menus.GetBugReportsPopup(), nullptr);
    EXPECT_EQ(menus.GetDebugOverlay(), nullptr);
    EXPECT_EQ(menus.GetCheatInfoPanel(), nullptr);
    // Shows that the changed settings were the ones read, so the nulls above belong to a player's
    // build.
    EXPECT_FALSE(Required(Globals::Get(true, false)).buildSettings()->allowCheats) << "read as a player's build";
}

}  // namespace
}  // namespace grix
