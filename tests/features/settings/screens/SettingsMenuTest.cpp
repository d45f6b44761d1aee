/*
 * Runs the settings screen in a client signed in to the test back end, and checks its switches,
 * links, account deletion, debug entry and platform sign-in. The fixture prepares content, sound
 * and build settings, signs in, and only then builds the menus on top. Tests press parts by node
 * name or by simulated pointer and key input, step frames, answer the one message popup that the
 * questions and notices share, and read labels, the record, the saved settings or the addresses
 * handed to the browser opener. One test takes the debug menu's lock alone, without the screen.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Tracked.h"
#include "content/catalogue/Unlocks.h"
#include "core/engine/Util.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Browser.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "features/settings/screens/DebugSettingsMenuLock.h"
#include "features/settings/screens/GameCenterConnectMenuFlow.h"
#include "features/settings/screens/SettingsMenu.h"
#include "messages/responses/AccountResponses.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "platform/signin/GooglePlayService.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "sdk/login/UserData.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/client/TouchDrag.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/ZTInput.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A running client's settings screen over the sample game, with the sound player and the build's settings.
class SettingsMenuTest : public testing::Test {
protected:
    SettingsMenuTest() {
        SampleContent::Load(progression.Content());
        engine::Assets::AddFile("sound/mixer.json", R"({"$type": "AudioMixer", "groups": {"Master": {},
            "Music": {"parent": "Master", "volumeParameter": "MusicVolume"},
            "SFX": {"parent": "Master", "volumeParameter": "SoundVolume"}}, "snapshots": {"Default": {}}})");
        engine::Assets::AddFile("sound/setup.json", R"({"$type": "SoundSetup", "mixer": "sound/mixer.json"})");
        // The setup names the mixer by its path, so both files are added before this load. The
        // groups Music and SFX are the ones whose gain the test of the switches reads.
        const SoundSetup* setup = engine::Assets::Load<SoundSetup>("sound/setup.json");
        soundPlayer.Init(&Settings(), setup->mixer, setup);
        // The environment decides how the version reads: on live just 1.4.77, on staging with the
        // environment in front and the branch and the number 512 behind.
        Build().environment = "live";
        Active().version = "1.4";
        Active().buildNumber = 77;
        Active().branch = "main";
        Active().jenkinsBuildNumber = "512";
        Active().facebookUrl = "https://grix.example/social";
        UserProgression& made = progression.Make();
        // Signed in, so that the screen has a player id to show.
        progression.services.client.Api().AppStart();
        // AppStart does not wait for the sign-in, so the client is run until a user id has
        // arrived.
        progression.services.Run([this] { return !progression.services.services->GetLoginUser().userId.empty(); });
        menus = std::make_unique<TestMenus>(made,
                                            MenuRootServices{.soundPlayer = &soundPlayer,
                                                             .activeBuildSettings = &Active(),
                                                             .buildSettings = &Build(),
                                                             .gameServices = progression.services.services.get(),
                                                             .logUploadManager = &progression.logUploadManager},
                                            &Settings());
        menu = menus->Menus().GetSettingsMenu();
        // Takes the place of the device's browser. The address is written down even when
        // browserOpens makes the opener report a failure, so a test can see what was asked for in
        // either case.
        engine::Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return browserOpens;
        });
    }
    // The opener is kept outside the fixture and captures `this`. It is taken away here, before
    // the members that it writes to are destroyed.
    ~SettingsMenuTest() override { engine::Browser::SetOpener({}); }

    // Inside the fixture the name Settings means this method, hence the grix:: wherever the type
    // is meant.
    grix::Settings& Settings() { return progression.Test().settings; }
    BuildSettings& Build() { return progression.services.buildSettings; }
    ActiveBuildSettings& Active() { return progression.services.activeBuildSettings; }
    MessagePopup& Message() { return *menus->Menus().GetMessagePopup(); }

    // Finds inactive nodes as well, which the tests rely on when they check that a part is hidden.
    // A name that is not in the tree fails in Required.
    Node& Part(const std::string& name) const { return Required(menu->GetNode().FindDescendant(name)); }
    engine::Button& ButtonOf(const std::string& name) const {
        return Required(Part(name).GetComponent<engine::Button>());
    }
    std::string TextOf(const std::string& name) const {
        return Required(Part(name).GetComponent<engine::Label>()).Text();
    }
    // Runs the button's handler directly, so it does not notice another node lying over the
    // button; tests for which that matters click at a place on the screen instead. ASSERT_TRUE
    // leaves this method alone, and the calling test goes on after it.
    void Tap(const std::string& name) const {
        engine::Button& button = ButtonOf(name);
        ASSERT_TRUE(button.IsInteractable()) << name;
        button.onClick();
        Step();
    }
    // Passes no way back, for tests that do not look at what closing runs.
    void Show() {
        menu->Show({});
        Step();
    }

    TestProgression progression;
    // The component lives on a node of its own, and the fixture only refers to it.
    SoundPlayer& soundPlayer = Node::Create("Sounds").AddComponent<SoundPlayer>();
    std::unique_ptr<TestMenus> menus;
    // Belongs to `menus`; the constructor sets it once they are built.
    SettingsMenu* menu = nullptr;
    std::vector<std::string> opened;
    bool browserOpens = true;
};

// The list stops at a fold between two blocks on a phone, so a sign at its foot says that more lies below until the
// list is at its end, where the privacy settings, the account's deletion and the downloads looked like none.
TEST_F(SettingsMenuTest, ASignAtTheListsFootShowsWhileMoreLiesBelow) {
    Show();
    engine::FrameLoop::StepSeconds(1);
    engine::ScrollView& list = Required(Part("Sections").GetComponent<engine::ScrollView>());
    // A list that fits its view has nothing below, so the checks of the sign would mean little
    // without this one.
    ASSERT_GT(list.Content().Size().y, list.Viewport().Size().y) << "a list longer than its view";
    EXPECT_TRUE(Part("MoreBelow").IsActive());

    list.SetVerticalPosition(0);
    Step();
    EXPECT_FALSE(Part("MoreBelow").IsActive());

    // Half way back up the sign has to return: it follows the position and is not put away for
    // good by the first visit to the end.
    list.SetVerticalPosition(0.5f);
    Step();
    EXPECT_TRUE(Part("MoreBelow").IsActive());
}

TEST_F(SettingsMenuTest, TheSwitchesAreHeardAndKeptInTheSettingsFile) {
    Show();
    engine::Toggle& sound = Required(Part("SoundToggle").GetComponent<engine::Toggle>());
    engine::Toggle& music = Required(Part("MusicToggle").GetComponent<engine::Toggle>());
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(music.IsOn());

    // No frame is stepped after the switches, so the sound player, the mixer and the saved
    // settings have to change within SetOn itself.
    sound.SetOn(false);
    music.SetOn(false);

    EXPECT_FALSE(soundPlayer.GetSoundEnabled());
    EXPECT_FALSE(soundPlayer.GetMusicEnabled());
    const engine::LiveMixer& mixer = engine::AudioSystem::Get().Mixer();
    EXPECT_EQ(mixer.OutputOf("Music").gain, 0) << "the music is heard no more";
    EXPECT_EQ(mixer.OutputOf("SFX").gain, 0);
    // Loads the settings afresh, as the next start would, so this holds only if the switches were
    // saved without a call from the test.
    const std::unique_ptr<grix::Settings> restarted = grix::Settings::CreateAndLoad();
    EXPECT_FALSE(restarted->GetSoundEnabled());
    EXPECT_FALSE(restarted->GetMusicEnabled());

    sound.SetOn(true);
    EXPECT_TRUE(soundPlayer.GetSoundEnabled());
    // The sound comes back alone. The music's gain stays 0, which shows that each switch works on
    // its own group.
    EXPECT_GT(mixer.OutputOf("SFX").gain, 0.9f);
    EXPECT_EQ(mixer.OutputOf("Music").gain, 0);
    EXPECT_TRUE(grix::Settings::CreateAndLoad()->GetSoundEnabled());
}

TEST_F(SettingsMenuTest, ShowsThePlayerIdAndTheVersionOfItsEnvironment) {
    Show();
    const std::string userId = progression.services.services->GetLoginUser().userId;
    ASSERT_FALSE(userId.empty());
    EXPECT_NE(TextOf("PlayerId").find(userId), std::string::npos) << TextOf("PlayerId");
    EXPECT_EQ(TextOf("Version"), "v: 1.4.77");

    // Changed while the screen is open, so Refresh has to read the build settings again for the
    // new text.
    Build().environment = "staging";
    menu->Refresh();
    EXPECT_EQ(TextOf("Version"), "staging v: 1.4.77-main[512]");
}

// Each button is tapped twice: the cancelled question must open nothing, the accepted one exactly
// its own address. The list is emptied for each case, so that a comparison with a single entry
// holds.
TEST_F(SettingsMenuTest, EachLinkAsksFirstAndOpensThroughTheOpener) {
    const struct {
        const char* button;
        std::string url;
    } cases[] = {{"ForumButton", "https://grix.example/forum"},
                 {"SocialButton", "https://grix.example/social"},
                 {"PrivacyPolicyButton", "https://grix.example/privacy"},
                 {"TermsOfUseButton", "https://grix.example/terms"}};
    Show();
    for (const auto& c : cases) {
        opened.clear();
        Tap(c.button);
        ASSERT_TRUE(Message().IsOpen()) << c.button;
        Message().OnCancel();
        Step();
        EXPECT_TRUE(opened.empty()) << c.button;

        Tap(c.button);
        Message().OnOk();
        Step();
        EXPECT_EQ(opened, std::vector<std::string>{c.url}) << c.button;
    }
}

// A device without a browser, or whose opener fails: the player learns so, and where the page is.
TEST_F(SettingsMenuTest, ALinkThatNoBrowserOpensSaysSoWithItsAddress) {
    // The opener still records the address but reports that nothing opened, and this is what
    // brings up the notice after the question.
    browserOpens = false;
    Show();
    for (const char* button : {"TermsOfUseButton", "PrivacyPolicyButton"}) {
        opened.clear();
        Tap(button);
        Message().OnOk();
        Step();
        // The expected text is built from opened[0], so the count is asserted before it is used.
        ASSERT_EQ(opened.size(), 1u) << button;
        // The same popup has opened a second time. The OnOk above answered the question; the one
        // below puts the notice away.
        ASSERT_TRUE(Message().IsOpen()) << button;
        const Node& said = Required(Message().GetNode().FindDescendant("Description"));
        EXPECT_EQ(Required(said.GetComponent<engine::Label>()).Text(),
                  LocalizationUtil::GetString2("ui/browser_not_opened").Replace("url", opened[0]).ToString());
        Message().OnOk();
        Step();
        EXPECT_FALSE(Message().IsOpen());
        EXPECT_TRUE(menu->IsOpen()) << "the settings stay where they were";
    }
}

TEST_F(SettingsMenuTest, TheHelpCentreKnowsThePlayerAndAnEmptyAddressOpensNothing) {
    Show();
    Tap("SupportButton");
    Message().OnOk();
    Step();
    ASSERT_EQ(opened.size(), 1u);
    const std::string userId = progression.services.services->GetLoginUser().userId;
    // rfind with position 0 can match only at the start, so this is a check of the prefix. It
    // stops at device= and leaves the device's own value open; the level is looked for separately.
    EXPECT_EQ(opened[0].rfind("https://grix.example/support?userId=" + userId + "&version=1.4.77&device=", 0), 0u)
        << opened[0];
    EXPECT_NE(opened[0].find("&level="), std::string::npos);

    opened.clear();
    // Cleared while the screen is open: an address remembered from the showing would still be
    // opened, so it has to be read at the tap or later.
    Active().facebookUrl.clear();
    Tap("SocialButton");
    Message().OnOk();
    Step();
    EXPECT_TRUE(opened.empty());
}

TEST_F(SettingsMenuTest, ARefusedDeletionCanBeAskedAgainAndAPendingOneCancelled) {
    Show();
    // A reference into the record, so each check sees the state as the last press left it. No
    // value means that no deletion is asked for.
    RightToBeForgottenProgressionData& rtbf = progression.Player().rtbf;
    EXPECT_FALSE(Part("CancelDeleteAccountButton").IsActive());

    Tap("DeleteAccountButton");
    ASSERT_TRUE(Message().IsOpen());
    Message().OnCancel();
    Step();
    EXPECT_FALSE(rtbf.state.has_value());
    EXPECT_TRUE(ButtonOf("DeleteAccountButton").IsInteractable());

    Tap("DeleteAccountButton");
    Message().OnOk();
    Step();
    // One step after the answer the request stands in the record and the buttons have changed
    // over; the test does not wait for the back end.
    EXPECT_EQ(rtbf.state, RtbfState::REQUESTED);
    EXPECT_FALSE(ButtonOf("DeleteAccountButton").IsInteractable());
    EXPECT_TRUE(Part("CancelDeleteAccountButton").IsActive());
    EXPECT_EQ(TextOf("DeleteAccountText"), "Deletion requested");

    // Withdrawing is not asked about first: the tap alone clears the state and gives the delete
    // button back.
    Tap("CancelDeleteAccountButton");
    EXPECT_FALSE(rtbf.state.has_value());
    EXPECT_TRUE(ButtonOf("DeleteAccountButton").IsInteractable());
    EXPECT_FALSE(Part("CancelDeleteAccountButton").IsActive());
}

TEST_F(SettingsMenuTest, ADeletionRequestThatTheServerRefusesCanBeMadeAgain) {
    // Set before the request is made, so that the refusal is what meets it.
    progression.services.backEnd.SetFailure("REQUEST_ACCOUNT_DELETION", "NOT_ALLOWED");
    // The refusal itself, not the request's state: a full state that arrives first drops the request as well.
    Tracked life;
    bool refused = false;
    Required(progression.progression->rtbf.get()).onRequestRefused.Subscribe(&life, [&] { refused = true; });
    Show();
    Tap("DeleteAccountButton");
    Message().OnOk();
    // Checked before a frame passes: the back end on loopback may answer within the next one.
    EXPECT_FALSE(ButtonOf("DeleteAccountButton").IsInteractable()) << "asked for, until the server answers";

    ASSERT_TRUE(progression.services.Run([&] { return refused; }));
    EXPECT_FALSE(progression.Player().rtbf.state.has_value());
    EXPECT_TRUE(ButtonOf("DeleteAccountButton").IsInteractable());
    EXPECT_FALSE(Part("CancelDeleteAccountButton").IsActive());
    EXPECT_NE(TextOf("DeleteAccountText"), "Deletion requested");
}

TEST_F(SettingsMenuTest, TheVersionOpensTheDebugMenuFromTheTenthTapOnlyWhereCheatsAreAllowed) {
    int debugMenuOpened = 0;
    // Replaces the opening of the debug menu by a count, so that the loop below can tell at which
    // tap it happened.
    menu->openDebugSettingsMenu = [&](const std::function<void()>&) { ++debugMenuOpened; };
    // The order of the rows matters. The first stays shut through all twelve taps, the second
    // opens at the tenth and leaves the lock open, and the third relies on that. The row of cheats
    // follows a rule of its own: on a live build it is hidden even where cheats are allowed.
    const struct {
        BuildType buildType;
        bool allowCheats;
        bool cheatRow;
        int opensAtTap;
    } cases[] = {{BuildType::Live, false, false, 0},
                 {BuildType::Live, true, false, 10},
                 // Unlocked for the rest of the run: the first tap opens it.
                 {BuildType::Dev, true, true, 1}};
    for (const auto& c : cases) {
        Build().buildType = c.buildType;
        Build().allowCheats = c.allowCheats;
        debugMenuOpened = 0;
        Show();
        EXPECT_EQ(Part("Cheats").IsActive(), c.cheatRow);
        int openedAt = 0;
        // Twelve taps go two beyond the tenth, so an opening that comes late is seen as well. The
        // loop stops at the first opening, and openedAt stays 0 if there is none.
        for (int tap = 1; tap <= 12 && openedAt == 0; ++tap) {
            Tap("VersionButton");
            if (debugMenuOpened > 0) {
                openedAt = tap;
            }
        }
        EXPECT_EQ(openedAt, c.opensAtTap) << EnumName(c.buildType) << " " << c.allowCheats;
        menu->Close();
        Step();
    }
}

TEST_F(SettingsMenuTest, NineTapsOfOneShowingDoNotCountTowardsTheNext) {
    Build().allowCheats = true;
    int debugMenuOpened = 0;
    menu->openDebugSettingsMenu = [&](const std::function<void()>&) { ++debugMenuOpened; };
    Show();
    for (int tap = 0; tap < 9; ++tap) {
        Tap("VersionButton");
    }
    // Nine taps and one more make ten, but the new showing has to start the count again, which
    // makes the last tap its first.
    menu->Close();
    Show();
    Tap("VersionButton");
    EXPECT_EQ(debugMenuOpened, 0);
}

TEST(DebugSettingsMenuLock, APasswordIsComparedByItsUpperCaseDigest) {
    // The keyboard is shared beyond this test, so it is lent here and taken back at the end.
    engine::TouchScreenKeyboard::LendKeyboard(true);
    BuildSettings build;
    build.allowCheats = true;
    // The lock compares digests, so the setting holds the hash of the password and not the
    // password.
    build.debugSettingsHash = DebugSettingsMenuLock::GetHash("open sesame");
    DebugSettingsMenuLock lock(build);
    // Types into the current keyboard and ends the input as Done. The test then calls Update,
    // which is where the lock looks at the input and compares it.
    const auto type = [&lock](const std::string& password) {
        const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Current();
        ASSERT_NE(keyboard, nullptr);
        keyboard->SetText(password);
        keyboard->SetStatus(engine::TouchScreenKeyboard::Status::Done);
        lock.Update();
    };
    int unlocked = 0;
    for (int tap = 0; tap < 9; ++tap) {
        lock.TryUnlock([&] { ++unlocked; });
    }
    EXPECT_FALSE(lock.IsKeyboardOpen());
    lock.TryUnlock([&] { ++unlocked; });
    ASSERT_TRUE(lock.IsKeyboardOpen()) << "the tenth tap asks for the password";
    // The keyboard is already up and its input unfinished, so neither another tap nor an Update
    // may close it or unlock anything.
    lock.TryUnlock([&] { ++unlocked; });
    lock.Update();
    EXPECT_TRUE(lock.IsKeyboardOpen()) << "a keyboard still open waits";
    type("wrong");
    EXPECT_FALSE(lock.IsKeyboardOpen());
    EXPECT_EQ(unlocked, 0);
    EXPECT_FALSE(build.IsDebugSettingsEnabled());

    // After a wrong password a single tap asks again; the ten taps are not needed a second time.
    // The same holds after the cancelled input, where one tap leads to the right password.
    lock.TryUnlock([&] { ++unlocked; });
    engine::TouchScreenKeyboard::Current()->SetStatus(engine::TouchScreenKeyboard::Status::Canceled);
    lock.Update();
    EXPECT_FALSE(lock.IsKeyboardOpen());
    EXPECT_EQ(unlocked, 0);

    lock.TryUnlock([&] { ++unlocked; });
    type("open sesame");
    // The earlier taps each handed over a callback too, yet the count is 1: the wrong and the
    // cancelled input ran none, and the right one ran just one.
    EXPECT_EQ(unlocked, 1);
    // Reset does not lock it again: the unlocking outlasts it, and the next tap runs its callback
    // without another password.
    lock.Reset();
    lock.TryUnlock([&] { ++unlocked; });
    EXPECT_EQ(unlocked, 2) << "once unlocked, one tap opens it";

    // Build settings of its own, so that the unlocking above cannot carry over to the second lock.
    BuildSettings lowerCase;
    lowerCase.allowCheats = true;
    std::string digest = DebugSettingsMenuLock::GetHash("open sesame");
    for (char& c : digest) {
        // std::tolower is defined only for EOF and the values of an unsigned char, hence the cast
        // before the call.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    lowerCase.debugSettingsHash = digest;
    DebugSettingsMenuLock strict(lowerCase);
    // A new lock counts from nothing, so it takes ten taps again before it asks.
    for (int tap = 0; tap < 10; ++tap) {
        strict.TryUnlock([] {});
    }
    const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Current();
    ASSERT_NE(keyboard, nullptr);
    // This is the right password. The stored digest differs from its hash only in the case of the
    // letters, and that alone has to keep the settings shut.
    keyboard->SetText("open sesame");
    keyboard->SetStatus(engine::TouchScreenKeyboard::Status::Done);
    strict.Update();
    EXPECT_FALSE(lowerCase.IsDebugSettingsEnabled());
    engine::TouchScreenKeyboard::LendKeyboard(false);
}

// The screen has no close button of its own: over the world, the top bar's settings button stays in sight above it,
// and a second tap there closes it.
TEST_F(SettingsMenuTest, TheTopBarsSettingsButtonOpensItAndATapThereClosesIt) {
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    // A player past the first battles, for whom the top menu's buttons show.
    const Unlocks open;
    progression.services.universe.unlocks = &open;
    progression.services.universe.unlocksTest = &open;
    TopBar& topBar = *menus->Menus().TopBar();
    topBar.Show();
    Step();
    const Node& settingsButton = Required(topBar.GetNode().FindDescendant("SettingsButton"));
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // A click at the button's place on the screen reaches whatever lies on top there. The second
    // tap therefore shows that the open settings screen does not cover the top bar, which a direct
    // call of onClick could not tell.
    const auto tap = [&] {
        ASSERT_TRUE(settingsButton.IsActiveInHierarchy());
        TestInput::Click(ScreenRectOf(settingsButton, camera).Center());
        engine::FrameLoop::StepSeconds(1);
    };

    tap();
    ASSERT_TRUE(menu->IsOpen());

    tap();
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(SettingsMenuTest, ADragUpTheListScrollsItToItsLastRowWholeAndBesideItClosesTheScreen) {
    // Clears the touches in its destructor, which also runs when an ASSERT leaves the test early,
    // so that no finger stays down for the next test.
    const struct ForgetTouches {
        ~ForgetTouches() { ZTInput::Reset(); }
    } forgetTouches;
    // A phone's screen, which the list is longer than.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    Show();
    engine::FrameLoop::StepSeconds(1);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const ScrollView& list = Required(Part("Sections").GetComponent<ScrollView>());
    const Node* lastRow = nullptr;
    for (const Node* row : list.Content().GetNode().Children()) {
        // Keeps the latest active row, so hidden rows at the end of the list are passed over.
        lastRow = row->IsActive() ? row : lastRow;
    }
    ASSERT_NE(lastRow, nullptr);
    // The screen's pixels count upwards from its foot.
    const Rect view = ScreenRectOf(list.GetNode(), camera);
    ASSERT_LT(ScreenRectOf(*lastRow, camera).y, view.y) << "the list is longer than its view";

    for (int drag = 0; drag < 4; ++drag) {
        // Coordinates grow upwards, so the finger moves up by half the view's height and pulls the
        // list with it. Four such drags make two view heights of finger travel, and they have to
        // bring the list to its end.
        TouchDrag::Drag(view.Center() - Vector2(0, view.height / 4), view.Center() + Vector2(0, view.height / 4));
        engine::FrameLoop::StepSeconds(1);
        ASSERT_TRUE(menu->IsOpen()) << "a drag on the list does not swipe the screen away";
    }
    // Measured again, because the row has moved with the list. The view itself stands still, so
    // its rect from before the drags still serves.
    const Rect row = ScreenRectOf(*lastRow, camera);
    EXPECT_GE(row.y, view.y);
    EXPECT_LE(row.Max().y, view.Max().y) << "the last row shows whole";

    // PlayerId lies outside the list, so an upward drag from there is the screen's to take and
    // closes it.
    const Rect title = ScreenRectOf(Part("PlayerId"), camera);
    TouchDrag::Drag(title.Center(), title.Center() + Vector2(0, 400));
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen()) << "a swipe up beside the list closes it";
}

TEST_F(SettingsMenuTest, TheBackKeyAndItsCrossCloseItAndRunTheWayBack) {
    bool back = false;
    menu->Show([&] { back = true; });
    Step();
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(back);

    // As a battle's pause menu opens it: the screen's foot is the battle's, with no bottom bar to leave by.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    // Set back to false because the first closing made it true; the last check would otherwise
    // pass on the old value.
    back = false;
    menu->Show([&] { back = true; });
    engine::FrameLoop::StepSeconds(1);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Node& cross = Part("CloseButton");
    ASSERT_TRUE(cross.IsActiveInHierarchy());
    // Clicked by its place on the screen, so the cross has to be within reach and not covered by
    // something else.
    TestInput::Click(ScreenRectOf(cross, camera).Center());
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(back);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST_F(SettingsMenuTest, GooglePlaySignsInWithTheDeveloperSettingAndOffersTheDisconnect) {
    // Two answers are prepared before the tap: the simulated platform lets the player sign in, and
    // the back end accepts the account with status ok.
    Settings().SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
    progression.services.backEnd.SetPlayerEventResponse("GOOGLE_CONNECT", R"({"status":"ok"})");
    Show();
    EXPECT_TRUE(Part("GooglePlay").IsActive()) << "the Google Play block on an Android device";
    EXPECT_FALSE(Part("GameCenter").IsActive());
    EXPECT_FALSE(Part("GooglePlayConnectedAs").IsActive());
    EXPECT_FALSE(Part("AccountOptionsButton").IsActive());

    Tap("GooglePlayConnectButton");
    GooglePlayService& google = *progression.services.services->googlePlayService;
    ASSERT_TRUE(progression.services.Run([&] { return google.IsConnected(); }));
    // The service is connected before the screen has finished telling so, hence the three seconds
    // before its parts are read.
    engine::FrameLoop::StepSeconds(3);
    EXPECT_EQ(TextOf("GooglePlayConnectedAs"), "Connected as Desktop Player");
    EXPECT_FALSE(Part("GooglePlayConnectButton").IsActive());
    EXPECT_FALSE(Part("GooglePlayNotConnected").IsActive());
    EXPECT_TRUE(Part("AccountOptionsButton").IsActive());

    // The options hold the disconnect, which asks first.
    Tap("AccountOptionsButton");
    ASSERT_TRUE(Part("OptionPopup").IsActiveInHierarchy());
    // Two messages follow one another in the same popup: the first OnOk accepts the question, and
    // the second, once the service is disconnected, puts the confirmation away.
    menu->OnGoogleDisconnect();
    Step();
    Message().OnOk();
    ASSERT_TRUE(progression.services.Run([&] { return !google.IsConnected(); }));
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(Message().IsOpen()) << "the disconnect is confirmed";
    Message().OnOk();
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(Part("GooglePlayConnectButton").IsActive());
}

TEST_F(SettingsMenuTest, AFailedSignInGrantsNothingAndLeavesTheButtonToTryAgain) {
    Settings().SetSimulatedPlatformServices(SimulatedPlatformServices::Fail);
    Show();
    Tap("GooglePlayConnectButton");
    GooglePlayService& google = *progression.services.services->googlePlayService;
    // Waits for the attempt to end, whichever way it goes; the outcome is checked after it.
    ASSERT_TRUE(progression.services.Run([&] { return !google.IsConnecting(); }));
    engine::FrameLoop::StepSeconds(6);
    EXPECT_FALSE(google.IsConnected());
    EXPECT_TRUE(Part("GooglePlayConnectButton").IsActive());
    EXPECT_TRUE(ButtonOf("GooglePlayConnectButton").IsInteractable());
    EXPECT_FALSE(Part("GooglePlayConnectedAs").IsActive());
}

TEST_F(SettingsMenuTest, ASignInThatTheDeviceCannotGiveSaysSoAtOnceEvenWhileALessonHoldsTheToasts) {
    // A desktop has no such service; a lesson of the first hour holds the queued toasts back.
    Settings().SetSimulatedPlatformServices(SimulatedPlatformServices::Unavailable);
    NotificationView& toasts = *menus->Menus().NotificationView();
    toasts.Hide("Lesson");
    Show();
    Tap("GooglePlayConnectButton");
    Step();
    std::vector<std::string> shown;
    for (const ANotificationElement* toast : toasts.ActiveNotifications()) {
        // A toast that is held back may be in the list without being seen, so only visible ones
        // are collected. ElementsAre then wants exactly one of them.
        if (toast->GetNode().IsActiveInHierarchy()) {
            shown.push_back(Required(toast->GetNode().FindDescendant("Text")->GetComponent<engine::Label>()).Text());
        }
    }
    EXPECT_THAT(shown, testing::ElementsAre(testing::HasSubstr("sign-in failed: Not supported")))
        << "the answer shows where it was asked, not once the lesson is over";
    EXPECT_TRUE(ButtonOf("GooglePlayConnectButton").IsInteractable());
}

// From a battle's pause no top bar stands over the screen, and the answer to Connect shows in the top bar's band all
// the same: the screen keeps that band free, so that the notice covers neither its title nor its close.
TEST_F(SettingsMenuTest, TheAnswerToConnectLeavesTheTitleAndTheCloseClearWithoutTheTopBar) {
    Settings().SetSimulatedPlatformServices(SimulatedPlatformServices::Unavailable);
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    NotificationView& toasts = *menus->Menus().NotificationView();
    Show();
    engine::FrameLoop::StepSeconds(1);
    Tap("GooglePlayConnectButton");
    engine::FrameLoop::StepSeconds(1);

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // The parent of the close button is taken as the header, so that one rect stands for the title
    // and the close together.
    const Node& header = Required(Part("CloseButton").Parent());
    int shown = 0;
    for (const ANotificationElement* toast : toasts.ActiveNotifications()) {
        if (!toast->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        // Counted so that the test cannot pass with no toast on the screen, when the loop would
        // compare nothing.
        ++shown;
        EXPECT_FALSE(ScreenRectOf(toast->GetNode(), camera).Overlaps(ScreenRectOf(header, camera)))
            << "the notice stands over the title and the close";
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(SettingsMenuTest, AnAccountSwitchAsksThenSavesTheOtherPlayerBeforeItQuits) {
    Settings().SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
    // The answer carries the id of another player, which the saved user data has to hold once the
    // question is accepted.
    progression.services.backEnd.SetPlayerEventResponse("GOOGLE_CONNECT",
                                                        R"({"status":"link_available","newUserId":"u_other"})");
    int quits = 0;
    Tracked listener;
    Util::onQuit.Subscribe(&listener, [&quits](bool) { ++quits; });
    Show();
    Tap("GooglePlayConnectButton");
    ASSERT_TRUE(progression.services.Run([&] { return Message().IsOpen(); }));
    EXPECT_EQ(quits, 0);
    Message().OnOk();
    Step();
    ASSERT_TRUE(Message().IsOpen()) << "the switch is told before the game quits";
    // Read while the second message is still open, so the other player is saved before the button
    // that quits can be pressed.
    EXPECT_EQ(progression.services.client.SaveData().GetUserData().userId, "u_other")
        << "the next start loads the other player";
    EXPECT_EQ(quits, 0) << "the game quits only from that message's button";
}

TEST_F(SettingsMenuTest, AGameCenterSwitchWithoutAnAccountToSwitchToStaysAndSaysSo) {
    GameCenterConnectMenuFlow& flow = Required(menus->Menus().gameCenterConnectMenuFlow.get());
    std::vector<ConnectionResult> results;
    int quits = 0;
    Tracked listener;
    Util::onQuit.Subscribe(&listener, [&quits](bool) { ++quits; });
    // OnSwitchAccount takes no callback, so this call hands it over first. What the attempt itself
    // reports is cleared below, and the results then hold only what the switch reports.
    flow.Connect([&results](ConnectionResult result) { results.push_back(result); }, nullptr);
    Step();
    results.clear();
    const std::string userId = progression.services.client.SaveData().GetUserData().userId;

    // The default response names no account to switch to. The question still appears, and the
    // failure is told only after it has been accepted.
    flow.OnSwitchAccount(GameCenterAuthenticationDto{.playerId = "G:1", .displayName = "Robin"},
                         GameCenterConnectResponseDto{});
    ASSERT_TRUE(Message().IsOpen());
    Message().OnOk();
    Step();

    EXPECT_EQ(results, std::vector<ConnectionResult>{ConnectionResult::Failed});
    EXPECT_EQ(quits, 0) << "nothing was switched, so the game stays";
    EXPECT_FALSE(Message().IsOpen()) << "no switch is announced";
    EXPECT_EQ(progression.services.client.SaveData().GetUserData().userId, userId);
}

TEST_F(SettingsMenuTest, TheReferralEntryFollowsItsToggleAndTheReferredPlayers) {
    Show();
    // The toggle is changed with the screen open and without a Refresh, so both methods have to
    // read it at each call. It hides the entry: true gives false from ReferralButtonShown.
    progression.Content().featureToggleHideReferralProgram = true;
    EXPECT_FALSE(menu->ReferralButtonShown());
    EXPECT_EQ(menu->ReferralButtonText(), "Your referred players");
    progression.Content().featureToggleHideReferralProgram = false;
    EXPECT_TRUE(menu->ReferralButtonShown());
    EXPECT_EQ(menu->ReferralButtonText(), "Referral programme");
}

}  // namespace
}  // namespace grix
