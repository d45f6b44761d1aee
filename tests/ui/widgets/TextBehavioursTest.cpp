/*
 * Checks how a font name is picked from the installed ones and how two components keep a label's
 * font and width up to date. The components sit in a UiStage scene, where a size or text is
 * changed and one frame step lets them react before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/TextBehaviours.h"

namespace grix {
namespace {

// Preference goes by name and not by position: Arial wins although DejaVuSans is listed first.
// Without either preferred name the first entry is taken, and an empty list still yields "Arial".
TEST(UseSystemFont, PrefersArialThenTheKoreanFontThenWhateverIsInstalled) {
    const struct {
        std::vector<std::string> installed;
        std::string chosen;
    } cases[] = {{{"DejaVuSans", "Arial", "Apple SD Gothic Neo"}, "Arial"},
                 {{"DejaVuSans", "Apple SD Gothic Neo"}, "Apple SD Gothic Neo"},
                 {{"DejaVuSans", "NotoSans-Regular"}, "DejaVuSans"},
                 {{}, "Arial"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(UseSystemFont::ChooseFont(c.installed), c.chosen);
    }
}

TEST(UseSystemFont, GivesItsTextASystemFontAgainWhenTheSizeChanges) {
    UiStage stage;
    stage.ShowXml(
        R"(<Node name="Text" with="UseSystemFont" text="#Label" fontSize="28"><Label name="Label" text="Ok"/></Node>)");
    auto& label = stage.Get<engine::Label>("Label");
    const engine::Font* first = label.Style().font;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(label.Style().fontSize, 28);

    // The size is changed on the component and not on the label, so a frame has to pass before the
    // label is checked.
    stage.Get<UseSystemFont>("Text").fontSize = 40;
    engine::FrameLoop::Step();
    EXPECT_EQ(label.Style().fontSize, 40);
    EXPECT_NE(label.Style().font, nullptr);
}

TEST(MaxTextWidth, CapsTheWidthThatItsTextAsksFor) {
    UiStage stage;
    Node& node = stage.ShowXml(R"(<Label name="Name" wrap="false" fontSize="30" text="x"/>)");
    engine::Label& label = *node.GetComponent<engine::Label>();
    engine::LayoutElement& element = node.AddComponent<engine::LayoutElement>();
    MaxTextWidth& cap = node.AddComponent<MaxTextWidth>();
    cap.maxWidth = 300;

    label.SetText("A rather long player name that does not fit at all");
    // Makes sure that the text really is wider than 300, since otherwise the cap would have
    // nothing to cut.
    ASSERT_GT(label.PreferredLength(engine::Axis::Horizontal), 300);
    engine::FrameLoop::Step();
    EXPECT_FLOAT_EQ(element.PreferredWidth(), 300);

    label.SetText("Ana");
    engine::FrameLoop::Step();
    EXPECT_FLOAT_EQ(element.PreferredWidth(), label.PreferredLength(engine::Axis::Horizontal));
    EXPECT_LT(element.PreferredWidth(), 300);

    // An unchanged text is not measured again.
    element.SetPreferredWidth(7);
    engine::FrameLoop::Step();
    EXPECT_FLOAT_EQ(element.PreferredWidth(), 7);
}

}  // namespace
}  // namespace grix
