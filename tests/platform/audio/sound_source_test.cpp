/*
 * Follows a SoundSource's calls through the Audio system down to the null device. Two records are
 * compared with what the tests asked for: the world's event log, which tells what happened to a
 * source, and the device's call list, which tells what reached its voices. Time passes through
 * runFrames, and the null device moves its voices along without playing them. The fixture must set
 * up recording and Audio before it makes a source, since a source may start playing as soon as it
 * is attached.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "support/recorder.h"

using namespace tf;
using tf::test::runFrames;

namespace {

// A world with the sound service on its null device, recording events. Sounds come from the
// game's own assets: "tick" lasts 0.06 s, "explosion" 1 s.
class SoundWorld : public ::testing::Test {
  protected:
    SoundWorld() {
        w.log().setQuiet(true);
        // Recording has to be on before source() runs, or the event of a play-on-awake source
        // would be missed.
        w.events().setRecording(true);
        audio = &w.addSystem<Audio>(w);
    }

    // The objects are built detached so that the sound's name, loop and playOnAwake are set before
    // attach wakes the source; set later, playOnAwake would come too late. The parent gives events
    // a path such as "Enemy/Speaker".
    SoundSource& source(const char* sound, bool loop = false, bool playOnAwake = false,
                        const char* parent = "Enemy") {
        Object& root = w.createDetached(parent);
        Object& o = w.createDetached("Speaker");
        o.setParent(&root, false);
        auto& s = o.addComponent<SoundSource>();
        s.sound.name = sound;
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        w.attach(root, Residence::Scene);
        return s;
    }

    // The cast holds only while a NullAudioDevice is installed, so a test that installs another
    // kind of device must not use this helper or deviceActions.
    NullAudioDevice& device() { return static_cast<NullAudioDevice&>(audio->device()); }

    std::vector<std::string> soundEvents() {
        std::vector<std::string> out;
        for (auto& e : w.events().recorded()) {
            const std::string kind = e["event"];
            // rfind with position 0 matches at the start of the string only, so this is a prefix
            // test that skips the other events of the world.
            if (kind.rfind("sound ", 0) == 0)
                out.push_back(kind + " " + std::string(e["object"]) + " " +
                              std::string(e["sound"]));
        }
        return out;
    }

    std::vector<std::string> deviceActions() {
        std::vector<std::string> out;
        for (auto& c : device().calls()) out.push_back(c.action);
        return out;
    }

    World w;
    Audio* audio = nullptr;
};

}  // namespace

TEST_F(SoundWorld, PlayPauseResumeRestartAndStopAreLoggedAndReachTheDevice) {
    SoundSource& s = source("explosion");
    s.play();
    runFrames(w, 6);  // 0.1 s in
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    runFrames(w, 60);  // a paused voice holds its place
    s.play();          // resumes
    EXPECT_TRUE(s.isPlaying());
    runFrames(w, 6);
    // The first recorded call is the first play, so it names the original voice. That voice has
    // run 6 + 6 frames, 0.2 s; the 60 paused frames add nothing.
    const VoiceId first = device().calls().front().voice;
    EXPECT_NEAR(device().position(first), 0.2, 1e-3);
    s.play();  // restarts from the start on a fresh voice
    EXPECT_FALSE(device().isPlaying(first));
    s.stop();
    EXPECT_FALSE(s.isPlaying());

    // Resuming and restarting are both logged as "sound played". The device tells them apart: a
    // resume is one call on the same voice, a restart a stop and then a play, so five events stand
    // against six actions.
    EXPECT_EQ(soundEvents(), (std::vector<std::string>{
                                 "sound played Enemy/Speaker explosion",
                                 "sound paused Enemy/Speaker explosion",
                                 "sound played Enemy/Speaker explosion",
                                 "sound played Enemy/Speaker explosion",
                                 "sound stopped Enemy/Speaker explosion",
                             }));
    EXPECT_EQ(deviceActions(),
              (std::vector<std::string>{"play", "pause", "resume", "stop", "play", "stop"}));
}

TEST_F(SoundWorld, SoundRunsInRealTimeWhateverTheTimeScale) {
    SoundSource& once = source("explosion");
    SoundSource& looped = source("tick", true, false, "Counter");
    w.clock().setTimeScale(0);  // the game is paused; sound is not
    once.play();
    looped.play();
    // 54 frames are 0.9 s, just short of the explosion's 1 s; 7 more make 61 frames, about 1.02 s.
    // Without looping, the tick would have ended after 4 frames.
    runFrames(w, 54);  // 0.9 s
    EXPECT_TRUE(once.isPlaying());
    runFrames(w, 7);  // past 1 s
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());  // 0.06 s long, looping for a second now
    w.clock().setTimeScale(4);
    runFrames(w, 1);
    EXPECT_TRUE(looped.isPlaying());
}

TEST_F(SoundWorld, PlayOnAwakeStartsWithTheObjectAndDisablingEndsQuietly) {
    SoundSource& s = source("explosion", false, true);
    EXPECT_TRUE(s.isPlaying());
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device().voiceCount(), 0u);
    s.play();                    // a disabled source does nothing
    s.object().setActive(true);  // and plays again on its own when it comes back
    EXPECT_TRUE(s.isPlaying());
    // Two entries cover the whole test: one for waking and one for coming back. Neither the
    // disabling nor the play() on a disabled source records anything.
    EXPECT_EQ(soundEvents(), (std::vector<std::string>{"sound played Enemy/Speaker explosion",
                                                       "sound played Enemy/Speaker explosion"}));
}

TEST_F(SoundWorld, VolumeChangesReachAPlayingVoice) {
    SoundSource& s = source("tick", true);
    s.volume = 0.5f;
    s.play();
    // The last call concerns the voice just started, which already carries the volume set before
    // play().
    const VoiceId v = device().calls().back().voice;
    EXPECT_FLOAT_EQ(device().volume(v), 0.5f);
    s.setVolume(0.3f);
    EXPECT_FLOAT_EQ(device().volume(v), 0.3f);
    s.volume = 0.1f;  // written as a field, as a fade does
    // setVolume reaches the voice at once, but a plain write to the field is passed on by the next
    // frame.
    runFrames(w, 1);
    EXPECT_FLOAT_EQ(device().volume(v), 0.1f);
    s.setVolume(7);
    // Volume is held to at most 1, so the 7 is stored as 1.
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
}

TEST_F(SoundWorld, MissingSoundIsLoggedAndSilentButThePlayIsRecorded) {
    SoundSource& s = source("no_such_sound");
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // The event records the request, so it appears even though no voice was started; the failure
    // itself shows as a single log line.
    EXPECT_EQ(soundEvents(),
              (std::vector<std::string>{"sound played Enemy/Speaker no_such_sound"}));
    ASSERT_EQ(w.log().lines().size(), 1u);
    EXPECT_NE(w.log().lines()[0].find("no_such_sound"), std::string::npos);
}

TEST_F(SoundWorld, ACopyOfAPlayingSourceStartsSilent) {
    SoundSource& s = source("explosion", true);
    s.play();
    Object* copy = w.instantiate(s.object());
    ASSERT_TRUE(copy);
    SoundSource* c = copy->getComponent<SoundSource>();
    EXPECT_FALSE(c->isPlaying());
    // Stopping the copy must not touch the original. If the copy had taken over the voice id along
    // with the other fields, this call would silence the source it was made from.
    c->stop();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SoundWorld, ReplacingTheDeviceLeavesSourcesReadyToPlayAgain) {
    SoundSource& s = source("tick", true);
    s.play();
    audio->setMasterVolume(0.4f);
    audio->setDevice(std::make_unique<NullAudioDevice>());
    // The source's voice lived on the old device, so it now reads as not playing, and the next
    // play() starts a new voice. The master volume outlives the swap.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.4f);
    s.play();
    EXPECT_TRUE(s.isPlaying());
}
