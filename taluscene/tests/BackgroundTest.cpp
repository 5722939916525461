// Backgrounds of bitmap targets painted under the scene: clear colour, gradient stripes and
// the image fit styles, read back from the DIB section.
#include "GLFixture.h"

#include "core/DibUtil.h"
#include "core/RenderAction.h"

#include "TestEnvironment.h"

#include "gdi/GdiApi.h"

#include <filesystem>
#include <string>

using scenetest::DibSection;

namespace {

class BitmapTarget : public ::testing::Test {
protected:
    BitmapTarget() : dib(100, 50), device(dib.hdc)
    {
        CVGLRenderArea::SetInflateWorld(0);
        area = new CVGLRenderArea(&device);
        area->SetRenderAreaToBitmap(1);
        action = new CVRenderAction(area);
        action->SetViewport(0, 0, 100, 50);
        action->SetClearColor(0, 0, 1, 1);
        root->Ref();
    }
    ~BitmapTarget() override
    {
        root->Unref();
        delete action;
        DeleteObject(image);
        CVGLRenderArea::SetInflateWorld(1);
    }
    // A 20 x 10 bitmap, red with a green top row.
    std::string MakeImage(int width = 20, int height = 10)
    {
        const BITMAPINFO info = DibInfo32(width, height);
        void* bits = nullptr;
        if (image)
            DeleteObject(image);
        image = CreateDIBSection(dib.hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<unsigned int*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * width + x] = y == height - 1 ? 0x00FF00 : 0xFF0000;  // rows bottom-up
        return "HBITMAP:" + std::to_string(reinterpret_cast<uintptr_t>(image));
    }
    void Render() { ASSERT_EQ(action->Apply(root), 1); }

    DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area;
    CVRenderAction* action;
    CVGroup* root = new CVGroup;
    HBITMAP image = nullptr;
};

const COLORREF kBackgroundBlue = RGB(0, 0, 255), kBackgroundRed = RGB(255, 0, 0), kBackgroundGreen = RGB(0, 255, 0);

}  // namespace

TEST_F(BitmapTarget, ClearColourFillAndASceneOnTop)
{
    root->children.Add(new scenetest::Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0, {1, 0, 0, 1}));
    Render();
    EXPECT_EQ(dib.At(2, 2), kBackgroundBlue);
    EXPECT_EQ(dib.At(50, 25), kBackgroundRed);  // the quad over the background
}

// Type 5 on a 100-pixel rectangle: 51 stripes 2 pixels wide from the end colour plus one step
// at the left towards the start colour at the right.
TEST_F(BitmapTarget, GradientStripes)
{
    action->SetFillStyle(1);
    action->SetGradientType(5);
    action->SetStartGradientColor({0, 0, 0, 1});
    action->SetEndGradientColor({1, 1, 1, 1});
    Render();
    EXPECT_EQ(dib.At(0, 25), RGB(249, 249, 249));
    EXPECT_EQ(dib.At(1, 25), RGB(249, 249, 249));
    EXPECT_EQ(dib.At(2, 25), RGB(244, 244, 244));
    EXPECT_EQ(dib.At(98, 25), RGB(0, 0, 0));
    EXPECT_EQ(dib.At(99, 49), RGB(0, 0, 0));
    // Other types run in horizontal stripes from the bottom edge.
    action->SetGradientType(7);
    Render();
    EXPECT_EQ(dib.At(50, 0), RGB(255, 255, 255));
    // The first stripe (10) lies just below the bottom edge; the second fills the last rows.
    EXPECT_EQ(dib.At(50, 49), RGB(20, 20, 20));
    EXPECT_EQ(dib.At(50, 48), RGB(20, 20, 20));
    EXPECT_EQ(dib.At(50, 47), RGB(30, 30, 30));
}

