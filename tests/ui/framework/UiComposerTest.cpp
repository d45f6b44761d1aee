/*
 * Builds small node trees from XML, applies composer commands to them and checks the changed nodes
 * and the logged errors. A command finds its target by a name pattern or by a locator id, and
 * values in braces are filled in from the parameters before use. Applying a first time and
 * re-applying with changed parameters are separate calls, and the tests that cover re-applying
 * pass the same command list to both. Bad values are expected to be logged and to fall back, not
 * to stop the composer.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/store/UiComposerCommands.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/GrixUiComposerCommandHandler.h"
#include "ui/framework/composer/SceneNodeFinder.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/framework/composer/UiComposerCommandHandlers.h"
#include "ui/widgets/UIGradient.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

// Targets nodes by name pattern, so the nodes need no locator. The modifiers are written as
// name=value pieces with semicolons between them.
UiComposerTargetCommand Modify(std::string namePattern, std::string modifiers) {
    return {.namePattern = std::move(namePattern),
            .command = std::make_shared<UiComposerModifierCommand>(std::move(modifiers))};
}

// Targets a locator by its id. The asset id may hold a placeholder such as "{time}", which is
// filled in when the command is applied.
UiComposerTargetCommand Widget(std::string locatorId, GrixUiComposerCommand::WidgetType type, std::string assetId) {
    return {.locatorId = std::move(locatorId), .command = std::make_shared<GrixUiComposerCommand>(type, assetId)};
}

/// A composable template on a stage, with the game's handlers. The menus come after the template: adding a template
/// forgets the templates loaded before it.
class Composition {
public:
    // The root is a node owned by the stage, so the reference is good only while the stage lives.
    explicit Composition(std::string_view xml) : root(stage.ShowXml(xml)), menus(std::make_unique<TestMenus>()) {
        composer = GrixUiComposer::CreateComposer(*menus->Menus().widgetInstantiator, "test", root);
    }

    // The list lives only for this call. Tests that re-apply keep a list of their own and call the
    // composer directly.
    void Apply(std::vector<UiComposerTargetCommand> commands) {
        composer->InitAndApplyCommands(&commands, &parameters);
    }

    // Members are built in the order they stand here, which puts the menus after the stage's
    // template, and destroyed in reverse, so the composer goes before the menus whose instantiator
    // it was given. Reordering them would break both.
    UiStage stage;
    Node& root;
    std::unique_ptr<TestMenus> menus;
    StringReplaceParameters parameters;
    std::unique_ptr<UiComposer> composer;
};

// One string carries several modifiers. A single scale number changes x alone, giving (2, 1, 1),
// the move is added to where the node stood, and neither the space before a semicolon nor the
// capitals of FALSE get in the way.
TEST(UiComposer, ModifiersChangeTheNodesTheirPatternNames) {
    Composition composition(R"(<Node name="Root"><Image name="Art" size="100 100"/></Node>)");
    Node& art = composition.stage.Find("Art");
    const Vector2 placed = art.GetRect().AnchoredPosition();
    // The expected error is announced before the call that logs it.
    TestLog::ExpectError(R"(Can't parse modifier "bogus" from "bogus=1")");

    composition.Apply({Modify("Art", "scale=2; move=10,-5 ;enable=FALSE;bogus=1;nothing")});

    EXPECT_EQ(art.LocalScale(), Vector3(2, 1, 1));
    EXPECT_EQ(art.GetRect().AnchoredPosition(), placed + Vector2(10, -5));
    EXPECT_FALSE(art.IsActive());
}

// The two fallbacks differ: a move with four numbers is dropped whole and the node stays put,
// while an unreadable scale counts as 0 and flattens the node in x.
TEST(UiComposer, BadNumbersFallBackAndAreLogged) {
    Composition composition(R"(<Node name="Root"><Image name="Art" size="100 100"/></Node>)");
    Node& art = composition.stage.Find("Art");
    const Vector2 placed = art.GetRect().AnchoredPosition();
    TestLog::ExpectError(R"(Too many inputs to value "1,2,3,4" from "move=1,2,3,4")");
    TestLog::ExpectError(R"(Can't parse numeric "abc" from "scale=abc")");

    composition.Apply({Modify("Art", "move=1,2,3,4;scale=abc")});

    EXPECT_EQ(art.GetRect().AnchoredPosition(), placed);
    EXPECT_EQ(art.LocalScale(), Vector3(0, 1, 1));
}

TEST(UiComposer, ColoursReadHexAndFallBackToWhite) {
    const struct {
        // The last two hex digits are the alpha: 80 is 128, so 128 / 255 or about 0.5.
        const char* piece;
        Color expected;
        bool warns;
    } cases[] = {
        {"color=#00FF0080", Color(0, 1, 0, 128 / 255.0f), false},
        {"color=", Color::White(), false},
        {"color=nope", Color::White(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        // The image starts black, so white in the result can only have come from the fallback.
        Composition composition(R"(<Node name="Root"><Image name="Art" color="#000000"/></Node>)");
        composition.Apply({Modify("Art", c.piece)});

        EXPECT_EQ(composition.stage.Get<engine::UiImage>("Art").GetColor(), c.expected);
        EXPECT_EQ(TestLog::Contains("Invalid color value \"nope\""), c.warns);
    }
}

// The four colours go clockwise from the top left: top right, bottom right, bottom left. With
// fewer the given ones aren't used in part; an error is logged and the corners go back to white.
TEST(UiComposer, AGradientNeedsFourColours) {
    Composition composition(R"(<Node name="Root"><Image name="Art" with="UIGradient"/></Node>)");
    UIGradient& gradient = composition.stage.Get<UIGradient>("Art");
    composition.Apply({Modify("Art", "gradient=#FF0000,#00FF00,#0000FF,#000000")});
    EXPECT_EQ(gradient.m_topLeftColor, Color::Red());
    EXPECT_EQ(gradient.m_topRightColor, Color::Green());
    EXPECT_EQ(gradient.m_bottomRightColor, Color::Blue());
    EXPECT_EQ(gradient.m_bottomLeftColor, Color::Black());

    Composition threeColours(R"(<Node name="Root"><Image name="Art" with="UIGradient"/></Node>)");
    UIGradient& reset = threeColours.stage.Get<UIGradient>("Art");
    // Sets the corners to red first, so that white afterwards proves a reset and not merely an
    // untouched gradient.
    reset.SetColors(Color::Red(), Color::Red(), Color::Red(), Color::Red());
    TestLog::ExpectError(R"(Invalid input amounts to value "#FF0000,#00FF00,#0000FF")");
    threeColours.Apply({Modify("Art", "gradient=#FF0000,#00FF00,#0000FF")});
    EXPECT_EQ(reset.m_topLeftColor, Color::White());
    EXPECT_EQ(reset.m_bottomLeftColor, Color::White());
}

// A number picks the one child to show by its index from 0, so "2" shows the third, and -1 matches
// none and hides them all. A value that is neither number nor bool is logged and leaves the
// children as they were. A bool, tried at the end, switches the locator node itself.
TEST(UiComposer, AToggleShowsTheLocatorOrOneChild) {
    const struct {
        const char* value;
        std::vector<bool> shown;
    } cases[] = {
        {"2", {false, false, true, false}},
        {"-1", {false, false, false, false}},
        {"maybe", {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Composition composition(R"(<Node name="Root"><Node name="Tabs" with="UiComposerLocatorComponent" id="Tabs">
                                     <Node/><Node/><Node/><Node/></Node></Node>)");
        // Compares as a string_view, because == on two char pointers would compare addresses. The
        // logged message quotes the placeholder and not the value that was filled in.
        if (std::string_view(c.value) == "maybe") {
            TestLog::ExpectError(R"(Error parsing value "{tab}" as bool or int.)");
        }
        composition.parameters.AddOrReplaceParameter("tab", c.value);
        composition.Apply({UiComposer::CreateToggleCommand("Tabs", std::string("{tab}"))});

        Node& tabs = composition.stage.Find("Tabs");
        for (int i = 0; i < tabs.ChildCount(); ++i) {
            EXPECT_EQ(tabs.GetChild(i).IsActive(), c.shown[i]) << "child " << i;
        }
    }

    Composition composition(R"(<Node name="Root"><Node name="Badge" with="UiComposerLocatorComponent" id="Badge"/>
                               </Node>)");
    composition.Apply({UiComposer::CreateToggleCommand("Badge", false)});
    EXPECT_FALSE(composition.stage.Find("Badge").IsActive());
}

TEST(UiComposer, AnEmptyTextHidesItsLabelUntilAReapplyGivesItOne) {
    Composition composition(R"(<Node name="Root"><Label name="Title" with="UiComposerLocatorComponent" id="Title"/>
                               </Node>)");
    Node& title = composition.stage.Find("Title");
    // The command keeps the placeholder and not the text, which is why the same list can give
    // another result once the parameter has changed.
    const std::vector<UiComposerTargetCommand> commands = {UiComposer::CreateTextCommand("Title", "{name}")};
    composition.parameters.AddOrReplaceParameter("name", "");
    composition.composer->InitAndApplyCommands(&commands, &composition.parameters);
    EXPECT_FALSE(title.IsActive());

    composition.parameters.AddOrReplaceParameter("name", "Winter Feast");
    // The title is inactive at this point, so a re-apply has to reach locators that are switched
    // off as well.
    composition.composer->ReapplyCommands(commands, &composition.parameters);
    EXPECT_TRUE(title.IsActive());
    EXPECT_EQ(composition.stage.Get<Label>("Title").Text(), "Winter Feast");
}

// The time is written as seconds left, a slash and the whole duration, so "90/600" is 90 seconds
// left of ten minutes. The first apply puts a clock into the slot and a re-apply has to find that
// clock again.
TEST(UiComposer, ACooldownClockReadsSecondsLeftOfADuration) {
    using WidgetType = GrixUiComposerCommand::WidgetType;
    Composition composition(R"(<Node name="Root"><Node name="Clock" with="UiComposerLocatorComponent" id="Clock"/>
                               </Node>)");
    Node& slot = composition.stage.Find("Clock");
    const std::vector<UiComposerTargetCommand> commands = {Widget("Clock", WidgetType::CooldownClock, "{time}")};
    composition.parameters.AddOrReplaceParameter("time", "90/600");
    composition.composer->InitAndApplyCommands(&commands, &composition.parameters);
    ASSERT_EQ(slot.ChildCount(), 1);
    ASSERT_NE(slot.GetComponentInChildren<CooldownClock>(true), nullptr);

    composition.parameters.AddOrReplaceParameter("time", "30/600");
    composition.composer->ReapplyCommands(commands, &composition.parameters);
    EXPECT_EQ(slot.ChildCount(), 1) << "a re-apply updates the clock it made";

    // Three ways to be refused: no duration, a part that is no number, and a part too many.
    for (const char* bad : {"90", "a/600", "1/2/3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GrixUiComposerCommandHandler::ParseCooldownTime(bad));
    }
    const auto time = GrixUiComposerCommandHandler::ParseCooldownTime("3600/86400");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->timeLeft, TimeSpan::FromHours(1));
    EXPECT_EQ(time->duration, TimeSpan::FromDays(1));

    Composition badTime(
        R"(<Node name="Root"><Node name="Clock" with="UiComposerLocatorComponent" id="Clock"/></Node>)");
    TestLog::ExpectError("Error parsing time for CooldownClock.");
    // An unreadable time is logged and no clock is made, so the slot stays empty.
    badTime.Apply({Widget("Clock", WidgetType::CooldownClock, "a/600")});
    EXPECT_EQ(badTime.stage.Find("Clock").ChildCount(), 0);
}

/// Notes the names of the locators that text commands reach, in order.
class RecordingHandler final : public IUiComposerCommandHandler {
public:
    explicit RecordingHandler(std::vector<std::string>& reached) : reached(reached) {}
    void InitLocator(Node&) override {}
    // Ignores the command and its parameters; which locators are reached, and in what order, is
    // all that the test below compares.
    void ApplyCommand(const IUiComposerCommand&, Node& locator, const IStringReplaceParameters*, bool) override {
        reached.push_back(locator.Name());
    }

private:
    // The handler is moved into the composer and writes here for as long as that lives, so the
    // vector has to be declared before the composer.
    std::vector<std::string>& reached;
};

// One id may have several locators, some marked by a component and some listed at the root. The
// result Third, First, Second is the reverse of a list that starts with the listed node and goes
// on with the marked ones in tree order. An id without locators, "Missing", is passed over.
TEST(UiComposer, LocatorsOfOneIdAreReachedLastFirstAndDestroyedOnesAreDropped) {
    UiStage stage;
    Node& root = stage.ShowXml(R"(<Node name="Root" with="UiComposerComponent">
                                    <locators><item id="Price" locator="#Second"/></locators>
                                    <Node name="First" with="UiComposerLocatorComponent" id="Price"/>
                                    <Node name="Second"/>
                                    <Node name="Third" with="UiComposerLocatorComponent" id="Price"/>
                                    <Node name="Alone" with="UiComposerLocatorComponent" id="Alone"/>
                                  </Node>)");
    std::vector<std::string> reached;
    auto handlers = std::make_unique<UiComposerCommandHandlerCollection>();
    handlers->AddCommandHandler<UiComposerTextCommand>(std::make_unique<RecordingHandler>(reached));
    UiComposer composer(std::move(handlers), UiComposerLocatorsCollector::Collect(root));
    const std::vector<UiComposerTargetCommand> commands = {UiComposer::CreateTextCommand("Price", "x"),
                                                           UiComposer::CreateTextCommand("Missing", "x"),
                                                           UiComposer::CreateTextCommand("Alone", "x")};
    composer.InitAndApplyCommands(&commands, nullptr);
    EXPECT_EQ(reached, (std::vector<std::string>{"Third", "First", "Second", "Alone"}));

    // Destroys the nodes at once, since no frame runs before the re-apply.
    stage.Find("Second").DestroyNow();
    stage.Find("First").DestroyNow();
    stage.Find("Alone").DestroyNow();
    reached.clear();
    composer.ReapplyCommands(commands, nullptr);
    EXPECT_EQ(reached, (std::vector<std::string>{"Third"}));
    // An id whose last locator is gone loses its entry, while "Price" keeps the one that is left.
    EXPECT_FALSE(composer.GetLocators().locators.contains("Alone"));
    EXPECT_EQ(composer.GetLocators().locators.at("Price").size(), 1u);
}

// A plain term matches the whole name and "~" any name that contains it. "!" finds the names that
// contain the term except the exact one, so "!Icon" gives IconBig and SmallIcon but not Badge.
TEST(SceneNodeFinder, TermsMatchExactlyOrByPartAndExclamationExcludesTheExactName) {
    UiStage stage;
    Node& root = stage.ShowXml(R"(<Node name="Root"><Node name="Icon"/><Node name="IconBig"><Node name="SmallIcon"/>
                                  </Node><Node name="Badge"/></Node>)");
    const auto names = [&](std::string_view pattern) {
        std::vector<std::string> found;
        for (const Node* node : SceneNodeFinder::FindSceneNodes(pattern, root)) {
            found.push_back(node->Name());
        }
        return found;
    };

    EXPECT_EQ(names("Icon"), (std::vector<std::string>{"Icon"}));
    EXPECT_EQ(names("~Icon"), (std::vector<std::string>{"Icon", "IconBig", "SmallIcon"}));
    EXPECT_EQ(names("!Icon"), (std::vector<std::string>{"IconBig", "SmallIcon"}));
    // The exclusion reaches across terms: "Icon" alone would have found Icon, and "!Icon" takes it
    // out again. The rest follows the order of the terms.
    EXPECT_EQ(names("Badge;Icon;!Icon"), (std::vector<std::string>{"Badge", "IconBig", "SmallIcon"}));
    // Results of different terms are joined without removing repeats, so a node matched by two of
    // them is returned twice.
    EXPECT_EQ(names("Badge;~Badge"), (std::vector<std::string>{"Badge", "Badge"}));
}

}  // namespace
}  // namespace grix
