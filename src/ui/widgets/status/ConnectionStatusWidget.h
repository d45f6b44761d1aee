#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/IClientAPI.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class Error;
class GameServices;
class Settings;

/// The small overlay that shows how the synchronisation with the back end stands: a spinner while it runs, an OK or
/// an error mark, and for developers the unreachable server and the game events still to be sent. MenuSystems
/// makes it at start; the world map shows it and battle intros hide it.
class ConnectionStatusWidget : public Component, public IMenuView {
public:
    /// A change of status keeps the background up this long.
    static constexpr float kShowAfterChangeSeconds = 2;
    static constexpr float kErrorNotificationSeconds = 5;

    void Describe(Archive& archive) override;

    void Init(GameServices& services, const Settings& gameSettings);
    void SetVisible(bool show) { visible = show; }
    void Close() override { visible = false; }
    bool IsOpen() const override { return visible; }

    void OnErrorRecieved(const Error& error);

    Ref<Node> background;
    Ref<Node> spinner;
    Ref<Node> ok;
    Ref<Node> error;
    Ref<Node> errorReachingServer;
    Ref<engine::Label> queueSize;
    /// Callers also set it directly.
    bool visible = true;

protected:
    void OnFrame() override;

private:
    SyncStatus oldStatus = SyncStatus::Ok;
    // Starts long past a change, so a fresh widget with an OK status shows nothing.
    float duration = 3;
    GameServices* gameServices = nullptr;
    const Settings* settings = nullptr;
    bool devBuild = false;
};

}  // namespace grix
