/*
 * Lets an element pool read the pooling switch once when it is made, then follow later changes
 * through a subscription registered under the pool's own address.
 */
#include "ui/widgets/lists/UiElementPool.h"

#include "progression/Globals.h"
#include "settings/Settings.h"

namespace grix {

bool UiElementBlueprintPoolContext::IsPoolingDisabled() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr && globals->settings != nullptr && globals->settings->IsPoolingDisabled();
}

void UiElementBlueprintPoolContext::OnPoolingDisabledChanged(Tracked& owner, std::function<void(bool)> handler) {
    Settings::onPoolingEnabledChanged.Subscribe(&owner, std::move(handler));
}

}  // namespace grix
