#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class FilteredUnitView;
class GameConfig;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct BuffConfig;
struct PvpMatch;
struct UnitStatModifier;

/// The name and title plate of a duel's opponent that the pre-game screen owns and the opponent block fills.
class PregameMenuPvpOpponentOverlay : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const std::string& opponentName, const std::string& title);
    void Hide();

    Ref<engine::Label> opponentName;
    OptionalRef<engine::Label> opponentTitle;
};

/// The opponent of a duel on the pre-game screen: its place and rating, health (coloured when its buffs raise it),
/// buffs and booster, team power and creatures. Used by the arena's, the tournament's and the guild challenge's blocks;
/// every part may be missing from a template.
class PreGameMenuPvpOpponent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, PregameMenuPvpOpponentOverlay* overlay);
    /// An empty name leaves the overlay as it is.
    void Show(const std::string& position, const std::string& rating, const std::string& name, const std::string& title,
              int hp, const std::vector<const BuffConfig*>& opponentBuffs, bool hideInactiveBooster,
              bool hidePositionBuffs);
    void ShowMatch(const PvpMatch& match, const std::vector<UnitStatModifier>& playerUnitStatModifiers,
                   const std::string& assetBundleGroup);

    OptionalRef<engine::Label> opponentRating;
    OptionalRef<engine::Label> opponentPosition;
    OptionalRef<engine::Label> opponentHp;
    OptionalRef<engine::Label> opponentTitle;
    OptionalRef<engine::Label> opponentName;
    Color boostedHpColor = Color::FromBytes(0x7b, 0xe3, 0x89);
    Color nonBoostedHpColor = Color::White();
    OptionalRef<Node> opponentBuffContainer;
    OptionalRef<Node> opponentSpecialBuff;
    OptionalRef<FilteredUnitView> unitCards;
    OptionalRef<engine::Label> teamPower;
    OptionalRef<Node> statBuffIconBlueprint;
    OptionalRef<Node> buffGroup;
    OptionalRef<Node> boosterGroup;

private:
    const MenuSetup* menuSetup = nullptr;
    PregameMenuPvpOpponentOverlay* overlay = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
