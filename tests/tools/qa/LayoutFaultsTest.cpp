/*
 * Shows small screens built from XML on a test stage and checks what LayoutFaults::Find reports
 * about them. The table pairs each screen with the pieces of the one message it must give, or with
 * none where the layout is sound, and a single parameterized body runs every row. A separate test
 * covers a scroll list, because it has to move the content and step a frame before looking. Find
 * takes no argument, so the stage must still be standing when it is called.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/controls/ScrollView.h"
#include "support/engine/UiStage.h"
#include "tools/qa/screens/LayoutFaults.h"

namespace grix {
namespace {

// The members are views, so their text must outlive the copies that gtest keeps of each row; the
// string literals in the table do.
struct Case {
    // Also becomes the test's name, so two rows must still differ once their punctuation and
    // spaces are replaced.
    std::string_view name;
    std::string_view xml;
    /// What the one fault says, in parts, or nothing where there is no fault.
    std::vector<std::string_view> says;
};

// Each screen stands on the stage's canvas of 540x960 units, a panel in its middle.
const Case kCases[] = {
    {"a row that fits its plate",
     R"(<Panel with="Row" anchor="center" size="300 80" padding="8" spacing="8">
          <Icon name="Sign" sprite="ui/sprites/chevron.svg" size="40 40"/>
          <Text name="Words" flex="1" align="Left" text="Ready"/>
        </Panel>)",
     {}},
    {"a text cut short by its box",
     R"(<Panel with="Row" anchor="center" size="300 80" padding="8">
          <Text name="Words" style="oneLine" minFontSize="18" flex="1"
                text="A name far too long for the little row that has to hold it whole"/>
        </Panel>)",
     {"Words the text \"A name far too long for the little row that has to hold it whole\" at (",
      "is cut short by its box"}},
    {"a row's content past its plate",
     R"(<Well name="Plate" with="Row" anchor="center" size="200 80" spacing="8" align="Left">
          <Icon name="First" sprite="ui/sprites/chevron.svg" size="90 40"/>
          <Icon name="Second" sprite="ui/sprites/chevron.svg" size="90 40"/>
          <Icon name="Third" sprite="ui/sprites/chevron.svg" size="90 40"/>
        </Well>)",
     {"Third the icon at (", "runs past its plate Plate at ("}},
    {"two texts of a row over one another",
     R"(<Panel with="Row" anchor="center" size="300 80" spacing="-60">
          <Text name="Left" width="120" align="Right" text="Harbour"/>
          <Text name="Right" width="120" align="Left" text="Gate"/>
        </Panel>)",
     {"Left the text \"Harbour\" at (", "overlaps", "Right the text \"Gate\" at ("}},
    {"a text past the screen's edge",
     R"(<Text name="Words" anchor="left" size="200 40" at="-60 0" text="Leaving the screen"/>)",
     {"Words the text \"Leaving the screen\" at (-", "runs past the screen's edge"}},
    {"a text that a mask cuts",
     R"(<Panel name="Window" with="RectMask" anchor="center" size="120 60">
          <Text name="Words" anchor="center" size="300 40" wrap="false" text="Wider than its window"/>
        </Panel>)",
     {"Words the text \"Wider than its window\" at (", "is cut by Window at ("}},
    {"a badge on its tile's corner by its own anchors",
     R"(<Card with="Row" anchor="center" size="200 100" padding="8">
          <Node name="Tile" with="Rect" size="80 80">
            <Icon name="Badge" sprite="ui/sprites/chevron.svg" anchor="top-right" size="24 24" at="12 12"/>
          </Node>
        </Card>)",
     {}},
    {"a panel over a row, hiding what it covers",
     R"(<Node with="Rect" anchor="fill">
          <Column anchor="center" size="300 120" spacing="-100">
            <Text name="Under" height="40" text="Behind the tip"/>
            <Panel name="Tip" height="100" with="Column" padding="8">
              <Text name="Over" height="40" text="The tip's own words"/>
            </Panel>
          </Column>
        </Node>)",
     {}},
};

class LayoutFaultsOf : public testing::TestWithParam<Case> {};

TEST_P(LayoutFaultsOf, FindsWhatIsCutOrOverlapsAndNothingElse) {
    const Case& one = GetParam();
    UiStage stage;
    stage.ShowXml(one.xml);
    const std::vector<std::string> faults = LayoutFaults::Find();
    // A sound layout must give no fault at all, and the return keeps front() below from being
    // reached with an empty list.
    if (one.says.empty()) {
        EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
        return;
    }
    // Exactly one fault is wanted, so a pair of overlapping texts may not be told once from each
    // side. In the plate of 200, icons of 90 with gaps of 8 end at 90, 188 and 286, so the third
    // alone runs out.
    ASSERT_EQ(faults.size(), 1u) << fmt::format("{}", fmt::join(faults, "\n"));
    // Each part is sought by itself, which leaves the coordinates between them, and the order of
    // the parts, unchecked.
    for (const std::string_view part : one.says) {
        EXPECT_NE(faults.front().find(part), std::string::npos) << part << " in " << faults.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutFaultsOf, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name(info.param.name);
    // gtest takes only letters, digits and underscores in a name: "a row's content past its plate"
    // becomes "a_row_s_content_past_its_plate". The cast is needed because isalnum is undefined
    // for a negative char.
    std::ranges::replace_if(
        name, [](char letter) { return std::isalnum(static_cast<unsigned char>(letter)) == 0; }, '_');
    return name;
});

// A scroll list's rows scroll out of its window along the way it scrolls, which is no fault; across it, what the
// window cuts is.
TEST(LayoutFaults, ARowScrolledHalfOutOfItsListIsNoFault) {
    UiStage stage;
    // Four rows of 80 and three gaps of 8 make 344 units in a window of 200, which leaves 144 to
    // scroll. The position counts from the bottom, so 0.11 puts 0.89 x 144, about 128, above the
    // window: the middle of the second row, which spans 88 to 168.
    stage.ShowXml(R"(<ScrollView name="List" anchor="center" size="300 200">
                       <Column anchor="top-edge" fitHeight="true" spacing="8">
                         <Text height="80" text="First"/>
                         <Text height="80" text="Second"/>
                         <Text height="80" text="Third"/>
                         <Text name="Wide" height="80" wrap="false" text="A line of words far wider than the narrow list that has to hold it"/>
                       </Column>
                     </ScrollView>)");
    // The second row's words stand half out of the list's top.
    stage.Get<engine::ScrollView>("List").SetVerticalPosition(0.11f);
    // The frame lets the list settle at its new position before the faults are sought.
    engine::FrameLoop::Step();

    const std::vector<std::string> faults = LayoutFaults::Find();
    // The single fault also proves that the first row, wholly scrolled away, and the second, half
    // away, are not reported.
    ASSERT_EQ(faults.size(), 1u) << fmt::format("{}", fmt::join(faults, "\n"));
    EXPECT_NE(faults.front().find("Wide the text"), std::string::npos) << faults.front();
    EXPECT_NE(faults.front().find("is cut by List"), std::string::npos) << faults.front();
}

}  // namespace
}  // namespace grix
