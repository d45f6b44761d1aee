/*
 * Queues toasts and shows them one at a time. A request takes a node back from the pool or copies
 * a blueprint, appends it inactive to the active list, and the first eligible entry is switched on
 * once no other toast is on. The callback handed to each toast for its closing takes it off the
 * lists, pools its node and lets the next one come. Screens hold back the hideable toasts under
 * named reasons, and a toast returns only after the last reason is gone. The row can also be
 * fitted between its neighbours on screen, with the toast growing to the height its text needs.
 */
#include "ui/framework/NotificationView.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/StackTrace.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/text/TextBlock.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "ui/framework/UiSounds.h"

namespace grix {
namespace {

// Eight hex digits without the leading hash sign, which ColorText adds.
constexpr std::string_view kWarningColor = "FF9900FF";
constexpr std::string_view kErrorColor = "FF2211FF";

// Matches by identity. An entry whose Get() gives null never matches and stays in the list, which
// is why the walks over these lists check for null.
void Erase(std::vector<Ref<ANotificationElement>>& list, const ANotificationElement& element) {
    std::erase_if(list, [&](const Ref<ANotificationElement>& held) { return held.Get() == &element; });
}

}  // namespace

void NotificationElement::Describe(Archive& archive) {
    ANotificationElement::Describe(archive);
    GRIX_FIELDS(archive, notificationText, panel);
    GRIX_METHODS(archive, OnClick);
}

// The panel height at which the text fits whole in its smallest font, at the text's present width.
// Gives nothing when the text, the panel or a rect is absent, or while the width is not yet
// positive. With a measured text of 60, a panel of 50 and a text rect of 40, the padding is 10 and
// the answer 70.
std::optional<float> NotificationElement::HeightToReadWhole() const {
    const Node* box = panel.Get();
    const RectTransform* textRect = notificationText ? notificationText->GetNode().FindRect() : nullptr;
    const RectTransform* panelRect = box != nullptr ? box->FindRect() : nullptr;
    if (textRect == nullptr || panelRect == nullptr || textRect->Size().x <= 0) {
        return std::nullopt;
    }
    const float width = textRect->Size().x;
    const std::string& text = notificationText->Text();
    // The text is laid out again only when it or its width differs from the last measurement.
    if (width != measuredWidth || text != measuredText) {
        engine::TextStyle smallest = notificationText->Style();
        smallest.fontSize = smallest.minFontSize;
        // Left on, auto sizing could pick another font size than the minimum that is to be
        // measured.
        smallest.autoSize = false;
        engine::TextBlock probe;
        probe.SetStyle(smallest);
        probe.SetText(text, notificationText->Block().IsAsTyped());
        measuredText = text;
        measuredWidth = width;
        measuredHeight = probe.PreferredSize(width).y;
    }
    // The panel's padding around its text, which fills it.
    const float padding = panelRect->Size().y - textRect->Size().y;
    // A text rect taller than its panel would give negative padding, which counts as none.
    return measuredHeight + std::max(0.0f, padding);
}

// Read once and kept, so later changes by SetPanelHeight do not alter the answer. A panel without
// a rect gives 0, which is kept as well.
float NotificationElement::DesignedPanelHeight() const {
    if (!designedPanelHeight) {
        const Node* box = panel.Get();
        const RectTransform* rect = box != nullptr ? box->FindRect() : nullptr;
        designedPanelHeight = rect != nullptr ? rect->SizeDelta().y : 0;
    }
    return *designedPanelHeight;
}

void NotificationElement::SetPanelHeight(float height) {
    // Called for its side effect: the designed height must be stored before the first overwrite
    // below.
    DesignedPanelHeight();
    Node* box = panel.Get();
    RectTransform* rect = box != nullptr ? box->FindRect() : nullptr;
    // The layout is marked dirty only on a real change, so repeating the same height costs no new
    // layout.
    if (rect != nullptr && rect->SizeDelta().y != height) {
        rect->SetSizeDelta(Vector2(rect->SizeDelta().x, height));
        engine::Layout::MarkDirty(*box);
    }
}

void NotificationElement::Init(int notificationId, const std::string& text, float secondsToLive,
                               std::function<void()> closeCallback) {
    ANotificationElement::Init(notificationId, secondsToLive, std::move(closeCallback));
    notificationText->SetText(text);
}

void NotificationView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, notificationGroup, blueprints, notificationPool);
}

// Only the addresses are kept, so both arguments must outlive their use here. Before this call
// ShowDevNotification takes the build for Live.
void NotificationView::Init(const MenuReference& reference, const BuildSettings& settings) {
    menuReference = &reference;
    buildSettings = &settings;
    GetNode().SetActive(true);
}

