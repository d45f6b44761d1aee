/*
 * Runs one quest entry whose button takes the player to that quest. Init passes the menu's
 * services to the layout and builds the navigation helper, Show keeps the quest and paints it, and
 * OnGoButton uses both a moment later. Init comes before Show, since Show relies on children that
 * Init has set up.
 */
#include "features/quests/screens/QuestFindItemLocation.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/scene/Methods.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestNavigationMenuUtils.h"
#include "features/quests/screens/QuestStateBehavior.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kGoDelay = 0.1f;

}  // namespace

QuestFindItemLocation::QuestFindItemLocation() = default;
QuestFindItemLocation::~QuestFindItemLocation() = default;

void QuestFindItemLocation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questElementLayout, questStateBehavior);
    GRIX_METHODS(archive, OnGoButton);
}

void QuestFindItemLocation::Init(const MenuReference& menuReference, const std::string& assetBundleGroup) {
    menuSystems = menuReference.menuSystems;
    UserProgressionData& player = menuReference.userProgression->userProgressionData;
    if (menuSystems != nullptr) {
        // Without a menu registry no helper is made, and the button then does nothing.
        questNavigationMenuUtils =
            std::make_unique<QuestNavigationMenuUtils>(*menuSystems, player, *menuReference.gameConfig);
    }
    if (questElementLayout) {
        questElementLayout->Init(player, *menuReference.gameConfig, *menuReference.menuSetup, menuReference.universe,
                                 assetBundleGroup);
    }
    if (questStateBehavior) {
        questStateBehavior->Init();
    }
}

void QuestFindItemLocation::Show(QuestInstancePtr shownQuest) {
    quest = std::move(shownQuest);
    if (questElementLayout) {
        // The parameter was emptied by the move above, so the member is what gets passed on.
        questElementLayout->Show(quest);
    }
    if (questStateBehavior) {
        questStateBehavior->Show(QuestDisplayState::None);
    }
}

void QuestFindItemLocation::OnGoButton() {
    (void)Schedule(kGoDelay, Bind(this, [this] {
                       // Both members are read when the delay ends: if Show swaps the quest
                       // meanwhile, the new one is opened.
                       if (questNavigationMenuUtils != nullptr && quest != nullptr) {
                           questNavigationMenuUtils->ForceNavigateToQuest(quest, true);
                       }
                   }));
}

}  // namespace grix
