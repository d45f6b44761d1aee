/*
 * Feeds awkward text, such as markup tags, right-to-left script, stacked accents and broken UTF-8,
 * into the guild's member row and info panel. Each test sets the text, steps a frame and expects
 * the label to hold it unchanged with tag reading off.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/screens/GuildInfoPanel.h"
#include "features/guild/screens/PlayerListElement.h"
#include "progress/guild/GuildMember.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// What other players write, as a hostile client may send it.
const char* const kTexts[] = {
    "<color=red>x</color><sprite name=a>",
    "<color=#f00><size=80>X",
    "\u05e9\u05dc\u05d5\u05dd \u202e\u0645\u0631\u062d\u0628\u0627",
    "Z\u0351\u036b\u0343\u036a\u0302\u036b\u033d\u034f\u0334\u0319a\u0300",
    "\xC3\x28\xFF\xFE",
};

TEST(GuildOtherPlayersText, AMembersNameInTheGuildsListIsShownAsTypedNeverReadAsMarkup) {
    UiStage stage;
    auto& row = *stage.Show("ui/guild/player_list_element.xml").GetComponent<PlayerListElement>();
    const Universe universe;
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        auto member = std::make_shared<GuildMember>();
        member->user = std::make_shared<SocialUser>(SocialUser{.userId = "other", .displayName = text});
        row.SetupForGuildLeavePopup(member, nullptr, universe, "Test");
        Step();
        EXPECT_EQ(row.nameText->Text(), text);
        EXPECT_FALSE(row.nameText->Block().ReadsTags());
        // Counts characters after decoding, so the tags must be drawn too.
        // "<color=#f00><size=80>X" has 12 + 9 + 1 = 22 characters, where a label that read the
        // tags would draw only the X.
        EXPECT_EQ(row.nameText->Block().CharacterCount(), std::ssize(Utf8::Decode(text))) << "every character drawn";
    }
}

TEST(GuildOtherPlayersText, AGuildsDescriptionIsShownAsTypedNeverReadAsMarkup) {
    UiStage stage;
    auto& panel = *stage.Show("ui/guild/guild_info_panel.xml").GetComponent<GuildInfoPanel>();
    // Besides two texts with markup, a run of 10000 letters checks that the panel keeps a very
    // long description whole instead of cutting it.
    for (const std::string& text : {std::string(kTexts[0]), std::string(kTexts[1]), std::string(10000, 'W')}) {
        panel.Setup("ABCDE", 1, text, AvatarEntry(), 3, 30, 1, {}, nullptr, std::nullopt, 50, std::nullopt, 3);
        Step();
        EXPECT_EQ(panel.descriptionText->Text(), text);
        EXPECT_FALSE(panel.descriptionText->Block().ReadsTags());
    }
}

}  // namespace
}  // namespace grix
