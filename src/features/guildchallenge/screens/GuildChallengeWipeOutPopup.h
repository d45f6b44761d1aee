#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct LiveEventProgressionData;

/// What a wipe-out changed for one guild: the wiped guild's archers weaken, the other guild's wyrms grow.
class GuildChallengeWipeOutEffect : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const GuildChallengeTeamData& teamData, bool gotWiped, const GuildChallengeUnclaimedWipes& wipes,
              const MenuSetup& menuSetup);

    OptionalRef<Node> offensiveRoot;
    OptionalRef<Node> archerRoot;
    Ref<engine::Label> offensiveChangeText;
    Ref<engine::Label> archerStrengthText;
    Ref<engine::Label> archerGrowthText;

private:
    void SetArcherMalus(const GuildChallengeTeamData& team);
    void SetOffensiveBonus();

    GuildChallengeUnclaimedWipes guildChallengeWipesDto;
    const MenuSetup* menuSetup = nullptr;
};

/// Tells of the wipe-outs the player has not seen: both guilds' wipe counters with the new wipes rising from them,
/// who was wiped, and for a single new wipe what it changed for each guild. Closing it claims the wipes it showed.
class GuildChallengeWipeOutPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* uiTrackingId = "GuildChallengeWipeOutPopup";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              SoundPlayer* soundPlayer);
    static bool NeedsToShow(const GuildChallengeProgressionData& guildChallengeProgressionData);
    /// The screen's form: over the modal, claiming the shown wipes as it closes.
    void Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const AModal& parentModal,
              std::function<void()> onClose) {
        Show(liveEvent, parentModal, std::move(onClose), true);
    }
    void Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const AModal& parentModal,
              std::function<void()> onClose, bool claimPendingWipes);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void ClaimPendingWipes(const std::string& liveEventId, int wipeIndex);
    /// The press goes on to the screens beneath.
    void OnModalBackButtonPressed(bool& consume) override { consume = false; }

    Ref<engine::Label> headerText;
    Ref<engine::Label> subHeaderText;
    Ref<engine::Label> ownWipeOutCounter;
    Ref<engine::Label> opponentWipeOutCounter;
    Ref<Node> ownWipeCountTextPopupRoot;
    Ref<Node> opponentWipeCountTextPopupRoot;
    Ref<GuildChallengeWipeOutEffect> ownEffect;
    Ref<GuildChallengeWipeOutEffect> opponentEffect;
    Ref<engine::Label> opponentGuildName;
    Ref<engine::Label> ownGuildName;
    Ref<Node> opponentGuildIconContainer;
    Ref<Node> ownGuildIconContainer;
    Ref<Node> effects;

private:
    GuildChallengeProgressionData* Record() const;
    void SetWipeCounters(const GuildChallengeUnclaimedWipes& wipes);
    void SetHeaders(bool isOwnTeamWipeOut, bool missedSeveralWipes);
    void SetEffects(bool ownTeamGotWiped, const GuildChallengeUnclaimedWipes& wipes);
    void SetGuildNames();

    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    std::function<void()> onClose;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    bool claimPendingWipes = false;
    int lastWipeIndex = 0;
};

}  // namespace grix