// The id is returned even when no element could be made; CancelNotification then finds nothing
// under it.
int NotificationView::ShowNotification(const std::string& text, float timeToShow, bool log, bool canBeHidden) {
    if (log) {
        GrixLogger::LogDebug("Notification: {}", text);
    }
    const int id = ++lastAssignedId;
    // When no other toast is on, this call may already activate the node, before Init below has
    // given it its text and time.
    NotificationElement* element = AddNotification<NotificationElement>(canBeHidden);
    if (element != nullptr) {
        element->Init(id, text, timeToShow, Bind(this, [this, element] { RemoveNotification(*element); }));
    }
    return id;
}

int NotificationView::ShowNotification(const std::string& header, const std::string& text, float timeToShow) {
    return ShowNotification(ColorText(header, kHeaderColor) + "\n - " + text, timeToShow, true, true);
}

// Relies on the order of the BuildType values: a build that compares above minBuildType shows and
// logs nothing. These toasts are passed on as not hideable, so Hide leaves them on screen.
void NotificationView::ShowDevNotification(BuildType minBuildType, NotificationLevel notificationLevel,
                                           const std::string& text, float timeToShow, bool log) {
    const BuildType buildType = buildSettings != nullptr ? buildSettings->buildType : BuildType::Live;
    if (buildType > minBuildType) {
        return;
    }
    std::string shown = text;
    if (notificationLevel == NotificationLevel::Warning) {
        shown = ColorText(text, kWarningColor);
    } else if (notificationLevel == NotificationLevel::Error) {
        shown = ColorText(text, kErrorColor);
    }
    ShowNotification(shown, timeToShow, log, false);
}

void NotificationView::ShowDevInfoNotification(const std::string& text, float timeToShow, bool log) {
    ShowDevNotification(BuildType::Dev, NotificationLevel::Info, text, timeToShow, log);
}

void NotificationView::ShowDevWarningNotification(const std::string& text, float timeToShow, bool log) {
    ShowDevNotification(BuildType::Dev, NotificationLevel::Warning, text, timeToShow, log);
}

void NotificationView::ShowDevErrorNotification(const std::string& text, float timeToShow, bool log) {
    ShowDevNotification(BuildType::Dev, NotificationLevel::Error, text, timeToShow, log);
}

void NotificationView::ShowQaInfoNotification(const std::string& text, float timeToShow, bool log) {
    ShowDevNotification(BuildType::Qa, NotificationLevel::Info, text, timeToShow, log);
}

void NotificationView::ShowQaWarningNotification(const std::string& text, float timeToShow, bool log) {
    ShowDevNotification(BuildType::Qa, NotificationLevel::Warning, text, timeToShow, log);
}

void NotificationView::ShowQaErrorNotification(const std::string& text, float timeToShow, bool log) {
    ShowDevNotification(BuildType::Qa, NotificationLevel::Error, text, timeToShow, log);
}

std::string NotificationView::ColorText(const std::string& text, std::string_view hexColor) {
    return fmt::format("<color=#{}>{}</color>", hexColor, text);
}

