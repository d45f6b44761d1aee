/*
 * Turns the remaining and total byte counts of a download into a bar, a percentage and readable
 * sizes. UpdateProgress stores the counts and moves the bar at once, while the size and percentage
 * labels follow from OnFrame at the pace of updateTimer.
 */
#include "ui/bundles/DownloadScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/text/MemorySizeFormatter.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace grix {

void DownloadScreen::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBar, totalSize, percentProgress, sizeProgress);
}

void DownloadScreen::Show(const std::vector<const ZTAssetBundleInfo*>& bundles) {
    GetNode().SetActive(true);
    const uint64_t size = AssetBundleDownloader::CalculateTotalSize(bundles);
    progressBar->progress = 0;
    // Everything still remains, so the downloaded count starts at zero. ShowSizes then fills the
    // labels without waiting for the timer.
    UpdateProgress(size, size);
    ShowSizes();
}

void DownloadScreen::UpdateProgress(uint64_t remaining, uint64_t newTotal) {
    // Clamped because the counts are unsigned: with 120 remaining of 100 the difference would wrap
    // to a huge number instead of giving 0.
    downloaded = newTotal - std::min(remaining, newTotal);
    total = newTotal;
    progressBar->maxProgress = 100;
    // With 50 remaining of 200, 150 * 100 / 200 gives 75. An empty download divides by 1 and
    // leaves the bar at 0.
    progressBar->progress = static_cast<int64_t>(downloaded * 100 / std::max<uint64_t>(total, 1));
    totalSize->SetText(MemorySizeFormatter::GetReadableSize(total, "0.#"));
}

void DownloadScreen::Hide() {
    GetNode().SetActive(false);
}

void DownloadScreen::OnFrame() {
    if (updateTimer.IsScheduled(engine::Time::Delta())) {
        ShowSizes();
    }
}

void DownloadScreen::ShowSizes() {
    sizeProgress->SetText(fmt::format("{} / {}", MemorySizeFormatter::GetReadableSize(downloaded, "0.#"),
                                      MemorySizeFormatter::GetReadableSize(total, "0.#")));
    if (engine::Label* percent = percentProgress.Get()) {
        percent->SetText(fmt::format("{}%", total == 0 ? 0 : downloaded * 100 / total));
    }
}

}  // namespace grix
