#pragma once

#include <string>
#include <string_view>

#include "base/Event.h"
#include "content/heroes/EquipmentMap.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace grix {

class HeroGearCustomization;
class HeroGearManager;
class ModelToUIImage;

/// The hero's 3-D avatar inside the UI, standing in a rectangle of the given size: the hero screens, the top bar's
/// and the map's pictures of the hero use it.
///
///     HeroAvatarView::Show(*avatarSlot, {240, 320});                 // the hero as worn now, kept up to date
///     HeroAvatarView* view = HeroAvatarView::Show(*slot, {240, 320}, &editedLook);
///     view->ShowEquipment(otherLook);                                // a preview on the same avatar
class HeroAvatarView : public Component {
public:
    /// Where the avatar's parts load from when the caller names no group.
    static inline const std::string kDefaultBundleGroup = "units_always";

    /// Shows the avatar centred in `parent`, `size` UI units large, or filling it for a size of zero. Without
    /// `equipment` it is the local hero as worn now and follows every change of the hero's equipment; with it, that
    /// look, until ShowEquipment. Null when no hero gear manager runs.
    static HeroAvatarView* Show(Node& parent, Vector2 size, const EquipmentMap* equipment = nullptr,
                                const std::string& assetBundleGroup = kDefaultBundleGroup);
    /// The same through the given manager.
    static HeroAvatarView* Show(HeroGearManager& manager, Node& parent, Vector2 size, const EquipmentMap* equipment,
                                const std::string& assetBundleGroup = kDefaultBundleGroup);

    /// Only the head, as the top bar shows it, of the local hero as worn now.
    static HeroAvatarView* ShowHead(Node& parent, Vector2 size,
                                    const std::string& assetBundleGroup = kDefaultBundleGroup);

    /// In place of a flat picture of the hero: hides what the node shows and stands the local hero's avatar in its
    /// rectangle, whole or (for the small round pictures) only the head. Again, it keeps the avatar it made, which
    /// follows the hero's equipment.
    static HeroAvatarView* ReplacePicture(Node& picture, bool headOnly,
                                          const std::string& assetBundleGroup = kDefaultBundleGroup);
    /// The local hero, whole, cheering in `locator` as a level-up screen shows it: made there on the first call, kept
    /// and shown again by the later ones, following the hero's equipment, and risen into place from 100 units below.
    /// The trigger "PostVictory" plays once it is built, and at once on every later call. Null when no hero gear
    /// manager runs.
    static HeroAvatarView* ShowCheering(Node& locator, const std::string& assetBundleGroup);
    /// The same through the given manager.
    static HeroAvatarView* ShowCheering(HeroGearManager& manager, Node& locator, const std::string& assetBundleGroup);

    /// The hero behind the battle's back line: dresses the hero model's figure, in place of its sprite, in this look
    /// (an opponent's) or the local hero's, loaded from the battle's group. Null when no hero gear manager runs.
    static HeroGearCustomization* ShowInBattle(Node& heroContainer, const EquipmentMap* equipment);

    /// Builds another look on the same avatar; the latest one asked for wins.
    void ShowEquipment(const EquipmentMap& equipment);
    /// Turns the avatar about its vertical axis, in degrees.
    void SetTurn(float degrees);
    /// Sets a trigger of the avatar's animator, once it is built; a trigger that it lacks does nothing.
    void SetTrigger(std::string_view trigger);

    HeroGearCustomization* Avatar() const { return avatar.Get(); }
    /// After every completed build, with whether temporary parts stand in for some still downloading.
    Event<bool> onBuildDone;

    void Describe(Archive& archive) override;

    Ref<Node> stage;
    /// Draws what stands on the stage into the picture.
    Ref<ModelToUIImage> model;
    /// The height of the avatar, in its own units, that fills the rectangle, and the height shown at its centre.
    float shownHeight = 2.45f;
    float shownCenter = 1.08f;
    /// The same for the head alone.
    float headShownHeight = 0.72f;
    float headShownCenter = 1.95f;

private:
    void OnLateFrame() override;
    static HeroGearManager* Manager();
    static HeroAvatarView* Make(Node& parent, Vector2 size);
    void Fit();
    void Attach(HeroGearCustomization* built, bool headOnly);
    /// Puts everything on the stage on the picture camera's layer, which sees nothing else.
    void ShowOnPictureLayer();

    Vector2 size{0, 0};
    bool headOnly = false;

    Ref<HeroGearCustomization> avatar;
};

}  // namespace grix
