/*
 * Puts a location icon on an image node, initialises it with a location that has no level, and
 * clicks it to see what its callback reports.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/encounters/screens/LocationIcon.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

TEST(LocationIcon, APressReportsTheItemSourceAndALocationWithoutALevelKeepsItsIcon) {
    UiStage stage;
    Node& node = stage.ShowXml(R"(<Image name="Icon" sprite="emoji:⚔️"/>)");
    LocationIcon& button = node.AddComponent<LocationIcon>();
    button.icon = &Required(node.GetComponent<engine::UiImage>());
    // Remembered before Init, so the later comparison shows that a missing level leaves the
    // designed sprite in place and does not clear it.
    const engine::Sprite* designed = button.icon->GetSprite();
    LocationConfig location;
    location.id = "forest_1";
    int presses = 0;
    const LocationConfig* reported = nullptr;
    button.Init({.location = &location, .encounterIndex = 1}, [&](const FindItemResult& result) {
        ++presses;
        reported = result.location;
    });

    EXPECT_EQ(button.icon->GetSprite(), designed);
    button.OnClick();
    EXPECT_EQ(presses, 1);
    // Compares addresses: the result must point to the very location passed in.
    EXPECT_EQ(reported, &location);
}

}  // namespace
}  // namespace grix
