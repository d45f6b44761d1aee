#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/engine/BlockerList.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Label.h"
#include "settings/BuildSettings.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/ANotificationElement.h"

namespace grix {

struct MenuReference;

/// A toast with a text.
class NotificationElement : public ANotificationElement {
public:
    void Describe(Archive& archive) override;

    void Init(int notificationId, const std::string& text, float secondsToLive, std::function<void()> closeCallback);
    /// A tap dismisses it: it fades out and closes.
    void OnClick() { Dismiss(); }

    /// The height of its panel that shows its text whole at the text's smallest size and present width; none before
    /// its first layout.
    std::optional<float> HeightToReadWhole() const;
    /// The panel's height as its template has it, whatever a long text grew it to.
    float DesignedPanelHeight() const;
    void SetPanelHeight(float height);

private:
    Ref<Label> notificationText;
    OptionalRef<Node> panel;
    mutable std::optional<float> designedPanelHeight;
    /// The last measure, kept while the text and its width stay.
    mutable std::string measuredText;
    mutable float measuredWidth = -1;
    mutable float measuredHeight = 0;
};

/// Shows short-lived toasts above every screen, one at a time in the order they came: each fades in, lives for a
/// while, fades out and goes back to a pool, and the next one follows. Screens
/// that need a clear view hide the hideable toasts while they are up. One, held by the menu registry; it is no entry
/// of the modal stack.
class NotificationView : public Component, public IMenuView {
public:
    GRIX_NESTED_ENUM(NotificationLevel, Info, Warning, Error);

    static constexpr float kUnhideDelay = 2;
    /// The colour of a toast's header line.
    static constexpr std::string_view kHeaderColor = "FFD609FF";

    void Describe(Archive& archive) override;

    /// The toasts' sound is the sound setup's notification sound.
    void Init(const MenuReference& menuReference, const BuildSettings& buildSettings);

    /// Answers the toast's id; ids start at 1 and are never reused.
    int ShowNotification(const std::string& text, float timeToShow, bool log = true, bool canBeHidden = true);
    int ShowNotification(const std::string& header, const std::string& text, float timeToShow);
    /// Only in builds of `minBuildType` or a lower type: Dev toasts in development builds, Qa toasts there and in QA.
    void ShowDevNotification(BuildType minBuildType, NotificationLevel notificationLevel, const std::string& text,
                             float timeToShow, bool log);
    void ShowDevInfoNotification(const std::string& text, float timeToShow, bool log = true);
    void ShowDevWarningNotification(const std::string& text, float timeToShow, bool log = true);
    void ShowDevErrorNotification(const std::string& text, float timeToShow, bool log = true);
    void ShowQaInfoNotification(const std::string& text, float timeToShow, bool log = true);
    void ShowQaWarningNotification(const std::string& text, float timeToShow, bool log = true);
    void ShowQaErrorNotification(const std::string& text, float timeToShow, bool log = true);
    static std::string ColorText(const std::string& text, std::string_view hexColor);

    /// A toast of a feature's own kind (the quests'): the id for it, then its element of the view's template whose
    /// element is a `T`, from the pool or made, and shown unless it is hideable while the toasts are hidden; null
    /// without such a template. The toast's close gives it back with `RemoveNotification`.
    int NextNotificationId() { return ++lastAssignedId; }
    template <class T>
    T* AddNotification(bool canBeHidden) {
        return static_cast<T*>(AddNotification(
            canBeHidden, typeid(T), [](Node& node) -> ANotificationElement* { return node.GetComponent<T>(); }));
    }
    void RemoveNotification(ANotificationElement& element);
    /// The services that the view was initialised with; none before its Init.
    const MenuReference* GetMenuReference() const { return menuReference; }

    /// Closes the toast at once, without a fade.
    void CancelNotification(int id);

    /// Hideable toasts stay hidden while any reason is up; they come back two seconds after the last is lifted.
    void Hide(const std::string& reason, float timeout = -1);
    void Hide(const Component& owner, float timeout = -1);
    void UnHide(const std::string& reason);
    void UnHide(const Component& owner);
    bool IsHidden() const { return hideReasons.IsBlocked(); }
    bool IsHiddenFor(const std::string& reason) const { return hideReasons.IsBlocked(reason); }
    bool IsUnhiding() const { return isUnhiding; }

    /// Its z in the menu canvas, above the topmost screen.
    void SetDepth(float depth);
    /// Keeps the toasts' row right of `worldLeft` and left of `worldRight`, x positions of the world, where what stands
    /// beside the row (the top bar's buttons and pills) reaches into it; the template's row where nothing does. A toast
    /// whose text the row's height cannot show whole at its smallest size grows its panel, about the row's middle,
    /// into the room that the bar leaves free between `worldTop` and `worldBottom`, y positions of the world: under
    /// what stands above the row and within the bar; without them, into none.
    void KeepRowBetween(std::optional<float> worldLeft, std::optional<float> worldRight,
                        std::optional<float> worldTop = std::nullopt, std::optional<float> worldBottom = std::nullopt);

    const std::vector<Ref<ANotificationElement>>& ActiveNotifications() const { return activeNotifications; }

    bool IsOpen() const override { return GetNode().IsActive(); }
    void Close() override {}

private:
    /// Whether a toast is on screen now; the others wait their turn.
    bool IsShowingToast() const;
    /// One toast at a time, in the order they came, so that each is read whole: two in the band's one place would
    /// be drawn over each other. The first waiting toast shows once none is on screen, a hideable one only while
    /// the toasts are not hidden.
    void ShowNextWaiting();
    bool IsHideable(const ANotificationElement& element) const;
    using ElementOfType = std::function<ANotificationElement*(Node& node)>;
    ANotificationElement* AddNotification(bool canBeHidden, const std::type_info& type, const ElementOfType& elementOf);
    /// The first inactive toast of that kind in the pool; null when the pool holds none.
    ANotificationElement* GetPooledNotification(const ElementOfType& elementOf) const;
    /// The template whose toast is of that kind; null, with a warning, when the view has none.
    ANotificationElement* GetBlueprint(const std::type_info& type, const ElementOfType& elementOf) const;
    engine::Routine ShowHiddenAfterDelay();
    void PlayNotificationSound();
    static std::string ReasonOf(const Component& owner);

    Ref<Node> notificationGroup;
    std::vector<Ref<ANotificationElement>> blueprints;
    Ref<Node> notificationPool;
    /// The row's offsets as its template places it, kept once the row is first moved.
    std::optional<std::pair<Vector2, Vector2>> designedRowOffsets;

    const BuildSettings* buildSettings = nullptr;
    const MenuReference* menuReference = nullptr;
    BlockerList hideReasons{"NotificationView"};
    std::vector<Ref<ANotificationElement>> activeNotifications;
    std::vector<Ref<ANotificationElement>> hideAbleNotifications;
    bool isUnhiding = false;
    int lastAssignedId = 0;
    engine::RoutineHandle unhideRoutine;
};

}  // namespace grix
