#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/framework/ModalGroup.h"

namespace grix {

class GameConfig;
class MenuSystems;
class UserProgression;
class UserProgressionData;
struct Reward;
struct RewardResult;
struct Universe;

/// Shows reward results that arrive on the map or in a menu (quests, store chests, inbox gifts, experience earned
/// offline) with the loot-opening screen over the post-game backdrop, hides the world's UI or the battle HUD while it
/// runs and gives it back afterwards, and drains the inbox on the map.
namespace WorldLootPresenter {

using RewardResults = std::vector<std::shared_ptr<RewardResult>>;

/// Why a multi-buy hides the notifications while it runs.
inline constexpr std::string_view kMultiBuyReason = "MultiBuy";

/// Whether the current presentation was opened while the battle HUD was shown.
bool OpenedFromInGame();
/// Forgets it, for the end of a test.
void Reset();

/// Whether the result deserves the whole opening: a chest, more than four stacks, or, unless `ignoreType`, any item
/// that is no currency, energy or play pass.
bool ShouldShowLootOpeningSequence(const RewardResult& rewardResult, bool ignoreType);
/// The same for several: any reward that needs the server asks for it, else any result that does.
bool ShouldShowLootOpeningSequence(const std::vector<std::shared_ptr<const Reward>>& rewards,
                                   const RewardResults& rewardResults, bool ignoreType);
bool ShouldShowLootOpeningSequence(const Reward* reward, const RewardResult& rewardResult);

/// The ten results of one multi-buy of chests, in inbox order, or none unless a whole group of ten is there.
RewardResults GetMultiBuyResults(const RewardResults& rewardResults);

/// The battle HUD exists and is open.
bool IsInGame(MenuSystems& menuSystems);

/// Presents one result.
void Show(MenuSystems& menuSystems, std::shared_ptr<RewardResult> rewardResult, std::function<void()> onClose,
          std::function<void()> onShow, bool showChestSummary, bool showFreeLootAsRecovered, ModalGroup modalGroup);
/// Presents a list, as slide-ups and with every chest's summary.
void Show(MenuSystems& menuSystems, RewardResults rewardResults, std::function<void()> onClose,
          std::function<void()> onShow, bool showFreeLootAsRecovered);
/// Presents a multi-buy of chests with the multi-chest opening; the world's UI, or the battle HUD, and every other
/// screen step aside once it covers the screen.
void ShowMultiBuy(MenuSystems& menuSystems, RewardResults rewardResults, std::function<void()> onClose,
                  std::function<void()> onShow);
/// Ends a presentation and gives the world's UI, or the battle HUD, back.
void Hide(MenuSystems& menuSystems);

/// Presents the inbox's rewards that have content; false when the loot screen is busy or there are none.
bool TryShowDelayedLoot(MenuSystems& menuSystems, UserProgression& userProgression, const Universe& universe,
                        bool showFreeLootAsRecovered);
/// What the world menu's popups ask on the map: claims empty inbox rewards, says that rewards have arrived, levels
/// the hero up with pending experience, and runs the automatic conversions. True when it showed something.
bool TryShowDelayedLootAndXp(MenuSystems& menuSystems, UserProgression& userProgression, const Universe& universe,
                             const GameConfig& gameConfig);
void ShowDelayedLootAndXp(MenuSystems& menuSystems, UserProgression& userProgression, const Universe& universe);

}  // namespace WorldLootPresenter
}  // namespace grix
