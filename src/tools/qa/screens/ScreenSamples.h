#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace grix {

class GameConfig;
class Globals;
class IMenuView;
class MenuSystems;
class UserProgression;

/// The running client that a sample is shown in: the whole game with its views over the sample content, logged in to
/// a local back end, with its menus and its player.
struct ScreenSampleContext {
    Globals& client;
    MenuSystems& menus;
    UserProgression& progression;
    const GameConfig& content;
};

/// One screen in a state that shows what it is for, made from the sample content.
struct ScreenSample {
    /// The screen's class; a second state of one class adds a dot and its own name ("PreGameMenu.LevelFailed").
    std::string name;
    /// Shows the screen and answers it; throws when it cannot. Whatever else it opens is closed with it.
    std::function<IMenuView&(ScreenSampleContext& context)> show;
    /// How long the screen runs before its picture is taken: its opening animations and counts are over by then.
    float settleSeconds = 2;
    /// What stands behind the screen in the game before the player asks for it, such as the map behind the play
    /// area: set up before the screen is shown and taken down once it has closed. The benchmark of a screen's opening
    /// leaves it standing between two shows and does not count it.
    std::function<void(ScreenSampleContext& context)> setUpBehind;
    std::function<void()> takeDownBehind;
    /// How the player goes back to what stands behind, once the screen has closed, where the screen that was behind
    /// it still counts it as open when it closed from outside (the shell on the guild screen until the player goes
    /// back to the map). The benchmark runs it after each show and does not count it, as a player's reopen starts
    /// from there.
    std::function<void(ScreenSampleContext& context)> leave;
};

/// How the tour plays a screen that navigation has opened.
struct TourStep {
    /// The screen's class.
    std::string screen;
    /// The names of the buttons on it that open further screens, tapped one after the other; "Panel/Button" names a
    /// button under a node of the first name, for a name that the screen has more than once.
    std::vector<std::string> opens;
    /// The name of its main action's button, tapped only where `mainActionIsFree`.
    std::string mainAction;
    /// Whether the main action costs nothing and leaves the player where it was (a close, a claim of nothing, a tab).
    bool mainActionIsFree = false;
    /// A tab of the screen that shows other content in place, and the buttons there that open further screens.
    struct Tab {
        std::string tab;
        std::vector<std::string> opens;
    };
    /// Tapped after `opens`, one after the other, each followed by its own opens.
    std::vector<Tab> tabs;
    /// For a root of the play area, whose back key asks whether to quit as the map's does: the button that leaves it,
    /// on the screen or on the one that opened it.
    std::string leaveBy;
};

/// The benchmark `MenuOpen/<screen>` of `grix-bench`: the time to open a screen in its sample's state, the first time
/// and again.
struct MenuOpenBenchmark {
    /// The name of the sample.
    std::string screen;
    /// The player owns that many units while the screen is timed (the developers' cheat, which copies the content's).
    int ownedUnits = 0;
    /// For a screen of what only a back end sends: its client logs in to a back end of its own.
    bool ownBackEnd = false;
};

/// Every screen's sample and tour step, registered by the file of the screen's author in `tools/qa/screens/`. Those
/// files are linked whole, so a file adds a screen, and its benchmark, by being there:
///
///     const ScreenSampleRegistration quitPopup({.name = "QuitPopup", .show = [](ScreenSampleContext& context) ->
///     IMenuView& { ... }});
namespace ScreenSamples {

void Add(ScreenSample sample);
void Add(TourStep step);
void Add(MenuOpenBenchmark benchmark);

/// In order of their names.
std::vector<const ScreenSample*> All();
/// The classes of the screens that have a sample, each once.
std::set<std::string> DeclaredScreens();
const ScreenSample* Find(std::string_view name);
const TourStep* FindTourStep(std::string_view screen);
/// In order of their screens' names.
std::vector<const MenuOpenBenchmark*> Benchmarks();

}  // namespace ScreenSamples

struct ScreenSampleRegistration {
    explicit ScreenSampleRegistration(ScreenSample sample) { ScreenSamples::Add(std::move(sample)); }
};

/// The sample of one state of a screen that several share: shown by one call with the state's own value (a tab, a
/// world), then settled for its time.
template <typename Screen, typename Value>
ScreenSample SampleShownWith(std::string name, Screen& (*show)(ScreenSampleContext&, Value),
                             std::type_identity_t<Value> value, float settleSeconds) {
    return {.name = std::move(name),
            .show = [show, value](ScreenSampleContext& context) -> IMenuView& { return show(context, value); },
            .settleSeconds = settleSeconds};
}

struct TourStepRegistration {
    explicit TourStepRegistration(TourStep step) { ScreenSamples::Add(std::move(step)); }
};

struct MenuOpenBenchmarkRegistration {
    explicit MenuOpenBenchmarkRegistration(MenuOpenBenchmark benchmark) { ScreenSamples::Add(std::move(benchmark)); }
};

}  // namespace grix
