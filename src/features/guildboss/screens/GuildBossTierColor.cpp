/*
 * Recolours the elements of a guild-boss screen from a tier's palette. The static calls are the
 * way in: they look up one palette or blend two, gather the elements below a root through a cached
 * search, and hand the palette to the elements' Apply, which picks the colours that fit its own
 * paletteElement. Apply and the reset both run Prepare first, so neither depends on OnStart having
 * run. The cache of searched roots is one static list shared by all these calls.
 */
#include "features/guildboss/screens/GuildBossTierColor.h"

#include <algorithm>
#include <vector>

#include "base/Archive.h"
#include "engine/scene/KeptComponentSearch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Graphic.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/UIGradient.h"

namespace grix {
namespace {

/// c1 + (c2 - c1) * f on every channel.
Color Blend(const Color& first, const Color& second, float fraction) {
    // At a fraction of 0.25 a channel going from 0.2 to 0.6 becomes 0.2 + 0.4 * 0.25 = 0.3.
    return first + (second - first) * fraction;
}

GuildBossTierPalette Blend(const GuildBossTierPalette& first, const GuildBossTierPalette& second, float rawFraction) {
    // A fraction of 1.2 stops at the second palette instead of running past its colours.
    const float f = std::clamp(rawFraction, 0.0F, 1.0F);
    GuildBossTierPalette blended;
    blended.upperBg = Blend(first.upperBg, second.upperBg, f);
    blended.lowerBg = Blend(first.lowerBg, second.lowerBg, f);
    blended.bgGradient = Blend(first.bgGradient, second.bgGradient, f);
    blended.setFrameNotReached = Blend(first.setFrameNotReached, second.setFrameNotReached, f);
    blended.setPanelNotReached = Blend(first.setPanelNotReached, second.setPanelNotReached, f);
    blended.setPanelNotReachedGradient = Blend(first.setPanelNotReachedGradient, second.setPanelNotReachedGradient, f);
    blended.setFrameActive = Blend(first.setFrameActive, second.setFrameActive, f);
    blended.setPanelActive = Blend(first.setPanelActive, second.setPanelActive, f);
    blended.setPanelActiveGradient = Blend(first.setPanelActiveGradient, second.setPanelActiveGradient, f);
    blended.frameActive = Blend(first.frameActive, second.frameActive, f);
    blended.panelActive = Blend(first.panelActive, second.panelActive, f);
    blended.panelActiveGradient = Blend(first.panelActiveGradient, second.panelActiveGradient, f);
    // An index cannot be mixed, so it switches past the middle: 0.5 still gives the first
    // palette's decorations, 0.51 the second's. The unclamped fraction gives the same answer,
    // since clamping to 0..1 never moves a value across 0.5.
    blended.setDecorationsIndex = rawFraction > 0.5F ? second.setDecorationsIndex : first.setDecorationsIndex;
    return blended;
}

// A blend calls this for each of its two ids, so one empty id falls back to the default while the
// other keeps its own visuals.
std::string VisualsOrDefault(const std::string& visualsId, const MenuSetup& menuSetup) {
    return visualsId.empty() ? menuSetup.defaultGuildBossTierVisualsId : visualsId;
}

/// The roots coloured lately, each with its search kept while the root lives: the raid colours its whole tree three
/// times as it shows and on every frame of a tier scroll, and each search after the first walks only what changed.
struct KeptRoot {
    Ref<Node> root;
    engine::KeptComponentsOf<GuildBossTierColor> search;
};
constexpr std::size_t kKeptRoots = 8;

std::vector<GuildBossTierColor*> ElementsBelow(Node& root) {
    static std::vector<KeptRoot> kept;
    // Dead roots go first, so they take up no slots when the limit is checked below and no live
    // root is dropped on their account.
    std::erase_if(kept, [](const KeptRoot& entry) { return entry.root.Get() == nullptr; });
    auto entry = std::ranges::find_if(kept, [&root](const KeptRoot& each) { return each.root.Get() == &root; });
    if (entry == kept.end()) {
        if (kept.size() >= kKeptRoots) {
            // New entries join at the back, so the front one was added longest ago, however lately
            // it was used. A ninth live root pushes it out, and its next colouring starts a fresh
            // search.
            kept.erase(kept.begin());
        }
        kept.push_back({.root = &root});
        // push_back may move the entries, so the iterator has to be taken again.
        entry = std::prev(kept.end());
    }
    return entry->search.Find(root);
}

}  // namespace

// The recoloured element

void GuildBossTierColor::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, paletteElement, interpolated);
}

