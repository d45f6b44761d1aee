/*
 * Checks the screen shown after a defeat: which hint it displays, how its OK and developer's
 * button answer, and how its store offers fit and behave. Each test builds its own menus, fetches
 * the swipe from them and calls Show with a hint and two callbacks, the first for OK and the
 * second for the developer's next hint. The hints with a set of their own fill three text parts,
 * while ChangeLineup switches to a generic node with two variants. The last test follows an
 * offer's Buy through the popups behind it and then looks at the messages sent.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using Hint = EgpProgression::Hint;

// Returns the text as displayed, after any lookup of terms, which is what lets a test notice a
// term that was left raw.
std::string TextOf(const EndGameSwipe& swipe, std::string_view name) {
    const Node& node = Required(swipe.GetNode().FindDescendant(name));
    return std::string(Required(node.GetComponent<engine::Label>()).Text());
}

TEST(EndGameSwipe, ShowsEachHintsThreePartsOrTheGenericSuggestion) {
    TestMenus menus;
    EndGameSwipe& swipe = Required(menus.Menus().GetEndGameSwipe());
    const Node& parts = Required(swipe.GetNode().FindDescendant("DefaultHints"));
    const Node& generic = Required(swipe.GetNode().FindDescendant("GenericHint"));

    // The hints with three parts are the enum values from 0 up to kHintSets. ChangeLineup has to
    // lie outside that range, as the end of this test expects the generic node for it.
    for (int value = 0; value < EndGameSwipe::kHintSets; ++value) {
        const auto hint = static_cast<Hint>(value);
        SCOPED_TRACE(EnumName(hint));
        // The swipe is still open from the round before: Show has to replace the hint in place,
        // without a Close in between.
        swipe.Show(hint, [] {}, {});
        EXPECT_TRUE(swipe.IsOpen());
        EXPECT_TRUE(parts.IsActive());
        EXPECT_FALSE(generic.IsActive());
        const EndGameSwipe::HintSet& set = swipe.GetHintSet(hint);
        for (const auto& [name, term] :
             {std::pair{"LeftText", set.text}, {"MiddleText", set.middleText}, {"RightText", set.rightText}}) {
            EXPECT_FALSE(term.empty()) << name;
            // A term that finds no text would show its own key, so the key's prefix must not occur
            // in the label.
            EXPECT_EQ(TextOf(swipe, name).find("end_game/"), std::string::npos) << "no raw term: " << name;
        }
    }

    // Coming straight from a three-part hint, this also checks that the parts are switched off
    // again.
    swipe.Show(Hint::ChangeLineup, [] {}, {});
    EXPECT_FALSE(parts.IsActive());
    EXPECT_TRUE(generic.IsActive());
}

TEST(EndGameSwipe, TheGenericSuggestionFollowsHowTheBattleWasLost) {
    TestMenus menus;
    EndGameSwipe& swipe = Required(menus.Menus().GetEndGameSwipe());
    const Node& ranOut = Required(swipe.GetNode().FindDescendant("TurnsRanOut"));
    const Node& lineup = Required(swipe.GetNode().FindDescendant("LineupAdvice"));
    const Node& turns = Required(swipe.GetNode().FindDescendant("TurnsAdvice"));

    // Beaten on the board: other elements may do better. Out of turns: what wins is harder blows, not the elements.
    // The next defeat, on the board again, is told the line-up once more.
    for (const bool outOfTurns : {false, true, false}) {
        SCOPED_TRACE(outOfTurns ? "out of turns" : "out of health");
        // Show puts the generic hint back to the line-up advice, so ShowTurnsRanOut has to come
        // after it. Without that reset the third round would still show the advice of the second.
        swipe.Show(Hint::ChangeLineup, [] {}, {});
        if (outOfTurns) {
            swipe.ShowTurnsRanOut();
        }
        EXPECT_EQ(ranOut.IsActiveInHierarchy(), outOfTurns);
        EXPECT_EQ(lineup.IsActiveInHierarchy(), !outOfTurns);
        EXPECT_EQ(turns.IsActiveInHierarchy(), outOfTurns);
    }
}

TEST(EndGameSwipe, TheBackKeyIsItsOkAndTheDevelopersButtonWantsCheats) {
    TestMenus menus;
    EndGameSwipe& swipe = Required(menus.Menus().GetEndGameSwipe());
    int oks = 0;
    int nextHints = 0;
    // The callbacks count and do nothing else, so the test closes the swipe itself further down.
    swipe.Show(Hint::Raid, [&] { ++oks; }, [&] { ++nextHints; });
    engine::FrameLoop::Step();

    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(oks, 1);
    swipe.OnCheatNextHint();
    EXPECT_EQ(nextHints, 0) << "without cheat mode the developer's button does nothing";

    swipe.Close();
    EXPECT_FALSE(swipe.IsOpen());
}

TEST(EndGameSwipe, OffersTallerThanTheRoomLeftScrollWhileTheTitleAndOkStayOnScreen) {
    TestMenus menus;
    // The canvas gets its size before the swipe is shown, so that the layout below is worked out
    // for a known height of 960.
    menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    EndGameSwipe& swipe = Required(menus.Menus().GetEndGameSwipe());
    swipe.Show(Hint::Raid, [] {}, {});
    // Far taller than the room left, as the offers grow with the developers' texts under each of them.
    Node& tall = Node::Create("TallOffers", swipe.GetNode().FindDescendant("OffersContent"));
    tall.GetOrAddComponent<RectTransform>();
    // 1500 is more than the whole canvas height of 960, so the offers cannot fit whatever the
    // title and OK take up.
    tall.GetOrAddComponent<engine::LayoutElement>().SetPreferredHeight(1500);
    engine::FrameLoop::StepSeconds(0.5f);

    const engine::Camera& camera = Required(menus.Menus().menuCanvas.uiCamera.Get());
    const Rect screen = ScreenRectOf(menus.SafeCanvas(), camera);
    const auto shown = [&](std::string_view name) {
        return ScreenRectOf(Required(swipe.GetNode().FindDescendant(name)), camera);
    };
    // Screen y grows upwards: the title's upper edge is held against the top of the screen, and
    // OK's lower edge against the bottom.
    EXPECT_LE(shown("Title").Max().y, screen.Max().y) << "the title keeps its place at the top";
    EXPECT_GE(shown("OkButton").Min().y, screen.Min().y) << "and OK its place at the bottom";
    // The content must keep its height inside the smaller viewport; if it were squeezed to fit,
    // there would be nothing to scroll.
    EXPECT_GT(ScreenRectOf(tall, camera).Size().y, shown("Offers").Size().y) << "the offers scroll within theirs";
}

// A newcomer with fewer gems than the defeat's offer costs is led by its Buy to what the gems lack, not to a purchase.
TEST(EndGameSwipe, AnOfferBeyondThePlayersGemsLeadsToTheGemsTheyLack) {
    // The sample content is loaded before Make creates the player, and the menus are then built
    // for that player.
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& player = progression.Make();
    TestMenus menus(player);
    menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    EndGameSwipe& swipe = Required(menus.Menus().GetEndGameSwipe());
    swipe.Show(Hint::Raid, [] {}, {});
    engine::FrameLoop::StepSeconds(0.5f);
    const std::vector<StoreSpecialOffer*> offers = swipe.GetNode().GetComponentsInChildren<StoreSpecialOffer>();
    // Stops the test here when no offer is found, as front() on an empty vector is undefined.
    ASSERT_FALSE(offers.empty()) << "the sample's defeat offers";

    offers.front()->OnBuyButtonPressed();
    engine::FrameLoop::StepSeconds(2);
    // The offer's own popup, where it stands as a special offer, buys it with its own button.
    if (SpecialOfferPopup* offer = menus.Menus().GetSpecialOfferPopup(false); offer != nullptr && offer->IsOpen()) {
        // Depending on the offer, Buy may lead through this popup first. Pressing its button as
        // well brings both routes to the same end, the popup about the missing gems.
        offer->OnDirectPurhcase();
        engine::FrameLoop::StepSeconds(1);
    }
    // With false the getter may give null, so a popup that is missing and one that is closed both
    // fail the check below.
    const NotEnoughDiamondsPopup* lacking = menus.Menus().GetNotEnoughDiamondsPopup(false);
    EXPECT_TRUE(lacking != nullptr && lacking->IsOpen()) << "the gems the offer lacks";
    // Looks through the types of all messages sent, so a purchase request made at any step of the
    // route would be found.
    for (const std::string& type : progression.SentTypes()) {
        EXPECT_EQ(type.find("PURCHASE"), std::string::npos) << type;
    }
}

}  // namespace
}  // namespace grix
