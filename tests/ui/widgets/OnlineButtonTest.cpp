/*
 * Checks the buttons of the widget library on a test stage built from small XML snippets. A test
 * fetches the button by its node name, changes its state or clicks it, and then reads the outcome:
 * interactability, active nodes, recorded callbacks, caption or tint. Where a change takes time,
 * frames are stepped before the result is read.
 */
#include <gtest/gtest.h>

#include "core/text/Localization.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/buttons/MultiImageButton.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

TEST(SubmitButton, IsUsableOnlyWhenWantedAndNotWaiting) {
    UiStage stage;
    stage.ShowXml(R"(<SubmitButton name="Send"/>)");
    auto& submit = stage.Get<SubmitButton>("Send");
    auto& button = stage.Get<engine::Button>("Send");
    EXPECT_TRUE(button.IsInteractable());

    submit.SetWaiting(true);
    EXPECT_TRUE(stage.Find("Spinner").IsActive());
    EXPECT_FALSE(button.IsInteractable());
    // The end of the wait alone makes the button usable again, since nobody has withdrawn it yet.
    // The next call withdraws it while nothing is waiting, so both conditions are seen to block on
    // their own.
    submit.SetWaiting(false);
    EXPECT_FALSE(stage.Find("Spinner").IsActive());
    EXPECT_TRUE(button.IsInteractable());
    submit.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
}

TEST(OnlineButton, RunsOnlyItsNewestListenerAndHidesWithoutOne) {
    UiStage stage;
    stage.ShowXml(R"(<Node><OnlineButton name="Claim"/></Node>)");
    auto& online = stage.Get<OnlineButton>("Claim");
    std::vector<int> clicks;

    online.OnClick([&] { clicks.push_back(1); });
    // The second listener replaces the first. If listeners were added up, the click would record 1
    // and 2.
    online.OnClick([&] { clicks.push_back(2); });
    stage.Click("Claim");
    EXPECT_EQ(clicks, (std::vector<int>{2}));

    // An empty function counts as no listener, and the whole node is switched off, not just made
    // unclickable.
    online.OnClick({});
    EXPECT_FALSE(stage.Find("Claim").IsActive());
}

TEST(OnlineButton, WarnsUntilItIsGivenAService) {
    UiStage stage;
    stage.ShowXml(R"(<OnlineButton name="Claim"/>)");
    // The warning is looked for after a frame has run, with nothing given to the button before it.
    Step();
    EXPECT_TRUE(TestLog::Contains("OnlineButton not initialized: "));
}

TEST(ButtonEx, RaisesPressAndReleaseBesidesItsClick) {
    UiStage stage;
    stage.ShowXml(R"(<ButtonEx with="Image" name="Hold" size="100 50"/>)");
    auto& button = stage.Get<ButtonEx>("Hold");
    std::vector<std::string> raised;
    button.onDown.Subscribe(&button, [&] { raised.push_back("down"); });
    button.onUp.Subscribe(&button, [&] { raised.push_back("up"); });
    button.onClick.Subscribe(&button, [&] { raised.push_back("click"); });

    stage.Click("Hold");

    // The order matters as much as the events: the release is raised before the click that it
    // completes.
    EXPECT_EQ(raised, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(TextButtonBlueprint, CaptionsItsButtonByItsTermInTheCurrentLanguage) {
    TempFolder folder;
    folder.Write("languages.txt", "English = en\nSwedish = sv\n");
    folder.Write("English/all.txt", "quests/claim = Claim\n");
    folder.Write("Swedish/all.txt", "quests/claim = Hämta\n");
    Localization::Load(folder.Path());
    // The template is registered in memory under the path that buttonBlueprint names below. Its #
    // attributes point at the nodes Press and Caption inside it.
    engine::Assets::AddFile("tests/text_button.xml", R"(
        <Node with="TextButton" button="#Press" label="#Caption">
          <HitArea name="Press" with="Button" size="120 48"/>
          <Label name="Caption"/>
        </Node>)");
    UiStage stage;
    stage.ShowXml(R"(<Node name="Holder" with="TextButtonBlueprint" buttonLabelTerm="quests/claim"
                           buttonBlueprint="tests/text_button.xml"/>)");
    TextButton& button = Required(stage.Get<TextButtonBlueprint>("Holder").GetButton());
    EXPECT_EQ(button.label->Text(), "Claim");

    // The button fetched above is kept, so its label must be rewritten in place when the language
    // changes; a caption set just once would stay "Claim".
    ASSERT_TRUE(Localization::SetCurrentLanguage("Swedish"));
    EXPECT_EQ(button.label->Text(), "Hämta");
}

TEST(MultiImageButton, TintsEveryPartOfItsVisualAlike) {
    UiStage stage;
    stage.ShowXml(R"(<Node>
      <HitArea name="Play" with="MultiImageButton" size="160 54" targetGraphic="#Face" disabledTint="#808080">
        <Node name="Visual">
          <Image name="Face" sprite="ui/sprites/button_blue.svg"/>
          <Image name="Frame" sprite="ui/sprites/pill.svg"/>
          <Icon name="Glyph" sprite="ui/sprites/check.svg"/>
        </Node>
      </HitArea>
    </Node>)");
    auto& button = stage.Get<MultiImageButton>("Play");
    const auto tintOf = [&](std::string_view name) { return stage.Get<engine::Graphic>(name).Tint().ToBytes(); };

    button.SetInteractable(false);
    // The tint is read after a full second, so that a gradual change has time to finish.
    engine::FrameLoop::StepSeconds(1);
    // The hexadecimal 80 of disabledTint is 128 in each channel, and the images are white to begin
    // with, so the tint itself is what shows.
    EXPECT_EQ(tintOf("Face"), Color::FromBytes(128, 128, 128).ToBytes());
    // Only Face is named as the targetGraphic; Frame and Glyph have to follow because they are
    // parts of the same visual.
    EXPECT_EQ(tintOf("Frame"), tintOf("Face"));
    EXPECT_EQ(tintOf("Glyph"), tintOf("Face"));
    // The button's own graphic lies outside the visual and keeps its white tint.
    EXPECT_EQ(stage.Get<engine::Graphic>("Play").Tint().ToBytes(), Color::White().ToBytes());

    // A part that is destroyed between two changes must not stop the remaining ones from being
    // tinted.
    stage.Find("Glyph").Destroy();
    button.SetInteractable(true);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(tintOf("Frame"), Color::White().ToBytes());
}

}  // namespace
}  // namespace grix
