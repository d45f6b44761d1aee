#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSystems;
class ModalComponent;
class UiComposer;
struct LiveEventProgressionData;
struct PopupConfig;
struct ProductVisualizationConfig;

namespace engine {
class Label;
}  // namespace engine

/// The data-driven announcement of a live event: a promotional picture, a header and sub-header, an optional timer
/// line and description, and a go-there button when the event's popup names a menu link, else a got-it button. The
/// registry keeps one per template variant (default, battle pass, cross-promotion, equipment set, postcard); all run
/// this code.
class LiveEventPopup : public Component, public IMenuView {
public:
    static constexpr const char* kAssetBundleGroup = "LiveEventPopup";
    static constexpr float kBlockBackSeconds = 0.35f;

    LiveEventPopup();
    ~LiveEventPopup() override;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems);
    /// `visualization` may be null; `onBack` runs once when the player leaves it.
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent, const ProductVisualizationConfig* visualization,
              std::function<void()> onBack);
    void Back();
    void Close() override;
    bool IsOpen() const override;
    void OnCloseButton();
    void OnGoToEventButton();
    bool IsBackBlocked() const { return blockBackTimer > 0; }

    Ref<ModalComponent> modalComponent;
    Ref<Node> promotionalAssetRoot;
    Ref<Node> timerGroup;
    Ref<engine::Label> timerText;
    Ref<Node> descriptionGroup;
    Ref<engine::Label> descriptionText;
    Ref<engine::Label> headerText;
    Ref<engine::Label> subHeaderText;
    Ref<Node> closeButtonGroup;
    Ref<Node> goThereButtonGroup;
    Ref<Node> gotItButtonGroup;

protected:
    void OnFrame() override;

private:
    Routine ShowSequence();
    void Appear();
    void Track(const std::string& suffix) const;
    void UpdateTexts();

    MenuSystems* menuSystems = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onBack;
    const PopupConfig* popupConfig = nullptr;
    const ProductVisualizationConfig* visualization = nullptr;
    StringReplaceParameters parameters;
    std::unique_ptr<UiComposer> uiComposer;
    IntervalScheduler scheduler{1};
    float blockBackTimer = 0;
};

}  // namespace grix
