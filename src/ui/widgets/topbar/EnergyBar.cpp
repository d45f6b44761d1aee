/*
 * Shows an energy amount, its maximum and the wait for the next point, asking a provider whenever
 * the timer is due. Init must come first, as the frame work does nothing without a provider. A
 * manual count-up takes over for a while: the text then follows the bar's fraction instead of the
 * provider, until the fraction reaches its target and the regular refresh resumes. hiddenAmount is
 * taken off the provider's amount in Init and UpdateTime.
 */
#include "ui/widgets/topbar/EnergyBar.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/energy/logic/EnergyProviders.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

EnergyBar::EnergyBar() = default;
EnergyBar::~EnergyBar() = default;

void EnergyBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBar, energyText, timeText, icon, timeRoot);
}

void EnergyBar::Init(std::shared_ptr<const IEnergyProvider> provider, const engine::Sprite* iconSprite) {
    energyProvider = std::move(provider);
    if (iconSprite != nullptr) {
        icon->SetSprite(iconSprite);
    }
    const int max = energyProvider->GetMax();
    const int shown = energyProvider->GetCurrent() - hiddenAmount;
    progressBar->maxProgress = max;
    progressBar->progress = shown;
    if (max != 0) {
        progressBar->SetFraction(static_cast<float>(shown) / static_cast<float>(max));
    }
    WriteEnergy(shown, max);
    UpdateTime();
}

// With 30 of 50 and an amount of 10 the fraction restarts at 0.4 while progress is set to 30,
// which makes 0.6 the target that OnFrame waits for.
void EnergyBar::ManualEnergyCountup(int amount) {
    if (energyProvider == nullptr) {
        return;
    }
    manualEnergyOverride = true;
    const int current = energyProvider->GetCurrent();
    const int max = energyProvider->GetMax();
    if (max != 0) {
        progressBar->SetFraction(static_cast<float>(current - amount) / static_cast<float>(max));
    }
    progressBar->progress = current;
}

void EnergyBar::Hide(int amount) {
    // Stored even without a provider, so that a later Init already subtracts it. Here only the
    // fraction moves at once; text and progress follow with the next UpdateTime.
    hiddenAmount = amount;
    if (energyProvider == nullptr) {
        return;
    }
    const int max = energyProvider->GetMax();
    if (max != 0) {
        progressBar->SetFraction(static_cast<float>(energyProvider->GetCurrent() - amount) / static_cast<float>(max));
    }
}

void EnergyBar::OnEnable() {
    // A bar enabled again shows the provider's state rather than resume a count-up.
    manualEnergyOverride = false;
}

void EnergyBar::OnFrame() {
    if (energyProvider == nullptr) {
        return;
    }
    if (manualEnergyOverride) {
        const int max = energyProvider->GetMax();
        // Adding 0.5 before the floor rounds to the nearest point: half of 25 is 12.5 and reads as
        // 13.
        WriteEnergy(static_cast<int>(std::floor(progressBar->GetFraction() * static_cast<float>(max) + 0.5f)), max);
        // Once counted up the bar follows the record again, or it would show that amount past the next spend.
        const int64_t maxProgress = progressBar->maxProgress;
        const float target =
            maxProgress >= 1
                ? static_cast<float>(static_cast<double>(progressBar->progress) / static_cast<double>(maxProgress))
                : 1;
        if (progressBar->GetFraction() != target) {
            return;
        }
        manualEnergyOverride = false;
        UpdateTime();
        return;
    }
    if (timer.IsScheduled(engine::Time::Delta())) {
        UpdateTime();
    }
}

void EnergyBar::UpdateTime() {
    const TimeSpan untilNext = energyProvider->GetTimeUntilNext();
    const bool waiting = untilNext > TimeSpan::Zero();
    if (timeRoot) {
        timeRoot->SetActive(waiting);
    }
    if (waiting && timeText) {
        timeText->SetText(TimeStringUtil::GetPrimaryTimeLeft(untilNext));
    }
    const int max = energyProvider->GetMax();
    const int shown = energyProvider->GetCurrent() - hiddenAmount;
    progressBar->maxProgress = max;
    progressBar->progress = shown;
    WriteEnergy(shown, max);
}

void EnergyBar::WriteEnergy(int current, int max) {
    energyText->SetText(fmt::format("{}/{}", current, max));
}

}  // namespace grix
