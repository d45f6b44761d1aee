#pragma once

namespace grix {

struct Item;
struct ItemConfig;

/// An item with its designed asset: what every item widget is given. Either may be null.
struct ItemVisuals {
    const ItemConfig* config = nullptr;
    const Item* visuals = nullptr;
};

}  // namespace grix
