/*
 * Turns the ownership of the units around a collection cell into that cell's background. Make
 * reduces the units to flags, and Init picks one of three states from them: no background, the
 * full image, or a partial one whose template is instantiated on first need and then lays out its
 * own pieces. Init remembers the last flags it was given, so repeating them changes nothing. The
 * partial instance is kept from one partial state to the next, but destroyed when either other
 * state takes over.
 */
#include "ui/widgets/units/UnitCardBg.h"

#include "base/Archive.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

// A unit counts as owned once the record holds progress for its id. Null gives false, so Make
// accepts null for a place without a unit.
bool Owned(const UserProgressionData& record, const UnitTypeConfig* unit) {
    return unit != nullptr && record.units.GetUnitProgress(unit->id) != nullptr;
}

// Leaves a piece alone when it is already in the wanted state, so new flags toggle only the pieces
// that differ.
void ShowPiece(Ref<engine::UiImage>& piece, bool shown) {
    if (piece->GetNode().IsActive() != shown) {
        piece->GetNode().SetActive(shown);
    }
}

/// Switched off and on again, so that it draws anew.
void Redraw(Node& node) {
    if (node.IsActive()) {
        node.SetActive(false);
        node.SetActive(true);
    }
}

}  // namespace

UnitCardBg::NeighborsUnlocked UnitCardBg::NeighborsUnlocked::Make(
    const UserProgressionData& record, const UnitTypeConfig* topLeftUnit, const UnitTypeConfig* topRightUnit,
    const UnitTypeConfig* leftUnit, const UnitTypeConfig* selfUnit, const UnitTypeConfig* rightUnit,
    const UnitTypeConfig* bottomLeftUnit, const UnitTypeConfig* bottomUnit, const UnitTypeConfig* bottomRightUnit) {
    return {.tl = Owned(record, topLeftUnit),
            .tr = Owned(record, topRightUnit),
            .l = Owned(record, leftUnit),
            .self = Owned(record, selfUnit),
            .r = Owned(record, rightUnit),
            .bl = Owned(record, bottomLeftUnit),
            .b = Owned(record, bottomUnit),
            .br = Owned(record, bottomRightUnit)};
}

void UnitCardBg::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, filled, unitCardBgUnfilled);
}

void UnitCardBg::DestroyUnfilled() {
    if (unfilledBg) {
        unfilledBg->GetNode().Destroy();
        unfilledBg = nullptr;
    }
}

void UnitCardBg::Init(const NeighborsUnlocked* neighbours) {
    // The same neighbours draw the same background: a refill of the list changes nothing here.
    if (neighbours != nullptr && shown && *shown == *neighbours) {
        return;
    }
    // Stored before the branches, so every outcome is remembered. Null clears the memory, and the
    // next call with flags then runs in full.
    shown = neighbours != nullptr ? std::optional<NeighborsUnlocked>(*neighbours) : std::nullopt;
    if (neighbours == nullptr || !neighbours->self) {
        filled->GetNode().SetActive(false);
        DestroyUnfilled();
        return;
    }
    // The cell above has no flag, so seven owned places are enough for the full image.
    if (neighbours->AllNeighbours()) {
        filled->GetNode().SetActive(true);
        DestroyUnfilled();
        Redraw(filled->GetNode());
        return;
    }
    filled->GetNode().SetActive(false);
    if (!unfilledBg) {
        unfilledBg = RenderUtil::InstantiateBlueprint<UnitCardBgUnfilled>(unitCardBgUnfilled.Get(), &GetNode());
    }
    if (UnitCardBgUnfilled* unfilled = unfilledBg.Get()) {
        unfilled->Show(*neighbours);
        Redraw(filled->GetNode());
        Redraw(unfilled->GetNode());
    }
}

void UnitCardBgUnfilled::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, fill, leftFilled, leftBorder, rightFilled, rightBorder, bottomFilled, bottomBorder,
                bottomLeftBorder, bottomLeftBorderBottom, bottomLeftCorner, bottomLeftFilled, bottomRightBorder,
                bottomRightBorderBottom, bottomRightCorner, bottomRightFilled, topLeftBorder, topLeftCorner,
                topLeftFilled, topRightBorder, topRightCorner, topRightFilled, unfilled);
}

// Left, right and bottom each show one of two pieces, joined or border. With only the left
// neighbour owned, the fill is accompanied by leftFilled, rightBorder, bottomBorder,
// bottomLeftBorderBottom, bottomRightCorner and topRightBorder.
void UnitCardBgUnfilled::Show(const UnitCardBg::NeighborsUnlocked& n) {
    ShowPiece(fill, true);
    ShowPiece(leftFilled, n.l);
    ShowPiece(leftBorder, !n.l);
    ShowPiece(rightFilled, n.r);
    ShowPiece(rightBorder, !n.r);
    ShowPiece(bottomFilled, n.b);
    ShowPiece(bottomBorder, !n.b);
    // The four conditions of a bottom corner exclude one another, so at most one of its pieces
    // shows; a changed condition must keep that.
    ShowPiece(bottomLeftBorder, n.b && !n.bl && !n.l);
    ShowPiece(bottomLeftBorderBottom, n.l && !n.b && !n.bl);
    ShowPiece(bottomLeftCorner, !n.l && !n.b);
    ShowPiece(bottomLeftFilled, n.l && n.b && n.bl);
    ShowPiece(bottomRightBorder, n.b && !n.br && !n.r);
    ShowPiece(bottomRightBorderBottom, n.r && !n.b && !n.br);
    ShowPiece(bottomRightCorner, !n.r && !n.b);
    ShowPiece(bottomRightFilled, n.r && n.b && n.br);
    // The top corners depend on the side and the diagonal alone, as nothing is known of the cell
    // above.
    ShowPiece(topLeftBorder, !n.l && !n.tl);
    ShowPiece(topLeftCorner, !n.l && n.tl);
    ShowPiece(topLeftFilled, n.l && n.tl);
    ShowPiece(topRightBorder, !n.r && !n.tr);
    ShowPiece(topRightCorner, !n.r && n.tr);
    ShowPiece(topRightFilled, n.r && n.tr);
}

}  // namespace grix
