#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class CostButton;
class GameConfig;
class GuildChallengeDefensiveLineupRow;
class MenuSetup;
class MenuSystems;
class PregameHeroContributionStatsPanel;
class SimpleCooldownClock;
class SoundPlayer;
class SwipeToClose;
class UnitSelectMenu;
class UnitSlot;
class UserProgression;
struct Encounter;
struct GuildChallengeProgressionData;
struct LiveEventProgressionData;
struct UnitTypeConfig;
struct Universe;

/// Where a member sets, in the preparation of a guild challenge, the three defensive line-ups of four units (one of
/// each element) that the opponent guild will fight: a row per line-up with its power, edited slot by slot through
/// the unit picker or filled with the strongest free units, and applied to the server. After the preparation the rows
/// are read-only and an open picker closes itself.
class GuildChallengePickDefensiveLineupMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr int modalDepth = 700;
    static constexpr const char* uiTrackingId = "GuildChallengePickDefensiveLineupPopup";
    static constexpr float kHideDelay = 1.5f;

    void Describe(Archive& archive) override;
    ModalType GetModalType() const override { return ModalType::Cover; }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const GameConfig& gameConfig, SoundPlayer* soundPlayer, const Universe& universe);
    void Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent, std::shared_ptr<Encounter> encounter,
              bool isCheat);
    void UpdateState(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    bool CanSwipe() const;

    void HandleOnSaveButtonClicked() { SaveDefensiveLineups(); }
    void HandleOnCloseTapped();
    void HandleOnSlotClicked(GuildChallengeDefensiveLineupRow& row, UnitSlot* unitSlot);
    void HandleLineupCleared(int lineupIndex);
    void HandleAutoPick(int lineupIndex);
    void HandleOnUnitSwapped(const UnitTypeConfig* oldUnit, const UnitTypeConfig* newUnit);
    void CloseSingleLineupView();
    /// Another row that holds the unit (the last of them), or -1.
    int GetLineupIndex(const std::string& unitId) const;
    void SaveDefensiveLineups();
    void FillAllIncompleteLineups();

    bool IsLineupsLocked() const;
    bool LineupsAlreadySaved() const { return lineupsAlreadySaved; }

    Ref<SwipeToClose> swipeToClose;
    OptionalRef<SimpleCooldownClock> timeLeftCooldownClock;
    std::vector<Ref<GuildChallengeDefensiveLineupRow>> lineupRows;
    Ref<Node> buffRoot;
    OptionalRef<Node> noBuffsText;
    OptionalRef<Node> regularStatBuffIconBlueprint;
    Ref<UnitSelectMenu> unitSelectMenu;
    Ref<Node> singleLineupView;
    Ref<Node> lineUpOverviewView;
    Ref<GuildChallengeDefensiveLineupRow> selectedLineupRow;
    OptionalRef<PregameHeroContributionStatsPanel> selectedLineupHeroContribution;
    Ref<CostButton> saveButton;

protected:
    void OnFrame() override;

private:
    GuildChallengeProgressionData* Record() const;
    void InitOnce(const Universe& universe);
    void ShowDefensiveLineupRows();
    bool SetupPlayerBuffs(Node& root);
    void ShowSingleLineupView(GuildChallengeDefensiveLineupRow& row, const UnitTypeConfig* unitOnSlot);
    void ShowSaveDefensiveLineupsDialog(std::function<void()> onDone);
    void HandleOnSwipeToCloseClose();
    void HandleOnSwipeToCloseClosed();
    engine::Routine HideRoutine();
    std::vector<std::vector<std::string>> RowLineupIds() const;
    /// The record's line-ups by unit id; empty without a bout.
    std::vector<std::vector<std::string>> RecordLineupIds() const;

    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<Encounter> encounter;
    bool wasInitializedOnce = false;
    bool isOpen = false;
    GuildChallengeDefensiveLineupRow* currentlyActiveRow = nullptr;
    bool inHideRoutine = false;
    int currentLineupIndex = 0;
    bool isCheat = false;
    bool lineupsAlreadySaved = true;
    bool shownSaved = false;
    /// What the last apply stored, to tell a refusal that the server's state brings back.
    std::vector<std::vector<std::string>> savedLineupIds;
};

}  // namespace grix
