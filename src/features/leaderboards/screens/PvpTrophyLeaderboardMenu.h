#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class ScrollView;
class UiImage;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
class MenuSystems;
class UserProgression;
struct PvpTrophyLeaderboard;
struct PvpTrophyLeaderboardPlayer;

/// One row of the hall of fame: place, name, title, trophy points and trophies; a press opens the player's profile.
class PvpTrophyLeaderboardElement : public Component {
public:
    void Describe(Archive& archive) override;

    void SetOnClicked(std::function<void()> action) { onClicked = std::move(action); }
    void OnClicked();
    void SetIsYou(bool isYou);

    OptionalRef<engine::Label> positionText;
    OptionalRef<engine::Label> playerNameText;
    OptionalRef<engine::Label> playerTitleText;
    OptionalRef<engine::Label> playerScoreText;
    OptionalRef<Node> trophyContainer;
    OptionalRef<Node> evenBackground;
    OptionalRef<Node> oddBackground;
    OptionalRef<Node> avatarLocator;
    OptionalRef<Node> youHighlightGroup;
    /// The row of the second and third places tells them apart by their medals.
    OptionalRef<Node> secondPlaceMedal;
    OptionalRef<Node> thirdPlaceMedal;

private:
    std::function<void()> onClicked;
};

/// The arena's hall of fame: the players with the most trophy points over the seasons, with their titles and
/// trophies, and the player's own place. It asks the arena for the board on every show, and again each frame until
/// an answer comes.
class PvpTrophyLeaderboardMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr const char* kTrackingId = "PvpTrophyLeaderboardMenu";
    static constexpr int kDepth = 300;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup);
    void Show(AModal* owner);
    void Setup();
    void SetVisible(bool visible);

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnMenuRelease() override;

    void UpdateLeaderboard(const PvpTrophyLeaderboard* leaderboard);

    const std::vector<PvpTrophyLeaderboardElement*>& Elements() const { return elements; }
    float ScrollTarget() const { return scrollTarget; }

    Ref<Node> menuRoot;
    Ref<Node> elementBlueprint;
    Ref<Node> topElementBlueprint;
    Ref<Node> secondAndThirdElementBlueprint;
    Ref<Node> pvpSpacerElementBlueprint;
    Ref<Node> firstElementRoot;
    Ref<Node> secondAndThirdElementRoot;
    Ref<Node> elementsRoot;
    OptionalRef<Node> loadingBlocker;
    OptionalRef<Node> scrollArea;
    OptionalRef<engine::ScrollView> scroller;
    OptionalRef<engine::Label> playerPositionText;

protected:
    void OnFrame() override;

private:
    void RefreshTrophyLeaderboard();
    void OnGetTrophyLeaderboard();
    void AddEntry(const PvpTrophyLeaderboardPlayer& player);
    void AddSeparator();
    void ApplyLeagueStyle();

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::vector<PvpTrophyLeaderboardElement*> elements;
    float scrollTarget = 1;
    bool hasData = false;
};

}  // namespace grix
