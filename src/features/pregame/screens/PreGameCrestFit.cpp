#include "features/pregame/screens/PreGameCrestFit.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "ui/widgets/layout/LayoutBehaviours.h"

namespace grix {

void PreGameCrestFit::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, scrollView, crestFrame, smallestScale);
}

float PreGameCrestFit::ScaleToFit(float contentHeight, float viewHeight, float crestHeight, float shownScale,
                                  float smallest) {
    if (crestHeight <= 0 || viewHeight <= 0) {
        return 1;
    }
    // What the content would overrun the view by with the crest at full size: the same whatever scale shows now, so
    // that the scale settles at once and does not swing from frame to frame.
    const float overrun = contentHeight - viewHeight + crestHeight * (1 - shownScale);
    if (overrun <= 0) {
        return 1;
    }
    return std::clamp((crestHeight - overrun) / crestHeight, std::min(smallest, 1.0f), 1.0f);
}

void PreGameCrestFit::OnLateFrame() {
    if (!crestFrame->GetNode().IsActiveInHierarchy() || crestFrame->GetNode().ChildCount() == 0) {
        return;
    }
    const Node& crest = crestFrame->GetNode().GetChild(0);
    // The crest keeps the height that its template gives it; the frame shows it scaled.
    const RectTransform* crestRect = crest.FindRect();
    const float crestHeight =
        std::max(crestRect != nullptr ? crestRect->Size().y : 0.0f, Layout::PreferredLength(crest, Axis::Vertical));
    const float scale = ScaleToFit(scrollView->Content().LocalRect().height, scrollView->Viewport().LocalRect().height,
                                   crestHeight, crestFrame->largestScale, smallestScale);
    // A scale that changes the crest's height by less than a pixel is left as it is.
    if (std::abs(scale - crestFrame->largestScale) * crestHeight >= 0.5f) {
        crestFrame->largestScale = scale;
        Layout::MarkDirty(crestFrame->GetNode());
    }
}

}  // namespace grix
