// The level's scrolling camera and the fence around the play area.
//
// At creation the camera fits its vertical field of view to the screen (a taller screen than
// the reference widens it in proportion), stands at the level's start and moves its four bound
// children ("TopBound", "BottomBound", "LeftBound", "RightBound", colliders on the layer
// "Bound") to the edges of the view. Move() gives it a heavy body (mass 1,000,000) so that
// the bounds, riding on it, push the vehicle and are never pushed back; from then on every
// fixed step sets its velocity to (0, 0, speed × step) until the top edge of the view, taken
// at the end marker's depth, reaches the end marker. There it stops for the rest of the level.
//
// The bound queries answer with the world z of the view's lower (or upper) edge at a depth:
// the depth of a given point, or, without a point, the start marker's height above the camera.
// Level scenes therefore set the start marker's y to the camera's y plus the depth of the
// vehicle's plane at the lower edge of the view (docs/scenes.md), so both queries agree there.
#pragma once

#include "enemies/scrolling_view.h"
#include "level/scene_change_action.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class Camera;
class Object;
class Rigidbody;

class GameCamera : public ScrollingView {
  public:
    // Raised at the start of every level (before the first frame of its camera): whoever
    // restyles a new scene listens.
    static inline SceneChangeAction onSceneChange;

    float targetWidth = 480;   // the reference screen, pixels
    float targetHeight = 800;  // the reference screen, pixels
    Ref<Object> levelStartPosition;
    Ref<Object> levelEndPosition;
    float speed = 10;  // scroll speed factor: world units per second = speed × fixed step

    // The field of view kept so that a screen as wide as the reference sees as much across as
    // the reference screen does. Kept between 1° and 150°; a screen or reference without
    // a size, or a field of view that is not a number, leaves the field of view as it is.
    static float fittedFieldOfView(float fieldOfView, float targetWidth, float targetHeight,
                                   float screenWidth, float screenHeight);

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFixedStep() override;

    // World z of the view's lower edge at depth (start marker y − camera y).
    float getLowerBound() const override;
    // World z of the view's upper edge at the same depth.
    float getUpperBound() const;
    // World z of the view's lower edge at the camera-space depth of `position`.
    float getLowerBound(vec3 position) const override;
    float scrollSpeed() const override { return speed; }
    // Starts the scroll; called once per level at the start of play.
    void Move();

    // True from Move() until the stop at the end marker.
    bool scrolling() const { return canMove && !stopped_; }

  private:
    bool isLevelNotEnded() const;
    void SetBoundColliders();

    Camera* camera() const;
    float startDepth() const;
    float depthOf(vec3 position) const;
    vec3 viewportToWorld(vec3 viewport) const;

    bool canMove = false;

    // Working state, not registered: the body Move() added, and whether the stop at the end
    // marker has been reported.
    Ref<Rigidbody> body_;
    bool stopped_ = false;
};

}  // namespace tf
