/*
 * Registers the effect behaviours with the engine, as a flat list of template calls without
 * conditions or results. Two kinds are kept apart: components go through RegisterComponents, and
 * behaviours that sit on animator states go through RegisterStateBehaviours. Each type is named as
 * a template argument, which is why its header is included above. The calls largely follow the
 * header folders, with a few types grouped elsewhere.
 */
#include "presentation/effects/behaviours/BehaviourTypes.h"

#include "engine/animation/AnimatorController.h"
#include "engine/scene/ComponentTypes.h"
#include "presentation/effects/behaviours/animation/AnimationOffset.h"
#include "presentation/effects/behaviours/animation/AnimationSequence.h"
#include "presentation/effects/behaviours/animation/AnimationStateCallback.h"
#include "presentation/effects/behaviours/animation/BaseplateGems.h"
#include "presentation/effects/behaviours/animation/CycleOffsetBehaviour.h"
#include "presentation/effects/behaviours/animation/DebugSkeleton.h"
#include "presentation/effects/behaviours/animation/HideInState.h"
#include "presentation/effects/behaviours/animation/InfoTextNote.h"
#include "presentation/effects/behaviours/animation/InstantiateBlueprintAnimatorState.h"
#include "presentation/effects/behaviours/animation/ProfileTools.h"
#include "presentation/effects/behaviours/animation/RandomAnimSpeed.h"
#include "presentation/effects/behaviours/animation/RandomAnimation.h"
#include "presentation/effects/behaviours/animation/RandomAnimationBehaviour.h"
#include "presentation/effects/behaviours/animation/RandomAnimationSpeedBehaviour.h"
#include "presentation/effects/behaviours/animation/RuntimeSkinRandomAnimSpeed.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"
#include "presentation/effects/behaviours/animation/SceneNodeContainer.h"
#include "presentation/effects/behaviours/animation/SetAnimatorParameterBehavior.h"
#include "presentation/effects/behaviours/animation/SetAnimatorParameters.h"
#include "presentation/effects/behaviours/animation/ShowDuringLiveEvent.h"
#include "presentation/effects/behaviours/animation/ShowRays.h"
#include "presentation/effects/behaviours/animation/TextAreaScript.h"
#include "presentation/effects/behaviours/animation/TimeScaleBehaviour.h"
#include "presentation/effects/behaviours/animation/TimeSync.h"
#include "presentation/effects/behaviours/cameras/CameraContentFitter.h"
#include "presentation/effects/behaviours/cameras/CameraCullingAnimation.h"
#include "presentation/effects/behaviours/cameras/CameraDepth.h"
#include "presentation/effects/behaviours/cameras/ScaleTransformWithRect.h"
#include "presentation/effects/behaviours/cameras/ShareCameraSettings.h"
#include "presentation/effects/behaviours/cameras/TriggerCameraShake.h"
#include "presentation/effects/behaviours/grading/GlobalMaterialWorldTransition.h"
#include "presentation/effects/behaviours/grading/GradingController.h"
#include "presentation/effects/behaviours/lightning/EnabledInArea.h"
#include "presentation/effects/behaviours/lightning/Lightning.h"
#include "presentation/effects/behaviours/looks/FadeOverTime.h"
#include "presentation/effects/behaviours/looks/LightFade.h"
#include "presentation/effects/behaviours/looks/LightFlicker.h"
#include "presentation/effects/behaviours/looks/LightHierarchyScale.h"
#include "presentation/effects/behaviours/looks/LightPulse.h"
#include "presentation/effects/behaviours/looks/RandomColor.h"
#include "presentation/effects/behaviours/looks/ScrollTexture.h"
#include "presentation/effects/behaviours/looks/SetColor.h"
#include "presentation/effects/behaviours/looks/SetMeshMaterials.h"
#include "presentation/effects/behaviours/looks/SwapMaterial.h"
#include "presentation/effects/behaviours/looks/TextMeshAnimateAlpha.h"
#include "presentation/effects/behaviours/motion/MoldShatter.h"
#include "presentation/effects/behaviours/motion/Move.h"
#include "presentation/effects/behaviours/motion/PositionBetween.h"
#include "presentation/effects/behaviours/motion/RenderDelay.h"
#include "presentation/effects/behaviours/motion/RotationScript.h"
#include "presentation/effects/behaviours/particles/AssignMeshEmitter.h"
#include "presentation/effects/behaviours/particles/GrabSkinnedMeshFrame.h"
#include "presentation/effects/behaviours/particles/PSRandomRate.h"
#include "presentation/effects/behaviours/particles/PSScalePivot.h"
#include "presentation/effects/behaviours/particles/PSSkinnedMeshEmitter.h"
#include "presentation/effects/behaviours/particles/ParticleHeightLifetime.h"
#include "presentation/effects/behaviours/particles/ParticleTextureSheet.h"
#include "presentation/effects/behaviours/particles/SetCustomParticleSpace.h"
#include "presentation/effects/behaviours/particles/SetParticleRendererEmitter.h"
#include "presentation/effects/behaviours/rig/HeroGearDLCEffects.h"
#include "presentation/effects/behaviours/rig/SetupDynamicChain.h"
#include "presentation/effects/behaviours/terrain/BatchStaticProps.h"
#include "presentation/effects/behaviours/terrain/GenerateTerrainMesh.h"
#include "presentation/effects/behaviours/terrain/MirrorReflection.h"
#include "presentation/effects/behaviours/terrain/TerrainTexChannelMerge.h"
#include "presentation/effects/behaviours/terrain/WorldMapMapping.h"
#include "presentation/effects/behaviours/terrain/WorldPositionAsUV1.h"
#include "presentation/effects/behaviours/trails/SmokeTrail.h"
#include "presentation/effects/behaviours/trails/Trail.h"
#include "presentation/effects/behaviours/trails/TrailHierarchyScale.h"
#include "presentation/effects/behaviours/transforms/CameraFacingBillboard.h"
#include "presentation/effects/behaviours/transforms/InheritPosition.h"
#include "presentation/effects/behaviours/transforms/InheritRotation.h"
#include "presentation/effects/behaviours/transforms/InheritRotationToPS.h"
#include "presentation/effects/behaviours/transforms/InheritScale.h"
#include "presentation/effects/behaviours/transforms/LockShadowTransform.h"
#include "presentation/effects/behaviours/transforms/LookAtObject.h"
#include "presentation/effects/behaviours/transforms/LookAtPoint.h"
#include "presentation/effects/behaviours/transforms/MirrorObject.h"
#include "presentation/effects/behaviours/transforms/MoveToObjectByName.h"
#include "presentation/effects/behaviours/transforms/RandomStartRotation.h"
#include "presentation/effects/behaviours/transforms/RandomStartScale.h"
#include "presentation/effects/behaviours/transforms/ScaleObject.h"
#include "presentation/effects/behaviours/transforms/ScaleOverTime.h"
#include "presentation/effects/behaviours/transforms/SimpleParentConstraint.h"
#include "presentation/effects/behaviours/transforms/SnapToGround.h"
#include "ui/widgets/animation/RotateObject.h"
#include "ui/widgets/lists/CopyRectTransform.h"

