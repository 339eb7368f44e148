// A button whose label lights up while a finger presses or hovers it, and turns back when the
// finger lifts or slides off.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_events.h"

namespace tf {

class Text;

class ChangeButtonTextColor : public Component,
                              public PointerDownHandler,
                              public PointerUpHandler,
                              public PointerEnterHandler,
                              public PointerLeaveHandler {
  public:
    Color normalTextColor{1, 1, 1, 1};
    Color highlightTextColor{1, 1, 1, 1};

    void describe(Fields& f) override;
    void onStart() override;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerLeave(const PointerEvent& e) override;

  private:
    void recolour(const Color& colour);

    // The first text on the object or below it, found before the first frame.
    Ref<Text> buttonText;
};

}  // namespace tf
