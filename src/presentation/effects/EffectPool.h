#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"

namespace grix {

class Effects;
class GameViewSetup;
class PoolableEffect;
struct AssetBundleBlueprintReference;
struct EffectComponent;
struct GameRoundValues;
struct Level;
struct UnitTypeConfig;
struct Wave;

/// Counts what the pool does, for developers.
struct EffectPoolDebugData {
    struct NotPoolableFromAnimationDebug {
        std::string effectName;
        std::string rootName;
        Ref<const Node> effectBlueprint;
        OptionalRef<Node> effectRoot;
        int count = 0;
    };

    std::int32_t prewarmed = 0;
    std::int32_t createdTotal = 0;
    std::int32_t createdPoolable = 0;
    std::int32_t createdPoolableAfterPrewarm = 0;
    std::int32_t createdNonPoolable = 0;
    std::int32_t pooledDeleted = 0;
    std::int32_t reused = 0;
    std::int32_t returned = 0;
    std::int32_t active = 0;
    std::int32_t numDestroyed = 0;
    std::vector<NotPoolableFromAnimationDebug> notPoolableFromAnimation;

    /// For effects whose templates are not poolable.
    void AddNotPoolable(const std::string& effectName, const Node* effectBlueprint, Node* effectRoot);
};

/// One instance of a poolable template, owned by the pool.
struct PooledEffect {
    /// Turns null when its bundle is unloaded; the id stays the pool's key.
    Ref<const Node> blueprint;
    int blueprintId = 0;
    Ref<Node> sceneNode;
    Ref<PoolableEffect> component;

    PooledEffect() = default;
    PooledEffect(const Node& blueprint, Node* parent, bool allowAutoPool);

    /// Puts a reused instance back as its template made it, and plays its effects again.
    void Reset(bool largeUnit, bool autoPool);
    explicit operator bool() const { return sceneNode != nullptr; }
};

/// Its presence makes a template poolable. A handed-out instance may return itself after `poolAfterSeconds`.
class PoolableEffect : public Component {
public:
    /// Above 0, an instance returns itself that long after it was handed out; 0 means its user releases it.
    float poolAfterSeconds = 0;
    /// The least that any prewarm of the template makes ready.
    int minimumPrewarmed = 0;
    bool calculateDurationOnEditorEnable = false;
    bool logCalculationToConsole = false;

    bool pooled = false;
    float timer = 0;
    bool allowAutoPool = false;

    void Describe(Archive& archive) override;
    void Reset(bool autoPool);

protected:
    void OnLateFrame() override;
    void OnDestroy() override;
};

/// The one pool of effect instances of the process, keyed by template, on a node named "EffectPool" of the scene that
/// was current when it was made. Every caller of Get tests the result; instances are released, never destroyed.
class EffectPool : public Component {
public:
    struct QueuedEnable {
        float timeLeft = 0;
        Ref<Node> sceneNode;
    };

    static inline StaticEvent<> onGetPooled;
    static inline StaticEvent<> onGetInstantiate;
    /// Outlive the pool's node. `disabled` is the always-instantiate mode: nothing is reused and every release
    /// destroys.
    static inline bool disablePrewarm = false;
    static inline bool disabled = false;

    bool devMode = false;
    /// Switches the pool's warnings and its one error on.
    bool loggingEnabled = false;
    EffectPoolDebugData debugData;

    static EffectPool& GetInstance();
    static EffectPool* GetInstanceDontCreate();

    /// None while effects are disabled or for a missing template. `largeUnit` scales the instance's effects; with
    /// `autoPool` it may return itself.
    static Node* Get(const Node* blueprint, bool largeUnit = false, bool autoPool = false);
    static bool IsEffectsDisabled();
    /// With `removeFromTimed` a returned node also loses its pending timed releases; a return always does.
    static void Release(Node* node, bool removeFromTimed = false);
    /// After that many seconds of frame time; at once for 0 or less. An instance that is back in the pool already is
    /// left alone.
    static void Release(Node* node, float seconds);
    /// Releases the pooled effects parented below the node, not the node itself.
    static void ReleaseChildEffects(Node* node);
    /// The caller deactivates the node beforehand.
    static void EnableAfterSeconds(Node* node, float seconds);
    static void Clear();
    /// Returns the text that tells a developer which mode the pool is in now.
    static std::string ToggleDisabled();
    static void ReportDestroyed(Node& node);

    void Init(Node& root);
    Node* GetPooled(const Node* blueprint, bool largeUnit, bool autoPool);
    void ReleaseObject(Node* node, bool removeFromTimed);
    void ReportDestroyedObject(Node& node);
    /// Makes instances ready until the template's stack holds `amount`, or its `minimumPrewarmed`.
    void Prewarm(const Node* blueprint, int amount);
    void Clearyo();

    // Filling the pool before a battle with every effect that it can show

    /// Empties the pool and fills it for both line-ups, the level's waves and the view set-up's common texts.
    static void Prewarm(const GameRoundValues& gameRoundValues, const GameViewSetup& gameViewSetup);
    /// The attacks and spells of the unit at the local player's ranks and ability levels, and its templates.
    void PrewarmUnit(const UnitTypeConfig* unit);
    void PrewarmLevel(const Level& level);
    void PrewarmWave(const Wave& wave);
    /// A skill's effect root template.
    void PrewarmPackage(const AssetBundleBlueprintReference& reference);
    /// What a unit template's view definition can play.
    void PrewarmUnitBlueprint(const Node* blueprint);
    /// Every template that the component can play; a `count` of -1 takes the default counts.
    void PrewarmEffects(const Effects* effects, int count);
    static const Node* GetEffectBlueprint(const EffectComponent& component);

    int GetNumActiveEffects() const { return static_cast<int>(activeObjects.size()); }
    int GetNumInactiveEffects() const;
    std::string GetPoolSizeToString() const;
    bool IsPooled(const Node& node) const;
    /// A pooled instance that nobody holds: it waits on its template's stack.
    bool IsReturned(const Node* node) const;

protected:
    void OnFrame() override;

private:
    using Stack = std::vector<PooledEffect>;

    void PrewarmStuff(const GameRoundValues& gameRoundValues, const GameViewSetup& gameViewSetup);
    void OnPoolingDisabledChanged(bool poolingDisabled);
    Stack& StackOf(const Node& blueprint);
    void CancelTimedReleases(const Node& node);
    void RunTimedReleases(float seconds);
    void RunQueuedEnables(float seconds);
    void CountChanged(Node* label, const char* text, int value) const;
    void DestroyInstance(Node& node) const;

    static inline Ref<EffectPool> instance;

    /// Keyed by the template's instance id.
    std::unordered_map<int, Stack> pool;
    /// Keyed by the instance's id.
    std::unordered_map<int, PooledEffect> activeObjects;
    std::vector<Ref<Node>> releasing;
    std::vector<float> releaseTimes;
    std::vector<QueuedEnable> enableQueue;
    Ref<Node> defaultParent;

    OptionalRef<Node> prewarmedStats;
    OptionalRef<Node> createdTotalStats;
    OptionalRef<Node> createdPoolableStats;
    OptionalRef<Node> createdNonPoolableStats;
    OptionalRef<Node> pooledDeletedStats;
    OptionalRef<Node> reusedStats;
    OptionalRef<Node> returnedStats;
    OptionalRef<Node> activeStats;
    OptionalRef<Node> numDestroyedStats;
    OptionalRef<Node> nonPoolableDebugNode;
};

}  // namespace grix
