/*
 * Spreads the cost of a scrolling store list over frames, making offer elements and glyphs before
 * they come into view. Step is the frame's entry point: it first reads the texts of elements that
 * have finished setting up, then prepares or releases one element, and draws a glyph only if there
 * was no such work. Elements made ahead wait in `unread` until their texts can be read, and those
 * texts feed the glyph queue.
 */
#include "features/store/screens/StoreScrollAhead.h"

#include <algorithm>
#include <limits>

#include "base/Utf8.h"
#include "engine/render/text/Font.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"

namespace grix {
namespace {

/// The lowest and highest world height of a rectangle.
std::pair<float, float> Heights(const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const Vector3& corner : corners) {
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
    }
    return {low, high};
}

/// How far a span lies outside another; 0 when they overlap.
float Gap(std::pair<float, float> span, std::pair<float, float> view) {
    // With a view from 0 to 10, a span from 12 to 15 gives max(0, 0 - 15, 12 - 10) = 2; one from 8
    // to 12 gives 0.
    return std::max({0.0f, view.first - span.second, span.first - view.second});
}

constexpr std::u32string_view kDigits = U"0123456789";

}  // namespace

void StoreScrollAhead::Step(const engine::ScrollView* list) {
    using Placeholder = APlaceholderStoreSpecialOffer<StoreSpecialOffer>;
    // The first frame that shows the list, as the store opens or comes out from under a screen, has work enough.
    const std::int64_t frame = engine::Time::FrameCount();
    const bool shown = list != nullptr && list->GetNode().IsActiveInHierarchy();
    // True when at least one frame has passed without a step finding the list shown. The frame is
    // recorded before the early return below, so waiting for the init queue does not count as such
    // a gap.
    const bool opening = shown && frame > lastShownFrame + 1;
    if (shown) {
        lastShownFrame = frame;
    }
    if (Placeholder::InitQueue() > 0) {
        return;
    }
    // An entry stays until its element is set up, since only then are its texts worth reading. A
    // placeholder that is gone, or whose element was given back, is dropped unread.
    std::erase_if(unread, [this](const Ref<StoreSpecialOfferPlaceholder>& placeholder) {
        if (!placeholder) {
            return true;
        }
        const StoreSpecialOffer* element = placeholder->Instance();
        if (element == nullptr) {
            return true;
        }
        if (!placeholder->IsSetUp()) {
            return false;
        }
        ReadTexts(element->GetNode());
        return true;
    });
    if (!shown) {
        lastList = nullptr;
        return;
    }
    // The lower edge also moves when the content grows or shrinks at the bottom, so that counts as
    // movement too.
    const float contentHeight = Heights(list->Content()).first;
    const bool still = list == lastList && contentHeight == lastContentHeight;
    lastList = list;
    lastContentHeight = contentHeight;
    if (opening) {
        return;
    }
    if (!PrepareNearest(*list, still ? kScreensAheadWhileStill : kScreensAhead)) {
        DrawNextGlyph();
    }
}

void StoreScrollAhead::Clear() {
    unread.clear();
    lastList = nullptr;
}

bool StoreScrollAhead::PrepareNearest(const engine::ScrollView& list, float screensAhead) {
    const std::pair<float, float> view = Heights(list.Viewport());
    const float screen = view.second - view.first;
    if (screen <= 0) {
        return false;
    }
    StoreSpecialOfferPlaceholder* nearest = nullptr;
    // The limit doubles as the best gap so far: with a view 1000 high and one screen ahead, a gap
    // of 1000 still qualifies, and each find narrows the search.
    float nearestGap = screen * screensAhead;
    for (APlaceholderStoreSpecialOffer<StoreSpecialOffer>* each :
         APlaceholderStoreSpecialOffer<StoreSpecialOffer>::Enabled()) {
        auto* placeholder = dynamic_cast<StoreSpecialOfferPlaceholder*>(each);
        if (placeholder == nullptr || !placeholder->GetNode().IsChildOf(list.GetNode())) {
            continue;
        }
        const float gap = Gap(Heights(placeholder->GetNode().GetRect()), view);
        if (placeholder->Instance() != nullptr) {
            // Giving back one element is a whole step, so the search ends here even if a nearest
            // placeholder was already found.
            if (placeholder->IsPreparedAhead() && gap > screen * kScreensKept) {
                placeholder->ReleasePrepared();
                return true;
            }
            continue;
        }
        // One in view makes its element when its culler says so.
        if (gap > 0 && gap <= nearestGap) {
            nearest = placeholder;
            nearestGap = gap;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    nearest->PrepareAhead();
    if (nearest->Instance() != nullptr) {
        unread.emplace_back(*nearest);
    }
    return true;
}

bool StoreScrollAhead::DrawNextGlyph() {
    while (!glyphs.empty()) {
        const Glyph next = glyphs.front();
        glyphs.pop_front();
        const engine::Font& font = next.font != nullptr ? *next.font : engine::Font::Default();
        // A glyph for which this returns false does not use up the step; the loop moves on to the
        // next one.
        if (font.PrepareGlyph(next.character, next.bold)) {
            return true;
        }
    }
    return false;
}

void StoreScrollAhead::ReadTexts(const Node& element) {
    const std::vector<engine::Label*> labels = element.GetComponentsInChildren<engine::Label>(true);
    for (const engine::Label* label : labels) {
        for (const char32_t digit : kDigits) {
            Queue({label->Style().font, label->Style().bold, digit});
        }
    }
    for (const engine::Label* label : labels) {
        const engine::TextStyle& style = label->Style();
        for (char32_t character : Utf8::Decode(label->Text())) {
            // Only a to z are changed, by subtracting 32, so that the queued glyph is the capital
            // the label draws; other letters are queued as they stand.
            if (style.uppercase && character >= U'a' && character <= U'z') {
                character -= U'a' - U'A';
            }
            Queue({style.font, style.bold, character});
        }
    }
}

void StoreScrollAhead::Queue(const Glyph& glyph) {
    // Spaces and control characters are left out. `queued` is not emptied when glyphs are drawn or
    // by Clear, so each combination of font, weight and character enters the queue once.
    if (glyph.character > U' ' && queued.insert(glyph).second) {
        glyphs.push_back(glyph);
    }
}

}  // namespace grix