void GuildBossTierColor::OnStart() {
    Prepare();
}

void GuildBossTierColor::Prepare() {
    style.Init(GetNode(), paletteElement == GuildBossTierPaletteElement::Decoration);
    style.ReadDefaultColors();
}

void GuildBossTierColor::Apply(const GuildBossTierPalette& palette) {
    Prepare();
    using Element = GuildBossTierPaletteElement;
    // A gradient takes precedence: on a node that has one, the graphic's own colour is left alone,
    // and a frame element changes nothing.
    if (auto* gradient = GetNode().GetComponent<UIGradient>()) {
        switch (paletteElement) {
            case Element::UpperBg:
                gradient->SetColors(palette.bgGradient, palette.bgGradient, palette.upperBg, palette.upperBg);
                break;
            case Element::LowerBg:
                gradient->SetColors(palette.bgGradient, palette.bgGradient, palette.lowerBg, palette.lowerBg);
                break;
            case Element::SetPanelNotReached:
                gradient->SetColors(palette.setPanelNotReachedGradient, palette.setPanelNotReachedGradient,
                                    palette.setPanelNotReached, palette.setPanelNotReached);
                break;
            case Element::PanelActiveVertical:
                gradient->SetColors(palette.setPanelActiveGradient, palette.setPanelActiveGradient,
                                    palette.setPanelActive, palette.setPanelActive);
                break;
            case Element::PanelActiveHorizontal:
                // The horizontal panel alternates its two colours, where the cases above give one
                // colour to the first pair and the other to the second pair.
                gradient->SetColors(palette.bgGradient, palette.panelActive, palette.bgGradient, palette.panelActive);
                break;
            default:
                break;
        }
    } else if (auto* image = GetNode().GetComponent<engine::Graphic>()) {
        switch (paletteElement) {
            case Element::FrameActive:
                image->SetColor(palette.frameActive);
                break;
            case Element::SetFrameActive:
                image->SetColor(palette.setFrameActive);
                break;
            case Element::SetFrameNotReached:
                image->SetColor(palette.setFrameNotReached);
                break;
            default:
                break;
        }
    }
    if (paletteElement == Element::Decoration && GetNode().ChildCount() > 0) {
        // The index is capped at the last child: with 3 children, index 5 shows child 2. A
        // negative index matches no child and hides them all.
        const int shown = std::min(GetNode().ChildCount() - 1, palette.setDecorationsIndex);
        for (int index = 0; index < GetNode().ChildCount(); ++index) {
            GetNode().GetChild(index).SetActive(index == shown);
        }
    }
}

void GuildBossTierColor::UpdateTierColors(const std::string& visualsId, Node& root, const MenuSetup& menuSetup) {
    const GuildBossTierPalette palette =
        menuSetup.GetGuildBossTierVisuals(VisualsOrDefault(visualsId, menuSetup)).palette;
    for (GuildBossTierColor* element : ElementsBelow(root)) {
        element->Apply(palette);
    }
}

void GuildBossTierColor::UpdateTierColors(const std::string& visualsId1, const std::string& visualsId2, float fraction,
                                          Node& root, const MenuSetup& menuSetup) {
    const GuildBossTierPalette palette =
        Blend(menuSetup.GetGuildBossTierVisuals(VisualsOrDefault(visualsId1, menuSetup)).palette,
              menuSetup.GetGuildBossTierVisuals(VisualsOrDefault(visualsId2, menuSetup)).palette, fraction);
    for (GuildBossTierColor* element : ElementsBelow(root)) {
        // Elements that don't follow blends keep their present colours during a scroll; the
        // overload with a single id is the one that recolours them.
        if (element->interpolated) {
            element->Apply(palette);
        }
    }
}

void GuildBossTierColor::ResetToDefaultColors(Node& root) {
    for (GuildBossTierColor* element : ElementsBelow(root)) {
        element->Prepare();
        element->style.ResetToDefault();
    }
}

}  // namespace grix
