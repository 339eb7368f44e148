// The interface pictures come in two atlases: at their own size for screens no larger than the
// interface's reference layout, at twice it for the rest. Both give each picture the same size
// and borders in its own units, so no layout moves with the atlas; a broken atlas keeps the
// pictures loaded before it. Each atlas has a page of what levels draw and one of what only
// the menu draws, uploaded on first use and given back when idle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <vector>

#include "gui/gui_world.h"
#include "hosts/gl/picture_atlas.h"
#include "platform/core/log.h"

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
    for (const char* f : {"atlas.json", "atlas.png", "atlas_menu.png", "atlas_1x.png"})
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
    auto pending = std::async(std::launch::async,
                              [] { return PictureAtlas::decode(kPictures.string(), 2.0f); });
    PictureAtlas::Decoded decoded = pending.get();
    EXPECT_EQ(decoded.file, PictureAtlas::fileFor(kPictures.string(), 2.0f));
    EXPECT_NE(decoded.file, PictureAtlas::fileFor(kPictures.string(), 1.0f));
    PictureAtlas atlas;
    ASSERT_TRUE(atlas.adopt(std::move(decoded), error)) << error;
    EXPECT_EQ(atlas.scale(), 2.0f);
    EXPECT_EQ(atlas.pagesUploaded(), atlas.pageCount());
    const size_t count = atlas.size();

    const std::string gone = (fs::temp_directory_path() / "tf_no_such_pictures").string();
    EXPECT_FALSE(atlas.adopt(PictureAtlas::decode(gone, 1.0f), error));
    EXPECT_NE(error.find("atlas.json: cannot read"), std::string::npos) << error;
    EXPECT_EQ(atlas.size(), count);
    EXPECT_EQ(atlas.scale(), 2.0f);
}

// Every picture a level's interface names sits on the first page, so a level uploads that
// page alone; a menu picture's page comes when it is first drawn and goes when it is idle.
TEST(PictureAtlas, AMenuPageIsUploadedOnFirstUseAndGivenBackWhenIdle) {
    auto world = test::guiWorld("gui_pixels.json");
    DesktopHost host(*world, DesktopOptions{});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;

    // Every picture the levels' interface template names, found as its "picture" values.
    std::ifstream ui(assetsRoot() / "templates" / "level_ui.json");
    std::vector<std::string> levelPictures;
    std::vector<const nlohmann::json*> todo;
    const nlohmann::json uiJson = nlohmann::json::parse(ui);
    todo.push_back(&uiJson);
    while (!todo.empty()) {
        const nlohmann::json* v = todo.back();
        todo.pop_back();
        if (v->is_object())
            if (auto it = v->find("picture"); it != v->end() && it->is_string())
                levelPictures.push_back(it->get<std::string>());
        if (v->is_structured())
            for (const auto& child : *v) todo.push_back(&child);
    }
    ASSERT_GE(levelPictures.size(), 10u);
    for (float uiScale : {1.0f, 2.0f}) {
        PictureAtlas atlas;
        ASSERT_TRUE(
            atlas.adopt(PictureAtlas::decode(kPictures.string(), uiScale, {"heart"}), error))
            << error;
        ASSERT_EQ(atlas.pageCount(), 2u);
        EXPECT_EQ(atlas.pagesUploaded(), 1u);
        levelPictures.push_back("bar");  // the adverts' banner, named by the host
        for (const std::string& name : levelPictures) {
            ASSERT_NE(atlas.find(name), nullptr) << name;
            EXPECT_EQ(atlas.find(name)->page, 0) << name;
        }
        const PictureAtlas::Picture* vehicle = atlas.find("vehicle_2");
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->page, 1);

        // Drawing from the menu page uploads it and leaves the caller's texture bound.
        GLuint mine = 0;
        glGenTextures(1, &mine);
        glBindTexture(GL_TEXTURE_2D, mine);
        const GLuint menuPage = atlas.texture(*vehicle);
        EXPECT_NE(menuPage, 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), mine);
        EXPECT_EQ(atlas.pagesUploaded(), 2u);

        // Only the level's page drawn from: the menu's goes after kIdleFrames, and comes back
        // on its next use.
        const PictureAtlas::Picture* heart = atlas.find("heart");
        for (int f = 0; f < PictureAtlas::kIdleFrames; ++f) {
            atlas.texture(*heart);
            atlas.endFrame();
        }
        EXPECT_EQ(atlas.pagesUploaded(), 2u);
        atlas.texture(*heart);
        atlas.endFrame();
        EXPECT_EQ(atlas.pagesUploaded(), 1u);
        EXPECT_NE(atlas.texture(*vehicle), 0u);
        EXPECT_EQ(atlas.pagesUploaded(), 2u);
        glDeleteTextures(1, &mine);
    }
}

// A page whose file is gone, or not the size its description gives, draws its pictures as
// plain rectangles (texture 0, one message) and leaves the other page working.
TEST(PictureAtlas, AMissingOrWrongSizedPageLeavesTheOtherPageWorking) {
    auto world = test::guiWorld("gui_pixels.json");
    DesktopHost host(*world, DesktopOptions{});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    const fs::path folder = fs::temp_directory_path() / "tf_picture_atlas_pages_test";
    for (const char* broken : {"gone", "wrong size"}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* f : {"atlas.json", "atlas.png"}) fs::copy_file(kPictures / f, folder / f);
        if (std::string(broken) == "wrong size")
            fs::copy_file(kPictures / "atlas.png", folder / "atlas_menu.png");

        PictureAtlas atlas;
        ASSERT_TRUE(atlas.adopt(PictureAtlas::decode(folder.string(), 2.0f, {"heart"}), error))
            << broken << ": " << error;
        Log& log = world->log();
        const size_t before = log.lines().size();
        const PictureAtlas::Picture* vehicle = atlas.find("vehicle_2");
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(atlas.texture(*vehicle, &log), 0u) << broken;
        EXPECT_EQ(atlas.texture(*vehicle, &log), 0u) << broken;
        ASSERT_EQ(log.lines().size(), before + 1) << broken;
        EXPECT_NE(log.lines().back().find("atlas_menu.png"), std::string::npos)
            << log.lines().back();
        EXPECT_NE(atlas.texture(*atlas.find("heart"), &log), 0u) << broken;

        // Decoding a broken page up front fails the whole load, as a broken atlas does.
        EXPECT_FALSE(atlas.adopt(PictureAtlas::decode(folder.string(), 2.0f), error)) << broken;
        EXPECT_NE(error.find("atlas_menu.png"), std::string::npos) << error;
        EXPECT_EQ(atlas.pageCount(), 2u);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tf
