#pragma once

#include <set>
#include <string>

namespace grix {

class QaClient;

/// Plays a new player's first steps from a fresh data folder by injected taps: the intro with its dialogs and chest,
/// the first battle's tutorial, the map's first tutorial after it, and the first boss's intro with its dialogs. It
/// fails on an error logged and on a first-time screen that does not show.
class FirstTimeTour {
public:
    explicit FirstTimeTour(QaClient& client);

    /// The number of faults found; 0 when the tour passed.
    int Run();

private:
    bool PlayTheIntro();
    bool PlayTheFirstBattle();
    bool SeeTheMapsTutorial();
    bool PlayTheBossIntro();
    /// Taps the visible button that a player would tap first among the first-time screens' own; false when none is
    /// there.
    bool TapTheWayOn();
    void Reached(const std::string& screen);
    void Fault(const std::string& what);

    QaClient& client;
    int faults = 0;
    std::set<std::string> reached;
};

}  // namespace grix
