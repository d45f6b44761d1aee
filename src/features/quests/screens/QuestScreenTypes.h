#pragma once

namespace grix {

/// The components and designed assets of the quest screens.
void RegisterQuestScreenTypes();

}  // namespace grix
