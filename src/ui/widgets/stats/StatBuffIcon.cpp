/*
 * Writes a stat's text and swaps its sprite for a model, skipping whichever optional parts the
 * template lacks.
 */
#include "ui/widgets/stats/StatBuffIcon.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/items/IdolModels.h"

namespace grix {

void StatBuffIcon::Describe(Archive& archive) {
    GRIX_FIELDS(archive, icon, amount, comparisonText, buffText, modelRoot, idolRoot);
}

// The plain amount wins: when it exists, the comparison text is hidden and the state goes unused.
void StatBuffIcon::SetAmount(const std::string& text, UIUtils::ComparisonState comparisonState) {
    if (amount) {
        amount->SetText(text);
        if (comparisonText) {
            comparisonText->GetNode().SetActive(false);
        }
        return;
    }
    if (comparisonText) {
        comparisonText->SetText(text, comparisonState);
    }
}

void StatBuffIcon::SetAmountWithBuff(const std::string& text, const std::string& buff) {
    if (amount) {
        amount->SetText(text);
    }
    if (buffText) {
        buffText->SetText(buff);
    }
}

void StatBuffIcon::CreateIcon(Node& node) {
    if (icon) {
        icon->GetNode().SetActive(false);
    }
    // Without a model root the sprite is already hidden by now, and `node` keeps its parent.
    if (!modelRoot) {
        return;
    }
    // The old children go before the new node is attached, or it would be destroyed with them. For
    // the same reason `node` must not already be a child of the model root.
    RenderUtil::DestroyChildren(modelRoot.Get(), true);
    node.SetParent(modelRoot.Get(), Keep::Local);
}

void StatBuffIcon::CreateIdolIcon(const ItemConfig& idol, const MenuSetup& menuSetup,
                                  const std::string& assetBundleGroup) {
    if (icon) {
        icon->GetNode().SetActive(false);
    }
    if (idolRoot) {
        IdolUtils::InstantiateIdolWithRank(idol, *idolRoot, menuSetup, assetBundleGroup);
    }
}

}  // namespace grix
