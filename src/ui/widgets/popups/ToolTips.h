#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}

namespace grix {

class AbilityIconHolder;

/// One row of a list tooltip: an icon, further icons with their own descriptions, and a description.
class ListToolTipElement : public Component {
public:
    void Describe(Archive& archive) override;

    void SetIcon(const Node& blueprint);
    void AddSecondaryIcon(const Node& blueprint, std::string_view description);
    void SetDescription(std::string_view description);

    Ref<Node> iconRoot;
    OptionalRef<Node> secondaryIconsRoot;
    OptionalRef<Node> creatureIconsRoot;
    OptionalRef<Node> iconLock;
    Ref<engine::Label> descriptionText;
    /// Filled by the owner of the row.
    OptionalRef<AbilityIconHolder> spellIconHolder;
    OptionalRef<AbilityIconHolder> attackIconHolder;
};

/// A tooltip with a header, a sub-header and groups of rows of an icon and a description. Group headers and groups
/// are children of `groupsRoot` alike, and groups are addressed by their index among them.
class ListToolTip : public Component {
public:
    void Describe(Archive& archive) override;

    /// Writes the headers from their terms (no sub-header for an empty term) and removes every group.
    void Setup(std::string_view headerLocaString, std::string_view subHeaderLocaString);
    void AddGroupHeader(std::string_view groupHeaderLocaString);
    /// The child of `groupsRoot` at `groupIndex`, or a new group after the last child when there is none there.
    Node& GetGroupRoot(int groupIndex);
    /// A row with the icon and the description as it stands.
    void AddGroupListElementSimple(const Node& iconBlueprint, std::string_view descriptionText, int groupIndex);
    ListToolTipElement* AddGroupListElement(const Node& iconBlueprint, int groupIndex);
    ListToolTipElement* AddGroupListElement(int groupIndex);

    Ref<Node> groupsRoot;
    Ref<engine::Label> headerText;
    OptionalRef<engine::Label> subHeaderText;
    Ref<ListToolTipElement> listElementBlueprint;
    Ref<Node> groupBlueprint;
    Ref<Node> groupHeaderBlueprint;
};

/// A tooltip of one text, shown while the player touches what it explains.
class ToolTipWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(std::string_view newText, bool active);

    Ref<engine::Label> text;
    Ref<Node> toolTipGroup;
    OptionalRef<Node> fadeGroup;
};

/// Moves its panel back inside the screen every frame. A panel larger than the screen keeps its right and top edges
/// on screen.
class KeepOnScreen : public Component {
public:
    void Describe(Archive& archive) override;

    bool ignoreX = false;
    bool ignoreY = false;

protected:
    void OnLateFrame() override;
};

}  // namespace grix
