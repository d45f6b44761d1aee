/*
 * Hands out effect instances and takes them back for reuse. For a template with a PoolableEffect,
 * GetPooled pops an idle instance from the template's stack or builds one, and files it in
 * activeObjects under the node's id; ReleaseObject moves it back to the stack. Instances of other
 * templates are untracked and destroyed on release. Each frame runs down the timed releases and
 * then the queued enables. The lists releasing and releaseTimes are parallel, so an entry must be
 * added to or removed from both at the same index.
 */
#include "presentation/effects/EffectPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/effects/ParticleSystem.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/behaviours/trails/SmokeTrail.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// The nine debug nodes of a pool in developer mode come before any other child.
constexpr int kDebugNodeCount = 9;

// Pairs children by index as far as both sides have them. With five children on the instance and
// three on the template, the first three are reset and the last two are left as they are.
void ResetTransformsRecursive(Node& instance, const Node& blueprint) {
    instance.SetLocalPosition(blueprint.LocalPosition());
    instance.SetLocalScale(blueprint.LocalScale());
    instance.SetLocalRotation(blueprint.LocalRotation());
    const int shared = std::min(instance.ChildCount(), blueprint.ChildCount());
    for (int i = 0; i < shared; ++i) {
        ResetTransformsRecursive(instance.GetChild(i), blueprint.GetChild(i));
    }
}

}  // namespace

void EffectPoolDebugData::AddNotPoolable(const std::string& effectName, const Node* effectBlueprint, Node* effectRoot) {
    const std::string rootName = effectRoot != nullptr ? effectRoot->Name() : std::string();
    // Repeated reports are merged by effect name, root name and template, so the same three
    // reported twice give one entry with a count of 2. Reports without a root share the empty root
    // name.
    for (NotPoolableFromAnimationDebug& entry : notPoolableFromAnimation) {
        if (entry.effectName == effectName && entry.rootName == rootName && entry.effectBlueprint == effectBlueprint) {
            ++entry.count;
            return;
        }
    }
    notPoolableFromAnimation.push_back({effectName, rootName, effectBlueprint, effectRoot, 1});
}

PooledEffect::PooledEffect(const Node& template_, Node* parent, bool allowAutoPool)
    : blueprint(&template_), blueprintId(template_.InstanceId()) {
    // If this yields no node, the object tests false, and GetPooled and Prewarm give up on it.
    sceneNode = RenderUtil::InstantiateBlueprint(&template_, parent);
    if (sceneNode != nullptr) {
        component = sceneNode->GetComponent<PoolableEffect>();
    }
    if (component != nullptr) {
        component->Reset(allowAutoPool);
    }
}

// Needs a live sceneNode, which GetPooled checks before it calls this. If the template has been
// unloaded, the transforms stay as the last user left them, and the rest of the reset still runs.
void PooledEffect::Reset(bool largeUnit, bool autoPool) {
    if (blueprint != nullptr) {
        ResetTransformsRecursive(*sceneNode, *blueprint);
    }
    if (component != nullptr) {
        component->Reset(autoPool);
    }
    for (SmokeTrail* smoke : sceneNode->GetComponentsInChildren<SmokeTrail>(true)) {
        if (smoke->GetNode().IsActive()) {
            smoke->ForceReset();
        }
    }
    sceneNode->SetActive(true);
    for (Effects* effects : sceneNode->GetComponentsInChildren<Effects>()) {
        effects->Reset();
        effects->SetUseLargeUnitScaleFactor(largeUnit);
        effects->AutoPlay();
    }
    for (engine::ParticleSystem* particles : sceneNode->GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->Restart(false);
        particles->emitting = true;
        particles->Play(false);
    }
}

void PoolableEffect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, poolAfterSeconds, minimumPrewarmed, calculateDurationOnEditorEnable, logCalculationToConsole);
}

