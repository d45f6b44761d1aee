#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace grix {
class Archive;
}

namespace grix::engine {

/// One of the named sheets that a camera draws one over the other. From the back: "Background", "Default", "Effects",
/// "Ingame HUD", "UI", "UI Popup 1" to "UI Popup 16", "UI Top" and "UI Loading".
class SortingLayer {
public:
    /// "Default".
    SortingLayer();
    /// Throws for an unknown name.
    explicit SortingLayer(std::string_view name);

    static std::optional<SortingLayer> Find(std::string_view name);

    const std::string& Name() const;
    /// Higher is drawn later.
    int Rank() const { return rank; }

    void DescribeValue(Archive& archive);
    auto operator<=>(const SortingLayer&) const = default;

private:
    explicit SortingLayer(int rank) : rank(rank) {}

    int rank;
};

}  // namespace grix::engine
