#pragma once

#include <string>

namespace grix {

struct ScreenSampleContext;

/// A second player of the tour's back end, which speaks the protocol as its own device would: it registers, takes a
/// level that opens guilds and four creatures, one of each element, and founds a guild of its own. Its one member
/// defends with three line-ups of those creatures, which the back end makes from them, so that three duels won
/// against it wipe its guild out.
class TourRival {
public:
    /// The guild's name, as the tour's challenge screen shows it.
    static constexpr const char* kGuildName = "Ash Ravens";

    /// Registers the player and founds its guild; false, with `Failure` saying why, when the back end refused any of
    /// it or did not answer.
    bool Found(ScreenSampleContext& context);

    const std::string& GuildId() const { return guildId; }
    const std::string& Failure() const { return failure; }

private:
    /// Sends the player's game events in one batch: empty when each was taken, else the first refusal.
    std::string Send(ScreenSampleContext& context, const std::string& type, const std::string& data, bool cheat,
                     std::string* answer = nullptr);

    std::string userId;
    std::string sessionId;
    std::string guildId;
    std::string failure;
    int sent = 0;
};

}  // namespace grix
