#pragma once

#include "engine/scene/Component.h"
#include "progress/events/LiveEventType.h"

namespace grix {

/// Shows its node only while a seasonal live event of one kind runs, or only while none does, and checks again after
/// every synchronisation with the server.
class ShowDuringLiveEvent : public Component {
public:
    SeasonalEventType seasonType = SeasonalEventType::Winter;
    bool showDuringEvent = true;

    /// Whether one of the player's running season events is of that kind.
    static bool IsSeasonalEventActive(SeasonalEventType seasonType);

    void Describe(Archive& archive) override;

    void Refresh();

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace grix
