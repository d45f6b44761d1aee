/*
 * Plays a new player's intro up to a first battle that is made to fail, then checks the popup that
 * reports it and the retry behind its button. The location's type is changed only once the loader
 * has brought up the globals and the intro, and put back before the retry. Taps drive the whole
 * flow, and a counter on onEncounterStarting tells a refused start from a real one.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "presentation/intro/IntroMain2.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

// Usable only once the loader has set up the globals, which the test waits for by stepping until
// the intro exists.
Globals& Root() {
    return Required(Globals::GetDontCreate());
}

// Gives null when there are no menus yet, no popup, or one that is not open, so it can be polled
// from any frame.
MessagePopup* OpenMessage() {
    MenuSystems* menus = Root().menuSystems.get();
    MessagePopup* popup = menus != nullptr ? menus->GetMessagePopup(false) : nullptr;
    return popup != nullptr && popup->IsOpen() ? popup : nullptr;
}

// Clicks the middle of the button as its canvas camera shows it, so the press takes the same path
// as a player's and does not call the handler directly.
void Tap(const engine::Button& button) {
    engine::Canvas& canvas = Required(button.GetNode().GetComponentInParent<engine::Canvas>());
    TestInput::Click(ScreenRectOf(button.GetNode(), Required(canvas.FindCamera())).Center());
}

TEST(IntroFirstStart, ARefusedStartSaysWhyAndOffersARetryThatStartsTheFirstBattleOnceItsCauseIsPutRight) {
    PrepareClientStartUp(RefusingUrl());
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return engine::Scene::FindComponent<IntroMain2>() != nullptr; }, 60));

    // The first place played as a match against players: the device refuses it for a line-up that is not whole.
    LocationConfig& first = const_cast<LocationConfig&>(Required(Root().gameConfig->standardLocations.firstLocation));
    // The reference points into the loaded config, not at a copy, so the intro sees the change and
    // the old type must be kept to restore it.
    const LocationType type = first.type;
    first.type = LocationType::Pvp;
    TestLog::ExpectError("Can't play PvP without full lineup");

    int starts = 0;
    // Serves as the key of the subscription; the same address removes it at the end.
    Tracked counter;
    EncounterProgression& encounters = *Root().userProgression->encounterProgression;
    encounters.onEncounterStarting.Subscribe(&counter, [&starts] { ++starts; });

    MessagePopup* refusal = nullptr;
    // At most 3000 rounds of 0.1 seconds, about 300 seconds of game time. If the battle starts
    // after all, the loop ends with refusal still null and the assertion below fails.
    for (int round = 0; round < 3000 && refusal == nullptr && !FirstCampaignBattleRuns(); ++round) {
        TapTheWayOn();
        engine::FrameLoop::StepSeconds(0.1f);
        refusal = OpenMessage();
    }
    ASSERT_NE(refusal, nullptr) << "the refused start says so";
    EXPECT_EQ(starts, 0);
    const Node& ok = Required(refusal->GetNode().FindDescendant("OkButton"));
    EXPECT_EQ(Required(Required(ok.FindDescendant("OkText")).GetComponent<Label>()).Text(), "Try again");
    const Node& description = Required(refusal->GetNode().FindDescendant("Description"));
    EXPECT_EQ(Required(description.GetComponent<Label>()).Text(), "Can't play PvP without full lineup")
        << "the refusal says why, not that the server is out of reach";
    EXPECT_FALSE(FirstCampaignBattleRuns());

    // Waiting changes nothing: the popup stays, and nothing starts behind it.
    engine::FrameLoop::StepSeconds(3);
    // Comparing pointers shows that the same popup is still open.
    EXPECT_EQ(OpenMessage(), refusal);
    EXPECT_EQ(starts, 0);

    // Must come before the tap, since the retry would otherwise meet the same refusal.
    first.type = type;
    Tap(Required(ok.GetComponent<engine::Button>()));
    EXPECT_TRUE(engine::FrameLoop::StepUntil([] { return FirstCampaignBattleRuns(); }, 60))
        << "the retry starts the first battle";
    // Leaves time for a second start to show up in the counter.
    engine::FrameLoop::StepSeconds(2);
    EXPECT_EQ(starts, 1) << "started once";
    EXPECT_EQ(OpenMessage(), nullptr);
    // The handler writes to the local starts, so it is removed before that variable goes out of
    // scope.
    encounters.onEncounterStarting.Unsubscribe(&counter);
}

}  // namespace
}  // namespace grix
