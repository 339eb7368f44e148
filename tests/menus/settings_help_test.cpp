// The settings panel writes each choice at once, highlights it and confirms it with a sound
// while sound is on; the music follows its setting; the web page is opened only when it is a
// web address. The help pages go back and forth and are switched off once hidden.
#include "menus/settings_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/help_menu.h"
#include "menus/levels_menu.h"
#include "platform/audio/sound_source.h"
#include "platform/render/quality.h"
#include "support/menu_scene.h"

namespace tf {
namespace {

using test::MenuScene;

// The chosen button of a row, by the picture the row's buttons show; -1 for none.
int highlighted(const MenuScene& m, const std::vector<std::string>& row) {
    int chosen = -1;
    for (size_t i = 0; i < row.size(); ++i)
        if (m.picture("Canvas/SettingsPanel/" + row[i]) == "option_selected") {
            EXPECT_EQ(chosen, -1) << "two chosen in one row";
            chosen = static_cast<int>(i);
        }
    return chosen;
}

const std::vector<std::string> kQuality{"Quality0Button", "Quality1Button", "Quality2Button"};
const std::vector<std::string> kSound{"SoundOffButton", "SoundOnButton"};
const std::vector<std::string> kMusic{"MusicOffButton", "MusicOnButton"};

SoundSource& music(MenuScene& m) {
    return *m.get<SoundSource>("MainMenu");
}

TEST(SettingsMenu, TheSavedSettingsAreHighlightedAndTheMusicFollowsThem) {
    struct Case {
        std::vector<std::pair<std::string, int>> saved;
        int quality, sound, music;
    };
    for (const Case& c : {Case{{}, 2, 1, 1}, Case{{{"quality", 0}, {"music", 0}}, 0, 1, 0},
                          Case{{{"quality", 5}, {"sound", 7}, {"music", 3}}, -1, -1, -1}}) {
        MenuScene m(c.saved);
        m.open();
        EXPECT_EQ(highlighted(m, kQuality), c.quality);
        EXPECT_EQ(highlighted(m, kSound), c.sound);
        EXPECT_EQ(highlighted(m, kMusic), c.music);
        EXPECT_EQ(music(m).isPlaying(), c.music == 1);
    }
}

TEST(SettingsMenu, EachChoiceIsSavedAtOnceAndConfirmedWhileSoundIsOn) {
    MenuScene m;
    m.open();
    m.tap("LevelsPanel/SettingsButton");
    m.soundsPlayed();
    struct Step {
        const char* button;
        const char* key;
        int value;
        std::vector<std::string> sounds;
    };
    const Step steps[] = {
        {"Quality0Button", "quality", 0, {"chime"}},
        {"Quality0Button", "quality", 0, {}},  // chosen already: silent
        {"SoundOffButton", "sound", 0, {}},    // switched off: silent
        {"Quality1Button", "quality", 1, {}},  // sound is off
        {"SoundOnButton", "sound", 1, {"chime"}},
        {"MusicOffButton", "music", 0, {"chime"}},
        {"MusicOnButton", "music", 1, {"menu_theme", "chime"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        m.tap(std::string("SettingsPanel/") + s.button);
        EXPECT_EQ(m.saved(s.key, -1), s.value);
        EXPECT_EQ(m.soundsPlayed(), s.sounds);
    }
    EXPECT_EQ(highlighted(m, kQuality), 1);
    // The menu keeps its look; the step applies from the next level.
    EXPECT_EQ(m.world.system<Quality>()->level(), 8);
    m.tap("SettingsPanel/BackButton");
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
    EXPECT_TRUE(test::hidden(m.panel("SettingsPanel")));
}

TEST(SettingsMenu, MusicOffPausesTheMenuMusicAndOnPlaysItAgain) {
    MenuScene m;
    m.open();
    m.tap("LevelsPanel/SettingsButton");
    ASSERT_TRUE(music(m).isPlaying());
    m.tap("SettingsPanel/MusicOffButton");
    EXPECT_TRUE(music(m).isPaused());
    EXPECT_EQ(m.world.events().recorded("sound paused").size(), 1u);
    m.tap("SettingsPanel/MusicOnButton");
    EXPECT_TRUE(music(m).isPlaying());
}

TEST(SettingsMenu, TheWebPageIsOpenedOnlyWhenItIsAWebAddress) {
    MenuScene m;
    m.open();
    m.tap("LevelsPanel/SettingsButton");
    m.tap("SettingsPanel/WebsiteButton");
    const auto opened = m.world.events().recorded("open url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], m.world.findComponent<SettingsMenu>()->website);

    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case c :
         {Case{"https://threefronts.example.com/", true}, Case{"http://example.org/a?b=c#d", true},
          Case{"", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"https://", false}, Case{"https:///path", false}, Case{"https://a b", false},
          Case{"https://a\"b", false}, Case{"https://a\nb", false}, Case{"--help https://a", false},
          Case{"https://a.org/\xc3\xa9", false}})
        EXPECT_EQ(SettingsMenu::isWebAddress(c.url), c.ok) << c.url;

    m.world.findComponent<SettingsMenu>()->website = "file:///etc/passwd";
    m.tap("SettingsPanel/WebsiteButton");
    EXPECT_EQ(m.world.events().recorded("open url").size(), 1u);
}

TEST(HelpMenu, PagingBackAndForthLeavesBothPagesSwitchedOff) {
    MenuScene m;
    m.open();
    Object* page1 = m.object("Canvas/HelpPanel");
    Object* page2 = m.object("Canvas/HelpPage2");
    ASSERT_FALSE(page1->activeSelf());
    ASSERT_FALSE(page2->activeSelf());
    m.tap("LevelsPanel/HelpButton");
    EXPECT_TRUE(page1->activeSelf());
    m.soundsPlayed();

    m.tap("HelpPanel/NextButton");
    EXPECT_TRUE(page2->activeSelf());
    EXPECT_TRUE(test::shown(m.panel("HelpPage2")));
    // The first page fades under the second but keeps its input setting.
    EXPECT_FLOAT_EQ(m.panel("HelpPanel").alpha, 0);
    m.tap("HelpPage2/BackButton");
    EXPECT_FALSE(page2->activeSelf());
    EXPECT_FLOAT_EQ(m.panel("HelpPanel").alpha, 1);
    m.tap("HelpPanel/BackButton");
    EXPECT_FALSE(page1->activeSelf());
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"click", "click", "click"}));

