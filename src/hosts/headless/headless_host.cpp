#include "hosts/headless/headless_host.h"

#include "platform/ads/ads.h"
#include "platform/core/world.h"
#include "platform/render/model_library.h"
#include "platform/render/visibility.h"

namespace tf {

HeadlessHost::HeadlessHost(World& world, int width, int height)
    : world_(world), width_(width), height_(height) {
    world_.setHost(this);
}

HeadlessHost::~HeadlessHost() {
    if (world_.host() == this) world_.setHost(nullptr);
    if (modelDetail_) models().setDetail(*modelDetail_);
}

void HeadlessHost::buildModelBoundsOnly() {
    // Of a model only its box is read (the cull), so the library builds the positions alone.
    // The file is still checked whole, so a broken one fails the same.
    if (!modelDetail_) modelDetail_ = models().detail();
    models().setDetail(MeshDetail::Positions);
}

void HeadlessHost::openUrl(const std::string&) {
    // Nothing to open: the world has already recorded the address in the event log.
}

void HeadlessHost::setCullOnDemand(bool on) {
    if (Visibility* v = world_.system<Visibility>()) v->setOnDemand(on);
}

void HeadlessHost::setRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    if (recorder_)
        recorder_->listen(tracker_);
    else
        tracker_.setListener(nullptr);
}

void HeadlessHost::step() {
    bool back = false, pause = false;
    const uint64_t frame = world_.frameCount() + 1;
    if (recorder_) recorder_->setFrame(frame);
    script_.apply(frame, tracker_, back, taps_, world_.events(), &keys_);
    keys_.frame(world_, frameTime_, tracker_, back, pause);
    if (provider_) provider_(tracker_);
    if (recorder_) recorder_->keys(back, pause);
    // An advert card, while it shows, takes the touches for itself.
    deliverInput(world_, tracker_.takeFrame(), back);
    world_.input().setPauseDown(pause);
    world_.beginFrame(frameTime_);
    // Where a window host draws: with no GPU, only the before-render hooks run, so that what
    // depends on them (the water's cameras) behaves the same headless.
    if (Visibility* v = world_.system<Visibility>()) v->runBeforeRenderHooks();
    if (afterFrame_) afterFrame_(world_.frameCount());
    world_.endFrame();
}

int HeadlessHost::run(const RunLimits& limits) {
    const uint64_t start = world_.frameCount();
    while (!world_.quitRequested()) {
        const uint64_t done = world_.frameCount() - start;
        if (limits.frames && done >= limits.frames) break;
        if (limits.seconds > 0 && double(done) * frameTime_ + 1e-9 >= limits.seconds) break;
        step();
    }
    return world_.exitCode();
}

}  // namespace tf
