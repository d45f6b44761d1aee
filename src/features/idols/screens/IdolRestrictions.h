#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Row;
}  // namespace engine

class GameConfig;
class MenuSetup;
struct ItemConfig;

/// Who may wear an idol, as labels on two lines: its races, its roles, its one unit and its element. A label that
/// fits neither line is left out.
class IdolRestrictions : public Component {
public:
    void Describe(Archive& archive) override;

    /// As wide as the first line is now.
    bool SetupRestrictions(const ItemConfig* idol, const MenuSetup& menuSetup, const GameConfig& gameConfig);
    bool SetupRestrictions(const ItemConfig* idol, const MenuSetup& menuSetup, const GameConfig& gameConfig,
                           int lineWidth);
    /// Adds the label to the line unless the line would grow wider than `lineWidth`.
    bool TryAddRestriction(const std::string& text, engine::Row& line, int lineWidth);
    /// The first line, else the second, else nowhere.
    void AddRestriciton(const std::string& text, int lineWidth);

    Ref<Node> restrictionBlueprint;
    Ref<engine::Row> restrictionLine1;
    Ref<engine::Row> restrictionLine2;
};

}  // namespace grix
