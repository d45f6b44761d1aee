#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class Effects;

/// What the effect playground plays: a single effect template, or a named effect of an effect package.
struct EffectPlaygroundConfig {
    OptionalRef<Node> blueprint;
    /// A template that carries Effects.
    OptionalRef<Node> effectPackage;
    std::string effectName;
    /// Whether the roots' animation runs.
    bool move = false;

    void Describe(Archive& archive);
};

/// Plays one effect twice side by side, once from a fresh copy and once through the effect pool, and lights an
/// indicator that tells whether the pool served the pooled side from its prepared instances or had to make one. `Go`
/// prepares on one frame and plays on the next.
class EffectPlayground : public Component {
public:
    void Describe(Archive& archive) override;

    /// Another package or template than the current one starts from empty roots and an empty pool.
    void SetConfig(const EffectPlaygroundConfig& newConfig);
    /// Bound to the scene's button.
    void Go() { prepare = true; }

    const EffectPlaygroundConfig& Config() const { return config; }

    Ref<Node> pooledRoot;
    Ref<Node> instantiatedRoot;
    Ref<Node> poolSuccess;
    Ref<Node> poolFail;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Reset();
    void ResetRoot(Node& root) const;
    void Prepare();
    void Play();
    void OnGetInstantiate();
    void OnGetPooled();

    OptionalRef<Effects> effects;
    OptionalRef<Effects> effects2;
    EffectPlaygroundConfig config;
    bool prepare = false;
    bool play = false;
    bool showResult = false;
};

}  // namespace grix
