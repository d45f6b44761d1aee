#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SceneFwd.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {

class MenuSystems;

/// What the walks on screen do with a player's eyes and finger: find what a screen shows and tap it, as the tour does.
namespace OnScreen {

/// Seconds of frames for the back end's answers and the screens' sequences on a busy machine.
inline constexpr float kWaitSeconds = 60;

/// The shown node of that name under the root, the root included; null when none is shown.
const Node* FindShown(const Node& root, std::string_view name);

/// The player's finger on the node, once it is scrolled into view; false when it is not shown or its button takes no
/// tap.
bool Tap(const Node* node);
/// The finger on the node wherever it stands, once it is scrolled into view; false when it cannot be brought there.
bool TapInView(const Node& node);

/// One tap of a player who leaves a battle's results: the post-game's Continue, and the loot that it opens tapped past.
/// The stones that complete a creature bring its profile over the post-game, which waits for its summon: the player
/// leaves that for later with its Back, since a tap where Continue stands lands on the profile that covers it. A
/// chest's reveal shows such a creature's profile with its Summon alone, and goes on once it is summoned and left.
void TapPastThePostGame(MenuSystems& menus);
/// Whether a battle's results are all gone past: no post-game, loot or creature's profile stands over the screens.
bool PastThePostGame(MenuSystems& menus);

/// The screens open on the stack, lowest first, for a failure to name.
std::string OpenScreens(MenuSystems& menus);

}  // namespace OnScreen

/// A player on the map of a client with its screens against a back end of the test's own, as the walks on screen
/// start: taken past the first battles, what the map shows on arrival answered and the tutorials off. The back end is
/// made before the client and outlives it.
class OnScreenClient {
public:
    /// The options' back end is the test's own; the game starts from its first scene, past the first battles.
    explicit OnScreenClient(QaClient::Options options = {.keepConsole = true});
    OnScreenClient(const OnScreenClient&) = delete;
    OnScreenClient& operator=(const OnScreenClient&) = delete;

    /// Logged in, on the map with its arrival answered and the tutorials off; false, with a failure added that says
    /// which step did not come.
    bool Start();

    /// Until the client has sent everything and the back end has answered it.
    bool Settled(float seconds = OnScreen::kWaitSeconds) const;

    QaClient& Client() { return client; }
    const TestGrixServer& BackEnd() const { return backEnd; }
    TestGrixServer& BackEnd() { return backEnd; }

private:
    TestGrixServer backEnd;
    QaClient client;
};

}  // namespace grix
