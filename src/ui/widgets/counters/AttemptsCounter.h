#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class BlueprintPlaceholderUtil;
class CooldownClock;
struct GeneralCooldownData;
struct LiveEventProgressionData;
struct LocationProgressionData;
struct LocationsProgressionData;
class TimerWidget;
struct LocationConfig;

/// One pip of an attempts row.
struct AttemptsCounterAttempt {
    Ref<Node> root;
    Ref<engine::UiImage> icon;
    /// Its template is a CooldownClock.
    Ref<BlueprintPlaceholderUtil> cooldownClockContainer;
    /// Made by Init.
    CooldownClock* cooldownClock = nullptr;

    void Describe(Archive& archive);
};

/// A row of attempt pips: one for each attempt there can be, solid while left, and a countdown to the next refill on
/// the first used one.
class AttemptsCounter : public Component {
public:
    void Describe(Archive& archive) override;

    void Init();
    /// Follows the cooldown that governs a start at that location.
    void Show(const LocationConfig* location, const LocationProgressionData* locationProgress,
              const LocationsProgressionData& locationsProgressionData, const LiveEventProgressionData* liveEvent,
              const std::string& gameModeProgressId);
    void Show(std::shared_ptr<GeneralCooldownData> generalCooldownData);

    std::vector<AttemptsCounterAttempt> attempts;

protected:
    void OnFrame() override;

private:
    std::shared_ptr<GeneralCooldownData> cooldownData;
};

/// Attempts left out of the maximum, with the time until the next one.
class AttemptsWidget : public Component {
public:
    struct AttemptsWidgetData {
        int attemptsLeft = 0;
        int maxAttempts = 0;
        TimeSpan timeUntilNextAttempt;
    };

    void Describe(Archive& archive) override;

    void Show(const AttemptsWidgetData& data);

    Ref<engine::Label> numberOfAttemptsText;
    Ref<TimerWidget> addAttemptTimer;
};

/// A row of lit lights followed by unlit ones, made from two templates.
class CounterList : public Component {
public:
    void Describe(Archive& archive) override;

    /// Replaces the row; the old lights go at the end of the frame.
    void Setup(int numEnabled, int numInList);

    Ref<Node> enabledBlueprint;
    Ref<Node> disabledBlueprint;
    Ref<Node> listRoot;

private:
    int numEnabled = 0;
    int numInList = 0;
};

/// "3/5", and a mark once the maximum is reached.
class AmountWithCheckmark : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(int currentAmount, int maxAmount);

    Ref<engine::Label> amountText;
    Ref<Node> completedMarker;
};

/// A value in the style of better, same or worse.
class ComparisonText : public Component {
public:
    void Describe(Archive& archive) override;

    void SetText(const std::string& value, UIUtils::ComparisonState comparisonState);

    Ref<engine::Label> amountBetter;
    Ref<engine::Label> amountSame;
    Ref<engine::Label> amountWorse;
};

}  // namespace grix
