#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

/// One inbox item to claim, with the picks made in its drafts.
struct ClaimInboxItemDataDto {
    std::string inboxItemId;
    std::vector<int> draftChoices;

    void Describe(Archive& archive);
};

}  // namespace grix
