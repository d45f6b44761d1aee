#pragma once

#include "content/ZTContentAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

/// The designed timings of the arena's duel panel and opponent cards, and the look of the guild-challenge turn
/// counter in battles.
struct PvpMenuSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    bool test = false;
    float timeBetweenShowAndReward = 0;
    float timeBetweenRewardAndNextRewardSlot = 0;
    float timeBetweenRewardAndRatingTextPopup = 0;
    float duelRewardScaleDuration = 0;
    Curve duelRewardScaleCurve;
    OptionalRef<Node> textBlueprint;
    float textAppearDuration = 0;
    Curve textAppearCurve;
    float textShowDuration = 0;
    float textHideDuration = 0;
    Curve textHideCurve;
    float timeBetweenDuelTransitions = 0;
    float duelAppearDuration = 0;
    Curve duelAppearTween;
    bool overrideLeaderboardPosition = false;
    int position = 0;
    int numParticipants = 100;
    float gcTurnCounterScale = 1;
    Vector2 gcTurnPosition{0, 0};
    Color gcTurnCounter = Color::White();
    Color gcTurnCounterBGTop = Color::White();
    Color gcTurnCounterBGBottom = Color::White();
};

}  // namespace grix
