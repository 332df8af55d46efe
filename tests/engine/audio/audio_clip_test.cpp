/*
 * Writes small sound files under an asset root and checks how clips decode, are cached, fail to
 * load and pass through scene data. Loading a path again gives the same clip, so the tests compare
 * references directly, and a failed load gives an empty reference and a log line. Components name
 * clips by path, and those references are followed through loading a scene, copying an object and
 * dumping a component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

using engine::AudioClip;

class AudioClipTest : public ::testing::Test {
protected:
    // Clip and scene paths in the tests are relative to this root, so it has to be added before
    // anything is loaded.
    void SetUp() override { engine::Assets::AddRoot(dir.path()); }
    trombel::test::TempDir dir;
};

TEST_F(AudioClipTest, DecodesWavAndOggWithTheirShape) {
    struct Case {
        const char* path;
        int format;
        int rate;
        int channels;
        double seconds;
    };
    // The cases mix 16-bit, float and compressed files with different rates and channel counts, so
    // a value fixed in the decoder would show up.
    for (Case c : {Case{"sounds/decode-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5},
                   Case{"sounds/decode-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 0.25},
                   Case{"sounds/decode-music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 1.0}}) {
        trombel::test::WriteTone(dir.path() / c.path, c.seconds, c.rate, c.channels, c.format);
        auto clip = AudioClip::Load(c.path);
        // Has to be an ASSERT, because the lines after it dereference the clip.
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->SampleRate(), c.rate) << c.path;
        EXPECT_EQ(clip->Channels(), c.channels) << c.path;
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3) << c.path;
        // Samples holds a value per channel for each frame: 0.25 s at 48000 Hz in stereo is 12000
        // frames and 24000 values.
        EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(clip->Frames() * c.channels)) << c.path;
        EXPECT_EQ(clip, AudioClip::Load(c.path)) << "decoded once, then cached";
    }
}

TEST_F(AudioClipTest, MissingOrUnplayableFilesAreAbsentWithALogLine) {
    dir.Write("sounds/not-a-sound.wav", "plain text");
    trombel::test::WriteTone(dir.path() / "sounds/six-channels.wav", 0.1, 44100, 6);
    std::vector<std::string> lines;
    auto previous = engine::log::SetSink([&](engine::log::Level, std::string_view t) { lines.emplace_back(t); });
    for (const char* path : {"sounds/nowhere.wav", "sounds/not-a-sound.wav", "sounds/six-channels.wav"}) {
        // Emptied for each path, so the count of one below belongs to a single load.
        lines.clear();
        EXPECT_FALSE(AudioClip::Load(path)) << path;
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    }
    engine::log::SetSink(previous);
}

TEST_F(AudioClipTest, SoundFileAppearingLaterIsFound) {
    auto previous = engine::log::SetSink([](engine::log::Level, std::string_view) {});
    // This failure must not be remembered, or the second Load would still come back empty once the
    // file exists. The empty sink hides the log line it causes.
    EXPECT_FALSE(AudioClip::Load("sounds/late.wav"));
    engine::log::SetSink(previous);
    trombel::test::WriteTone(dir.path() / "sounds/late.wav", 0.1);
    EXPECT_TRUE(AudioClip::Load("sounds/late.wav"));
}

// Holds a single clip and a list of clips, so both kinds of field can be read from a scene.
class ClipHolder : public engine::Component {
    ENGINE_COMPONENT(ClipHolder)
public:
    engine::AudioClipRef audioButton;
    std::vector<engine::AudioClipRef> audioList;
    template <class V>
    void Fields(V& v) {
        // The names given here are the keys used in the scene's JSON.
        v("audioButton", audioButton);
        v("audioList", audioList);
    }
};
ENGINE_REGISTER_COMPONENT(ClipHolder)

TEST_F(AudioClipTest, DataFilesNameClipsAndListsOfClipsByPath) {
    trombel::test::WriteTone(dir.path() / "sounds/field-button.wav", 0.1);
    trombel::test::WriteTone(dir.path() / "sounds/field-coin.wav", 0.2);
    // The null in the list has to keep its place as an empty reference, so the list loads with
    // three entries and the button clip stays last.
    dir.Write("scenes/clips.json", R"({"objects": [
        {"name": "Camera", "components": [
            {"type": "AudioSource", "clip": "sounds/field-coin.wav", "pitch": 0.75, "loop": true,
             "playOnAwake": false},
            {"type": "ClipHolder", "audioButton": "sounds/field-button.wav",
             "audioList": ["sounds/field-coin.wav", null, "sounds/field-button.wav"]}]}]})");
    engine::World world;
    world.LoadScene("clips");
    auto* holder = world.FindComponent<ClipHolder>();
    ASSERT_TRUE(holder && holder->audioButton);
    EXPECT_EQ(holder->audioButton->Path(), "sounds/field-button.wav");
    ASSERT_EQ(holder->audioList.size(), 3u);
    EXPECT_EQ(holder->audioList[0], AudioClip::Load("sounds/field-coin.wav"));
    EXPECT_FALSE(holder->audioList[1]);
    auto* source = world.FindComponent<engine::AudioSource>();
    // Two components that name the same path share one clip.
    EXPECT_EQ(source->clip, holder->audioList[0]);
    EXPECT_FLOAT_EQ(source->pitch, 0.75f);

    // The copy must refer to the same clips as the original, including the empty entry in the
    // list.
    engine::Object* copy = world.Instantiate(*world.Find("Camera"));
    EXPECT_EQ(copy->GetComponent<engine::AudioSource>()->clip, source->clip);
    EXPECT_EQ(copy->GetComponent<ClipHolder>()->audioList, holder->audioList);
    // A dump gives the clip as its path, the same form the scene file uses.
    EXPECT_EQ(engine::DumpComponent(*source)["clip"], "sounds/field-coin.wav");
}

}  // namespace
