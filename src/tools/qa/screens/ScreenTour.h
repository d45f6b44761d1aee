#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class AModal;
class QaClient;
struct ScreenSampleContext;
struct TourStep;

/// Plays a started game by injected pointer events and the back key. Each round starts from the screens that are open
/// on the map, opens every screen that their registered navigation reaches, uses a screen's main action where that is
/// free, and goes back again. It fails on an error logged, on a screen that navigation does not reach or that the back
/// key does not leave, and on growth: more nodes, textures, subscriptions or live routines after the last round than
/// after the first.
class ScreenTour {
public:
    struct Options {
        int rounds = 5;
        /// How many screens deep navigation is followed from the map.
        int maxDepth = 4;
    };

    /// What a round may leave behind, and so must not grow.
    struct Counts {
        int nodes = 0;
        int textures = 0;
        /// Those of the static events, less the one listener to the recount request of each live badge that has
        /// started: a badge listens from its first frame, so a pool's card that shows for the first time adds a
        /// listener that goes with it. A listener that no live started badge holds, or a badge's second, counts.
        int subscriptions = 0;
        int routines = 0;
        /// The live badges that have started, each listening once.
        int badges = 0;

        static Counts Now();
        /// The least of each count over that many seconds of frames, each counted after its drawing: what a timer
        /// ends within them (a toast, a delayed call) is not left behind, while what is kept stays through them.
        static Counts Settled(float seconds);
        /// Lowers each count to `other`'s where that one is less.
        void KeepLeast(const Counts& other);
        std::string Describe() const;
        /// Any count is higher than in `earlier`.
        bool GrewFrom(const Counts& earlier) const;
    };

    ScreenTour(QaClient& client, Options options);

    /// The number of faults found; 0 when the tour passed.
    int Run();

    /// Makes the player on the map one who can open every mode, so that the rounds reach their screens: the first
    /// world won, the hero at the level of the last mode's lock with spells to cast, a creature of each colour in
    /// the campaign's and the arena's line-ups, and a member of the back end's first guild, which meets a bot guild
    /// in a guild challenge that ended and the guild of a second real player in the rounds' own, which prepares while
    /// the legs play. On the device and on the back end; false, with the reason printed, when the back end refused any
    /// of it.
    bool ReadyThePlayer();

