#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

namespace engine {
class Font;
class ScrollView;
}  // namespace engine

class StoreSpecialOfferPlaceholder;

/// The work of a scrolling store list done in the frames before it is needed, so that no frame of a scroll makes an
/// element or draws a glyph: one step a frame, none in the first frame that shows the list, and none while a
/// placeholder waits to set up its element. A step gives back to the pool an element made ahead that lies more than
/// three screens away and never came into view; else makes the element of the nearest placeholder within a screen of
/// the view (three while the list stands still, as it does while the player looks at a tab just shown), set up a frame
/// later and left inactive, out of sight, until it scrolls in; else draws one glyph that the texts of an element made
/// ahead use, digits first, as its countdowns and prices change.
class StoreScrollAhead {
public:
    /// For the list that shows; null for none.
    void Step(const engine::ScrollView* list);
    /// Forgets the elements made ahead, not the glyphs drawn.
    void Clear();

    /// How far ahead of the view while it scrolls and while it stands still, and from how far on an element made
    /// ahead goes back, in heights of the view.
    static constexpr float kScreensAhead = 1;
    static constexpr float kScreensAheadWhileStill = 3;
    static constexpr float kScreensKept = 3;

private:
    struct Glyph {
        const engine::Font* font = nullptr;
        bool bold = false;
        char32_t character = 0;
        auto operator<=>(const Glyph&) const = default;
    };

    bool PrepareNearest(const engine::ScrollView& list, float screensAhead);
    bool DrawNextGlyph();
    void ReadTexts(const Node& element);
    void Queue(const Glyph& glyph);

    /// Made ahead, their texts not read yet.
    std::vector<Ref<StoreSpecialOfferPlaceholder>> unread;
    std::deque<Glyph> glyphs;
    std::set<Glyph> queued;
    /// Where the content of the list stood at the last step, to tell whether it moved.
    const engine::ScrollView* lastList = nullptr;
    float lastContentHeight = 0;
    /// The last frame in which a step found the list shown.
    std::int64_t lastShownFrame = std::numeric_limits<std::int64_t>::min() / 2;
};

}  // namespace grix
