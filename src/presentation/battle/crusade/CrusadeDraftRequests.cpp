/*
 * Defines the one shared instance of each draft event that the header declares as extern.
 */
#include "presentation/battle/crusade/CrusadeDraftRequests.h"

#include "progress/crusades/CrusadeProgressionData.h"

namespace grix::CrusadeDraftRequests {

StaticEvent<const ToLineup&> onDraftToLineup;
StaticEvent<const ToCollection&> onDraftToCollection;

}  // namespace grix::CrusadeDraftRequests
