/*
 * Runs in two steps driven by OnFrame: Prepare clears the previous round, makes the package copies
 * and prewarms the pool, and Play then starts both sides. The pool reports through two events
 * whether it reused or instantiated, and `showResult` decides whether a report lights an
 * indicator. It is raised only around the pooled side's call, so reports from prewarming or from
 * the other side are ignored.
 */
#include "tools/qa/devscenes/EffectPlayground.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"

namespace grix {

void EffectPlaygroundConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blueprint, effectPackage, effectName, move);
}

void EffectPlayground::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, pooledRoot, instantiatedRoot, poolSuccess, poolFail, config);
    GRIX_METHODS(archive, Go);
}

void EffectPlayground::OnStart() {
    EffectPool::onGetInstantiate.Subscribe(this, &EffectPlayground::OnGetInstantiate);
    EffectPool::onGetPooled.Subscribe(this, &EffectPlayground::OnGetPooled);
}

void EffectPlayground::OnGetInstantiate() {
    if (showResult) {
        poolFail->SetActive(true);
    }
}

void EffectPlayground::OnGetPooled() {
    if (showResult) {
        poolSuccess->SetActive(true);
    }
}

void EffectPlayground::SetConfig(const EffectPlaygroundConfig& newConfig) {
    // A change of only the effect name or `move` keeps the roots and the pool as they are.
    if (newConfig.effectPackage.Get() != config.effectPackage.Get() ||
        newConfig.blueprint.Get() != config.blueprint.Get()) {
        Reset();
    }
    config = newConfig;
}

void EffectPlayground::ResetRoot(Node& root) const {
    RenderUtil::DestroyChildren(&root);
    if (auto* animator = root.GetComponentInChildren<engine::Animator>(true)) {
        animator->SetEnabled(config.move);
    }
    // Undoes any offset that the animation has left on the root.
    root.SetLocalPosition({0, 0, 0});
}

void EffectPlayground::Reset() {
    ResetRoot(*pooledRoot);
    ResetRoot(*instantiatedRoot);
    EffectPool::Clear();
}

void EffectPlayground::OnFrame() {
    // Prepare raises `play` itself, and the else keeps Play off that same frame. Another Go before
    // then prepares again first.
    if (prepare) {
        Prepare();
    } else if (play) {
        Play();
    }
}

void EffectPlayground::Prepare() {
    RenderUtil::DestroyChildren(instantiatedRoot.Get());
    for (Node* child : pooledRoot->Children()) {
        // Pooled instances go back to the pool, while the fresh copies above are destroyed.
        EffectPool::Release(child);
    }
    for (OptionalRef<Effects>* package : {&effects, &effects2}) {
        if (*package) {
            (*package)->GetNode().Destroy();
        }
        *package = {};
    }

    // A package wins over a single template when both are set.
    if (config.effectPackage) {
        effects = Instantiate(*config.effectPackage, instantiatedRoot.Get()).GetComponent<Effects>();
        effects2 = Instantiate(*config.effectPackage, pooledRoot.Get()).GetComponent<Effects>();
        if (effects) {
            EffectPool::GetInstance().PrewarmEffects(effects.Get(), 1);
        }
    } else if (config.blueprint) {
        EffectPool::GetInstance().Prewarm(config.blueprint.Get(), 1);
    }
    prepare = false;
    play = true;
}

void EffectPlayground::Play() {
    poolSuccess->SetActive(false);
    poolFail->SetActive(false);

    // Without both package copies or an effect name, the single template is played if there is
    // one.
    if (effects && effects2 && !config.effectName.empty()) {
        effects->PlayEffectStoppable(config.effectName);
        showResult = true;
        effects2->PlayEffectStoppable(config.effectName);
        showResult = false;
    } else if (config.blueprint) {
        showResult = true;
        // The report has to come during this call, since the flag drops right after it.
        if (Node* pooled = EffectPool::Get(config.blueprint.Get(), false, true)) {
            pooled->SetParent(pooledRoot.Get(), engine::Keep::Local);
        }
        showResult = false;
        Instantiate(*config.blueprint, instantiatedRoot.Get());
    }
    play = false;
}

}  // namespace grix
