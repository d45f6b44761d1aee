/*
 * Shows one pip per ad attempt, coloured by whether the attempt is still available. `Init` picks
 * the player's record and `Build` clones the pips from a blueprint, while `OnFrame` follows the
 * record from then on, so nobody has to report a spent or regained attempt. Before `Init` there is
 * no record and a frame does nothing.
 */
#include "features/ads/screens/AdAttemptWidget.h"

#include "base/Archive.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"

namespace grix {

namespace {

// Colours count as the same as the engine compares them: the four channels closer than 1e-10 squared.
bool SameColor(const Color& a, const Color& b) {
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    const float al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < 1e-10f;
}

}  // namespace

void AdAttemptWidget::Describe(Archive& archive) {
    engine::Component::Describe(archive);
    GRIX_FIELDS(archive, adAttemptBlueprint, adAttemptRoot, availableAdAttemptColor, usedAdAttemptColor);
}

void AdAttemptWidget::Init(UserProgressionData& record) {
    // Shown again for the same player with as many attempts, the pips stand as they are: their colours follow
    // in the next frame.
    if (userProgressionData == &record && static_cast<int>(pips.size()) == record.ads.GetMaxAttempts()) {
        return;
    }
    userProgressionData = &record;
    Build();
}

void AdAttemptWidget::Build() {
    for (Node* child : adAttemptRoot->Children()) {
        child->Destroy();
    }
    pips.clear();
    if (userProgressionData == nullptr) {
        return;
    }
    // The blueprint itself is not a pip, so it is hidden and each clone is switched on by itself.
    adAttemptBlueprint->GetNode().SetActive(false);
    const int maxAttempts = userProgressionData->ads.GetMaxAttempts();
    for (int i = 0; i < maxAttempts; ++i) {
        Node& pip = engine::Instantiate(adAttemptBlueprint->GetNode(), adAttemptRoot.Get());
        pip.SetActive(true);
        // A clone without an image is kept as null, so that the index of a pip still matches its
        // attempt; `OnFrame` skips it.
        pips.push_back(pip.GetComponent<engine::UiImage>());
    }
}

void AdAttemptWidget::OnFrame() {
    if (userProgressionData == nullptr) {
        return;
    }
    // The maximum can change while the widget is shown, and the pips are then made anew before
    // they are coloured.
    if (static_cast<int>(pips.size()) != userProgressionData->ads.GetMaxAttempts()) {
        Build();
    }
    const int remaining = userProgressionData->ads.GetAttempts(TimeManager::CurrentClientTimeUtc());
    for (int i = 0; i < static_cast<int>(pips.size()); ++i) {
        if (pips[i] == nullptr) {
            continue;
        }
        // Available attempts come first: with 3 pips and 1 attempt left, the first has the
        // available colour and the other two the used one.
        const Color& wanted = i < remaining ? availableAdAttemptColor : usedAdAttemptColor;
        if (!SameColor(pips[i]->GetColor(), wanted)) {
            pips[i]->SetColor(wanted);
        }
    }
}

}  // namespace grix