TEST_F(BitmapTarget, ImageFitStyles)
{
    action->SetFillStyle(2);
    action->SetImageFilename(MakeImage().c_str());
    // Centred: the clear colour around the image.
    action->SetImageFitStyle(4);
    Render();
    EXPECT_EQ(dib.At(2, 2), kBackgroundBlue);
    EXPECT_EQ(dib.At(50, 25), kBackgroundRed);
    EXPECT_EQ(dib.At(40, 20), kBackgroundGreen);  // the image's top row at (40, 20)
    EXPECT_EQ(dib.At(39, 25), kBackgroundBlue);
    // Stretched over the whole rectangle.
    action->SetImageFitStyle(1);
    Render();
    EXPECT_EQ(dib.At(2, 2), kBackgroundGreen);
    EXPECT_EQ(dib.At(98, 48), kBackgroundRed);
    // Tiled from the top left corner.
    action->SetImageFitStyle(2);
    Render();
    for (int y : {0, 10, 20, 30, 40})
        EXPECT_EQ(dib.At(85, y), kBackgroundGreen) << y;
    EXPECT_EQ(dib.At(85, 45), kBackgroundRed);
    // Bottom right, and at the offset.
    action->SetImageFitStyle(12);
    Render();
    EXPECT_EQ(dib.At(80, 40), kBackgroundGreen);
    EXPECT_EQ(dib.At(79, 45), kBackgroundBlue);
    action->SetImageFitStyle(0);
    action->SetImageOffset(5, 7);
    Render();
    EXPECT_EQ(dib.At(5, 7), kBackgroundGreen);
    EXPECT_EQ(dib.At(4, 8), kBackgroundBlue);
}

TEST_F(BitmapTarget, LargerImageCentredWithNegativeOffsetsAndNoClearFill)
{
    action->SetFillStyle(2);
    action->SetImageFilename(MakeImage(120, 60).c_str());
    action->SetImageFitStyle(4);
    Render();
    EXPECT_EQ(dib.At(0, 0), kBackgroundRed);  // the image's top row lies above the target at y = -5
    EXPECT_EQ(dib.At(99, 49), kBackgroundRed);
}

TEST_F(BitmapTarget, ImagesThatDoNotLoadGiveTheClearColour)
{
    action->SetFillStyle(2);
    action->SetImageFitStyle(1);
    // Texturing off: no image.
    action->SetImageFilename(MakeImage().c_str());
    area->SetTexturingEnabled(0);
    Render();
    EXPECT_EQ(dib.At(50, 25), kBackgroundBlue);
    area->SetTexturingEnabled(1);
    // Only a live bitmap of the GDI layer counts.
    for (const char* name : {"HBITMAP:12345", "HBITMAP:", "HBITMAP:12x", "no-such-image.png"}) {
        action->SetImageFilename(name);
        Render();
        EXPECT_EQ(dib.At(50, 25), kBackgroundBlue) << name;
    }
    // The bitmap is held, not owned: it outlives the action.
    action->SetImageFilename(MakeImage().c_str());
    Render();
    EXPECT_EQ(dib.At(50, 25), kBackgroundRed);
    delete action;
    action = nullptr;
    BITMAP info{};
    EXPECT_EQ(GetObject(image, sizeof info, &info), int(sizeof info));
}

TEST_F(BitmapTarget, ImageFilesLoadByAbsoluteNameOrAlongTheSearchOrder)
{
    MakeImage();
    testsupport::TempDir dir;
    // The lossless formats (JPEG's loss blurs the one-pixel top row).
    for (const char* name : {"shelf-back.bmp", "shelf-back.png", "shelf-back.gif", "shelf-back.tiff"}) {
        const std::string path = dir.str() + "/" + name;
        ASSERT_TRUE(SaveBitmapFile(path.c_str(), image)) << name;
        action->SetFillStyle(2);
        action->SetImageFitStyle(4);
        action->SetImageFilename(path.c_str());
        Render();
        EXPECT_EQ(dib.At(50, 25), kBackgroundRed) << name;
        EXPECT_EQ(dib.At(40, 20), kBackgroundGreen) << name;  // upright: the top row on top
        EXPECT_EQ(dib.At(2, 2), kBackgroundBlue) << name;
    }
    // A bare name is searched; the current folder is in the system's order.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.str());
    action->SetImageFitStyle(1);
    action->SetImageFilename("shelf-back.png");
    Render();
    EXPECT_EQ(dib.At(2, 2), kBackgroundGreen);
    std::filesystem::current_path(before);
}
