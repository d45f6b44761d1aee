/*
 * Plays a finished tournament duel against the leaderboard widget and reads the widget's labels
 * and active nodes to see what the player is told. The fixture links a bout to a parent event that
 * owns the leaderboard, and the encounter names the bout, so the answer for the board has to be
 * found through the parent. A show and a completed encounter may come in either order: one test
 * shows first and answers later, the other does the reverse.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/PostGameLeaderboardWidget.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "support/logic/TestProgression.h"
#include "ui/UiTypes.h"

namespace grix {
namespace {

/// A tournament's duel whose player started at `startPosition`, in an event whose parent keeps the leaderboard.
class PostGameLeaderboardWidgetTest : public testing::Test {
protected:
    // The order matters: the UI types are registered before the widget's blueprint is loaded, and
    // the events are in the player's data before the widget is shown.
    PostGameLeaderboardWidgetTest() {
        RegisterUiTypes();
        engine::Display::OpenOffscreen();
        progression.Test().Bind();
        UserProgression& facade = progression.Make();
        auto parent = std::make_shared<LiveEventProgressionData>();
        parent->liveEventId = "tournament";
        parent->leaderboardId = "tournament_board";
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "tournament_bout";
        event->parent = parent;
        progression.Player().liveEvents.liveEvents = {parent, event};
        widget = &engine::Instantiate(
            Required(engine::Assets::Load<PostGameLeaderboardWidget>("ui/postgame/post_game_leaderboard_widget.xml")));
        widget->Init(&facade);
        // Names the bout, not its parent. Only the parent has a leaderboardId, and Answer uses
        // that same id.
        encounter.liveEventId = "tournament_bout";
        encounter.heroChallenge = std::make_shared<HeroChallengeEncounter>();
        end.gameRoundValues.startEncounterContext = std::make_shared<StartEncounterContext>(
            "round_1", 1, 2, DateTime(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
        endData.gameRoundId = "round_1";
    }

    std::string Text(std::string_view name) const {
        const Node& node = Required(widget->GetNode().FindDescendant(name));
        return std::string(Required(node.GetComponent<engine::Label>()).Text());
    }
    bool Active(std::string_view name) const { return Required(widget->GetNode().FindDescendant(name)).IsActive(); }

    // Builds the back end's answer with one leaderboard entry. The position counts from zero, so 0
    // is first place.
    static CompleteEncounterResponse Answer(int position) {
        return CompleteEncounterResponse(nullptr, std::nullopt,
                                         std::vector<LeaderboardResponse>{LeaderboardResponse{
                                             .leaderboardId = "tournament_board", .position = position}},
                                         false);
    }

    TestProgression progression;
    PostGameLeaderboardWidget* widget = nullptr;
    Encounter encounter{nullptr, nullptr, 0};
    GameEndData end;
    EncounterEndData endData;
};

TEST_F(PostGameLeaderboardWidgetTest, ShowsTheNewPositionAndHowFarThePlayerClimbed) {
    // Positions count from zero and are shown from one: a start of 3 and an end of 0 reads "1" and
    // a climb of 3 places. A start of -1 gives no climb to tell of though the position is new, and
    // 2 to 2 changes the header to "Your position".
    const struct {
        int startPosition;
        int position;
        std::string shown;
        std::string message;
        bool climbed;
        std::string header;
    } cases[] = {
        {3, 0, "1", "You climbed 3 places!", true, "New position"},
        {-1, 4, "5", "", false, "New position"},
        {2, 2, "3", "", false, "Your position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startPosition);
        encounter.heroChallenge->playerPositionAtStart = c.startPosition;
        // Each case has its own round id, such as "round_3" or "round_-1". The start context and
        // the end data must carry the same one, so that the answer belongs to the round on show.
        const std::string round = "round_" + std::to_string(c.startPosition);
        end.gameRoundValues.startEncounterContext = std::make_shared<StartEncounterContext>(
            round, 1, 2, DateTime(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
        endData.gameRoundId = round;
        widget->Show(end);
        // The answer has not come yet, so the waiting state is checked before it is delivered; the
        // same widget is reused, so this also checks that the case before left no result standing.
        EXPECT_TRUE(Active("Waiting"));

        widget->OnEncounterCompletedWithResponse(encounter, endData, Answer(c.position));
        EXPECT_FALSE(Active("Waiting"));
        EXPECT_TRUE(Active("Delayed"));
        EXPECT_EQ(Text("PositionText"), c.shown);
        EXPECT_EQ(Text("MessageText"), c.message);
        EXPECT_EQ(Active("Climbed"), c.climbed);
        EXPECT_EQ(Text("PositionHeaderText"), c.header);
    }
}

TEST_F(PostGameLeaderboardWidgetTest, AnAnswerThatCameFirstIsKeptWhenTheContentShows) {
    // The answer comes before Show, with the round id the constructor put in both `end` and
    // `endData`. With no response there is no position, so the text falls back to a dash.
    widget->OnEncounterCompletedWithResponse(encounter, endData, std::nullopt);
    widget->Show(end);

    EXPECT_TRUE(Active("Delayed"));
    EXPECT_EQ(Text("PositionText"), "-") << "an answer without the event's leaderboard";
}

}  // namespace
}  // namespace grix
