#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CostButton;
class GuildEdit;
struct MenuReference;

/// The create tab of the guild screen: the guild form and the button that founds the guild for its gold fee.
class GuildCreateMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void()> onGuildStateChanged);
    void SetVisible(bool visible);
    bool CanCreate() const;
    void OnCreateButton();

    GuildEdit& Edit() const { return *guildEdit; }
    bool IsWaitingToCreate() const { return waitingToCreate; }

    Ref<Node> guildEditContainer;
    Ref<Node> guildEditTemplate;
    Ref<CostButton> createButton;

protected:
    void OnFrame() override;

private:
    void StopWaiting();

    Ref<GuildEdit> guildEdit;
    bool waitingToCreate = false;
    std::function<void()> onGuildStateChanged;
    const MenuReference* menuReference = nullptr;
};

}  // namespace grix