// Clearing `pooled` and the timer starts a full new period for the next user; without it a reused
// instance would never return itself again.
void PoolableEffect::Reset(bool autoPool) {
    pooled = false;
    timer = 0;
    allowAutoPool = autoPool;
}

void PoolableEffect::OnLateFrame() {
    if (pooled || poolAfterSeconds <= 0 || !allowAutoPool) {
        return;
    }
    timer += engine::Time::Delta();
    // The comparison is strict: with poolAfterSeconds at 2, the instance goes back in the first
    // late frame that brings the timer above 2. Setting `pooled` then stops the countdown until
    // the next Reset.
    if (timer > poolAfterSeconds) {
        EffectPool::Release(&GetNode(), false);
        pooled = true;
    }
}

void PoolableEffect::OnDestroy() {
    EffectPool::ReportDestroyed(GetNode());
}

EffectPool& EffectPool::GetInstance() {
    // Made on first use, by whichever call needs it first. Code that must not bring a pool into
    // being uses GetInstanceDontCreate or tests `instance`.
    if (instance == nullptr) {
        Node& root = Node::Create("EffectPool");
        instance = &root.AddComponent<EffectPool>();
        instance->Init(root);
    }
    return *instance;
}

EffectPool* EffectPool::GetInstanceDontCreate() {
    return instance;
}

void EffectPool::Init(Node& root) {
    defaultParent = &root;
    if (devMode) {
        const std::pair<OptionalRef<Node>*, const char*> labels[] = {
            {&prewarmedStats, "Prewarmed: 0"},
            {&createdTotalStats, "Created - Total: 0"},
            {&createdPoolableStats, "Created - Poolable: 0"},
            {&createdNonPoolableStats, "Created - Non Poolable: 0"},
            {&pooledDeletedStats, "Pooled but deleted: 0"},
            {&reusedStats, "Reused - Total: 0"},
            {&activeStats, "Active - Total: 0"},
            {&returnedStats, "Returned - Total: 0"},
            {&numDestroyedStats, "Destroyed - Total: 0"},
        };
        for (const auto& [stats, label] : labels) {
            *stats = &Node::Create(label, &root);
        }
    }
    // The subscription ends with this pool, so a switch clears the current pool once for each pool alive.
    Settings::onPoolingEnabledChanged.Subscribe(this, &EffectPool::OnPoolingDisabledChanged);
}

// Switching pooling off destroys the idle instances at once, while those in play are destroyed as
// they are released. Switching it on again refills nothing; the stacks grow anew through use or a
// prewarm.
void EffectPool::OnPoolingDisabledChanged(bool poolingDisabled) {
    disablePrewarm = poolingDisabled;
    disabled = poolingDisabled;
    if (poolingDisabled) {
        Clear();
    }
}

bool EffectPool::IsEffectsDisabled() {
    return EffectsPlayer::IsEffectsDisabled();
}

Node* EffectPool::Get(const Node* blueprint, bool largeUnit, bool autoPool) {
    // Tested before GetInstance, so that asking for an effect while effects are disabled doesn't
    // create the pool.
    if (IsEffectsDisabled()) {
        return nullptr;
    }
    return GetInstance().GetPooled(blueprint, largeUnit, autoPool);
}

