/*
 * Shows the hero's 3-D avatar inside a UI rectangle, or in place of the flat figure in battle. For
 * the UI, Make instantiates and sizes a view, the gear manager builds an avatar under the view's
 * stage, and Attach fits the stage to the rectangle, sets its layers and listens for builds. The
 * battle path makes no view: it puts a stage under the figure and returns the avatar itself. The
 * entry points return null when the manager, the template or a node that they need is missing.
 */
#include "presentation/hero/avatar/HeroAvatarView.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/ModelToUIImage.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"

namespace grix {

namespace {

constexpr std::string_view kViewTemplate = "ui/hero/avatar/hero_avatar_view.xml";
// The battle hero's figure: a sprite about 2.6 units high standing on its shadow one unit below its centre.
constexpr float kBattleScale = 1.15f;
constexpr float kBattleFooting = -1.05f;
// A level-up's hero cheers, rising into place as the screen opens.
constexpr std::string_view kCheerTrigger = "PostVictory";
constexpr float kRiseFrom = -100;
constexpr float kRiseSeconds = 0.5f;

}  // namespace

void HeroAvatarView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, stage, model, shownHeight, shownCenter, headShownHeight, headShownCenter);
}

// Null while the globals do not exist, as this lookup is not meant to create them; callers then
// give up and return null.
HeroGearManager* HeroAvatarView::Manager() {
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

HeroAvatarView* HeroAvatarView::Make(Node& parent, Vector2 size) {
    const Node* blueprint = engine::Assets::Load<Node>(kViewTemplate);
    Node* instance = blueprint != nullptr ? RenderUtil::InstantiateBlueprint(blueprint, &parent) : nullptr;
    auto* view = instance != nullptr ? instance->GetComponent<HeroAvatarView>() : nullptr;
    if (view == nullptr) {
        return nullptr;
    }
    RectTransform& rect = instance->GetRect();
    // A size with any side at or below zero means filling the parent: {0, 400} stretches to all
    // four corners, while {300, 400} gives a centred rectangle of that size.
    const bool fills = size.x <= 0 || size.y <= 0;
    rect.SetAnchors(fills ? Vector2(0, 0) : Vector2(0.5f, 0.5f), fills ? Vector2(1, 1) : Vector2(0.5f, 0.5f));
    rect.SetAnchoredPosition({0, 0});
    if (fills) {
        rect.SetSizeDelta({0, 0});
    } else {
        rect.SetSize(size);
    }
    // Attach needs this height for its first fit, and OnLateFrame compares against it to notice a
    // later layout.
    view->size = rect.Size();
    return view;
}

HeroAvatarView* HeroAvatarView::Show(Node& parent, Vector2 size, const EquipmentMap* equipment,
                                     const std::string& assetBundleGroup) {
    HeroGearManager* manager = Manager();
    return manager != nullptr ? Show(*manager, parent, size, equipment, assetBundleGroup) : nullptr;
}

HeroAvatarView* HeroAvatarView::Show(HeroGearManager& manager, Node& parent, Vector2 size,
                                     const EquipmentMap* equipment, const std::string& assetBundleGroup) {
    HeroAvatarView* view = Make(parent, size);
    if (view == nullptr) {
        return nullptr;
    }
    const UserProgressionData* record = manager.GetUserProgressionData();
    // Equipment passed in wins, then the player's own from the progression record, then an empty
    // map.
    const EquipmentMap shown = equipment != nullptr ? *equipment
                               : record != nullptr  ? record->hero.GetEquipmentMapCopy()
                                                    : EquipmentMap{};
    HeroGearCustomization* avatar = manager.GetZozazForUI(*view->stage, shown, assetBundleGroup);
    // Only an avatar in the player's own equipment is asked to keep itself updated; one given a
    // map changes through ShowEquipment.
    if (avatar != nullptr && equipment == nullptr) {
        avatar->KeepUpdated();
    }
    // The view is returned even when the manager gave no avatar, so callers must expect a null
    // Avatar().
    view->Attach(avatar, false);
    return view;
}

HeroAvatarView* HeroAvatarView::ShowHead(Node& parent, Vector2 size, const std::string& assetBundleGroup) {
    HeroGearManager* manager = Manager();
    if (manager == nullptr) {
        return nullptr;
    }
    HeroAvatarView* view = Make(parent, size);
    if (view == nullptr) {
        return nullptr;
    }
    view->Attach(manager->GetTopbarZozaz(*view->stage, assetBundleGroup), true);
    return view;
}

HeroAvatarView* HeroAvatarView::ReplacePicture(Node& picture, bool headOnly, const std::string& assetBundleGroup) {
    // Checked before anything is hidden, so that without a manager the flat picture stays visible.
    if (Manager() == nullptr) {
        return nullptr;
    }
    // A repeated call returns the view that the first one made, as it is, whatever headOnly now
    // says.
    for (Node* child : picture.Children()) {
        if (auto* shown = child->GetComponent<HeroAvatarView>()) {
            return shown;
        }
    }
    // Must come before the view is made, since the view becomes a child of the picture and would
    // be switched off too.
    for (Node* child : picture.Children()) {
        child->SetActive(false);
    }
    // The picture's own graphics are disabled one by one, because switching off its node would
    // hide the view below it.
    for (engine::Graphic* graphic : picture.GetComponents<engine::Graphic>()) {
        graphic->SetEnabled(false);
    }
    const Vector2 size = picture.GetRect().Size();
    return headOnly ? ShowHead(picture, size, assetBundleGroup) : Show(picture, size, nullptr, assetBundleGroup);
}

HeroAvatarView* HeroAvatarView::ShowCheering(Node& locator, const std::string& assetBundleGroup) {
    HeroGearManager* manager = Manager();
    return manager != nullptr ? ShowCheering(*manager, locator, assetBundleGroup) : nullptr;
}

HeroAvatarView* HeroAvatarView::ShowCheering(HeroGearManager& manager, Node& locator,
                                             const std::string& assetBundleGroup) {
    HeroAvatarView* view = locator.GetComponentInChildren<HeroAvatarView>(true);
    if (view != nullptr) {
        // A view left from an earlier opening may have been switched off, so it is made active
        // before it is triggered.
        view->GetNode().SetActive(true);
        view->SetTrigger(kCheerTrigger);
    } else {
        view = Show(manager, locator, {0, 0}, nullptr, assetBundleGroup);
        if (view == nullptr) {
            return nullptr;
        }
        // The build may finish inside Show or some time later. In the first case the hero cheers
        // at once; in the second the trigger waits for the build, as SetTrigger would drop it
        // before there is an animator.
        if (HeroGearCustomization* built = view->Avatar(); built != nullptr && built->HasBuilt()) {
            view->SetTrigger(kCheerTrigger);
        } else {
            // Serves one build only: the subscription is dropped first, so a later change of gear
            // does not set off another cheer.
            view->onBuildDone.Subscribe(view, [view](bool) {
                view->onBuildDone.Unsubscribe(view);
                view->SetTrigger(kCheerTrigger);
            });
        }
    }
    Node& node = view->GetNode();
    // Only x and z are kept from the resting place; y goes from -100 to 0 in half a second,
    // whatever it was before.
    const Vector3 rest = node.LocalPosition();
    node.SetLocalPosition(Vector3(rest.x, kRiseFrom, rest.z));
    engine::Tweens::LocalPosition(node, Vector3(rest.x, 0, rest.z), kRiseSeconds);
    return view;
}

HeroGearCustomization* HeroAvatarView::ShowInBattle(Node& heroContainer, const EquipmentMap* equipment) {
    HeroGearManager* manager = Manager();
    Node* figure = heroContainer.FindDescendant("Figure");
    if (manager == nullptr || figure == nullptr) {
        return nullptr;
    }
    const UserProgressionData* record = manager->GetUserProgressionData();
    const EquipmentMap worn = equipment != nullptr ? *equipment
                              : record != nullptr  ? record->hero.GetEquipmentMapCopy()
                                                   : EquipmentMap{};
    // The stage has to exist first, as the manager builds the avatar into it, and so it is
    // destroyed again when no avatar comes back.
    Node& stage = Node::Create("HeroAvatar", figure);
    stage.SetLocalPosition({0, kBattleFooting, 0});
    stage.SetLocalScale(kBattleScale);
    HeroGearCustomization* avatar = manager->GetZozazForBattle(stage, worn, GrixAssets::kIngameGroup);
    if (avatar == nullptr) {
        stage.Destroy();
        return nullptr;
    }
    // Hidden only once there is an avatar, so that after a failure the flat figure still has its
    // face.
    if (Node* face = figure->FindDescendant("Face")) {
        face->SetActive(false);
    }
    return avatar;
}

void HeroAvatarView::Attach(HeroGearCustomization* built, bool head) {
    avatar = built;
    // Set ahead of Fit, which chooses between the head's and the whole figure's framing by it.
    headOnly = head;
    Fit();
    ShowOnPictureLayer();
    if (built != nullptr) {
        // The manager has already been asked for the avatar by now, so a build that finished
        // during that call is not reported through onBuildDone; ShowCheering asks HasBuilt for
        // that reason.
        built->onBuildCallback.Subscribe(this, [this](bool hasDlcParts) {
            ShowOnPictureLayer();
            onBuildDone(hasDlcParts);
        });
    }
}

void HeroAvatarView::ShowOnPictureLayer() {
    if (stage == nullptr || model == nullptr) {
        return;
    }
    const int layer = model->LayerNumber();
    // Reaches the nodes that are under the stage now. Nodes that a build adds later keep their own
    // layer until this runs again, so Attach repeats it after each build.
    stage->Visit([layer](Node& node) { node.SetLayer(layer); });
    // The picture only shows the hero: taps go to what lies beneath.
    if (model->rawImage != nullptr) {
        model->rawImage->SetRaycastTarget(false);
    }
}

void HeroAvatarView::OnLateFrame() {
    // A rectangle that its layout sizes later, or that a screen of another size changes.
    const Vector2 now = GetNode().GetRect().Size();
    // An empty rectangle is passed over and the last fit kept, since a height of 0 would shrink
    // the stage to nothing.
    if (now != size && now.x > 0 && now.y > 0) {
        size = now;
        Fit();
    }
}

void HeroAvatarView::Fit() {
    if (stage == nullptr) {
        return;
    }
    const float height = headOnly ? headShownHeight : shownHeight;
    const float center = headOnly ? headShownCenter : shownCenter;
    // For a rectangle 400 high, a shown height of 2 and a centre of 1, the scale is 200 and the
    // stage sits at y = -200, which brings the model's height 1 to local y 0. A shown height of 0
    // or less falls back to a scale of 1.
    const float scale = height > 0 ? size.y / height : 1;
    stage->SetLocalScale(scale);
    stage->SetLocalPosition({0, -center * scale, stage->LocalPosition().z});
}

void HeroAvatarView::ShowEquipment(const EquipmentMap& equipment) {
    if (avatar != nullptr) {
        avatar->UpdateVisuals(equipment);
    }
}

void HeroAvatarView::SetTrigger(std::string_view trigger) {
    // A trigger sent while there is no avatar or animator is lost, not kept for later.
    if (avatar != nullptr && avatar->mergedMeshAnimator != nullptr) {
        avatar->mergedMeshAnimator->SetTrigger(trigger);
    }
}

void HeroAvatarView::SetTurn(float degrees) {
    if (avatar != nullptr) {
        // Turns the avatar below the stage, so the fit is left alone; the angle is absolute and
        // replaces the previous turn.
        avatar->GetNode().SetLocalEulerAngles({0, degrees, 0});
    }
}

}  // namespace grix