// Fits the row between the given world edges, each of them optional. Every call starts from the
// designed offsets, so limits do not add up over calls and a limit left out falls back to the
// design. Left and right can only narrow the row, while top and bottom can only widen the room
// that the toast may grow into.
void NotificationView::KeepRowBetween(std::optional<float> worldLeft, std::optional<float> worldRight,
                                      std::optional<float> worldTop, std::optional<float> worldBottom) {
    // Clear of what stands beside the row by this much of the canvas, and of what stands above it by half as much.
    constexpr float kGap = 8;
    Node* row = notificationGroup.Get();
    RectTransform* band = row != nullptr ? row->GetComponent<RectTransform>() : nullptr;
    if (band == nullptr) {
        return;
    }
    // Must be taken before the first SetOffsets below, or fitted offsets would pass for the
    // design.
    if (!designedRowOffsets) {
        designedRowOffsets.emplace(band->OffsetMin(), band->OffsetMax());
    }
    Vector2 min = designedRowOffsets->first;
    Vector2 max = designedRowOffsets->second;
    const Rect world = engine::WorldRectOf(GetNode().GetRect());
    const Rect local = GetNode().GetRect().LocalRect();
    const float worldWidth = world.Max().x - world.Min().x;
    // The room that the row's toast may grow into, as offsets of the row's top and bottom edges.
    float roomTop = max.y;
    float roomBottom = min.y;
    if (worldWidth > 0) {
        // Canvas units per world unit, taken from the width and used for heights too. With a local
        // width of 800 and a world width of 16 it is 50, so a left limit 2 world units inside the
        // view gives 2 * 50 + 8 = 108.
        const float scale = (local.Max().x - local.Min().x) / worldWidth;
        if (worldLeft) {
            min.x = std::max(min.x, (*worldLeft - world.Min().x) * scale + kGap);
        }
        if (worldRight) {
            // Right offsets are negative inwards, so the smaller value is the tighter one: 3 world
            // units inside the right edge at a scale of 50 give -158.
            max.x = std::min(max.x, -((world.Max().x - *worldRight) * scale + kGap));
        }
        // The row hangs from the top of the view: its offsets are measured down from there.
        if (worldTop) {
            // With a designed top of -60 and a limit 1 world unit below the view's top, at a scale
            // of 50, this is max(-60, -54) = -54.
            roomTop = std::max(roomTop, (*worldTop - world.Max().y) * scale - kGap / 2);
        }
        if (worldBottom) {
            roomBottom = std::min(roomBottom, (*worldBottom - world.Max().y) * scale);
        }
    }
    // The toast on screen grows as its text needs, about the row's middle, as far as the room lets it.
    NotificationElement* toast = nullptr;
    for (const Ref<ANotificationElement>& element : activeNotifications) {
        if (element.Get() != nullptr && element->GetNode().IsActive()) {
            // Null when the toast on screen is of another element type; the row then keeps its
            // designed height.
            toast = element->GetNode().GetComponent<NotificationElement>();
            break;
        }
    }
    if (toast != nullptr) {
        const float designed = toast->DesignedPanelHeight();
        const float room = roomTop - roomBottom;
        // The upper bound is never below the designed height, as std::clamp needs its bounds in
        // order even when the room is smaller than the design. For a design of 60 and a need of
        // 90, a room of 196 gives 90 and a room of 80 gives 80.
        const float height =
            std::clamp(toast->HeightToReadWhole().value_or(designed), designed, std::max(designed, room));
        if (height > designed) {
            // Centred first, then pushed inside the room, which always holds the height here
            // because only the room lets it exceed the design. With room from -54 to -250, a
            // middle of -90 and a height of 90, the top would be -45, is capped to -54, and the
            // bottom becomes -144.
            const float middle = (min.y + max.y) / 2;
            float top = std::min(roomTop, middle + height / 2);
            top = std::max(top, roomBottom + height);
            max.y = top;
            min.y = top - height;
        }
        // Also done without growth, so a reused toast that grew for a long text returns to its
        // designed height for a short one.
        toast->SetPanelHeight(height);
    }
    if (band->OffsetMin() != min || band->OffsetMax() != max) {
        band->SetOffsets(min, max);
    }
}

// Finds waiting toasts as well as the one on screen, since both are in the active list. An unknown
// id does nothing.
void NotificationView::CancelNotification(int id) {
    const auto found = std::ranges::find_if(activeNotifications, [id](const Ref<ANotificationElement>& element) {
        return element.Get() != nullptr && element->GetNotificationId() == id;
    });
    if (found == activeNotifications.end()) {
        return;
    }
    GrixLogger::LogDebug("Cancel notification: {}", id);
    // Closing can lead to RemoveNotification, which erases from the searched list, so the iterator
    // is not used after this.
    ANotificationElement* element = found->Get();
    element->Close();
}

void NotificationView::Hide(const std::string& reason, float timeout) {
    // Read before the reason is added: only the change from shown to hidden does the work below,
    // while further reasons are merely recorded.
    const bool wasHidden = IsHidden();
    hideReasons.AddBlocker(reason, timeout);
    if (wasHidden) {
        return;
    }
    // A stopped routine never reaches its own reset of isUnhiding, and while that flag is set
    // ShowNextWaiting shows nothing.
    unhideRoutine.Stop();
    isUnhiding = false;
    // Closing a dismissed toast takes it out of the list, so walk a copy.
    const std::vector<Ref<ANotificationElement>> hideable = hideAbleNotifications;
    for (const Ref<ANotificationElement>& held : hideable) {
        if (ANotificationElement* element = held.Get()) {
            if (element->isDismissed()) {
                element->Close();
            } else {
                // It stays in both lists, so ShowNextWaiting can bring it back later.
                element->GetNode().SetActive(false);
            }
        }
    }
    // A toast that no screen hides may come in the hidden one's place.
    ShowNextWaiting();
}

void NotificationView::Hide(const Component& owner, float timeout) {
    Hide(ReasonOf(owner), timeout);
}

void NotificationView::UnHide(const std::string& reason) {
    const bool wasHidden = IsHidden();
    hideReasons.RemoveBlocker(reason);
    // An inactive view shows no toasts, and its routines cannot run.
    if (wasHidden && !IsHidden() && GetNode().IsActiveInHierarchy()) {
        unhideRoutine = StartRoutine(ShowHiddenAfterDelay());
    }
}

void NotificationView::UnHide(const Component& owner) {
    UnHide(ReasonOf(owner));
}

// The reason is the owner's type name, so two owners of the same type share one reason.
std::string NotificationView::ReasonOf(const Component& owner) {
    return ReadableTypeName(typeid(owner));
}

