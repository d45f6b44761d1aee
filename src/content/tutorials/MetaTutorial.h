#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/tutorials/Dialog.h"
#include "content/world/DeepLink.h"

namespace grix {

/// A designed sequence of tutorial popups shown outside battles. Its asset name is part of the popup's modal id.
struct MetaTutorial : ZTContentAsset {
    GRIX_NESTED_ENUM(PopupType, Tutorial, Story, Conversation);
    GRIX_NESTED_ENUM(StingerPosition, None, Top, Bottom);

    /// One popup of the sequence.
    struct Modal {
        /// Where the tutorials tab leads before showing it.
        DeepLink::DeepLinkPart tutorialLocation = DeepLink::DeepLinkPart::None;
        std::string name;
        bool disabled = false;
        /// Shown behind the popup; may be empty.
        LazyBlueprint blueprintReference;
        Dialog dialog;
        PopupType popupType = PopupType::Tutorial;
        StingerPosition stingerPosition = StingerPosition::None;

        void Describe(Archive& archive);
    };

    std::vector<Modal> modals;

    void Describe(Archive& archive) override;
};

}  // namespace grix
