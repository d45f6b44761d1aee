/*
 * Turns the encounters of a crusade tier into a segmented bar with coloured stretches beneath it.
 * Init has to run first, since it finds the bar widget that Setup and SetProgress draw on. The
 * Setup that takes a crusade gathers the rarities set by set and hands them to the other Setup,
 * which has GetRarityRuns work out runs, dividers and segment count, then stretches one image per
 * run. SetProgress afterwards only moves the fill and leaves the runs alone.
 */
#include "features/crusade/screens/CrusadeProgressBar.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/modes/CrusadesConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

namespace grix {

namespace {

/// What an encounter of no rarity counts as, by its set's place in the tier.
Rarity DefaultRarityOfSet(int setIndex) {
    // Sets 0 to 3 map to Common, Rare, Epic and Legendary, and set 4 and later ones to Mythical.
    // The index must not be negative, as only the upper end is checked.
    constexpr Rarity kBySet[] = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary};
    return setIndex < std::ssize(kBySet) ? kBySet[setIndex] : Rarity::Mythical;
}

}  // namespace

void CrusadeProgressBar::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, segmentedProgressBarHolder, progressBarRaritySegments);
}

void CrusadeProgressBar::Init() {
    segmentedProgressBar = segmentedProgressBarHolder->Get<SegmentedProgressBar>();
    if (segmentedProgressBar != nullptr && segmentedProgressBar->progressText) {
        segmentedProgressBar->progressText->GetNode().SetActive(false);
    }
}

void CrusadeProgressBar::Setup(const CrusadeProgressionData& crusade) {
    // A set without encounters still adds its empty group, so a group's index stays the set's
    // place in the tier, which the default rarity depends on. With no current tier the groups stay
    // empty and the bar gets zero segments.
    std::vector<std::vector<Rarity>> groups;
    if (const CrusadeTierConfig* tier = crusade.GetCurrentTierConfiguration()) {
        for (const CrusadeSetConfig& set : tier->sets) {
            std::vector<Rarity>& group = groups.emplace_back();
            for (const CrusadeEncounterConfig& encounter : set.encounters) {
                group.push_back(encounter.rarity);
            }
        }
    }
    Setup(groups);
}

// Runs are half-open ranges of segments. For {{Common, Common, Rare}, {Common, Epic}} the result
// is Common 0-2, Rare 2-4 and Epic 4-5, with one large divider at 3 and five segments: the second
// set's Common is lower than Rare, so it joins the Rare run instead of starting its own.
std::vector<CrusadeProgressBar::RarityRun> CrusadeProgressBar::GetRarityRuns(
    const std::vector<std::vector<Rarity>>& rarityGroups, std::vector<int>& largerDividers, int& totalSegments) {
    std::vector<RarityRun> found;
    largerDividers.clear();
    totalSegments = 0;
    for (size_t set = 0; set < rarityGroups.size(); ++set) {
        for (Rarity rarity : rarityGroups[set]) {
            if (rarity == Rarity::Poor) {
                rarity = DefaultRarityOfSet(static_cast<int>(set));
            }
            // A run starts only where the rarity rises above the last run's.
            if (found.empty() || rarity > found.back().rarity) {
                // The end of a run is known only when the next one starts, or after the loops for
                // the last run.
                if (!found.empty()) {
                    found.back().endSegment = totalSegments;
                }
                found.push_back(RarityRun{.rarity = rarity, .startSegment = totalSegments, .endSegment = 0});
            }
            ++totalSegments;
        }
        // Dividers stand between sets, so the last set adds none.
        if (set + 1 < rarityGroups.size()) {
            largerDividers.push_back(totalSegments);
        }
    }
    if (!found.empty()) {
        found.back().endSegment = totalSegments;
    }
    return found;
}

int CrusadeProgressBar::RaritySegmentIndex(Rarity rarity) {
    switch (rarity) {
        case Rarity::Rare:
            return 2;
        case Rarity::Epic:
            return 3;
        case Rarity::Legendary:
            return 4;
        case Rarity::Mythical:
            return 5;
        default:
            return 1;
    }
}

void CrusadeProgressBar::Setup(const std::vector<std::vector<Rarity>>& rarityGroups) {
    std::vector<int> largerDividers;
    int totalSegments = 0;
    // The runs are stored before the early return, so Runs() answers even when there is no bar to
    // draw on.
    runs = GetRarityRuns(rarityGroups, largerDividers, totalSegments);
    // Three images are the least that works: the two ends and one in between, which keeps the
    // index last - 1 below from landing on the rounded start.
    if (segmentedProgressBar == nullptr || progressBarRaritySegments.size() < 3) {
        return;
    }
    segmentedProgressBar->InitWithLargeDividers(totalSegments, largerDividers);

    const size_t last = progressBarRaritySegments.size() - 1;
    // Only the middle images are cleared here, since a run of an earlier Setup may have left one
    // showing. The two ends are placed anew whenever there is at least one run.
    for (size_t index = 1; index < last; ++index) {
        progressBarRaritySegments[index]->GetNode().SetActive(false);
    }
    // Each run spans its share of the bar by its anchors, so it needs no width from a layout that may not be done.
    const auto span = [totalSegments](engine::UiImage& image, const engine::UiImage& look, int from, int to) {
        // A run from 2 to 4 of 5 segments gets the anchors 0.4 and 0.8. The zero size delta and
        // position then make the image fill exactly that stretch at any bar width.
        image.SetMaterial(look.GetMaterial());
        image.SetColor(look.GetColor());
        RectTransform& rect = image.GetRect();
        const float total = static_cast<float>(std::max(totalSegments, 1));
        rect.SetAnchors({static_cast<float>(from) / total, 0}, {static_cast<float>(to) / total, 1});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        image.GetNode().SetActive(true);
    };
    for (size_t run = 0; run < runs.size(); ++run) {
        const RarityRun& each = runs[run];
        // The clamp keeps a rarity off the rounded end when fewer images are assigned: with five
        // images, Mythical's index 5 becomes 3.
        const size_t segment = std::min(static_cast<size_t>(RaritySegmentIndex(each.rarity)), last - 1);
        const engine::UiImage& look = *progressBarRaritySegments[segment];
        // The first and last runs are drawn by the rounded ends, which borrow material and colour
        // from their rarity's middle image while that image stays hidden. A single run is drawn by
        // both ends over the same stretch, and two runs need no middle image at all.
        if (run == 0) {
            span(*progressBarRaritySegments.front(), look, each.startSegment, each.endSegment);
        }
        if (run + 1 == runs.size()) {
            span(*progressBarRaritySegments.back(), look, each.startSegment, each.endSegment);
        }
        if (run != 0 && run + 1 != runs.size()) {
            span(*progressBarRaritySegments[segment], look, each.startSegment, each.endSegment);
        }
    }
}

void CrusadeProgressBar::SetProgress(int current, int total) {
    if (segmentedProgressBar == nullptr) {
        return;
    }
    segmentedProgressBar->SetProgress(static_cast<float>(current), total, false);
    // The next progress marks the one encounter after the current count.
    segmentedProgressBar->SetNextProgress(static_cast<float>(current + 1), total);
}

}  // namespace grix
