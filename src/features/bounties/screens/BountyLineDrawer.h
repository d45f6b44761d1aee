#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// Draws the lines of a crime family's tree: each from an encounter's card down to the card of one it requires, open
/// or done. Lines are collected first and made all at once, when the layout has placed the cards' anchors. A line
/// template has its pivot at its top edge: placed on the lower anchor and turned towards the upper one, it is
/// stretched to reach it.
class BountyLineDrawer : public Component {
public:
    struct Line {
        Node* from = nullptr;
        Node* to = nullptr;
        bool completed = false;
    };

    void Describe(Archive& archive) override;

    /// Forgets the collected lines; the objects of the last build stay until the next.
    void Clear() { lines.clear(); }
    void AddLine(Node& from, Node& to, bool completed) { lines.push_back({&from, &to, completed}); }
    /// Destroys the objects of the previous build and makes one for each collected line.
    void Build();

    /// The signed angle in degrees that turns `from` onto `to`; 0 when either is of no length.
    static float AngleBetweenVector2(const Vector2& from, const Vector2& to);

    const std::vector<Line>& GetLines() const { return lines; }
    const std::vector<Node*>& GetLineObjects() const { return lineObjects; }

    Ref<Node> lineBlueprint;
    Ref<Node> completedLineBlueprint;
    Ref<Node> linesRoot;

private:
    void BuildLine(const Line& line);

    std::vector<Line> lines;
    std::vector<Node*> lineObjects;
};

}  // namespace grix
