/*
 * Drives the tab that founds a guild: it embeds a GuildEdit form in create mode, shows the fee on
 * a cost button and sends the form's values to GuildProgression::CreateGuild. Init has to run
 * first, because it builds the form and stores the menu reference that the other methods
 * dereference. OnFrame keeps deriving the button's state from the connection, the gold and
 * waitingToCreate. A press passes the gold check and the profile prompt before the request goes
 * out, and either step can stop it and later start the handler again. The request's callback ends
 * the wait and reports success through onGuildStateChanged.
 */
#include "features/guild/screens/GuildCreateMenu.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildEdit.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;

}  // namespace

void GuildCreateMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, guildEditContainer, guildEditTemplate, createButton);
    GRIX_METHODS(archive, OnCreateButton);
}

// Keeps only the address of the reference, so the caller's object has to outlive this component.
void GuildCreateMenu::Init(const MenuReference& reference, std::function<void()> onChanged) {
    menuReference = &reference;
    onGuildStateChanged = std::move(onChanged);
    guildEdit = RenderUtil::InstantiateBlueprint<GuildEdit>(guildEditTemplate.Get(), guildEditContainer.Get());
    guildEdit->Init(*reference.menuSetup, *reference.universe, *reference.userProgression, *reference.gameConfig, true,
                    reference.settings, *reference.menuSystems);
    // CreateGuild takes no challenge level, so the form hides the toggles that would set one.
    guildEdit->SetGuildChallengeLevelVisible(false);
    if (engine::Label* caption = createButton->text.Get()) {
        caption->SetText(LocalizationUtil::GetString("guild/create_guild"));
    }
    GetNode().SetActive(false);
}

// Showing the tab blanks the form through GuildEdit::SetVisible, so a name typed earlier is gone
// when the tab is opened again. The button is reset on hiding as well as on showing.
void GuildCreateMenu::SetVisible(bool visible) {
    GetNode().SetActive(visible);
    guildEdit->SetVisible(visible);
    createButton->SetCost(menuReference->gameConfig->guild->createGuildCost, 0, "");
    if (const ItemConfig* gold = menuReference->gameConfig->standardItems.goldItem; gold != nullptr && gold->asset) {
        createButton->SetCostIcon(gold->asset->icon.Get());
    }
    // A starting value only: OnFrame replaces it with the real comparison of gold and fee.
    createButton->SetCanAfford(true);
    createButton->SetInteractable(CanCreate());
    createButton->EnableSpinner(false);
    waitingToCreate = false;
}

bool GuildCreateMenu::CanCreate() const {
    return menuReference->gameConfig->guild->canCreate || menuReference->settings->IsCheatMode();
}

void GuildCreateMenu::OnFrame() {
    // Frames may come before Init has set the reference, and there is nothing to update until
    // then.
    if (menuReference == nullptr) {
        return;
    }
    const bool online = menuReference->userProgression->gameEventService.IsOnline();
    // Missing gold does not disable the button, since a press is what opens the popup that offers
    // to cover the shortfall.
    createButton->SetInteractable(online && !waitingToCreate && CanCreate());
    const int gold = menuReference->userProgression->userProgressionData.items.GetAmountOf(
        menuReference->gameConfig->standardItems.goldItem);
    // Gold equal to the fee is enough: with a fee of 100, 100 gold is affordable and 99 is not.
    createButton->SetCanAfford(gold >= menuReference->gameConfig->guild->createGuildCost);
    createButton->ShowNoConnection(!online);
}

void GuildCreateMenu::StopWaiting() {
    waitingToCreate = false;
    createButton->EnableSpinner(false);
}

void GuildCreateMenu::OnCreateButton() {
    const GameConfig& gameConfig = *menuReference->gameConfig;
    UserProgression& progression = *menuReference->userProgression;
    // The name is tested here only to decide whether to offer gold. A player with a bad name is
    // not asked to buy first; the press goes on and CreateGuild's result selects the notice.
    const bool nameValid = GuildProgression::TestCreateGuildParameters(guildEdit->GetName(), *gameConfig.guild);
    const int gold = progression.userProgressionData.items.GetAmountOf(gameConfig.standardItems.goldItem);
    if (gold < gameConfig.guild->createGuildCost && nameValid) {
        if (NotEnoughGoldPopup* popup = menuReference->menuSystems->GetNotEnoughGoldPopup()) {
            // The popup is given the shortfall: a fee of 1000 with 400 gold asks for 600. Its
            // first callback closes it and runs this handler from the top, so gold and name are
            // read afresh; the second just closes it.
            popup->Show(gameConfig.guild->createGuildCost - gold, PurchaseContext::GuildCreate,
                        Bind(this,
                             [this] {
                                 menuReference->menuSystems->GetNotEnoughGoldPopup()->Close();
                                 OnCreateButton();
                             }),
                        Bind(this, [this] { menuReference->menuSystems->GetNotEnoughGoldPopup()->Close(); }));
        }
        return;
    }
    // When the prompt is shown this press ends, and its callback starts the handler again with all
    // checks repeated.
    if (EditProfilePopup::ShowPromptIfDue(*menuReference->menuSystems, progression,
                                          EditProfilePopup::EditProfileSource::ForcedGuild, {},
                                          Bind(this, [this] { OnCreateButton(); }))) {
        return;
    }
    // The wait is set before the call, so that a callback run from inside CreateGuild could still
    // clear it.
    waitingToCreate = true;
    createButton->EnableSpinner(true);
    const GuildProgression::CreateGuildResult result = progression.guildProgression->CreateGuild(
        guildEdit->GetName(), guildEdit->GetDescription(), guildEdit->GetIcon(), guildEdit->GetLanguage(),
        guildEdit->GetCountryCode(), guildEdit->GetJoinCriteria(), Bind(this, [this](const MaybeError& error) {
            StopWaiting();
            if (error) {
                menuReference->menuSystems->NotificationView()->ShowNotification(
                    LocalizationUtil::GetString("term:notification/guild_creation_failed"), kNoticeSeconds);
                return;
            }
            if (onGuildStateChanged) {
                onGuildStateChanged();
            }
        }));
    // On Ok the spinner stays on and the callback above ends the wait. Every other result ends it
    // right here.
    if (result == GuildProgression::CreateGuildResult::Ok) {
        return;
    }
    StopWaiting();
    // A result other than these three ends the wait without a notice.
    if (result == GuildProgression::CreateGuildResult::GuildNameTooShort) {
        menuReference->menuSystems->NotificationView()->ShowNotification(
            LocalizationUtil::GetString("term:notification/guild_name_too_short"), kNoticeSeconds);
    } else if (result == GuildProgression::CreateGuildResult::GuildNameTooLong) {
        menuReference->menuSystems->NotificationView()->ShowNotification(
            LocalizationUtil::GetString("term:notification/guild_name_too_long"), kNoticeSeconds);
    } else if (result == GuildProgression::CreateGuildResult::UnshowableText) {
        menuReference->menuSystems->NotificationView()->ShowNotification(
            LocalizationUtil::GetString("term:notification/guild_text_unshowable"), kNoticeSeconds);
    }
}

}  // namespace grix
