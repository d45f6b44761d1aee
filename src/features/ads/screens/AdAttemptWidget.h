#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class UiImage;
}  // namespace grix::engine

namespace grix {

class UserProgressionData;

/// One pip per daily ad attempt, coloured as still available or used; rebuilds itself when the number of attempts
/// changes.
class AdAttemptWidget : public engine::Component {
public:
    void Describe(Archive& archive) override;

    /// Builds the pips; for the same player with the same number of attempts, those already built are kept.
    void Init(UserProgressionData& userProgressionData);

    Ref<engine::UiImage> adAttemptBlueprint;
    Ref<Node> adAttemptRoot;
    Color availableAdAttemptColor = Color::White();
    Color usedAdAttemptColor = Color::Gray();

protected:
    void OnFrame() override;

private:
    void Build();

    UserProgressionData* userProgressionData = nullptr;
    std::vector<engine::UiImage*> pips;
};

}  // namespace grix
