#include "ui/widgets/TextBehaviours.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"

namespace grix {

void StringTermContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, term);
}

void MaxTextWidth::Describe(Archive& archive) {
    GRIX_FIELDS(archive, maxWidth);
}

void MaxTextWidth::OnStart() {
    layoutElement = GetComponent<engine::LayoutElement>();
    label = GetComponent<engine::Label>();
}

void MaxTextWidth::OnFrame() {
    if (label == nullptr || (measured && label->Text() == currentString)) {
        return;
    }
    measured = true;
    currentString = label->Text();
    const float width = std::min(maxWidth, label->PreferredLength(engine::Axis::Horizontal));
    if (layoutElement != nullptr) {
        layoutElement->SetPreferredWidth(width);
    } else {
        GetRect().SetSizeDelta({width, GetRect().SizeDelta().y});
    }
}

void LocalizedRandomText::Describe(Archive& archive) {
    GRIX_FIELDS(archive, localizedKeys);
}

}  // namespace grix
