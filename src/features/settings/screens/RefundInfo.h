#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// The refund-information button, shown only to players in Korea (or with the Korea region setting on); it opens the
/// refund page in the player's language.
class RefundInfo : public engine::Component {
public:
    void Describe(Archive& archive) override;

    void OnPressed();

    Ref<Node> activeContent;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool inKorea = false;
};

}  // namespace grix
