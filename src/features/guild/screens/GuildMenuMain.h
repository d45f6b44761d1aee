#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CooldownClock;
class CostButton;
class GuildBossSection;
struct MenuReference;
struct SimpleBuffEffect;

namespace engine {
class Label;
class Sprite;
class UiImage;
}  // namespace engine

/// The main tab of the guild screen for a member: the guild's donation level with its perks and the way to the next,
/// and the donate button with its gold cost, its reward and its cooldown. A donation buys the content's donation
/// product; the guild's total picks its buff. Part of the guild screen's template, drawn whenever the guild is.
class GuildMenuMain : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Setup();
    void OnDonateClicked();
    /// A tap on the donate button while its cooldown runs: says when the next donation opens.
    void OnDonateWaitTapped();
    void DoDonation();
    static std::string GetBuffString(const SimpleBuffEffect& effect);

    Ref<engine::Label> donationProgressText;
    Ref<engine::Label> donationCostText;
    Ref<engine::Label> donationRewardText;
    Ref<engine::Label> guildBuffLevelText;
    Ref<engine::Label> nextPerkText;
    Ref<engine::Label> nextPerkAmountText;
    Ref<engine::Label> firstPerkAmountText;
    Ref<engine::Label> secondPerkAmountText;
    Ref<engine::Label> thirdPerkAmountText;
    Ref<engine::Label> fourthPerkAmountText;
    Ref<engine::UiImage> nextPerkIconImage;
    Ref<engine::UiImage> firstPerkIconImage;
    Ref<engine::UiImage> secondPerkIconImage;
    Ref<engine::UiImage> thirdPerkIconImage;
    Ref<engine::UiImage> fourthPerkIconImage;
    Ref<engine::UiImage> donationFill;
    /// The coin that a donation pays, beside its amount.
    Ref<engine::UiImage> donationRewardIconImage;
    /// Where the next level's perk and amount are, hidden at the last level.
    Ref<Node> nextPerkRoot;
    const engine::Sprite* critIcon = nullptr;
    const engine::Sprite* blockIcon = nullptr;
    const engine::Sprite* sunBurstIcon = nullptr;
    const engine::Sprite* heroHpIcon = nullptr;
    Ref<CostButton> donateButton;
    OptionalRef<CooldownClock> donateCooldownClock;
    /// Over the donate button while its cooldown keeps it disabled, so that a tap there is answered.
    OptionalRef<Node> donateWaitTapArea;
    Ref<Node> donateContentRoot;
    Ref<Node> donateWaitingForGuildStateRoot;
    /// The guild boss raid's section, which leads to the raid.
    OptionalRef<GuildBossSection> guildBossSection;

protected:
    void OnFrame() override;

private:
    const MenuReference* menuReference = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
