/*
 * Translates between layer names and ranks through one fixed list, in which a layer's position is
 * its rank. A layer stores only the rank, but archives carry the name, so saved data keeps its
 * meaning when the list grows.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "base/Archive.h"

namespace grix::engine {
namespace {

// The index of "Default" in the list below; it must move along if a layer is inserted before that
// one.
constexpr int kDefaultRank = 1;
constexpr int kPopupLayers = 16;

const std::vector<std::string>& LayerNames() {
    // Built once, on first use. "UI" has rank 4 and popup n has 4 + n, so "UI Popup 16" has 20,
    // "UI Top" 21 and "UI Loading" 22.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"Background", "Default", "Effects", "Ingame HUD", "UI"};
        for (int popup = 1; popup <= kPopupLayers; ++popup) {
            list.push_back(fmt::format("UI Popup {}", popup));
        }
        list.insert(list.end(), {"UI Top", "UI Loading"});
        return list;
    }();
    return names;
}

}  // namespace

SortingLayer::SortingLayer() : rank(kDefaultRank) {}

SortingLayer::SortingLayer(std::string_view name) {
    const std::optional<SortingLayer> found = Find(name);
    if (!found) {
        throw std::invalid_argument(fmt::format("Unknown sorting layer: {}", name));
    }
    rank = found->rank;
}

std::optional<SortingLayer> SortingLayer::Find(std::string_view name) {
    const auto found = std::ranges::find(LayerNames(), name);
    if (found == LayerNames().end()) {
        return std::nullopt;
    }
    return SortingLayer(static_cast<int>(found - LayerNames().begin()));
}

const std::string& SortingLayer::Name() const {
    return LayerNames()[rank];
}

void SortingLayer::DescribeValue(Archive& archive) {
    std::string name = Name();
    archive.Value(name);
    if (archive.IsReading()) {
        const std::optional<SortingLayer> found = Find(name);
        if (!found) {
            archive.Fail("unknown sorting layer " + name);
        }
        *this = *found;
    }
}

}  // namespace grix::engine