Node* EffectPool::GetPooled(const Node* blueprint, bool largeUnit, bool autoPool) {
    if (blueprint == nullptr) {
        return nullptr;
    }
    if (devMode) {
        GetNode().SetName(fmt::format("EffectPool ({})", GetNode().ChildCount() - kDebugNodeCount));
    }

    // A template without the component bypasses the stacks. Its instance is not entered in
    // activeObjects, so ReleaseObject later finds no PoolableEffect on it and destroys it.
    if (blueprint->GetComponent<PoolableEffect>() == nullptr) {
        ++debugData.createdNonPoolable;
        ++debugData.createdTotal;
        CountChanged(createdNonPoolableStats, "Created - Non Poolable: ", debugData.createdNonPoolable);
        CountChanged(createdTotalStats, "Created - Total: ", debugData.createdTotal);
        onGetInstantiate();
        const bool logLoading =
            EffectsPlayer::settings != nullptr &&
            EffectsPlayer::settings->GetFeatureToggle(Settings::FeatureToggle::LogAssetBundleLoading);
        if (logLoading) {
            GrixLogger::LogDebug("EffectPool.Instantiate {}", blueprint->Name());
        }
        Node* created = RenderUtil::InstantiateBlueprint(blueprint);
        if (logLoading) {
            GrixLogger::LogDebug("EffectPool.Instantiate {} DONE!", blueprint->Name());
        }
        if (auto* effects = created->GetComponent<Effects>()) {
            effects->SetUseLargeUnitScaleFactor(largeUnit);
        }
        if (devMode) {
            if (nonPoolableDebugNode == nullptr) {
                nonPoolableDebugNode = &Node::Create("NonPoolable", &GetNode());
            }
            std::string label = blueprint->Name();
            while (Node* seen = nonPoolableDebugNode->Find(label)) {
                seen->SetName(label + "*");
                label += "*";
            }
            Node::Create(blueprint->Name(), nonPoolableDebugNode);
        }
        return created;
    }

    Stack& stack = StackOf(*blueprint);
    PooledEffect found;
    // Takes the most recently returned instance first. Entries whose node was destroyed while idle
    // are dropped and counted on the way: if the top one is dead and the next alive, one is
    // counted as deleted and the other is reused. In the always-instantiate mode the loop doesn't
    // run at all.
    while (!stack.empty() && !disabled && !found) {
        PooledEffect entry = stack.back();
        stack.pop_back();
        if (entry.sceneNode == nullptr) {
            ++debugData.pooledDeleted;
            CountChanged(pooledDeletedStats, "Pooled but deleted: ", debugData.pooledDeleted);
            continue;
        }
        found = entry;
        found.Reset(largeUnit, autoPool);
        ++debugData.reused;
        CountChanged(reusedStats, "Reused - Total: ", debugData.reused);
    }

    if (!found) {
        // A new instance still has its template's transforms, so it skips the full Reset that a
        // reused one gets. The constructor has already set its auto-pool flag, which leaves the
        // large-unit scale to pass on.
        found = PooledEffect(*blueprint, defaultParent, autoPool);
        if (!found) {
            return nullptr;
        }
        if (auto* effects = found.sceneNode->GetComponent<Effects>()) {
            effects->SetUseLargeUnitScaleFactor(largeUnit);
        }
        ++debugData.createdTotal;
        ++debugData.createdPoolable;
        ++debugData.createdPoolableAfterPrewarm;
        CountChanged(createdTotalStats, "Created - Total: ", debugData.createdTotal);
        CountChanged(createdPoolableStats, "Created - Poolable: ", debugData.createdPoolable);
    }

    Node* node = found.sceneNode;
    // From here on the pool counts the instance as in use. The stored entry carries the template's
    // id, by which ReleaseObject finds the right stack even after the template is unloaded.
    activeObjects[node->InstanceId()] = found;
    ++debugData.active;
    CountChanged(activeStats, "Active - Total: ", debugData.active);
    onGetPooled();
    return node;
}

void EffectPool::Release(Node* node, bool removeFromTimed) {
    GetInstance().ReleaseObject(node, removeFromTimed);
}

void EffectPool::Release(Node* node, float seconds) {
    // The type of the second argument picks the overload: `false` releases now, while 0.5f waits
    // half a second.
    if (seconds <= 0) {
        Release(node, false);
        return;
    }
    EffectPool& pool = GetInstance();
    if (pool.IsReturned(node)) {
        // Its user has already given it back, or someone did for it; by the time this ran out it could belong to
        // whoever took it next.
        return;
    }
    // A node may be queued more than once, and the earliest entry wins. Queued for 1 and for 3
    // seconds, it goes back to its stack after 1, and that return cancels the other entry. A null
    // node is queued too and ignored when its time is up.
    pool.releasing.emplace_back(node);
    pool.releaseTimes.push_back(seconds);
}

