/*
 * Each click handler first drops the click if the page it watches is still moving, then plays the
 * click sound, starts one page's clip and opens or closes the other. Pages leave through
 * `HideAndDisable`, which closes the panel, waits for the clip and switches the object off. The
 * way out to the levels menu uses a panel reference found at start.
 */
#include "menus/help_menu.h"

#include "level/panel_steps.h"
#include "menus/levels_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "platform/anim/animation.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas_group.h"

namespace tf {

void HelpMenu::describe(Fields& f) {
    f.pub("helpPage2", helpPage2);
    f.priv("levelsPanel", levelsPanel);
    f.priv("mainMenu", mainMenu);
    f.handler("NextButtonClickEvent", [this] { NextButtonClickEvent(); });
    f.handler("BackButtonClickEvent", [this] { BackButtonClickEvent(); });
    f.handler("BackButtonP2ClickEvent", [this] { BackButtonP2ClickEvent(); });
}

void HelpMenu::onStart() {
    World& w = world();
    mainMenu = Ref<MainMenu>(w.findComponent<MainMenu>());
    // The levels panel is reached through its menu component; without one the reference stays
    // empty.
    if (const LevelsMenu* levels = w.findComponent<LevelsMenu>())
        levelsPanel = Ref<CanvasGroup>(panelOf(&levels->object()));
}

CanvasGroup* HelpMenu::ownPanel() const {
    return object().getComponent<CanvasGroup>();
}

void HelpMenu::NextButtonClickEvent() {
    if (isAnimating(object())) return;
    playMenuSound(mainMenu.get(), MenuSound::Click);
    // The first page only fades: it stays in place, and keeps its input setting, under the
    // second.
    playClip(ownPanel(), "hide_panel");
    if (CanvasGroup* page2 = helpPage2.get()) {
        // `HideAndDisable` leaves the page inactive after an earlier visit, so it is switched on
        // before it is asked to open.
        page2->object().setActive(true);
        openPanel(page2);
    }
}

void HelpMenu::BackButtonP2ClickEvent() {
    if (const CanvasGroup* page2 = helpPage2.get(); page2 && isAnimating(page2->object())) return;
    playMenuSound(mainMenu.get(), MenuSound::Click);
    // The first page was faded but never deactivated, so its clip alone brings it back while the
    // second page goes out.
    playClip(ownPanel(), "show_panel");
    start(HideAndDisable(helpPage2));
}

void HelpMenu::BackButtonClickEvent() {
    // The second page may still be on its way out from a moment ago.
    if (const CanvasGroup* page2 = helpPage2.get(); page2 && isAnimating(page2->object())) return;
    playMenuSound(mainMenu.get(), MenuSound::Click);
    // The page stays active until its hide clip ends; with this off it does not hold back clicks
    // meant for the levels panel.
    if (CanvasGroup* own = ownPanel()) own->blocksInput = false;
    openPanel(levelsPanel.get());
    start(HideAndDisable(Ref<CanvasGroup>(ownPanel())));
}

Sequence HelpMenu::HideAndDisable(Ref<CanvasGroup> panel) {
    CanvasGroup* p = panel.get();
    if (!p) co_return;
    closePanel(p);
    const auto* clips = p->object().getComponent<Animation>();
    // The wait follows the clip's own length, so a longer clip needs no change here. Without an
    // `Animation` the wait is 0 and the page goes off with no visible fade.
    co_await wait(clips ? clips->length("hide_panel") : 0.0f);
    if (CanvasGroup* after = panel.get()) after->object().setActive(false);
}

}  // namespace tf
