#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServerTestClient.h"

namespace grix {

class GameConfig;
struct LiveEventConfigEntryDto;

namespace servertest {

/// A server of its own in a temporary folder and a newly registered player, at a fixed game time: what a handler's
/// test starts from.
class HandlerTest : public testing::Test {
protected:
    /// The first event's result.
    EventResultDto Send(const GameEvent& event) { return Results(raw.Batch(login, {event})).at(0); }
    /// Its failure type, or "SUCCESS".
    std::string OutcomeOf(const GameEvent& event) { return Outcome(Send(event)); }
    HeroPlayerStateDto Hero() { return *raw.State(login).hero; }
    /// The result of a player event of that player's, on its current session.
    EventResultDto PlayerEvent(const Login& who, const std::string& type, const std::string& data);
    /// A developer's start of the live event's config, running from now for a day: the run's id, or empty, with a
    /// failure added, when the back end refused it.
    std::string StartForADay(const std::string& configId);
    /// Gives the player a creature of each element at its top rank and abilities, whose line-up beats a live event's
    /// boss within the 12 turns that its level lasts, as a weak one cannot.
    void FieldStrongCreatures();

    TempFolder folder;
    LocalServer server{TestOptions(folder)};
    RawClient raw{StartAtGameTime(server)};
    Login login = raw.Register("secret");

private:
    static int StartAtGameTime(LocalServer& server);
};

/// How many of the item the hero holds.
int Held(const HeroPlayerStateDto& hero, const std::string& itemId);
/// The hero's record of the unit, or null when it does not own it.
const UnitPlayerStateDto* UnitOf(const HeroPlayerStateDto& hero, const std::string& unitId);

/// The package as built, in the folder's "package", with a catalogue of those live events alone in place of the
/// package's own; its path.
std::filesystem::path PackageWithLiveEvents(const TempFolder& folder,
                                            const std::vector<LiveEventConfigEntryDto>& entries);

/// The packaged content as the client reads it, to tell what its own rules make of an event; with `withVisuals`,
/// bound to the designed assets too, which hold the units' stat tables.
std::unique_ptr<GameConfig> PackagedContent(bool withVisuals = false);

}  // namespace servertest
}  // namespace grix
