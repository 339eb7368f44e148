/*
 * Every text in the world is restyled from one kept component that listens to the level start
 * notification. Creation registers two handlers, the first emptying the results captions and the
 * second recolouring all texts; the first start also sets the font size. Both lists are rebuilt on
 * each pass, because a scene load replaces the texts they refer to.
 */
#include "menus/fonts_size_management.h"

#include <algorithm>
#include <array>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/ui/text.h"

namespace tf {

namespace {

// The results buttons whose captions are cleared at every level start, in this order.
constexpr std::array<std::string_view, 4> kResultsButtons{"TryAgainButton", "Back2MenuButton",
                                                          "RestartButton", "NextButton"};

}  // namespace

void fontsSizeManagement::describe(Fields& f) {
    f.priv("texts", texts);
    f.priv("allObj", allObj);
    f.pub("color", color);
}

// A second copy returns before it registers anything, so each level start runs the two handlers
// once, not once per copy.
void fontsSizeManagement::onCreate() {
    if (instance) {
        removeSelf();
        return;
    }
    instance = Ref<fontsSizeManagement>(this);
    world().keepOnLoad(object());
    onSceneChange.add(*this, [this] { GetFonts(); });
    onSceneChange.add(*this, [this] { findAllText(); });
}

// The size is set only here: texts that arrive with later scenes get the colour from `findAllText`
// but keep their own size.
void fontsSizeManagement::onStart() {
    allObj = collectTexts();
    for (const Ref<Text>& text : allObj) {
        text->fontSize = kFontSize;
        text->color = color;
    }
}

void fontsSizeManagement::onDestroy() {
    onSceneChange.remove(*this);
    // The identity test keeps a departing copy from clearing the reference to the kept instance.
    if (instance.get() == this) instance.reset();
}

void fontsSizeManagement::GetFonts() {
    texts.clear();
    for (std::string_view name : kResultsButtons) {
        const Object* button = FindInActiveObjectByName(name);
        if (!button) continue;
        if (Text* caption = button->getComponentInChildren<Text>()) texts.emplace_back(caption);
    }
    // The results panel writes "menu" into the next button's caption at the end of the last level,
    // well after this clearing.
    for (const Ref<Text>& text : texts) text->text.clear();
}

void fontsSizeManagement::findAllText() {
    allObj = collectTexts();
    for (const Ref<Text>& text : allObj) text->color = color;
}

Object* fontsSizeManagement::FindInActiveObjectByName(std::string_view name) const {
    for (Object* o : world().allObjects())
        if (o->hideFlags() == HideFlags::None && o->name() == name) return o;
    return nullptr;
}

std::vector<Ref<Text>> fontsSizeManagement::collectTexts() const {
    std::vector<Ref<Text>> found;
    for (Object* o : world().allObjects())
        for (Text* text : o->getComponents<Text>()) found.emplace_back(text);
    return found;
}

}  // namespace tf
