#pragma once

#include <memory>
#include <vector>

#include "base/Tracked.h"

namespace grix {

class GameLogic;
struct ReplayData;

/// Answers a crusade's line-up draft from a replay that is played without the picker: the picks recorded for the next
/// draft go straight back to the rules, as the battle scene does once its wait of 1.3 s is over. One per battle.
class ReplayDraftAnswer : public Tracked {
public:
    /// The scene's wait before it answers, in logic ticks of 1/60 s.
    static constexpr int kAnswerDelayTicks = 78;

    ReplayDraftAnswer(GameLogic& gameLogic, std::shared_ptr<ReplayData> replay);
    ~ReplayDraftAnswer();
    ReplayDraftAnswer(const ReplayDraftAnswer&) = delete;
    ReplayDraftAnswer& operator=(const ReplayDraftAnswer&) = delete;

    /// Once per logic tick, before the battle's own tick.
    void FixedUpdate();
    /// The replay had no picks left for a draft that the battle asked for; the battle then waits for ever.
    bool RanOutOfDrafts() const { return ranOutOfDrafts; }

private:
    void OnNeedsReplaceUnits();

    GameLogic& gameLogic;
    std::shared_ptr<ReplayData> replay;
    /// Drafts asked for and not answered yet, each with the ticks it still waits.
    std::vector<int> waiting;
    bool ranOutOfDrafts = false;
};

}  // namespace grix
