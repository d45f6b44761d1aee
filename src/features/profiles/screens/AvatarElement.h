#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

struct AvatarEntry;

/// One avatar: a choice in the edit-profile popup, a named avatar in a match row, or a fighter's picture with the
/// time since it started fighting in the guild boss rows.
class AvatarElement : public Component {
public:
    using IntFunction = std::function<void(int index)>;

    void Describe(Archive& archive) override;

    void Init(const AvatarEntry& entry);
    void Init(const AvatarEntry& entry, IntFunction onClicked, int index);
    void Init(const AvatarEntry& entry, const std::string& playerDisplayName);
    void Init(const engine::Sprite* spriteAvatar);

    void Select();
    void Deselect();
    bool IsSelected() const;
    void OnClicked();
    const std::string& GetAvatarId() const { return avatarId; }
    /// Called by its owner on its own schedule; the elapsed time shows only in cheat mode.
    void UpdateTimer(bool isCheatMode);

    std::optional<DateTime> StartTime;

    Ref<Node> selected;
    Ref<Node> pictureLocator;
    OptionalRef<engine::Label> playerName;
    OptionalRef<engine::UiImage> picture;
    OptionalRef<engine::Label> timerLabel;
    OptionalRef<Node> inactiveIndicator;

protected:
    void OnCreate() override;

private:
    IntFunction onClicked;
    int index = 0;
    std::string avatarId;
    bool hasTimerLabel = false;
    bool hasPlayerName = false;
    bool hasInactiveIndicator = false;
};

}  // namespace grix
