#pragma once

namespace grix {

struct Item;
struct ItemConfig;

/// An item with its designed asset: what every item widget is given. Either may be null.
struct ItemVisuals {
    const ItemConfig* config = nullptr;
    const Item* visuals = nullptr;

    /// A config that names an item; the looks of experience and the like have none.
    bool HasConfig() const;
};

}  // namespace grix
