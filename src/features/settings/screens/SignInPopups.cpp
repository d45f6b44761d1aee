/*
 * Subscribes one handler to each of four prompts of the Google Play service and shows it as a
 * notification or a message popup. The handlers look the view or popup up in the registry on every
 * call, so none is held between prompts.
 */
#include "features/settings/screens/SignInPopups.h"

#include "core/text/LocalizationUtil.h"
#include "platform/signin/GooglePlayService.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {

SignInPopups::SignInPopups(MenuSystems& registry, GooglePlayService& googlePlayService) : menuSystems(registry) {
    SignInPrompts& prompts = googlePlayService.prompts;
    prompts.onToast.Subscribe(this, [this](const std::string& term, const std::string& result, float seconds) {
        // The answer to the player's own press: it shows at once, where it was asked, and never waits in the queue
        // that a lesson holds back.
        if (NotificationView* view = menuSystems.NotificationView()) {
            // The word "result" inside the localized text is the placeholder, filled with the
            // sign-in's own result string.
            view->ShowNotification(LocalizationUtil::GetString2(term).Replace("result", result).ToString(), seconds,
                                   true, false);
        }
    });
    prompts.onMessage.Subscribe(this, [this](const std::string& term) {
        menuSystems.GetMessagePopup()->Show(LocalizationUtil::GetString(term));
    });
    prompts.onFoundAccount.Subscribe(this, [this](const std::string& term, const std::function<void()>& accept,
                                                  const std::function<void()>& decline) {
        // Both callbacks come from the prompt, so the player's choice goes straight back to the
        // sign-in.
        menuSystems.GetMessagePopup()->Show(LocalizationUtil::GetString(term), true, accept, decline, true,
                                            "term:buttons/ok", "term:buttons/cancel");
    });
    // No decline callback is passed here: the popup gets `quit` alone.
    prompts.onSwitchComplete.Subscribe(this, [this](const std::string& term, const std::function<void()>& quit) {
        menuSystems.GetMessagePopup()->Show(LocalizationUtil::GetString(term), false, quit);
    });
}

}  // namespace grix
