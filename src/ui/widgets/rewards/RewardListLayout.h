#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/layout/Layout.h"

namespace grix::engine {
class Label;
class Row;
}  // namespace grix::engine

namespace grix {

/// Tells the layout how much room a header over a row of rewards needs: as wide as the wider of the two, and as tall
/// as the row with a line of the header's type above it. Never grows into spare room.
class RewardListLayout : public Component, public engine::ILayoutContent {
public:
    void Describe(Archive& archive) override;

    float PreferredLength(Axis axis) const override;

    // What the layout reads of it.
    float minWidth() const;
    float preferredWidth() const;
    float flexibleWidth() const { return 0; }
    float minHeight() const { return preferredHeight(); }
    float preferredHeight() const;
    float flexibleHeight() const { return 0; }
    int layoutPriority() const { return 0; }

    OptionalRef<engine::Label> header;
    Ref<Node> itemList;
    /// The width without a header.
    int minimumWidth = 0;

protected:
    void OnCreate() override;

private:
    OptionalRef<engine::Row> listLayout;
};

}  // namespace grix