namespace grix {

// A new behaviour needs its header included above and its name in one of these lists; including
// the header alone registers nothing. The choice of call depends on the kind of type, not on its
// folder or name. Nothing here guards against a second run, so repeated calls pass the same types
// to the engine again.
void RegisterBehaviourTypes() {
    // The trail types, matching the `trails` folder one for one.
    engine::RegisterComponents<Trail, SmokeTrail, TrailHierarchyScale>();
    // Both types come from the `lightning` folder; the light types in the next call belong to
    // `looks` instead.
    engine::RegisterComponents<Lightning, EnabledInArea>();
    // Covers the `looks` folder except RandomColor, which is registered further down together with
    // the random animation components.
    engine::RegisterComponents<FadeOverTime, SetColor, LightFade, LightFlicker, LightPulse, LightHierarchyScale,
                               TextMeshAnimateAlpha, ScrollTexture, SwapMaterial, SetMeshMaterials>();
    // Covers the whole `transforms` folder, including the two RandomStart types, which are
    // therefore not in the later group of random components.
    engine::RegisterComponents<InheritPosition, InheritRotation, InheritScale, InheritRotationToPS, LookAtObject,
                               LookAtPoint, CameraFacingBillboard, SimpleParentConstraint, MirrorObject,
                               LockShadowTransform, MoveToObjectByName, RandomStartRotation, RandomStartScale,
                               SnapToGround, ScaleObject, ScaleOverTime>();
    // Only part of the `animation` folder is listed here: its random components and its state
    // behaviours have calls of their own below. InstantiateBlueprintAnimatorState belongs here
    // despite its name, since it is registered as a component and not as a state behaviour.
    engine::RegisterComponents<AnimationSequence, AnimationOffset, SetAnimatorParameters,
                               InstantiateBlueprintAnimatorState, ScaleAnimationSpeed, ShowDuringLiveEvent,
                               SceneNodeContainer, InfoTextNote, TextAreaScript, BaseplateGems, ProfileTools,
                               DebugSkeleton, ShowRays>();
    // The `cameras` folder plus CopyRectTransform, whose header lies under `ui/widgets/lists`.
    // Anyone looking for its registration by folder would not expect it here.
    engine::RegisterComponents<CameraContentFitter, CameraDepth, ShareCameraSettings, CameraCullingAnimation,
                               CopyRectTransform, ScaleTransformWithRect, TriggerCameraShake>();
    // The `motion` folder plus RotateObject from `ui/widgets/animation`. RotateObject and
    // RotationScript are separate types, and each needs its own entry.
    engine::RegisterComponents<MoldShatter, Move, RotateObject, RotationScript, PositionBetween, RenderDelay>();
    // The two types of the `rig` folder.
    engine::RegisterComponents<SetupDynamicChain, HeroGearDLCEffects>();
    // Covers the `particles` folder. InheritRotationToPS is not among these types, because it is
    // registered with the transforms above.
    engine::RegisterComponents<GrabSkinnedMeshFrame, PSSkinnedMeshEmitter, ParticleHeightLifetime, PSRandomRate,
                               ParticleTextureSheet, AssignMeshEmitter, PSScalePivot, SetCustomParticleSpace,
                               SetParticleRendererEmitter>();
    // Collects random components from two folders: three from `animation` and RandomColor from
    // `looks`. The similarly named types ending in Behaviour are not components and go through the
    // other call below.
    engine::RegisterComponents<RandomAnimation, RandomAnimSpeed, RuntimeSkinRandomAnimSpeed, RandomColor>();
    // The two types of the `grading` folder. GlobalMaterialWorldTransition is registered here and
    // not with the material types of `looks`.
    engine::RegisterComponents<GlobalMaterialWorldTransition, GradingController>();
    // Covers the `terrain` folder. MirrorReflection belongs to this group, while MirrorObject is
    // registered with the transforms.
    engine::RegisterComponents<GenerateTerrainMesh, TerrainTexChannelMerge, WorldMapMapping, WorldPositionAsUV1,
                               BatchStaticProps, MirrorReflection>();
    // From here on the types are state behaviours, which are placed on animator states and not on
    // scene nodes. RandomAnimationSpeedBehaviour and the component RandomAnimSpeed are different
    // types, so mixing up the names would put one into the wrong call.
    engine::RegisterStateBehaviours<RandomAnimationBehaviour, RandomAnimationSpeedBehaviour>();
    // The remaining state behaviours of the `animation` folder. SetAnimatorParameterBehavior, in
    // the singular and with its own spelling, is the state counterpart in this list;
    // SetAnimatorParameters is a component and is registered above. HideInState and TimeSync lack
    // the usual suffix but belong to this kind as well.
    engine::RegisterStateBehaviours<AnimationStateCallback, CycleOffsetBehaviour, HideInState,
                                    SetAnimatorParameterBehavior, TimeScaleBehaviour, TimeSync>();
}

}  // namespace grix
