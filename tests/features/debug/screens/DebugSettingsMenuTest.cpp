/*
 * Checks separate pieces of the debug screens, mostly their text handling: reading a copied player
 * state, filtering event ids, and wording time offsets and the menu history. Two tests load real
 * widgets on a stage to see how they react to a second set-up and to a changed number.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "engine/device/DeviceClock.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

TEST(DebugSettingsMenu, CopiedPlayerStateKeepsEscapedTextAndBraces) {
    // The state as the admin service gives it: the object {"heroState": ...} carried as a JSON text.
    const std::string state =
        R"({"hero":{"name":"Ann \"Quote\" {brace} back\\slash","level":35},"notes":"a \"{\" and \"}\""})";
    // The state is wrapped twice: put into an object, then that object's text is quoted as a JSON
    // string. Its own quotes and backslashes are thus escaped once more, and cutting the text at
    // braces or quotes would break it.
    const std::string answer = QuoteJson(R"({"heroState":)" + state + "}");

    const std::optional<std::string> copied = DebugSettingsMenu::HeroStateFromRawResponse(answer);

    ASSERT_TRUE(copied.has_value());
    // Compared as parsed values, so a difference in spacing would not count.
    EXPECT_EQ(JsonValue::Parse(*copied), JsonValue::Parse(state));
    EXPECT_EQ(JsonValue::Parse(*copied)["hero"]["name"].AsText(), "Ann \"Quote\" {brace} back\\slash");
}

TEST(DebugSettingsMenu, AnUnreadablePlayerStateIsNoState) {
    // Four ways to fail: text that is not JSON, a quoted array instead of an object, an object
    // without heroState, and an empty answer.
    for (const std::string& answer : {std::string("not json"), QuoteJson("[1, 2]"), QuoteJson("{}"), std::string("")}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(DebugSettingsMenu::HeroStateFromRawResponse(answer).has_value());
    }
}

TEST(DebugSettingsLiveEventsSection, FilterWordsMustAllBeInTheIdInAnyCase) {
    // An empty filter matches everything, the words may come in any order, and a word may sit
    // inside another, as "bow" does in "rainbow". Two spaces in a row must not count as an empty
    // word that fails.
    const struct {
        const char* id;
        const char* filter;
        bool matches;
    } cases[] = {
        {"boss_arena_winter", "", true},
        {"boss_arena_winter", "winter boss", true},
        {"Boss_Arena_Winter", "winter arena", true},
        {"boss_arena_winter", "summer boss", false},
        {"boss_arena_winter", "boss  arena", true},
        {"rainbow_event", "bow", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.filter);
        EXPECT_EQ(DebugSettingsLiveEventsSection::MatchesFilter(c.id, c.filter), c.matches);
    }
}

TEST(DebugSettingsMenuButton, InitialisedAgainItRunsOnlyItsLatestCallbackOncePerPress) {
    UiStage stage;
    auto& button =
        Required(stage.Show("ui/debug/debug_button.xml").GetComponent<DebugSettingsMenuButton>(), "the button");
    int first = 0;
    int latest = 0;
    // Each Init has to replace the callback of the one before; if they added up, a single press
    // would raise both counters.
    button.Init("First", 0, [&first](DebugSettingsMenuButton&) { ++first; });
    button.Init("Latest", 3, [&latest](DebugSettingsMenuButton&) { ++latest; });

    button.button->Click();

    EXPECT_EQ(first, 0);
    EXPECT_EQ(latest, 1);
    EXPECT_EQ(button.headerText->Text(), "Latest");
    EXPECT_EQ(button.buttonIndex, 3);
}

TEST(DebugSettingsMenuValueWidget, RedrawsItsNumberOnlyWhenItChanges) {
    UiStage stage;
    auto& widget = Required(stage.Show("ui/debug/debug_value_widget.xml").GetComponent<DebugSettingsMenuValueWidget>(),
                            "the widget");
    widget.Init("Memory", 3, 0, {});
    ASSERT_EQ(widget.valueText->Text(), "3");
    // Drawn over, to tell a redraw from none.
    widget.valueText->SetText("drawn");

    // The same number again must leave the marker text alone, while 4 has to overwrite it.
    widget.SetValue(3);
    EXPECT_EQ(widget.valueText->Text(), "drawn");
    widget.SetValue(4);
    EXPECT_EQ(widget.valueText->Text(), "4");
}

TEST(DebugOverlay, AnOffsetReadsByItsPartsWithTheClockOnlyPastADay) {
    // Set first, as the text for an offset past a day prints this date and time in brackets.
    engine::DeviceClock::Set(DateTime(2026, 12, 31, 15, 0, 0));
    const struct {
        int64_t seconds;
        std::string text;
    } cases[] = {{59, "59s "}, {90061, "1d 1h 1m 1s (2026-12-31 15:00)"}, {3600, "1h "}, {-90, "--1m -30s "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DebugOverlay::TimeOffsetText(TimeSpan::FromSeconds(static_cast<double>(c.seconds))), c.text);
    }
}

TEST(DebugOverlay, TheMenuHistoryDropsTheEnginesPrefixAndCopyMark) {
    // A name that is nothing but prefix and mark becomes empty but keeps its separator, hence the
    // two arrows in a row at the end.
    EXPECT_EQ(DebugOverlay::MenuHistoryText({"UI_StoreMenu(Clone)", "GuildMenu", "UI_(Clone)"}),
              "StoreMenu > GuildMenu >  > ");
    EXPECT_EQ(DebugOverlay::MenuHistoryText({}), "");
}

}  // namespace
}  // namespace grix
