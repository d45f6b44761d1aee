#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class SegmentedProgressBar;
struct CrusadeProgressionData;

/// The segmented bar of a crusade's current tier: one segment per encounter, larger dividers between the sets, and
/// the runs of rising rarity coloured under it.
class CrusadeProgressBar : public Component {
public:
    /// Where each rarity's run begins, and its rarity.
    struct RarityRun {
        Rarity rarity = Rarity::Common;
        int startSegment = 0;
        int endSegment = 0;
    };

    void Describe(Archive& archive) override;

    void Init();
    void Setup(const CrusadeProgressionData& crusade);
    /// One group per set, holding the rarities of its encounters.
    void Setup(const std::vector<std::vector<Rarity>>& rarityGroups);
    void SetProgress(int current, int total);

    /// The rarity runs and large dividers of the groups, as the bar draws them.
    static std::vector<RarityRun> GetRarityRuns(const std::vector<std::vector<Rarity>>& rarityGroups,
                                                std::vector<int>& largerDividers, int& totalSegments);
    /// The element of `progressBarRaritySegments` that draws a rarity's run.
    static int RaritySegmentIndex(Rarity rarity);
    const std::vector<RarityRun>& Runs() const { return runs; }
    SegmentedProgressBar* Bar() const { return segmentedProgressBar; }

    Ref<BlueprintPlaceholderUtil> segmentedProgressBarHolder;
    /// The rounded start, a segment per rarity from Common to Mythical, and the rounded end.
    std::vector<Ref<engine::UiImage>> progressBarRaritySegments;

private:
    SegmentedProgressBar* segmentedProgressBar = nullptr;
    std::vector<RarityRun> runs;
};

}  // namespace grix
