#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix {

/// Shows any designed widget by its id under its own node, as data-driven layouts place it: for a developer checking
/// how a widget id reads without building a layout around it. A changed id replaces the widget at the next frame.
class DebugWidgetTester : public Component {
public:
    void Describe(Archive& archive) override;

    /// A widget id as layouts name it ("RedDot.Guild", "ToolTip.text", …).
    std::string widget;
    /// The id of the widget shown now.
    std::string initializedWidget;

protected:
    void OnFrame() override;
};

}  // namespace grix
