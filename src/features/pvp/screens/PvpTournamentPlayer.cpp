/*
 * Fills one side's card in a tournament bout from the values its owner passes. Show does the work
 * in one go: it stores the click handler, hides or fills the labels, builds the picture and picks
 * one of the two banners. Each scene reference is optional, and a part that isn't set is skipped.
 * The stored handler is the state that Show, the click and the button's on or off state share.
 */
#include "features/pvp/screens/PvpTournamentPlayer.h"

#include "base/Archive.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

void PvpTournamentPlayer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, name, title, avatarLocator, boutWonGroup, playerBanner, opponentBanner);
    GRIX_METHODS(archive, OnAvatarClicked);
}

void PvpTournamentPlayer::Show(const std::string& playerName, const std::string& playerTitle, bool isMe,
                               const AvatarEntry* avatarEntry, std::function<void()> onClicked) {
    // Stored before anything else, since the last call in Show reads it to switch the button.
    onAvatarClicked = std::move(onClicked);
    // Each Show hides the group, so whoever wants it visible must turn it on afterwards.
    if (boutWonGroup) {
        boutWonGroup->SetActive(false);
    }
    if (name) {
        name->GetNode().SetActive(!playerName.empty());
        if (!playerName.empty()) {
            // A player's or guild's name is their own text: shown as typed, never read as markup.
            name->SetTextAsTyped(playerName);
        }
    }
    if (title) {
        title->GetNode().SetActive(!playerTitle.empty());
        if (!playerTitle.empty()) {
            title->SetText(playerTitle);
        }
    }
    if (avatarLocator) {
        UIUtils::SetAvatar(*avatarLocator, avatarEntry);
        // A guild's icon is a picture alone.
        if (avatarEntry != nullptr && avatarEntry->blueprint.Get() == nullptr && avatarEntry->sprite.Get() != nullptr) {
            Node& picture = Node::Create("Picture", &*avatarLocator);
            RectTransform& rect = picture.GetOrAddComponent<RectTransform>();
            // Corner to corner anchors with no size delta make the picture fill its parent,
            // whatever size that has.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            engine::UiImage& image = picture.AddComponent<engine::UiImage>();
            image.SetSprite(avatarEntry->sprite.Get());
            image.SetPreserveAspect(true);
        }
    }
    if (playerBanner) {
        playerBanner->SetActive(isMe);
    }
    if (opponentBanner) {
        opponentBanner->SetActive(!isMe);
    }
    EnableOnAvatarClickedIfHasCallback();
}

void PvpTournamentPlayer::OnAvatarClicked() {
    if (onAvatarClicked) {
        // Runs a copy, because the handler may call Show again, which would replace the stored
        // function while it is still running.
        std::function<void()> clicked = onAvatarClicked;
        clicked();
    }
}

void PvpTournamentPlayer::EnableOnAvatarClickedIfHasCallback() {
    if (engine::Button* button = GetNode().GetComponentInChildren<engine::Button>(true)) {
        button->SetInteractable(static_cast<bool>(onAvatarClicked));
    }
}

}  // namespace grix
