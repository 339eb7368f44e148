// The small steps the level's panels are shown and hidden with; each skips a missing panel.
#pragma once

#include "platform/anim/animation.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"

namespace tf {

// Fully shown and taking input, or invisible and letting input through.
inline void showPanel(CanvasGroup* panel, bool shown) {
    if (!panel) return;
    panel->alpha = shown ? 1.0f : 0.0f;
    panel->blocksInput = shown;
}

// Plays one of the panel's clips ("show_panel", "hide_panel"); a panel without clips stays.
inline void playClip(CanvasGroup* panel, const char* clip) {
    if (!panel) return;
    if (auto* clips = panel->object().getComponent<Animation>()) clips->play(clip);
}

inline void activate(CanvasGroup* panel) {
    if (panel) panel->object().setActive(true);
}

}  // namespace tf