    /// The class that names a screen's sample and tour step: a mode's menu and a few others are shown by the frame's
    /// `ModalComponent` on their root, beside the screen's own component.
    static std::string ScreenName(const AModal& screen);
    /// The active node of that name under the root, the root included; a name of several parts apart by "/" names a
    /// node under one of the first part's name, for a name that a screen has more than once.
    static const Node* FindActive(const Node& root, std::string_view name);
    /// The pixel of the node's centre, for a node of a canvas, or of its position in the main camera's view; nothing
    /// when that is off the screen.
    static std::optional<Vector2> ScreenPointOf(const Node& node);
    /// A press and a release of the pointer there, a frame apart.
    static void Tap(Vector2 point);
    /// A tap on the node's centre; false when that is off the screen.
    static bool TapOn(const Node& node);
    /// A press at `from`, a move to `to` over a dozen frames and a release once the pointer has rested there for
    /// `restSeconds`: a finger's drag, slow enough not to fling.
    static void Drag(Vector2 from, Vector2 to, float restSeconds);
    /// A press and a release of the back key, a frame apart.
    static void PressBack();
    /// Turns the wheel over each scroll view that holds the node until its centre shows in the view, it and the
    /// node's corners clear of what stands over the view's edge (a bar over a list that runs on under it), as a player
    /// scrolls down to a button below the fold; false when it cannot be brought there.
    static bool ScrollIntoView(const Node& node);

private:
    /// Ends the running rainbow and treasure hunt, on the device and the back end.
    void EndRunsThatNoRoundPlays(ScreenSampleContext& context);
    /// Before the rounds, the screens that no round's navigation reaches as the player stands: a battle played to its
    /// end, what a player short of gold and gems is offered, and what the game shows by itself once the player holds
    /// what it answers. Each reached and checked as the rounds check theirs.
    void TakeTheLegs();
    /// A battle of a won place, paused and resumed, won by the developers' key, with the level that its experience
    /// completes: the HUD, the pause menu and the post-game screens.
    void PlayABattle();
    /// In the arena, the top bar's gold, which lists the arena's medals there.
    void ModeCoins();
    /// A duel of the arena from its screen's Fight, its first turns played by the player's bot and then won by the
    /// developers' key: the arena's pre-game, its post-game and what the duel's end brings.
    void ArenaDuel();
    /// A guild challenge that ended with its result unclaimed: the challenge's screen shows the result as it opens,
    /// whose claim opens the end's loot; its points fill the guild's chest, whose popup follows, and whose claim opens
    /// the chest's loot.
    void ChallengeEnd();
    /// The rounds' guild challenge in its preparation, whose screen opens the defence editor.
    void ChallengePreparation();
    /// Waits for the rounds' guild challenge to be in its duels, which the rounds open.
    void ChallengeDuels();
    /// The rounds' guild challenge in its duels: the rival's line-ups fought down by taps, each from the Attack of its
    /// bout on the challenge's screen through the duel's pre-game, battle and post-game back to that screen, until
    /// the rival's guild is wiped out, whose popup the screen then shows and whose Continue claims the wipe.
    void ChallengeDuelsByTaps();
    /// Waits for the popup over the challenge's screen, reached, and for its node `waiting` to go where it names one
    /// (what stands for a figure that the back end brings), taps its claim and goes past the loot that the claim
    /// opens; false, with the fault counted, when the popup offers no claim or no loot opens.
    bool ClaimOverTheChallenge(const std::function<AModal*()>& popup, const std::string& what,
                               std::string_view waiting = {});
    struct Trail;
    /// Leaves the challenge's screen that `TapAlong` opened by `trail`, by the back key, and the list of modes, which
    /// shows in its place then, by its way out.
    void LeaveTheChallenge(const std::vector<Trail>& trail);
    /// A screen that a leg opened and leaves open, what it was opened from, and how high the stack stood before.
    struct Trail {
        Ref<Node> from;
        Ref<AModal> opened;
        std::string name;
        size_t stackHeight = 0;
        std::string here;
    };
    /// Taps the buttons one after the other from the screen of the first name open on the map, each on the screen
    /// that the tap before opened, and leaves what they opened open, on `trail`; false, with the fault counted, when
    /// a tap opens nothing.
    bool TapAlong(const std::vector<std::string>& taps, std::vector<Trail>& trail);
    /// Leaves what `TapAlong` opened, the last first, as the rounds leave a screen.
    void GoBackAlong(const std::vector<Trail>& trail);
    /// Those of the screens that the tour knows (that have a sample or a step) as reached.
    void NoteReached(const std::set<std::string>& screens);
    /// With no gold, an idol's craft offers the gold that it lacks, and with no gems either, the gold's buy offers
    /// the gems; with both given back, the idol is crafted.
    void ShortOfGold();
    /// What the map shows by itself once the player holds what it answers: the claim of a battle pass's season that
    /// ended.
    void ShownByTheMap();
    /// Taps the buttons of the route one after the other from the screen open on the map of its first name, each
    /// on the screen that the tap before opened ("Tab+Button" on a tab of it first), and plays the last screen as a
    /// round does.
    void Follow(const std::vector<std::string>& route, std::function<void()> beforeEachTap = {});
    void Round(int round);
    /// Taps the button on the screen and plays what it opens.
    void Open(const Node& from, const std::string& button, int depth, const std::string& path);
    /// `screen` is the class of the screen whose node it is, which names its tour step.
    void Play(const Node& screenNode, std::string_view screen, int depth, const std::string& path);
    /// Taps a tab of the screen, which shows other content in place, and closes the popups that its content brings;
    /// false when the tab is not shown.
    bool TapInPlace(const Node& screenNode, const std::string& tab, const std::string& path);
    /// A lesson that stands over what the tap opened is closed by its OK, as a player would, one after the other.
    void GetPastLessons(const std::vector<const AModal*>& before, const std::string& here);
    /// A popup that comes by itself over the screen that the tap opened (an offer over the store) is looked at and
    /// closed by the back key, as a player does before using the screen.
    void GetPastPopupsOver(const std::vector<const AModal*>& before, const std::string& here);
    /// The loot that a claim opens over what the tap opened, or the idol that a craft made, is revealed and gone past
    /// by taps, as a player does.
    void GetPastLoot(const std::vector<const AModal*>& before);
    /// A popup that a tab's content brings over its screen, as the festival's arena brings its claim and its chest:
    /// reached, and closed by the back key.
    /// True when the popup had a free main action, which was tapped.
    bool TakeFreeMainAction(const AModal& popup, const std::string& here);
    void GetPastPopupsOfTab(const std::vector<const AModal*>& before, const std::string& here);
    /// Leaves a root of the play area by its way out, where its tour step names one; true when the map shows then.
    bool LeaveBy(const Node& from, const AModal& opened, std::string_view screen);
    /// Presses the back key until the stack is as high as it was and the screen that was opened is closed; false when
    /// it does not get there.
    bool BackTo(size_t stackHeight, AModal& opened);
    /// Where a node stands against the views of the scroll views that hold it, for a fault that names it.
    static std::string WhereItStands(const Node& node);
    /// Who may have taken a back key that did not leave its screen: the world tutorial's state and the topmost screen.
    std::string WhatHoldsTheBackKey() const;
    std::vector<const AModal*> ShownScreens() const;
    /// The screen that the stack holds now and did not before, the one shown last when there are several.
    AModal* NewestScreenSince(const std::vector<const AModal*>& before) const;
    void Fault(const std::string& what);

    QaClient& client;
    Options options;
    int faults = 0;
    bool firstRound = true;
    std::set<std::string> reached;
    /// The runs of the developers' guild challenges that `ReadyThePlayer` starts: one ended, and the rounds' own.
    std::string endedChallenge;
    std::string roundsChallenge;
    /// The route that `Follow` takes, while it takes it, and what it does on each screen before its tap there.
    const std::vector<std::string>* route = nullptr;
    std::function<void()> onTheWay;
};

}  // namespace grix
