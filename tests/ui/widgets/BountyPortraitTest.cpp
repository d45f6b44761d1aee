/*
 * Fills one portrait three times, with a level that has an icon, one that has none and the first
 * again. The same widget is reused throughout, so the test catches state left over from the
 * previous Init. Both the sprite and the active flag of the icon node are checked after each call.
 */
#include <memory>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "core/assets/GrixAssets.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/portraits/BountyPortrait.h"

namespace grix {
namespace {

TEST(BountyPortrait, ShowsTheIconOfEachLevelAndNoneForALevelWithout) {
    GrixAssets::InitHeadless();
    UiStage stage;
    stage.ShowXml(
        R"(<BountyPortrait name="Portrait" with="Rect" encounterIcon="#Icon"><Image name="Icon"/></BountyPortrait>)");
    auto& portrait = stage.Get<BountyPortrait>("Portrait");
    const auto& icon = stage.Get<engine::UiImage>("Icon");
    Level withIcon;
    withIcon.icon = AssetBundleReference("ui/sprites/chevron.svg");
    Level withoutIcon;
    Encounter encounter;
    encounter.bounty = std::make_shared<BountyEncounter>();

    // The encounter only points to its level, so swapping the pointer is enough to change what
    // Init shows.
    encounter.level = &withIcon;
    portrait.Init(encounter, false, nullptr);
    ASSERT_NE(icon.GetSprite(), nullptr);
    EXPECT_TRUE(icon.GetNode().IsActive());

    // The same card filled for the next villain, whose level has no icon.
    encounter.level = &withoutIcon;
    portrait.Init(encounter, false, nullptr);
    EXPECT_EQ(icon.GetSprite(), nullptr);
    EXPECT_FALSE(icon.GetNode().IsActive());

    // Going back proves that hiding the icon is undone by the next Init.
    encounter.level = &withIcon;
    portrait.Init(encounter, false, nullptr);
    EXPECT_NE(icon.GetSprite(), nullptr);
    EXPECT_TRUE(icon.GetNode().IsActive());
}

}  // namespace
}  // namespace grix