// Until the delay is over isUnhiding holds back all waiting toasts, newly added ones included.
// Without hideable toasts there is nothing to bring back, and the delay is skipped.
engine::Routine NotificationView::ShowHiddenAfterDelay() {
    if (hideAbleNotifications.empty()) {
        co_return;
    }
    isUnhiding = true;
    co_await engine::Wait::Seconds(kUnhideDelay);
    isUnhiding = false;
    ShowNextWaiting();
}

void NotificationView::SetDepth(float depth) {
    const Vector3 position = notificationGroup->LocalPosition();
    notificationGroup->SetLocalPosition({position.x, position.y, depth});
}

// Only inactive children qualify. The lookup gives null for a node without an element of the
// wanted type, so other kinds of toast in the pool are passed over.
ANotificationElement* NotificationView::GetPooledNotification(const ElementOfType& elementOf) const {
    for (Node* child : notificationPool->Children()) {
        if (!child->IsActive() && elementOf(*child) != nullptr) {
            return elementOf(*child);
        }
    }
    return nullptr;
}

// Picks the first blueprint whose own node yields that very element under the wanted type. The
// type info serves only the warning.
ANotificationElement* NotificationView::GetBlueprint(const std::type_info& type, const ElementOfType& elementOf) const {
    const auto blueprint = std::ranges::find_if(blueprints, [&elementOf](const Ref<ANotificationElement>& held) {
        return held.Get() != nullptr && elementOf(held->GetNode()) == held.Get();
    });
    if (blueprint == blueprints.end()) {
        GrixLogger::LogWarning("No notification blueprint defined: {}", ReadableTypeName(type));
        return nullptr;
    }
    return blueprint->Get();
}

// Returns null when the pool has no match and no blueprint fits; otherwise the caller still has to
// initialise the element.
ANotificationElement* NotificationView::AddNotification(bool canBeHidden, const std::type_info& type,
                                                        const ElementOfType& elementOf) {
    ANotificationElement* element = GetPooledNotification(elementOf);
    if (element != nullptr) {
        element->GetNode().SetParent(notificationGroup.Get(), Keep::Local);
    } else {
        const ANotificationElement* blueprint = GetBlueprint(type, elementOf);
        if (blueprint == nullptr) {
            return nullptr;
        }
        Node& made = engine::InstantiateInactive(blueprint->GetNode(), notificationGroup.Get());
        element = elementOf(made);
    }
    Node& node = element->GetNode();
    node.SetAsLastSibling();
    node.SetActive(false);
    const Vector3 position = node.LocalPosition();
    // The local position survives the move from the pool, so z is cleared here and the depth comes
    // from the row, where SetDepth puts it.
    node.SetLocalPosition({position.x, position.y, 0});
    if (canBeHidden) {
        // Must come before ShowNextWaiting, which would otherwise take the toast for one that
        // cannot be hidden and show it while the view is hidden.
        hideAbleNotifications.emplace_back(element);
    }
    activeNotifications.emplace_back(element);
    ShowNextWaiting();
    return element;
}

// Deactivating and erasing come before ShowNextWaiting, or this toast would still count as showing
// or be picked again.
void NotificationView::RemoveNotification(ANotificationElement& element) {
    element.GetNode().SetActive(false);
    Erase(activeNotifications, element);
    Erase(hideAbleNotifications, element);
    element.GetNode().SetParent(notificationPool.Get(), Keep::Local);
    ShowNextWaiting();
}

// Asks for the node's own flag, not that of its parents, so a toast holds its turn even while the
// view is inactive.
bool NotificationView::IsShowingToast() const {
    return std::ranges::any_of(activeNotifications, [](const Ref<ANotificationElement>& held) {
        return held.Get() != nullptr && held->GetNode().IsActive();
    });
}

// Goes by order of arrival, except that hideable toasts are skipped while hidden: with a hideable
// A ahead of a fixed B, B shows first and A follows once the hiding ends and B is gone.
void NotificationView::ShowNextWaiting() {
    if (IsShowingToast() || isUnhiding) {
        return;
    }
    for (const Ref<ANotificationElement>& held : activeNotifications) {
        ANotificationElement* element = held.Get();
        if (element == nullptr || (IsHidden() && IsHideable(*element))) {
            continue;
        }
        // Its time to live starts as it shows, so a toast that waited is read for as long as any.
        element->GetNode().SetActive(true);
        // Also heard when a toast that Hide switched off comes back, as it returns through here.
        PlayNotificationSound();
        return;
    }
}

bool NotificationView::IsHideable(const ANotificationElement& element) const {
    return std::ranges::any_of(hideAbleNotifications,
                               [&element](const Ref<ANotificationElement>& held) { return held.Get() == &element; });
}

void NotificationView::PlayNotificationSound() {
    PlayUiSoundAt(UiSound::Notification, GetNode());
}

}  // namespace grix
