/*
 * Checks the progress bar first inside a unit card, where its place on the screen matters, and
 * then alone, where its fill and text do. The tests read the image and label straight from the
 * component after Init has set the word behind the numbers and SetProgress the amounts.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitProgressBar.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

// On a unit card the shard bar stands under the unit's name with a gap, also with the name's longest line.
TEST(UnitProgressBar, KeepsClearOfTheNameOnAUnitCard) {
    UiStage stage;
    Node& card = stage.Show("ui/collection/unit_card.xml");
    stage.Get<engine::Label>("Name").SetText("Hedgehog warrior");
    card.FindDescendant("Shards")->SetActive(true);
    engine::FrameLoop::Step();

    const Rect name = stage.ScreenRect("Name");
    const Rect shards = stage.ScreenRect("Shards");
    const Rect whole = stage.ScreenRect(card);
    // The gap is measured as a share of the card's drawn width, so the check does not depend on
    // how large the stage draws the card.
    const float unit = whole.width / 106;
    EXPECT_GE(name.y - shards.Max().y, 2 * unit) << "the bar's top below the name's foot";
    EXPECT_GE(shards.y, whole.y) << "and inside the card";
}

TEST(UnitProgressBar, FillsAndWritesTheRoundedUpAmount) {
    UiStage stage;
    auto& bar = *stage.Show("ui/widgets/unit_progress_bar.xml").GetComponent<UnitProgressBar>();
    bar.Init("shards");

    // The fill keeps the fraction, 2.2 / 8 = 0.275, while the text rounds the amount up to 3.
    bar.SetProgress(2.2f, 8);

    EXPECT_FLOAT_EQ(bar.progressImage->FillAmount(), 2.2f / 8);
    EXPECT_EQ(bar.progressText->Text(), "3/8 shards");

    // With nothing needed there is no ratio to take, and the bar must show full.
    bar.SetProgress(5, 0);
    EXPECT_FLOAT_EQ(bar.progressImage->FillAmount(), 1);
}

TEST(UnitProgressBar, AForcedTextFollowsANewSuffixAndATextWrittenOverIt) {
    UiStage stage;
    auto& bar = *stage.Show("ui/widgets/unit_progress_bar.xml").GetComponent<UnitProgressBar>();
    bar.Init("shards");
    bar.SetProgress(3, 8, true);
    ASSERT_EQ(bar.progressText->Text(), "3/8 shards");

    // The numbers stay 3 and 8 and only the suffix changes, so a bar that compared amounts alone
    // would keep the old text.
    bar.Init("stones");
    bar.SetProgress(3, 8, true);
    EXPECT_EQ(bar.progressText->Text(), "3/8 stones");

    bar.progressText->SetText("Maxed");
    bar.SetProgress(3, 8, true);
    EXPECT_EQ(bar.progressText->Text(), "3/8 stones");
}

TEST(UnitProgressBar, ACountUpTellsOnceWhenItReachesWhatIsNeeded) {
    UiStage stage;
    auto& bar = *stage.Show("ui/widgets/unit_progress_bar.xml").GetComponent<UnitProgressBar>();
    int completed = 0;
    int done = 0;

    // The count passes the needed 10 on its way from 2 to 12, and completed must still be told
    // once, not again for 11 and 12.
    bar.IncreaseShardCount(2, 12, 10, 1, 0, nullptr, [&] { ++completed; }, [&] { ++done; });
    StepSeconds(1.2f);

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bar.progressText->Text().substr(0, 5), "12/10");
}

}  // namespace
}  // namespace grix
