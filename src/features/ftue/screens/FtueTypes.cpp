/*
 * Hands the engine, in a single function, the component types behind tutorial popups, the
 * tutorials tab and in-battle tutorials, plus one data asset type.
 */
#include "features/ftue/screens/FtueTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/ftue/screens/BlockScrollerOnTutorial.h"
#include "features/ftue/screens/TutorialsMaintab.h"
#include "presentation/battle/tutorial/ForcedMoveComponent.h"
#include "presentation/battle/tutorial/TutorialContainer.h"
#include "presentation/tutorial/LessonPlacement.h"
#include "presentation/tutorial/TutorialPopup.h"

namespace grix {

// The types are template arguments, fixed at compile time, so adding one means naming it here and
// including its header above.
void RegisterFtueTypes() {
    engine::RegisterComponents<TutorialPopup, TutorialPopupPopup, TutorialPopupArrow, BlockScrollerOnTutorial,
                               KeepClearOfLessons>();
    engine::RegisterComponents<TutorialsMaintab, TutorialElementsSection, TutorialElement, TutorialElementContainer>();
    // The in-battle tutorial's templates that the menu setup names.
    engine::RegisterComponents<TutorialContainer, ForcedMoveComponent>();
    // Registered through the data asset call, apart from the popup components above.
    engine::RegisterDataAssets<TutorialPopupSetup>();
}

}  // namespace grix
