/*
 * Drives touches frame by frame through the interface and checks who hears about them. Probe
 * components write the events they receive into a shared journal, whose exact order is compared;
 * buttons are judged by the handlers they call, the looks they show and the click events the world
 * records. The tests go from choosing the receiver, through fingers that slide, rest or arrive
 * late, to elements removed in the middle of a press. The last one covers finding an element's
 * screen rectangle by name or path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_lookup.h"
#include "ui_test_world.h"

namespace tf {
namespace {

// Writes every pointer event it receives as "Object:kind".
class PointerProbe : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerEnterHandler,
                     public PointerLeaveHandler,
                     public PointerClickHandler {
  public:
    // Not owned, and used without a null check, so it must be set before the first touch reaches
    // the probe. Several probes may share one journal, which then shows the order of events
    // between objects.
    std::vector<std::string>* journal = nullptr;
    void note(const char* kind) { journal->push_back(object().name() + ":" + kind); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerLeave(const PointerEvent&) override { note("leave"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
};

// Handlers of every argument kind, as a game component registers them.
class Receiver : public Component {
  public:
    std::vector<std::string> calls;
    // Each handler is registered under a name and with its own argument type, which is what a
    // button's binding is checked against. The lambdas hold this component's address, so they are
    // of use only while it exists.
    void describe(Fields& f) override {
        f.handler("Pause", [this] { calls.push_back("Pause"); });
        f.handler("Level", [this](int n) { calls.push_back("Level " + std::to_string(n)); });
        f.handler("Hide", [this](Object* o) {
            calls.push_back(std::string("Hide ") + (o ? o->name() : "none"));
        });
    }
};

// Registered under its scene name before any use, so messages name it as a scene would.
Receiver& addReceiver(Object& o) {
    // The name given here is the one that turns up in the log, as in "Receiver.Level takes an
    // integer".
    registry().add<Receiver>("Receiver");
    return o.addComponent<Receiver>();
}

// The movement since the last frame is left at zero even for moved touches, so the tests depend on
// the position alone.
Touch touch(vec2 p, TouchPhase phase, int id = 0) {
    return Touch{id, p, {0, 0}, phase};
}

TEST(UiPointer, EventsGoToTheTopmostReceiverAndUpToTheNearestHandler) {
    test::UiWorld ui;
    std::vector<std::string> log;
    // Made first, so it is drawn first and lies beneath the button, which shares its centre.
    Object& under = ui.image("Under", {0, 0}, {300, 300}).object();
    Button& button = ui.button("Button", {0, 0}, {200, 80});
    // Covers the whole button, so a tap on the button meets the label first.
    Object& label = ui.element("Label", {0, 0}, {200, 80}, &button.object());
    label.addComponent<Text>().text = "Go";
    for (Object* o : {&under, &button.object()}) o->addComponent<PointerProbe>().journal = &log;

    ui.tap(test::at({0, 0}));  // lands on the label, which has no handler: the button gets it
    // The finger enters before it presses, and the click comes after the up but before the leave.
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up",
                                             "Button:click", "Button:leave"}));
    log.clear();
    // The button reaches only 40 units above the centre and the picture 150, so a point 120 up
    // lies on the picture alone.
    ui.tap(test::at({0, 120}));  // only the picture under it
    EXPECT_EQ(log, (std::vector<std::string>{"Under:enter", "Under:down", "Under:up", "Under:click",
                                             "Under:leave"}));
}

TEST(UiPointer, TouchesPassThroughGroupsThatBlockNothingButNotDimmedBlockingOnes) {
    struct Case {
        const char* what;
        bool interactable, blocks;
        const char* reached;  // who gets the click; "" for nobody
    };
    for (auto c : {Case{"open overlay", true, true, "Overlay"},
                   Case{"overlay blocks nothing", true, false, "Under"},
                   Case{"overlay dimmed but blocking", false, true, ""}}) {
        test::UiWorld ui;
        std::vector<std::string> log;
        ui.image("Under", {0, 0}, {300, 300}).object().addComponent<PointerProbe>().journal = &log;
        Object& overlay = ui.element("Overlay", {0, 0}, {480, 800});
        overlay.addComponent<Image>();
        overlay.addComponent<PointerProbe>().journal = &log;
        // Alpha is 1 in every row, so the outcome depends on the two flags only. Blocking decides
        // whether the touch stops here; interactable decides whether the overlay may get the
        // click.
        ui.group(overlay, 1, c.interactable, c.blocks);
        ui.tap(test::at({0, 0}));
        std::vector<std::string> clicks;
        // Only clicks are compared, since enter, down and the like are not what this table is
        // about.
        for (auto& l : log)
            if (l.ends_with(":click")) clicks.push_back(l);
        if (*c.reached)
            EXPECT_EQ(clicks, std::vector<std::string>{std::string(c.reached) + ":click"})
                << c.what;
        else
            EXPECT_TRUE(clicks.empty()) << c.what;
    }
}

TEST(UiPointer, TouchesLandWhereTheElementIsDrawnOnAnyScreen) {
    // The shapes differ as well as the sizes, so a mistake in the canvas scale or in an axis would
    // move the touch off the element.
    for (auto [w, h] : {std::pair{480, 800}, {1080, 1920}, {720, 1600}, {1024, 768}}) {
        test::UiWorld ui(w, h);
        Object& corner = ui.element("Corner", {-10, -10}, {80, 80});
        auto& rt = *corner.getComponent<RectTransform>();
        // Moves the anchor and pivot to the top right corner, so the offset of -10 set above now
        // means a margin from that corner.
        rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
        corner.addComponent<Image>();
        std::string why;
        const Rect r = *uiScreenRect(ui.world, "Corner", why);
        EXPECT_LE(r.x + r.width, float(w)) << w << "x" << h;  // still on screen
        // The rectangle found by name and the hit test must agree in screen pixels: its centre
        // hits the element, while a point 2 pixels left of its edge hits nothing.
        EXPECT_EQ(ui.world.system<PointerInput>()->elementAt(r.center()), &corner) << w << "x" << h;
        EXPECT_EQ(ui.world.system<PointerInput>()->elementAt({r.x - 2, r.center().y}), nullptr);
    }
}

TEST(UiPointer, SlidingOffAButtonLeavesItAndGivesNoClick) {
    test::UiWorld ui;
    std::vector<std::string> log;
    Button& b = ui.button("Button", {0, 0}, {100, 100});
    b.object().addComponent<PointerProbe>().journal = &log;

    ui.frame({touch(test::at({0, 0}), TouchPhase::Began)});
    EXPECT_EQ(b.pressLook(), PressLook::Pressed);
    // The button ends 50 units from its centre, so 200 is well outside. The look returns to normal
    // at once, while the finger is still down.
    ui.frame({touch(test::at({200, 0}), TouchPhase::Moved)});
    EXPECT_EQ(b.pressLook(), PressLook::Normal);
    ui.frame({touch(test::at({200, 0}), TouchPhase::Ended)});
    // The up still goes to the button that was pressed, although the finger left it earlier;
    // having left is what costs it the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:leave",
                                             "Button:up"}));
    EXPECT_TRUE(ui.world.events().recorded("click").empty());
}

// A finger held still is tested against the interface as it is in each frame: what changes
// under it gives leave and enter, and an unchanged frame gives nothing.
TEST(UiPointer, AFingerHeldStillFollowsTheInterfaceChangingUnderIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // world, the button and the journal as arguments.
        void (*change)(test::UiWorld&, Object& button, std::vector<std::string>& log);
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"nothing changes", [](test::UiWorld&, Object&, std::vector<std::string>&) {}, {}},
        {"the button moves away",
         [](test::UiWorld&, Object& b, std::vector<std::string>&) {
             // The button is 100 wide, so its left edge is now 250 units to the right of the
             // finger.
             b.getComponent<RectTransform>()->anchoredPosition = {300, 0};
         },
         {"Button:leave"}},
        {"the button's group stops blocking",
         [](test::UiWorld& ui, Object& b, std::vector<std::string>&) {
             // A group that blocks nothing lets the touch through, so to the finger the button is
             // gone although it is still drawn.
             ui.group(b, 1, true, false);
         },
         {"Button:leave"}},
        {"a picture comes on top",
         [](test::UiWorld& ui, Object&, std::vector<std::string>& log) {
             // As a later child of the canvas the cover lies above the button. The old element
             // hears its leave before the new one hears its enter.
             ui.image("Cover", {0, 0}, {200, 200}).object().addComponent<PointerProbe>().journal =
                 &log;
         },
         {"Button:leave", "Cover:enter"}},
        {"the button moves under a new parent in the same place",
         [](test::UiWorld& ui, Object& b, std::vector<std::string>& log) {
             // The holder's centre is that of the canvas, so the button's offset of zero still
             // puts it under the finger. The holder has no picture of its own: it is entered as a
             // new ancestor of the button, which itself gets neither leave nor enter.
             Object& holder = ui.element("Holder", {0, 0}, {10, 10});
             holder.addComponent<PointerProbe>().journal = &log;
             b.setParent(&holder, false);
         },
         {"Holder:enter"}},
    };
    for (const Case& c : cases) {
        test::UiWorld ui;
        std::vector<std::string> log;
        Object& b = ui.button("Button", {0, 0}, {100, 100}).object();
        b.addComponent<PointerProbe>().journal = &log;
        ui.frame({touch(test::at({0, 0}), TouchPhase::Began)});
        ui.frame({touch(test::at({0, 0}), TouchPhase::Stationary)});
        // Drops the enter and down of the opening frames. It comes before the change, so anything
        // the change itself writes would count too.
        log.clear();
        c.change(ui, b, log);
        ui.frame({touch(test::at({0, 0}), TouchPhase::Stationary)});
        EXPECT_EQ(log, c.events) << c.what;
    }
}

TEST(UiPointer, RawTouchesStayVisibleToTheGame) {
    test::UiWorld ui;
    ui.button("Button", {0, 0}, {480, 800});
    // The button fills the screen and so takes the touch, yet the game must still see it, with its
    // finger id of 3 unchanged.
    ui.frame({touch(test::at({0, 0}), TouchPhase::Began, 3)});
    ASSERT_EQ(ui.world.input().touchCount(), 1);
    EXPECT_EQ(ui.world.input().touches()[0].fingerId, 3);
}

TEST(UiPointer, AFingerThatStartedBeforeTheInterfaceDoesNotClick) {
    test::UiWorld ui;
    std::vector<std::string> log;
    ui.button("Button", {0, 0}, {100, 100}).object().addComponent<PointerProbe>().journal = &log;
    // The first touch the interface sees is already resting, with no Began before it. The button
    // is entered but never pressed, so lifting the finger gives a leave and neither up nor click.
    ui.frame({touch(test::at({0, 0}), TouchPhase::Stationary)});
    ui.frame({touch(test::at({0, 0}), TouchPhase::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:leave"}));
}

// Closes its own panel when the finger lifts, as a dismiss-on-touch card does.
class RemoveOnUp : public Component, public PointerUpHandler {
  public:
    // Removes the parent, and with it the very object whose handler is running, so the caller must
    // cope with the pressed button vanishing during the call. The object must have a parent.
    void onPointerUp(const PointerEvent&) override { world().remove(*object().parent()); }
};

TEST(UiPointer, AnUpHandlerThatRemovesThePanelEndsThePressQuietly) {
    test::UiWorld ui;
    Object& card = ui.element("Card", {0, 0}, {300, 300});
    Button& b = ui.button("Close", {0, 0}, {100, 100}, &card);
    b.object().addComponent<RemoveOnUp>();
    ui.tap(test::at({0, 0}));
    EXPECT_EQ(ui.world.find("Card"), nullptr);
    EXPECT_TRUE(ui.world.events().recorded("click").empty());
    // A further frame without touches has to run although the button that was pressed no longer
    // exists.
    ui.frame();
}

TEST(UiButton, CallsItsBoundHandlerWithEachArgumentKind) {
    test::UiWorld ui;
    Receiver& r = addReceiver(ui.world.createObject("GamePlay"));
    Object& panel = ui.element("PausePanel", {0, 0}, {10, 10});
    struct Case {
        const char* handler;
        HandlerBinding::Arg arg;
        const char* call;
    };
    for (auto c : {Case{"Pause", HandlerBinding::Arg::None, "Pause"},
                   Case{"Level", HandlerBinding::Arg::Int, "Level 7"},
                   Case{"Hide", HandlerBinding::Arg::Object, "Hide PausePanel"}}) {
        Button& b = ui.button("Button", {0, 0}, {100, 100});
        b.onClick.target = &r;
        b.onClick.handler = c.handler;
        b.onClick.arg = c.arg;
        // Both arguments are filled in for every row; the kind alone selects which one is passed.
        // "Pause" therefore ignores the 7 and the panel.
        b.onClick.intArg = 7;
        b.onClick.objectArg = &panel;
        r.calls.clear();
        ui.tap(test::at({0, 0}));
        EXPECT_EQ(r.calls, std::vector<std::string>{c.call}) << c.handler;
        // The button goes before the next row puts its own in the same place, so each tap meets
        // one button only.
        ui.world.remove(b.object());
        ui.frame();
    }
}

TEST(UiButton, ABrokenBindingLogsOneLineAndCallsNothing) {
    test::UiWorld ui;
    Object& gp = ui.world.createObject("GamePlay");
    Receiver& r = addReceiver(gp);
    Button& b = ui.button("Button", {0, 0}, {100, 100});
    b.onClick.target = &r;
    b.onClick.handler = "Level";
    // The mismatch is found when the button is clicked: the handler is not called with a made-up
    // value, and the log names the button's path, the handler and both sides of the disagreement.
    b.onClick.arg = HandlerBinding::Arg::None;  // the handler wants an integer
    ui.tap(test::at({0, 0}));
    EXPECT_TRUE(r.calls.empty());
    ASSERT_EQ(ui.world.log().lines().size(), 1u);
    EXPECT_EQ(ui.world.log().lines()[0],
              "Canvas/Button: click handler Level: Receiver.Level takes an integer, the "
              "binding gives no argument");

    // The wrong argument kind is still set, but the removed target is now what gets reported, so
    // that check comes first. The button itself stays usable and adds exactly one line.
    ui.world.remove(gp);
    ui.tap(test::at({0, 0}));
    ASSERT_EQ(ui.world.log().lines().size(), 2u);
    EXPECT_EQ(ui.world.log().lines()[1],
              "Canvas/Button: click handler Level: its target was removed");
}

TEST(UiButton, UnusableButtonsShowTheDisabledLookAndCallNothing) {
    test::UiWorld ui;
    Receiver& r = addReceiver(ui.world.createObject("GamePlay"));
    Button& b = ui.button("Button", {0, 0}, {100, 100});
    b.object().getComponent<Image>()->picture = {"up"};
    // The first look is shown while pressed and the third while the button cannot be used; the
    // normal one is the image's own picture, "up".
    b.setLooks({"down"}, {}, {"grey"});
    b.onClick.target = &r;
    b.onClick.handler = "Pause";
    b.interactable = false;
    ui.tap(test::at({0, 0}));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(b.shownPicture().name, "grey");
    b.interactable = true;
    EXPECT_EQ(b.shownPicture().name, "up");

    // A panel that stops blocking input (as it fades out) keeps its buttons' looks but not
    // their clicks.
    CanvasGroup& g = ui.group(*ui.canvas, 1, true, false);
    ui.tap(test::at({0, 0}));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(b.shownPicture().name, "up");
    // The group's flag greys the button although its own interactable is true, so the look follows
    // both.
    g.interactable = false;
    EXPECT_EQ(b.shownPicture().name, "grey");
    g.interactable = true;

    // Shows the pressed picture without any touch.
    b.showPressedPicture();
    EXPECT_EQ(b.shownPicture().name, "down");
}

TEST(UiLookup, FindsTheOneActiveElementByNameOrPath) {
    test::UiWorld ui;
    Object& a = ui.element("PanelA", {0, 0}, {10, 10});
    Object& b = ui.element("PanelB", {0, 0}, {10, 10});
    ui.element("OkButton", {-100, 0}, {80, 40}, &a);
    ui.element("OkButton", {100, 0}, {80, 40}, &b);
    Object& off = ui.element("Closed", {0, 0}, {10, 10});
    off.setActive(false);
    // Active and uniquely named, but it is still not found, because only elements under a canvas
    // count.
    ui.world.createObject("Loose");  // not under a canvas

    struct Case {
        const char* name;
        bool found;
        const char* why;
    };
    for (auto c :
         {Case{"PanelB/OkButton", true, ""}, Case{"Canvas/PanelA/OkButton", true, ""},
          Case{"OkButton", false, "2 active interface elements named \"OkButton\""},
          Case{"Closed", false, "no active interface element named \"Closed\""},
          Case{"Loose", false, "no active interface element named \"Loose\""},
          Case{"nelB/OkButton", false, "no active interface element named \"nelB/OkButton\""}}) {
        // Stays empty when the lookup succeeds and otherwise holds the reason. A path may start
        // below the root, but each part must be a whole name: "nelB" does not match "PanelB".
        std::string why;
        auto r = uiScreenRect(ui.world, c.name, why);
        EXPECT_EQ(r.has_value(), c.found) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    std::string why;
    // The centre is (240 + 100, 400); half of 80×40 taken off leaves (300, 380).
    EXPECT_EQ(*uiScreenRect(ui.world, "PanelB/OkButton", why), (Rect{300, 380, 80, 40}));
}

}  // namespace
}  // namespace tf
