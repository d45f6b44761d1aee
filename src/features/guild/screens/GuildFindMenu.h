#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"

namespace grix {

class CountryPickerWidget;

class GuildElement;
struct ListGuildsResponseDto;
struct MenuReference;

namespace engine {
class Dropdown;
class TextField;
}  // namespace engine

/// The find tab of the guild screen: on opening the guilds recommended for the player, then a search by name or tag,
/// or by country and last season's guild boss place (never both). A row opens the guild's slide-up, which joins it.
class GuildFindMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void()> onGuildStateChanged);
    void SetVisible(bool visible);
    void RelistRecommended();
    void ReleaseData();
    void OnHide() { CancelCurrentListGuildsRequest(); }
    void CancelCurrentListGuildsRequest();
    void ResetNameSearchField();
    void ResetCountryPicker();
    void ResetDungeonPlacementDropdown();
    void OnCountryChanged(const std::string& countryCode);
    void OnDungeonPlacementDropdownChanged(int value);
    void OnNameOrTagChanged(const std::string& text);
    void OnListGuilds(std::optional<ListGuildsResponseDto> response, const MaybeError& error);
    void JoinGuild(const std::string& guildId);
    void TestAllocations(int part);
    void ShowInitialSearchHeader();
    void ShowResultsHeader();
    void ShowFallbackHeader();
    void ShowNoConnectionHeader();
    void DestroyRows();

    const std::vector<Ref<GuildElement>>& Rows() const { return rows; }
    bool IsSearching() const { return currentListGuildsRequestId != 0; }
    /// The search has answered, without a guild.
    bool HasNoGuildListed() const { return !IsSearching() && rows.empty(); }

    /// The element that the guild lesson points at: the first guild listed, or the list while there is none.
    static constexpr const char* kTutorialAnchor = "guild-to-join";

    Ref<Node> guildsRoot;
    Ref<Node> rowBlueprint;
    Ref<Node> spinner;
    /// Filters the guilds by country; with no country, everywhere.
    OptionalRef<CountryPickerWidget> countryPicker;
    Ref<Node> recommendedResult;
    Ref<Node> searchResult;
    Ref<Node> noResult;
    Ref<Node> noConnectionResult;
    Ref<engine::TextField> tagNameSearchField;
    Ref<engine::Dropdown> dungeonPlacementDropdown;
    float panelAppearDelay = 0.03f;
    float panelAppearDuration = 0.2f;
    /// The share of a row's height over its appear time.
    engine::Curve panelAppearCurve = engine::Curve::EaseInOut();

protected:
    void OnFrame() override;

private:
    void ShowHeader(Node* header);
    void PointTutorialAtFirstGuild();

    int64_t currentListGuildsRequestId = 0;
    bool isInitialSearch = true;
    std::string countryCode;
    std::function<void()> onGuildStateChanged;
    const MenuReference* menuReference = nullptr;
    std::vector<Ref<GuildElement>> rows;
};

}  // namespace grix
