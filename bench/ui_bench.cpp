// Interface cost per frame: the draw list a host asks for, and the touch test a held finger
// causes every frame (steering holds one for the whole level). Interface size is fixed at a
// results panel's worth of widgets; the scene around it grows, which the interface cost should
// barely notice. Reported per frame at two scene sizes.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"

namespace {

constexpr int kWidgets = 120;

void buildScene(tf::World& w, int sceneObjects) {
    for (int i = 0; i < sceneObjects; ++i) w.createObject("Scenery");
    tf::Object& canvas = w.createObject("Canvas");
    canvas.addComponent<tf::Canvas>();
    for (int i = 0; i < kWidgets; ++i) {
        tf::Object& o = w.createObject("Widget", &canvas);
        auto& rt = o.addComponent<tf::RectTransform>();
        rt.anchoredPosition = {float(i % 10) * 40 - 200, float(i / 10) * 50 - 300};
        rt.sizeDelta = {36, 40};
        if (i % 2)
            o.addComponent<tf::Image>();
        else
            o.addComponent<tf::Text>().text = "Stars 120";
    }
}

void BM_UiDrawList(benchmark::State& state) {
    tf::World w;
    buildScene(w, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tf::uiDrawables(w));
}

void BM_UiTouchTest(benchmark::State& state) {
    tf::World w;
    buildScene(w, int(state.range(0)));
    tf::PointerInput input(w);
    for (auto _ : state) benchmark::DoNotOptimize(input.elementAt({240, 400}));
}

}  // namespace

BENCHMARK(BM_UiDrawList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiTouchTest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
