// The popups that the loader shows over the loading screen before the game starts: the terms and the note before
// the platform's tracking-permission prompt. They are no menus of the registry, so each sample makes its own from the
// menu setup, as the loader does.

#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "features/settings/screens/AttPreConsentPopup.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/UpdatedTerms.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// One loader popup, open while its node is active; closing it destroys it.
class LoaderPopupView : public IMenuView {
public:
    void Close() override {
        if (node) {
            node->Destroy();
        }
    }
    bool IsOpen() const override { return node && node->IsActiveInHierarchy(); }

    /// The popup made anew from its template under the safe area, the last one gone.
    template <class Popup>
    Popup& Make(ScreenSampleContext& context, const AssetBundleBlueprintReference& blueprint) {
        Close();
        const Node* original = GrixAssets::LoadBlueprint(blueprint, std::string("init"));
        if (original == nullptr) {
            throw std::runtime_error("the popup's template is missing");
        }
        node = engine::Instantiate(*original, context.menus.menuCanvas.safeCanvas.Get());
        Popup* popup = node->GetComponent<Popup>();
        if (popup == nullptr) {
            throw std::runtime_error("the popup's template has no popup");
        }
        return *popup;
    }

private:
    Ref<Node> node;
};

LoaderPopupView& View() {
    static LoaderPopupView view;
    return view;
}

/// The general terms as a given player reads them; the record is put back at once, since the texts are set by Init.
IMenuView& ShowUpdatedTerms(ScreenSampleContext& context, int acceptedVersion) {
    TermsOfServiceProgressionData& tos = context.progression.userProgressionData.tos;
    const int kept = tos.acceptedTermsVersion;
    tos.acceptedTermsVersion = acceptedVersion;
    UpdatedTerms& popup = View().Make<UpdatedTerms>(context, context.menus.menuSetup.updatedTermsPopup);
    popup.Init(context.progression, context.content);
    tos.acceptedTermsVersion = kept;
    popup.GetNode().SetActive(true);
    return View();
}

/// A new player at the first start.
const ScreenSampleRegistration firstTerms({.name = "UpdatedTerms.FirstStart",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               return ShowUpdatedTerms(context, 0);
                                           }});

/// A player who accepted an earlier version.
const ScreenSampleRegistration updatedTerms({.name = "UpdatedTerms",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 return ShowUpdatedTerms(context, 1);
                                             }});

/// The Korean terms of service, the tick not given yet.
const ScreenSampleRegistration ktfcTerms({.name = "KtfcPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              KtfcPopup& popup =
                                                  View().Make<KtfcPopup>(context, context.menus.menuSetup.ktfcPopup);
                                              popup.Init(context.progression);
                                              popup.ShowToS();
                                              return View();
                                          }});

/// The Korean privacy policy, ticked and ready to agree.
const ScreenSampleRegistration ktfcPrivacy({.name = "KtfcPopup.PrivacyPolicy",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                KtfcPopup& popup =
                                                    View().Make<KtfcPopup>(context, context.menus.menuSetup.ktfcPopup);
                                                popup.Init(context.progression);
                                                popup.ShowPP();
                                                popup.OnAcceptToggleButton();
                                                return View();
                                            }});

/// Before the tracking-permission prompt, as the loader words it.
const ScreenSampleRegistration attPreConsent(
    {.name = "AttPreConsentPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         AttPreConsentPopup& popup =
             View().Make<AttPreConsentPopup>(context, context.menus.menuSetup.attPreConsentPopup);
         popup.Init(context.content, nullptr, context.progression.userProgressionData);
         popup.Show({}, {}, LocalizationUtil::GetString("term:privacy/att_pre_consent_message"),
                    LocalizationUtil::GetString("term:privacy/att_pre_consent_header"));
         return View();
     }});

}  // namespace
}  // namespace grix