    // And it opens again.
    m.tap("LevelsPanel/HelpButton");
    EXPECT_TRUE(page1->activeSelf());
    EXPECT_TRUE(test::shown(m.panel("HelpPanel")));
}

TEST(HelpMenu, ClicksWhileAPageMovesAreDropped) {
    MenuScene m;
    m.open();
    m.tap("LevelsPanel/HelpButton");
    HelpMenu* help = m.world.findComponent<HelpMenu>();
    help->NextButtonClickEvent();
    help->NextButtonClickEvent();  // page 1 is still fading
    m.steps.seconds(0.5f);
    help->BackButtonP2ClickEvent();
    help->BackButtonClickEvent();  // page 2 is still on its way out
    m.steps.seconds(0.5f);
    EXPECT_FALSE(m.object("Canvas/HelpPage2")->activeSelf());
    EXPECT_TRUE(m.object("Canvas/HelpPanel")->activeSelf());
    EXPECT_TRUE(test::hidden(m.panel("LevelsPanel")));
    // The levels menu's help button waits for the page to be gone, so it cannot switch off the
    // page it has just opened again.
    help->BackButtonClickEvent();
    m.world.findComponent<LevelsMenu>()->HelpButtonEvent();
    m.steps.seconds(0.5f);
    EXPECT_FALSE(m.object("Canvas/HelpPanel")->activeSelf());
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
}

}  // namespace
}  // namespace tf
