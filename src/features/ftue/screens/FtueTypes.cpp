#include "features/ftue/screens/FtueTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/ftue/screens/TutorialPopup.h"

namespace grix {

void RegisterFtueTypes() {
    engine::RegisterComponents<TutorialPopup, TutorialPopupPopup, TutorialPopupArrow>();
    engine::RegisterDataAssets<TutorialPopupSetup>();
}

}  // namespace grix
