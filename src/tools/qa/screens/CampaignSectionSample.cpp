#include <stdexcept>

#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/CampaignSection.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The campaign section on the menus' canvas, as the game-modes screen holds it; closing it destroys it.
class CampaignSectionView : public IMenuView {
public:
    void Close() override {
        if (section) {
            section->Clear();
            section->GetNode().Destroy();
        }
        section = nullptr;
    }
    bool IsOpen() const override { return section && section->GetNode().IsActiveInHierarchy(); }

    Ref<CampaignSection> section;
};

CampaignSectionView& View() {
    static auto* view = new CampaignSectionView();
    return *view;
}

/// The sample player's progress through the current world on the campaign's panel, beside the elite campaign's lock
/// with the hero level that opens it. A tap on the panel opens the map, which closes the section.
const ScreenSampleRegistration campaignSection(
    {.name = "CampaignSection", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const Node* blueprint = engine::Assets::Load<Node>("ui/gamemodes/campaign_section.xml");
         if (blueprint == nullptr || context.client.universe == nullptr) {
             throw std::runtime_error("the campaign section cannot be made");
         }
         CampaignSectionView& view = View();
         Node& node = engine::Instantiate(*blueprint, context.menus.menuCanvas.safeCanvas.Get());
         view.section = node.GetComponent<CampaignSection>();
         CampaignSection& section = *view.section;
         section.Init(context.progression.userProgressionData, context.menus);
         section.Setup(context.progression, context.content, *context.client.universe, "GameModesMenu",
                       [&view](bool /*elite*/) { view.Close(); });
         // The game-modes screen counts the pages each frame; once here, as the section has laid out its panels.
         QaClient::StepSeconds(0.1f);
         section.UpdatePageIndicators();
         return view;
     }});

}  // namespace
}  // namespace grix
