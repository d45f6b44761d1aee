/*
 * Loads XML templates, JSON data assets and scenes built from small sample components, and checks
 * how attributes, child elements and references fill the fields that Describe lists. The fixture's
 * constructor registers the types, a theme and a frame template first, because the menus use them
 * by name. A loaded template is a blueprint whose hooks have not run; tests of events and
 * lifecycle instantiate it and read what its methods appended to the calls string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/LazyAsset.h"
#include "engine/assets/SceneLoading.h"
#include "engine/assets/TemplateSchema.h"
#include "engine/math/Color.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/TemplateEvent.h"
#include "support/TestLog.h"

namespace grix::engine {
namespace {

GRIX_ENUM(SampleMood, Calm, Angry);

struct SampleData : DataAsset {
    int level = 0;
    Color tint;
    const SampleData* next = nullptr;
    std::vector<const SampleData*> others;
    LazyAsset<Node> view;
    int nextLevelWhenLoaded = 0;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, level, tint, next, others, view); }
    // Reads through next, so the stored number shows whether the referenced asset had its fields
    // by the time this hook ran, which is the hard case when two assets refer to each other.
    void OnLoaded() override { nextLevelWhenLoaded = next != nullptr ? next->level : 0; }
};

struct SampleText : Component {
    std::string text;
    Color tint;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, text, tint); }
};

struct SampleButton : Component {
    TemplateEvent<> onClick;
    TemplateEvent<bool> onToggle;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, onClick, onToggle); }
};

// Templates do not write this component as an element: it is registered as implied, so a
// sampleWeight attribute on another element is enough to add it.
struct SampleSpace : Component {
    float sampleWeight = 0;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, sampleWeight); }
};

struct SampleMenu : Component {
    struct Tier {
        SampleMood mood = SampleMood::Calm;
        OptionalRef<Node> badge;

        void Describe(Archive& archive) { GRIX_FIELDS(archive, mood, badge); }
    };

    // A plain Ref is required, and a template that leaves it unset does not load; OptionalRef may
    // stay empty. This is why even the smallest menus below fill the title.
    Ref<SampleText> title;
    std::vector<Ref<SampleButton>> buttons;
    OptionalRef<SampleMenu> otherMenu;
    const SampleData* data = nullptr;
    LazyAsset<Node> popup;
    std::vector<Tier> tiers;
    std::vector<int> steps;
    OrderedMap<std::string, int> prices;
    // Left out of Describe: it is a log of the methods called, not something a template sets.
    std::string calls;

    void Describe(Archive& archive) override {
        GRIX_FIELDS(archive, title, buttons, otherMenu, data, popup, tiers, steps, prices);
        // Listing the methods here makes them callable by name, from event attributes such as
        // onClick="OnPlay" and from CallMethod.
        GRIX_METHODS(archive, OnPlay, SetMood, OnToggled);
    }

    void OnCreate() override { calls += "created "; }
    void OnPlay() { calls += "play "; }
    void SetMood(SampleMood mood) { calls += EnumName(mood) + " "; }
    void OnToggled(bool isOn) { calls += isOn ? "on " : "off "; }
};

class TemplateTest : public testing::Test {
protected:
    TemplateTest() {
        RegisterComponents<SampleText, SampleButton, SampleSpace, SampleMenu>();
        RegisterDataAssets<SampleData>();
        TemplateSchema::Get().AddImpliedElement("SampleSpace");
        // "$" picks a named value of the theme, and a style supplies attributes that an element
        // may override. SampleTitle is a SampleText with the style applied, while SampleFrame
        // stands for a whole template file.
        Assets::AddFile("theme/sample.xml", R"(<Theme>
            <Value name="sampleRed" value="#f00"/>
            <Style name="sampleLoud" tint="$sampleRed" text="styled"/>
            <Element name="SampleTitle" base="SampleText" style="sampleLoud" height="40"/>
            <Element name="SampleFrame" src="t/frame.xml"/>
        </Theme>)");
        // An exposed name becomes an attribute of the including element: caption sets the text of
        // Caption, and onClose the click event of Close. Children of the including element go into
        // Body, the node that holds children.
        Assets::AddFile("t/frame.xml", R"(<Node size="300 200">
            <SampleText name="Caption" text="none" expose="caption:text"/>
            <SampleButton name="Close" expose="onClose:onClick"/>
            <Node name="Body" margin="10" holdsChildren="true"/>
        </Node>)");
    }

    // Every menu gets the same path, so error messages start with t/menu.xml and a test can load
    // the file again by that path. The result is null when loading fails.
    static SampleMenu* LoadMenu(std::string xml) {
        Assets::AddFile("t/menu.xml", std::move(xml));
        return Assets::Load<SampleMenu>("t/menu.xml");
    }
};

TEST_F(TemplateTest, FillsFieldsWithoutRunningHooks) {
    // "$$" writes a plain dollar sign, since a single one would start a theme value. The data
    // element builds its asset in place, and "SampleText.text" on a Node gives that node a
    // SampleText. The text on SampleTitle beats the style's "styled", while the tint still comes
    // from the style.
    const SampleMenu* menu = LoadMenu(R"(<SampleMenu steps="1, 2, 3" popup="@t/frame.xml" scale="2">
        <tiers><item mood="Angry" badge="#Badge"/><item/></tiers>
        <prices><entry key="gold">5</entry></prices>
        <data level="3"/>
        <SampleTitle bind="title" text="$$5" sampleWeight="2"/>
        <Node name="Badge" active="false" SampleText.text="new" SampleText.enabled="false"/>
    </SampleMenu>)");
    ASSERT_NE(menu, nullptr);

    // OnCreate has not run, since loading gives the blueprint and not an instance.
    EXPECT_EQ(menu->calls, "");
    EXPECT_EQ(menu->Name(), "menu");
    EXPECT_EQ(menu->GetNode().LocalScale(), Vector3(2));
    EXPECT_EQ(menu->steps, (std::vector{1, 2, 3}));
    EXPECT_EQ(menu->prices.at("gold"), 5);
    EXPECT_EQ(menu->data->level, 3);
    EXPECT_EQ(menu->title->text, "$5");
    EXPECT_EQ(menu->title->tint, Color::Red());
    EXPECT_EQ(menu->title->GetComponent<SampleSpace>()->sampleWeight, 2);

    ASSERT_EQ(menu->tiers.size(), 2u);
    EXPECT_EQ(menu->tiers[0].mood, SampleMood::Angry);
    EXPECT_FALSE(menu->tiers[0].badge->IsActive());
    EXPECT_FALSE(menu->tiers[0].badge->GetComponent<SampleText>()->IsEnabled());
    // One file yields one object: asking for the node finds the same root that the component sits
    // on.
    EXPECT_EQ(Assets::Load<Node>("t/menu.xml"), &menu->GetNode());
}

TEST_F(TemplateTest, AnInstanceCallsItsOwnMethods) {
    // A reference of "." means a component on the element's own node, here the SampleText added by
    // "with". Binding to a list appends in document order, so the button with onClick is at 0 and
    // the one with onToggle at 1.
    const SampleMenu* blueprint = LoadMenu(R"x(<SampleMenu title="." with="SampleText">
        <SampleButton bind="buttons" onClick="OnPlay; SetMood(Angry)"/>
        <Node><SampleButton bind="buttons" onToggle="SampleMenu.OnToggled"/></Node>
    </SampleMenu>)x");
    ASSERT_NE(blueprint, nullptr);

    SampleMenu& menu = Instantiate(*blueprint);
    menu.buttons.at(0)->onClick();
    menu.buttons.at(1)->onToggle(true);
    // The plain number is converted to the method's enum parameter: 0 is Calm.
    EXPECT_TRUE(menu.GetNode().CallMethod("SetMood", 0));
    EXPECT_EQ(menu.calls, "created play Angry on Calm ");
    // The instance's buttons call the instance, so nothing has reached the blueprint's log.
    EXPECT_EQ(blueprint->calls, "");
}

TEST_F(TemplateTest, IncludesAnotherWithOverrides) {
    // Set changes a node inside the included frame and can bind it to the outer menu. The width of
    // 400 replaces the frame's 300, while its height stays 200.
    const SampleMenu* blueprint = LoadMenu(R"(<SampleMenu>
        <SampleFrame name="Frame" caption="Shop" onClose="OnPlay" width="400">
            <Set node="Caption" bind="title" tint="#00f"/>
            <Node name="Row" anchor="top-edge" height="30" margin="5"/>
        </SampleFrame>
    </SampleMenu>)");
    ASSERT_NE(blueprint, nullptr);

    SampleMenu& menu = Instantiate(*blueprint);
    EXPECT_EQ(menu.title->text, "Shop");
    EXPECT_EQ(menu.title->tint, Color::Blue());
    menu.GetComponentInChildren<SampleButton>()->onClick();
    EXPECT_EQ(menu.calls, "created play ");

    const auto corners = Required(menu.GetNode().Find("Frame/Body/Row")).GetRect().WorldCorners();
    // The centred frame is 400 by 200, and Body's margin of 10 leaves 190 to each side and 90 up.
    // Row's margin of 5 makes that 185 and 85, and its height of 30 puts the lower edge at 55.
    EXPECT_EQ(corners[0], Vector3(-185, 55, 0));
    EXPECT_EQ(corners[2], Vector3(185, 85, 0));
    // The overrides stay with the including menu; the frame's own file keeps its text.
    EXPECT_EQ(Assets::Load<SampleText>("t/frame.xml#Caption")->text, "none");
}

// A path's names are children: a child of the name comes before a node of that name deeper down, and a name that no
// child has is still found at any depth, as a single name.
TEST_F(TemplateTest, APathNamesChildrenBeforeDeeperNodesOfTheirNames) {
    // The Row inside Page comes first in the document, but the direct child wins for
    // "#Blueprints/Row". Box has no child named Pages, so the search goes deeper and finds it
    // below Pager. "#Deep" is resolved in the whole file, not just below the menu that asks.
    const SampleMenu* menu = LoadMenu(R"(<SampleMenu title="#Blueprints/Row" otherMenu="#Box/Pages">
        <Node name="Blueprints">
            <Node name="Page"><SampleText name="Row" text="the page's header"/></Node>
            <SampleText name="Row" text="a row"/>
        </Node>
        <Node name="Box"><Node name="Pager"><Node name="Pages" with="SampleMenu" title="#Deep"/></Node></Node>
        <SampleText name="Deep" text="deep"/>
        <tiers><item badge="#Blueprints/Page/Row"/></tiers>
    </SampleMenu>)");
    ASSERT_NE(menu, nullptr);

    EXPECT_EQ(menu->title->text, "a row");
    ASSERT_EQ(menu->tiers.size(), 1u);
    EXPECT_EQ(menu->tiers[0].badge->GetComponent<SampleText>()->text, "the page's header");
    ASSERT_TRUE(menu->otherMenu);
    EXPECT_EQ(menu->otherMenu->GetNode().Name(), "Pages");
    EXPECT_EQ(menu->otherMenu->title->text, "deep");
    EXPECT_EQ(Assets::Load<SampleText>("t/menu.xml#Blueprints/Row")->text, "a row");
}

TEST_F(TemplateTest, TwoTemplatesMayReferToEachOther) {
    Assets::AddFile("t/other.xml", R"(<SampleMenu with="SampleText" title="." otherMenu="t/menu.xml"/>)");
    // Loading the menu loads the other file, which refers back to the menu still being loaded.
    // That works for a reference, which can point at an unfinished object, but not for an include,
    // as a case in the next test shows.
    const SampleMenu* menu = LoadMenu(R"(<SampleMenu with="SampleText" title="." otherMenu="t/other.xml"/>)");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->otherMenu->otherMenu.Get(), menu);
}

TEST_F(TemplateTest, EveryFaultIsALoadErrorWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Nope/>", "2: Nope is neither"},
        {"<Node\n colour='red'/>", "3: colour is not an attribute"},
        {"<SampleText tint='#12'/>", "2: tint: \"#12\" is not a colour"},
        {"<SampleText tint='$missing'/>", "2: the theme has no value $missing"},
        {"<Node style='missing'/>", "2: the theme has no style"},
        {"<Node anchor='middle'/>", "2: anchor: use fill"},
        {"<Node layer='40'/>", "2: "},
        {"<SampleButton onClick='OnPlai'/>", "2: onClick: no enclosing component has the method OnPlai"},
        {"<SampleButton onClick='SetMood(Sad)'/>", "2: onClick: SampleMenu.SetMood takes another argument"},
        {"<Node bind='titel'/>", "2: no enclosing component has a reference named titel"},
        {"<Node bind='buttons'/>", "2: buttons.buttons: Node is no SampleButton"},
        {"<SampleText bind='title'/>\n<SampleText bind='title'/>", "3: title is already bound"},
        {"<SampleMenu/>", "2: SampleMenu.title is required"},
        {"<SampleMenu title='#Nowhere'/>", "2: title: this file has no node #Nowhere"},
        {"<data>t/missing.json</data>", "2: data: t/missing.json: there is no such asset"},
        {"<popup>@t/missing.xml</popup>", "2: popup: there is no asset"},
        {"<tiers><item\n mod='Calm'/></tiers>", "3: tiers.item.mod: there is no such field"},
        {"<Include src='t/menu.xml'/>", "2: t/menu.xml is included while it is being loaded"},
        {"<SampleFrame><Set node='Nowhere'/></SampleFrame>", "2: the enclosing element has no node"},
        {"<Node>", "2: "},
    };
    // Templates of the package that earlier tests loaded stay; only the frame that one case includes is added.
    const size_t kept = Scene::Templates().Roots().size();
    TestLog::AllowErrors("t/menu.xml");
    for (const auto& [body, message] : cases) {
        EXPECT_EQ(LoadMenu(fmt::format("<SampleMenu with='SampleText' title='.'>\n{}</SampleMenu>", body)), nullptr)
            << body;
        // Compares just the latest error, and just its beginning, so a case may log more than one.
        EXPECT_THAT(TestLog::Lines(TestLog::Level::Error).back(),
                    testing::StartsWith(std::string("t/menu.xml:") + message));
    }
    EXPECT_EQ(LoadMenu(""), nullptr);
    // A failed menu leaves no root behind among the templates, however far its loading had come.
    EXPECT_THAT(Scene::Templates().Roots(), testing::SizeIs(kept + 1));
}

TEST_F(TemplateTest, DataAssetsLoadOnceInCirclesAndInPlace) {
    // The first entry of the list defines an asset in place and names it, "#Inner" refers to that
    // same object, and null stays a null pointer. The name also works from outside, after the
    // path.
    Assets::AddFile("d/a.json", R"({"$type": "SampleData", "next": "d/b.json", "level": 1, "view": "@t/none.xml",
        "others": [{"$name": "Inner", "level": 9, "tint": "$sampleRed"}, "#Inner", null]})");
    Assets::AddFile("d/b.json", R"({"$type": "SampleData", "level": 2, "next": "d/a.json"})");

    const auto* a = Assets::Load<SampleData>("d/a.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->next->next, a);
    // The first asset names its next before its level, yet the second already saw level 1 in its
    // hook: the fields of the whole circle are filled before OnLoaded runs.
    EXPECT_EQ(a->next->nextLevelWhenLoaded, 1);
    const auto* inner = Assets::Load<SampleData>("d/a.json#Inner");
    EXPECT_THAT(a->others, testing::ElementsAre(inner, inner, nullptr));
    EXPECT_EQ(inner->tint, Color::Red());
}

TEST_F(TemplateTest, ABrokenDataAssetTakesItsCircleWithIt) {
    // The misspelt field fails this asset, and the other, correct in itself, fails with it because
    // its next would otherwise point at an asset that did not load.
    Assets::AddFile("d/a.json", R"({"$type": "SampleData", "next": "d/b.json", "levle": 1})");
    Assets::AddFile("d/b.json", R"({"$type": "SampleData", "next": "d/a.json"})");
    TestLog::ExpectError("levle");
    EXPECT_EQ(Assets::Load<SampleData>("d/a.json"), nullptr);
    EXPECT_EQ(Assets::Load<SampleData>("d/b.json"), nullptr);
}

TEST_F(TemplateTest, AHeldSceneWaitsThenReplacesAllButPersistentNodes) {
    Assets::AddFile("t/SampleWorld.scene.xml", R"(<Scene>
        <SampleMenu title="#Sign"/> <SampleText name="Sign"/> <SampleFrame/>
    </Scene>)");
    // A Ref turns false once its node is destroyed, which is how the test later sees which of the
    // two survived.
    const Ref<Node> old = Node::Create();
    const Ref<Node> kept = Node::Create();
    kept->MakePersistent();

    const auto load = SceneLoading::Load("SampleWorld");
    // A held load stops at 0.9 and leaves the current scene alone: the old node still exists and
    // no menu does, however many frames pass. Once allowed, the switch happens in the next frame.
    load->SetActivationAllowed(false);
    FrameLoop::StepFrames(3);
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(Scene::FindComponent<SampleMenu>(true), nullptr);
    EXPECT_TRUE(old);

    load->SetActivationAllowed(true);
    FrameLoop::Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Required(Scene::FindComponent<SampleMenu>()).calls, "created ");
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);

    SceneLoading::LoadNow("SampleWorld", LoadSceneMode::Additive);
    EXPECT_TRUE(SceneLoading::Unload("SampleWorld"));
    // Unload takes effect with the next frame, so both scenes still count here and a single menu
    // is left after the step.
    EXPECT_EQ(Scene::Loaded().size(), 2u);
    FrameLoop::Step();
    EXPECT_EQ(Scene::FindComponents<SampleMenu>().size(), 1u);

    TestLog::ExpectError("There is no scene Atlantis");
    const auto missing = SceneLoading::Load("Atlantis");
    FrameLoop::Step();
    // A load that cannot succeed still reports that it is done, so waiting code does not hang, and
    // the scene already loaded stays.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(Scene::Loaded().size(), 1u);
}

}  // namespace
}  // namespace grix::engine
