#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class CanvasGroup;
class Mesh;
class MeshRenderer;
class TextMesh;
}  // namespace engine

/// The look of a base plate at one rank.
struct Ranks {
    std::shared_ptr<engine::Mesh> rankBaseMesh;
    /// Made under the plate each time the plate takes this rank, in place of the last rank's.
    OptionalRef<Node> rankEffect;
    Color glowColor = Color(1, 0.4775281f, 0, 1);
    float glowPower = 1;

    void Describe(Archive& archive);
};

/// The pedestal under a unit, which grows and glows with the unit's rank and shows the rank as a number. A plate is
/// pooled and taken again by other units, so each rank is set from the material's own values and never from what the
/// last rank left on the plate.
class UnitCardBasePlate : public Component {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kAlphaIntensity = "_AlphaIntensity";
    static constexpr const char* kFlameIntensity = "_FlameIntensity";
    static constexpr const char* kFlameTile = "_FlameTile";
    static constexpr const char* kScrollSpeed = "_ScrollSpeed";

    void Describe(Archive& archive) override;

    void SetActive(bool active);
    /// Shows the rank, the last entry of `ranks` for any rank beyond it; a locked plate is dark and without glow.
    /// A plate that shows that rank so already is left as it is. `cheating` has no effect.
    void SetRank(int rank, bool locked, bool cheating = false);

    /// The rank shown, after the cut to the list.
    int ShownRank() const { return shownRank; }
    Node* GetIdleEffect() const { return idleEffect.Get(); }
    Node* GetRankEffect() const { return rankEffectInstance.Get(); }

    OptionalRef<engine::MeshRenderer> rankBaseRenderer;
    /// Takes the mesh of the rank; mostly the base renderer itself.
    OptionalRef<engine::MeshRenderer> rankMeshFilter;
    OptionalRef<engine::TextMesh> rankNumber;
    OptionalRef<engine::CanvasGroup> rankNumberCanvasGroup;
    /// By rank; at least two entries.
    std::vector<Ranks> ranks;
    OptionalRef<Node> unlockedIdleEffectLow;
    OptionalRef<Node> unlockedIdleEffectHigh;
    int unlockedIdleEffectRankThreshhold = 3;
    float minHeightScale = 1;
    float maxHeightScale = 2;

protected:
    void OnCreate() override;

private:
    void SetRankNumber(int rank);
    void ApplyGlow(int rank, bool locked);
    Node* EffectRoot();

    OptionalRef<Node> idleEffect;
    OptionalRef<Node> idleEffectBlueprint;
    OptionalRef<Node> rankEffectInstance;
    int shownRank = -1;
    bool shownLocked = false;
};

/// The plates of the run, one stack of idle plates per template, under an inactive root that outlives scene loads.
class UnitCardBasePlatePool {
public:
    static constexpr const char* kPoolRootName = "UnitCardBasePlate Pool";

    /// An idle plate of the template, or a new one; placed at the parent's origin, at scale one, active. With
    /// `preferred` idle in the template's stack, that one: a plate given back by a card shows the rank it showed.
    static UnitCardBasePlate* Get(const Node* blueprint, Node* parent, const UnitCardBasePlate* preferred = nullptr);
    /// Takes a plate back; a missing one is ignored.
    static void Release(UnitCardBasePlate* plate, const Node* blueprint);
    static void Prewarm(const Node* blueprint, int amount);
    /// The idle plates of a template.
    static int IdleCount(const Node* blueprint);
    static Node* PoolRoot();

private:
    struct Stack {
        Ref<Node> blueprint;
        std::vector<Ref<UnitCardBasePlate>> plates;
    };

    static UnitCardBasePlatePool& Instance();
    Stack& StackFor(const Node* blueprint);

    std::vector<Stack> poolsByBlueprint;
    Ref<Node> poolRoot;
};

}  // namespace grix
