/*
 * Shows the units of coming waves as ghosts behind the back line, one slot per column. Update
 * compares each column's hint with the ghost standing there, removes a ghost whose type or width
 * no longer fits, builds the new one and dresses it again when its number of turns changes.
 * CreateGhost fills the slot that SetMaterialForTurn and AddIdleEffect then work on, and KillUnit
 * empties it. Die clears all columns and sets a flag that ends further updates.
 */
#include "presentation/battle/baseline/BoardHintView.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/BoardHints.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Wave.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"

namespace grix {

// The slots get their number from the board's width here and keep it. The board, the view setup
// and the tweak values are held by reference and must outlive this object, while the converter,
// the effects and the shadow reference are its own copies.
BoardHintView::BoardHintView(const CoordinateConverter& converter, const TweakValues& tweaks, const Board& shownBoard,
                             const GameViewSetup& setup, Node& parent,
                             const std::vector<AssetBundleReference>& overrideMaterials, std::string shadowReference,
                             Vector3 baselinePosition, const std::vector<AssetBundleBlueprintReference>& hintEffects)
    : coordinateConverter(converter),
      gameViewSetup(setup),
      board(shownBoard),
      units(static_cast<size_t>(shownBoard.size().x)),
      parentTransform(parent),
      position(baselinePosition),
      tweakValues(tweaks),
      unitHintEffects(hintEffects),
      overrideUnitHintShadowReference(std::move(shadowReference)) {
    // A material that doesn't load is left out, so the ones after it move down an index. If none
    // loads, the list stays empty and SetMaterialForTurn falls back to the setup's materials.
    for (const AssetBundleReference& reference : overrideMaterials) {
        if (auto* material = GrixAssets::LoadAsset<engine::Material>(reference, GrixAssets::kIngameGroup)) {
            overrideUnitMaterials.push_back(engine::Share(material));
        }
    }
}

// Without hints the ghosts stand as they are; null does not clear them.
void BoardHintView::Update(const BoardHints* hints) {
    if (hints == nullptr || dead) {
        return;
    }
    for (int x = 0; x < static_cast<int>(units.size()); ++x) {
        const WaveItem* item = hints->GetBaselineHint(x);
        const UnitType* type = item != nullptr ? item->unitType : nullptr;
        const int turn = hints->GetHintTurns(x);
        const int width = type != nullptr ? UnitCalculator::GetSpawnSize(item).x : 1;
        UnitHint& hint = units[static_cast<size_t>(x)];

        // KillUnit resets the slot, so its type is null again and the next block builds the
        // replacement in the same pass. A column going from width 1 to width 2 is rebuilt even if
        // the type stays, since the width is built into the container's scale and place.
        if (hint.unitType != nullptr && (type != hint.unitType || width != hint.size)) {
            KillUnit(x);
        }
        bool fresh = false;
        if (type != nullptr && hint.unitType == nullptr) {
            CreateGhost(x, *type, width);
            fresh = true;
        }
        hint.unitType = type;
        if (!hint.unit) {
            continue;
        }
        UnitViewDefinition* view = hint.unitView.Get();
        // The clip names are gathered once, from the first ghost that has a root animation, and
        // serve all columns. A clip without an object still adds an empty name, which keeps the
        // index equal to the turn.
        if (animList.empty() && view != nullptr && view->rootAnimation) {
            for (const engine::AnimationClip* clip : view->rootAnimation->Clips()) {
                animList.push_back(clip != nullptr ? clip->Name() : std::string());
            }
        }
        // A fresh ghost needs its look even if the turn equals the slot's reset value of -1;
        // without that flag it would keep its template's materials.
        if ((turn != hint.turn || fresh) && view != nullptr) {
            SetMaterialForTurn(hint, turn);
            AddIdleEffect(hint, turn);
            hint.turn = turn;
            if (view->rootAnimation && turn >= 0 && turn < static_cast<int>(animList.size())) {
                view->rootAnimation->PlayOnce(animList[static_cast<size_t>(turn)]);
            }
            if (view->mainAnimator) {
                const float speed = ScaleAnimationSpeed::GetSpeed(0.1f);
                if (!Util::FloatEqual(speed, hint.previousIdleSpeed)) {
                    view->mainAnimator->SetFloat("IdleSpeedMultiplier", speed);
                    hint.previousIdleSpeed = speed;
                }
            }
        }
    }
}

void BoardHintView::CreateGhost(int column, const UnitType& type, int width) {
    UnitHint& hint = units[static_cast<size_t>(column)];
    Node& container = Node::Create("Hint UnitContainer");
    container.SetParent(parentTransform.Get(), Keep::Local);
    container.SetLocalScale(static_cast<float>(width));
    const Vector3 columnPosition = coordinateConverter.BoardToWorld({column, 0}, board.side);
    // A wide unit is centred over the columns it covers: width 1 adds nothing, width 2 moves it
    // half a grid spacing and width 3 a whole one.
    container.SetLocalPosition(
        Vector3(position.x + columnPosition.x + static_cast<float>(width - 1) * 0.5f * tweakValues.gridSpacingX,
                position.y, position.z + tweakValues.baselineUnitDistance));
    // The slot takes the container before the model is loaded. A type without a blueprint thus
    // leaves an empty container that KillUnit can still remove, and Update does not try to load it
    // again every frame.
    hint.unit = &container;
    hint.size = width;

    const Node* blueprint = GrixAssets::LoadBlueprint(type.portalUnitBlueprint2, true);
    if (blueprint == nullptr) {
        blueprint = GrixAssets::LoadBlueprint(type.GetUnitBlueprint(Rarity::Poor), true);
    }
    if (blueprint == nullptr) {
        return;
    }
    Node& model = engine::Instantiate(*blueprint);
    model.SetLocalRotation(engine::FromEuler(Vector3(0, 180, 0)));
    model.SetParent(&container, Keep::Local);
    hint.unitView = model.GetComponentInChildren<UnitViewDefinition>(true);
    // The unit's own shadow is switched off in either case; a replacement is spawned only when an
    // override is given.
    if (UnitViewDefinition* view = hint.unitView.Get()) {
        if (view->unitShadow) {
            view->unitShadow->SetActive(false);
        }
        if (!overrideUnitHintShadowReference.empty()) {
            view->SpawnShadow(&overrideUnitHintShadowReference, Color::Clear(), false, false);
        }
    }
}

void BoardHintView::SetMaterialForTurn(UnitHint& hint, int turn) const {
    const std::vector<std::shared_ptr<engine::Material>>& materials =
        !overrideUnitMaterials.empty() ? overrideUnitMaterials : gameViewSetup.unitPotalMaterials;
    if (materials.empty()) {
        return;
    }
    const int last = static_cast<int>(materials.size()) - 1;
    // Turns beyond the list use its last material and negative ones its first: with three
    // materials, turn 5 takes index 2 and turn -1 index 0.
    const std::shared_ptr<engine::Material>& material = materials[static_cast<size_t>(std::clamp(turn, 0, last))];
    RenderUtil::SetRendererMaterial(hint.unit.Get(), material, true);
    RenderUtil::MaterialSpriteChildren(hint.unit.Get(), material, true);
    if (overrideUnitHintShadowReference.empty() && hint.unitView) {
        hint.unitView->HideShadow();
    }
    const int layer = engine::Layers::FromName("Units-Baseline");
    hint.unit->Visit(
        [layer](Node& node) {
            if (node.IsActiveInHierarchy()) {
                node.SetLayer(layer);
            }
        },
        false);
}

// Turns are not clamped here as they are for the materials: with two effects, turn 2 adds none.
// The effect hangs on the main animator's node if there is one, else on the view's node.
void BoardHintView::AddIdleEffect(const UnitHint& hint, int turn) const {
    if (turn < 0 || turn >= static_cast<int>(unitHintEffects.size()) || !hint.unitView) {
        return;
    }
    const AssetBundleBlueprintReference& effect = unitHintEffects[static_cast<size_t>(turn)];
    if (!effect.HasReference()) {
        return;
    }
    Node* parent = hint.unitView->mainAnimator ? &hint.unitView->mainAnimator->GetNode() : &hint.unitView->GetNode();
    RenderUtil::InstantiateBlueprint(effect, GrixAssets::kIngameGroup, parent, -1, false);
}

void BoardHintView::KillUnit(int column) {
    UnitHint& hint = units[static_cast<size_t>(column)];
    if (hint.unit) {
        if (hint.unitView) {
            hint.unitView->TriggerDelete();
        }
        hint.unit->Destroy(2);
    }
    // Dropping the references at once frees the column for a new ghost in the same Update.
    hint.Reset();
}

// Calling this again is harmless to the slots, as they are already reset. The list keeps its size,
// so GetHint still answers for each column.
void BoardHintView::Die() {
    for (int x = 0; x < static_cast<int>(units.size()); ++x) {
        KillUnit(x);
    }
    dead = true;
}

}  // namespace grix
