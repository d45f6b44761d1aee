#pragma once

#include <functional>
#include <string>

namespace grix {

/// What a tab's header says: a term, with the count of what the tab holds as "amount" when there is one.
struct TabContentSetup {
    std::function<int()> getNumberOfItemsInTab;
    std::string locaId;
};

}  // namespace grix
