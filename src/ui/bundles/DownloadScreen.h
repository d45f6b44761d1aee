#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class ProgressBar;
struct ZTAssetBundleInfo;

/// The progress panel of a content download: a bar, the total size and how much of it has arrived.
class DownloadScreen : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const std::vector<const ZTAssetBundleInfo*>& bundles);
    void UpdateProgress(uint64_t remaining, uint64_t newTotal);
    void Hide();

    Ref<ProgressBar> progressBar;
    Ref<engine::Label> totalSize;
    OptionalRef<engine::Label> percentProgress;
    Ref<engine::Label> sizeProgress;

    uint64_t Downloaded() const { return downloaded; }
    uint64_t Total() const { return total; }

protected:
    void OnFrame() override;

private:
    void ShowSizes();

    uint64_t downloaded = 0;
    uint64_t total = 0;
    IntervalScheduler updateTimer{0.25f};
};

}  // namespace grix