// False for null, for an instance in use and for a node without a PoolableEffect. The lookup in
// activeObjects comes first because IsPooled has to walk through the stacks.
bool EffectPool::IsReturned(const Node* node) const {
    if (node == nullptr || activeObjects.contains(node->InstanceId()) ||
        node->GetComponent<PoolableEffect>() == nullptr) {
        return false;
    }
    return IsPooled(*node);
}

void EffectPool::ReleaseChildEffects(Node* node) {
    if (node == nullptr) {
        return;
    }
    EffectPool& pool = GetInstance();
    // ReleaseObject calls this method again for each child, so nested effects go back before the
    // effect that holds them. The list was gathered beforehand and can still name a grandchild
    // that has just been returned; its second release finds it on a stack and does nothing.
    for (PoolableEffect* poolable : node->GetComponentsInChildren<PoolableEffect>()) {
        if (&poolable->GetNode() != node) {
            pool.ReleaseObject(&poolable->GetNode(), true);
        }
    }
}

void EffectPool::ReleaseObject(Node* node, bool /*removeFromTimed*/) {
    if (node == nullptr) {
        return;
    }
    // Effects attached below must leave first. Otherwise they would go onto the stack along with
    // this node and turn up under its next user while still listed as active.
    ReleaseChildEffects(node);

    const auto active = activeObjects.find(node->InstanceId());
    if (active != activeObjects.end()) {
        // A copy, because erasing the map entry on the next line would leave a reference dangling.
        const PooledEffect pooledEffect = active->second;
        activeObjects.erase(active);
        --debugData.active;
        CountChanged(activeStats, "Active - Total: ", debugData.active);

        const auto stack = pool.find(pooledEffect.blueprintId);
        // Clearyo removes the stacks but leaves activeObjects alone. An instance that was in play
        // at that moment has no stack to return to, unless a later Get or Prewarm of its template
        // has made a new one, and is destroyed here. Its active entry is already gone, so the
        // report from OnDestroy doesn't lower the count a second time.
        if (stack == pool.end() || disabled) {
            if (loggingEnabled && !disabled) {
                GrixLogger::LogError("{} is in effectpool activeObjects, but the pool doesnt know about its blueprint",
                                     node->Name());
            }
            DestroyInstance(*node);
            return;
        }
        ++debugData.returned;
        CountChanged(returnedStats, "Returned - Total: ", debugData.returned);
        stack->second.push_back(pooledEffect);
        node->SetActive(false);
        // Takes the idle instance out from under its user's node, whose destruction would
        // otherwise destroy it too.
        node->SetParent(defaultParent);
        // Whatever was still pending belonged to the user who has just given the instance back; left in place, it
        // would take the instance from its next user.
        CancelTimedReleases(*node);
        return;
    }

    auto* poolable = node->GetComponent<PoolableEffect>();
    if (poolable == nullptr) {
        DestroyInstance(*node);
        return;
    }
    // Releasing an instance twice is harmless: the second call finds it on a stack and leaves it
    // there, with a warning if logging is on and the effect also returns itself by time.
    if (IsPooled(*node)) {
        if (loggingEnabled && poolable->poolAfterSeconds > 0) {
            GrixLogger::LogWarning(
                "<color=yellow>{}</color> was released, but it has already been repooled. (Maybe Pool After Seconds "
                "should not be used on this effect)",
                node->Name());
        }
        return;
    }
    if (loggingEnabled) {
        GrixLogger::LogWarning(
            "<color=yellow>{}</color> is poolable and was released, but it was not created through the effect pool "
            "(maybe its root/parent should be poolable instead, or the effect was made using Instantiate and that "
            "should be fixed). Destroying",
            node->Name());
    }
    DestroyInstance(*node);
}

