// The interface pictures come in two atlases: at their own size for screens no larger than the
// interface's reference layout, at twice it for the rest. Both give each picture the same size
// and borders in its own units, so no layout moves with the atlas; a broken atlas keeps the
// pictures loaded before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "gui/gui_world.h"
#include "hosts/gl/picture_atlas.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(TF_BINARY).parent_path() / "built_assets" / "pictures";

TEST(PictureAtlas, SmallScreensGetThePicturesAtTheirOwnSizeWithTheSameUnits) {
    auto world = test::guiWorld("gui_pixels.json");
    DesktopHost host(*world, DesktopOptions{});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;  // its GL context is current from here on
    PictureAtlas small, large;
    ASSERT_TRUE(small.load(kPictures.string(), error, 1.0f)) << error;
    ASSERT_TRUE(large.load(kPictures.string(), error, 1.25f)) << error;
    EXPECT_EQ(small.scale(), 1.0f);
    EXPECT_EQ(large.scale(), 2.0f);
    EXPECT_FALSE(small.needsLarger(1.0f));
    EXPECT_TRUE(small.needsLarger(1.01f));
    EXPECT_FALSE(large.needsLarger(3.0f));

    std::ifstream in(kPictures / "atlas.json");
    const nlohmann::json names = nlohmann::json::parse(in)["pictures"];
    ASSERT_EQ(small.size(), names.size());
    ASSERT_EQ(large.size(), names.size());
    for (const auto& [name, _] : names.items()) {
        const PictureAtlas::Picture* s = small.find(name);
        const PictureAtlas::Picture* l = large.find(name);
        ASSERT_TRUE(s && l) << name;
        // Rasterising rounds each side to whole pixels: at most one unit apart.
        EXPECT_NEAR(s->size.x, l->size.x, 1.0f) << name;
        EXPECT_NEAR(s->size.y, l->size.y, 1.0f) << name;
        EXPECT_EQ(s->border, l->border) << name;
    }
}

TEST(PictureAtlas, ABrokenSmallAtlasKeepsThePicturesLoadedBefore) {
    auto world = test::guiWorld("gui_pixels.json");
    DesktopHost host(*world, DesktopOptions{});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    const fs::path folder = fs::temp_directory_path() / "tf_picture_atlas_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* f : {"atlas.json", "atlas.png", "atlas_1x.png"})
        fs::copy_file(kPictures / f, folder / f);
    std::ofstream(folder / "atlas_1x.json")
        << R"({"pictures": {"heart": {"rect": [0, 0, "wide", 8]}},
                                                    "width": 8, "height": 8})";

    PictureAtlas atlas;
    ASSERT_TRUE(atlas.load(folder.string(), error, 2.0f)) << error;
    const size_t count = atlas.size();
    EXPECT_FALSE(atlas.load(folder.string(), error, 1.0f));
    EXPECT_NE(error.find("atlas_1x.json"), std::string::npos) << error;
    EXPECT_EQ(atlas.size(), count);
    EXPECT_EQ(atlas.scale(), 2.0f);
    EXPECT_NE(atlas.find("heart"), nullptr);
    fs::remove_all(folder);
}

// The window decodes its atlas on a thread while it opens and uploads it once its context is
// current; the screen may then want the other atlas, or the files may be gone.
TEST(PictureAtlas, AnAtlasDecodedOnAnotherThreadUploadsLaterOrFailsKeepingThePictures) {
    auto world = test::guiWorld("gui_pixels.json");
    DesktopHost host(*world, DesktopOptions{});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    auto pending = std::async(std::launch::async, PictureAtlas::decode, kPictures.string(), 2.0f);
    PictureAtlas::Decoded decoded = pending.get();
    EXPECT_EQ(decoded.file, PictureAtlas::fileFor(kPictures.string(), 2.0f));
    EXPECT_NE(decoded.file, PictureAtlas::fileFor(kPictures.string(), 1.0f));
    PictureAtlas atlas;
    ASSERT_TRUE(atlas.adopt(std::move(decoded), error)) << error;
    EXPECT_EQ(atlas.scale(), 2.0f);
    EXPECT_NE(atlas.texture(), 0u);
    const size_t count = atlas.size();

    const std::string gone = (fs::temp_directory_path() / "tf_no_such_pictures").string();
    EXPECT_FALSE(atlas.adopt(PictureAtlas::decode(gone, 1.0f), error));
    EXPECT_NE(error.find("atlas.json: cannot read"), std::string::npos) << error;
    EXPECT_EQ(atlas.size(), count);
    EXPECT_EQ(atlas.scale(), 2.0f);
}

}  // namespace
}  // namespace tf
