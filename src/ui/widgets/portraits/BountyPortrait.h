#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class UserProgressionData;
struct BountyVillain;
struct Encounter;

/// Who the player fights, on a bounty card and in the battle HUD: a bounty's villain with its portrait, level and
/// boss spikes, or a PvP, hero-challenge or guild-challenge opponent by name. A hero challenge's opponent whose name
/// is not known yet gets it once the player profiles bring it.
class BountyPortrait : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Encounter& encounter, bool showSpikes, UserProgressionData* userProgressionData);
    void SetAsBoss();

    OptionalRef<engine::Label> levelText;
    /// Where the villain's portrait is placed.
    OptionalRef<Node> portrait;
    OptionalRef<engine::UiImage> encounterIcon;
    /// Marks a boss.
    OptionalRef<Node> spikes;
    OptionalRef<engine::Label> nameText;
    // The template's, for those who show them: the portrait itself leaves them alone.
    OptionalRef<Node> ratingRoot;
    OptionalRef<engine::Label> ratingText;
    OptionalRef<Node> reinforcementsRoot;
    OptionalRef<engine::Label> reinforcementsText;

protected:
    void OnFrame() override;

private:
    void InitVillain(const Encounter& encounter, bool showSpikes);
    void InitOpponent(const Encounter& encounter);
    void SetName(const std::string& name);

    bool isHeroChallenge = false;
    bool hasNameSet = false;
    std::string userId;
    UserProgressionData* userProgressionData = nullptr;
    /// Whose portrait the locator holds.
    const BountyVillain* shownVillain = nullptr;
};

}  // namespace grix