// Searches the stacks one entry after another, so the cost grows with the number of idle
// instances.
bool EffectPool::IsPooled(const Node& node) const {
    for (const auto& [blueprintId, stack] : pool) {
        for (const PooledEffect& entry : stack) {
            if (entry.sceneNode == &node) {
                return true;
            }
        }
    }
    return false;
}

void EffectPool::DestroyInstance(Node& node) const {
    node.Destroy();
}

void EffectPool::CancelTimedReleases(const Node& node) {
    // The index advances only when nothing was removed, because an erase moves the next entry into
    // the current place. With the nodes A, A, B and a call for A, the index stays at 0 for both
    // removals and then passes B.
    for (size_t i = 0; i < releasing.size();) {
        if (releasing[i] == &node) {
            releasing.erase(releasing.begin() + static_cast<std::ptrdiff_t>(i));
            releaseTimes.erase(releaseTimes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void EffectPool::EnableAfterSeconds(Node* node, float seconds) {
    // Even with 0 seconds the node is switched on by a later run of the queue, not within this
    // call.
    GetInstance().enableQueue.push_back({seconds, node});
}

void EffectPool::OnFrame() {
    RunTimedReleases(engine::Time::Delta());
    RunQueuedEnables(engine::Time::Delta());
}

void EffectPool::RunTimedReleases(float seconds) {
    // All times are lowered before the first release, so each entry loses the frame's time exactly
    // once. With 0.05 seconds left and a frame of 0.1, an entry drops to -0.05 and is released in
    // this frame.
    for (float& left : releaseTimes) {
        left -= seconds;
    }
    // A release can cancel other entries, of its node or of the child effects below it, so each expired entry is
    // taken out before its node goes back, and the search starts over.
    while (true) {
        const auto expired = std::ranges::find_if(releaseTimes, [](float left) { return left <= 0; });
        if (expired == releaseTimes.end()) {
            return;
        }
        const auto index = expired - releaseTimes.begin();
        // Node and index are read out first, since the erases below shift the entries and
        // invalidate the iterator. A node destroyed in the meantime reads as null, which
        // ReleaseObject ignores.
        Node* node = releasing[static_cast<size_t>(index)];
        releasing.erase(releasing.begin() + index);
        releaseTimes.erase(expired);
        ReleaseObject(node, false);
    }
}

void EffectPool::RunQueuedEnables(float seconds) {
    for (size_t i = 0; i < enableQueue.size();) {
        QueuedEnable& entry = enableQueue[i];
        entry.timeLeft -= seconds;
        if (entry.timeLeft > 0) {
            ++i;
            continue;
        }
        // Copied because `entry` refers into the vector and is invalid after the erase. The entry
        // is removed before the node is switched on, so code that runs on activation may queue
        // further enables without disturbing this step.
        const Ref<Node> node = entry.sceneNode;
        enableQueue.erase(enableQueue.begin() + static_cast<std::ptrdiff_t>(i));
        if (node != nullptr) {
            node->SetActive(true);
        }
    }
}

void EffectPool::Clear() {
    GetInstance().Clearyo();
}

// Destroys the idle instances and also those still waiting for a timed release, which may be
// visible at that moment. Other instances in play carry on and stay in activeObjects. Queued
// enables are kept as well; those whose node is gone by then are skipped.
void EffectPool::Clearyo() {
    for (auto& [blueprintId, stack] : pool) {
        for (PooledEffect& entry : stack) {
            if (entry.sceneNode != nullptr) {
                entry.sceneNode->Destroy();
            }
        }
    }
    for (const Ref<Node>& node : releasing) {
        if (node != nullptr) {
            node->Destroy();
        }
    }
    pool.clear();
    releasing.clear();
    releaseTimes.clear();
    if (nonPoolableDebugNode != nullptr) {
        RenderUtil::DestroyChildren(nonPoolableDebugNode);
    }

    // The number of instances built on demand and the list of non-poolable effects survive the
    // clearing, so they add up across several fillings of the pool. The other counters start again
    // from 0.
    const int keptMisses = debugData.createdPoolableAfterPrewarm;
    std::vector<EffectPoolDebugData::NotPoolableFromAnimationDebug> keptList =
        std::move(debugData.notPoolableFromAnimation);
    debugData = {};
    debugData.createdPoolableAfterPrewarm = keptMisses;
    debugData.notPoolableFromAnimation = std::move(keptList);
}

// Unlike the settings switch, this leaves disablePrewarm as it is.
std::string EffectPool::ToggleDisabled() {
    disabled = !disabled;
    if (disabled) {
        Clear();
    }
    return std::string("Effect pool: ") +
           (disabled ? "<color=red>ALWAYS INSTANTIATE</color>" : "<color=red>REUSING EFFECTS</color>");
}

void EffectPool::ReportDestroyed(Node& node) {
    // Doesn't go through GetInstance: effects that are destroyed after the pool itself would
    // otherwise create a new one.
    if (instance != nullptr) {
        instance->ReportDestroyedObject(node);
    }
}

void EffectPool::ReportDestroyedObject(Node& node) {
    // Nothing is erased for an idle instance or one already released, so the count covers only
    // instances lost while in use. A destroyed idle instance is noticed later, when GetPooled pops
    // its entry.
    if (activeObjects.erase(node.InstanceId()) > 0) {
        --debugData.active;
        ++debugData.numDestroyed;
        CountChanged(activeStats, "Active - Total: ", debugData.active);
        CountChanged(numDestroyedStats, "Killed in action: ", debugData.numDestroyed);
    }
}

void EffectPool::Prewarm(const Node* blueprint, int amount) {
    if (IsEffectsDisabled() || blueprint == nullptr) {
        return;
    }
    const auto* poolable = blueprint->GetComponent<PoolableEffect>();
    if (poolable == nullptr) {
        return;
    }
    // The larger number applies, and only idle instances count towards it. With minimumPrewarmed
    // at 4, an amount of 2 and one instance idle, three are made; with an amount of 6, five. A
    // stack that already holds enough is not reduced.
    const int target = std::max(poolable->minimumPrewarmed, amount);
    Stack& stack = StackOf(*blueprint);
    while (static_cast<int>(stack.size()) < target) {
        // Made without auto-pooling, so that an idle instance doesn't count down. The caller's
        // choice is set when GetPooled resets it.
        PooledEffect made(*blueprint, defaultParent, false);
        // Leaving here also keeps the loop from running forever, as the stack would never reach
        // the target.
        if (!made) {
            return;
        }
        ++debugData.prewarmed;
        CountChanged(prewarmedStats, "Prewarmed: ", debugData.prewarmed);
        made.sceneNode->SetActive(false);
        stack.push_back(made);
    }
}

EffectPool::Stack& EffectPool::StackOf(const Node& blueprint) {
    // Creates an empty stack for a template seen for the first time. ReleaseObject relies on this:
    // it looks the stack up without creating it and destroys the instance if there is none.
    return pool[blueprint.InstanceId()];
}

int EffectPool::GetNumInactiveEffects() const {
    int count = 0;
    for (const auto& [blueprintId, stack] : pool) {
        // Includes entries whose node has been destroyed but which haven't been popped yet, so the
        // sum can exceed the number of usable instances.
        count += static_cast<int>(stack.size());
    }
    return count;
}

std::string EffectPool::GetPoolSizeToString() const {
    return fmt::format("Effect pool: {}", GetNumInactiveEffects());
}

void EffectPool::CountChanged(Node* label, const char* text, int value) const {
    if (devMode && label != nullptr) {
        label->SetName(fmt::format("{}{}", text, value));
    }
}

}  // namespace grix
