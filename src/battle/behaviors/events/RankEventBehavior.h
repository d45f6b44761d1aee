#pragma once

#include <array>
#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct RankEventBehaviorDefinition : UnitBehaviorDefinition {
    /// Send the rank events at the first tick.
    bool sendFormStart = true;
    /// By the rank that the placement gives.
    std::string rank0Event;
    std::string rank1Event;
    std::string rank2Event;
    /// By the unit's own rank.
    std::string unitRank0Event;
    std::string unitRank1Event;
    std::string unitRank2Event;
    std::string unitRank3Event;
    std::string unitRank4Event;
    std::string unitRank5Event;
    std::string unitRank6Event;
    std::string unitRank7Event;
    std::string unitRank8Event;
    /// Sends the rank events again.
    std::string receiveEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, sendFormStart, rank0Event, rank1Event, rank2Event, unitRank0Event,
                        unitRank1Event, unitRank2Event, unitRank3Event, unitRank4Event, unitRank5Event, unitRank6Event,
                        unitRank7Event, unitRank8Event, receiveEvent);
};

/// Tells the other behaviours of the unit its rank, as unit events.
class RankEventBehavior final : public DefinedBehavior<RankEventBehaviorDefinition> {
public:
    RankEventBehavior(Definition populated, Unit& unit)
        : DefinedBehavior(std::move(populated), unit), eventSent(!definition.sendFormStart) {}

    void FixedUpdate() override;
    void OnEvent(std::string_view eventName) override;

private:
    void SendRankEvents();

    bool eventSent;
};

}  // namespace grix
