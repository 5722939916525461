// Shapes drawn by the render action on a real Mesa context, read back from the DIB section:
// primitives, indexed sets, textures, the shape's deferral, shadow and highlight rules, the
// grid and the feedback box, and what the caches share.
#include "GLFixture.h"

#include "core/Box.h"
#include "core/CacheManager.h"
#include "core/Camera.h"
#include "core/Cone.h"
#include "core/Extrusion.h"
#include "core/Grid.h"
#include "core/Group.h"
#include "core/Light.h"
#include "core/IdTable.h"
#include "core/IndexedFaceSet.h"
#include "core/IndexedLineSet.h"
#include "core/Prism.h"
#include "core/RenderAction.h"
#include "core/Shape.h"
#include "core/Text.h"
#include "core/Transform.h"

#include <GL/gl.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>

using scenetest::GLScene;

namespace {

// The same blue as the clear colour set in the fixture. Tests take an exact match as "nothing
// drawn here", so the two must change together.
constexpr COLORREF kShapeRenderBackground = RGB(0, 0, 255);

int Red(COLORREF c) { return GetRValue(c); }
int Green(COLORREF c) { return GetGValue(c); }

// An orthographic view 8 wide and 4 high onto a 200 x 100 bitmap: 25 pixels a unit, the
// origin at pixel (100, 50).
class ShapeScene : public GLScene {
protected:
    ShapeScene() : action(area)
    {
        // A static setting that outlives the test, which is why the destructor puts 1 back.
        CVGLRenderArea::SetInflateWorld(0);
        action.SetViewport(0, 0, 200, 100);
        action.SetClearColor(0, 0, 1, 1);
        // The fixture's one reference to the scene. Nodes added below the root are held by their
        // parents, so the Unref in the destructor lets go of the whole graph.
        root->Ref();
        camera = new CVOrthographicCamera;
        camera->height.SetValue(4.0f);
        camera->farDistance.SetValue(100.0f);
        root->children.Add(camera);
        CVGetCacheManagerPtr()->InitGLColor();
    }
    ~ShapeScene() override
    {
        root->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    // A shape with the geometry and, when given, a material of that diffuse colour.
    CVShape* AddShape(CVGeometry* geometry, const RGBColorStruct* diffuse = nullptr, CVGroup* parent = nullptr)
    {
        auto* shape = new CVShape;
        shape->geometry.SetValue(geometry);
        // Without a diffuse colour the shape gets no appearance at all. Tests that go on to use
        // shape->appearance.GetValue() therefore have to pass a material.
        if (diffuse) {
            auto* look = new CVAppearance;
            auto* material = new CVMaterial;
            material->diffuseColor.SetValue(*diffuse);
            look->material.SetValue(material);
            shape->appearance.SetValue(look);
        }
        (parent ? parent : static_cast<CVGroup*>(camera))->children.Add(shape);
        return shape;
    }
    // The assertion sits in a void helper, so a failed Apply ends this helper only: the test is
    // marked as failed but runs on to its pixel checks.
    void Render() { ASSERT_EQ(action.Apply(root), 1); }
    void Keep(const char* name) const
    {
        // Pictures are written only when the variable names a folder. The result of save is
        // dropped, so a folder that does not exist does not fail a test, and two tests that use
        // one name overwrite each other's picture.
        if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
            dib.Picture().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
    // How many pixels of the rectangle have the colour.
    int Count(int x0, int y0, int x1, int y1, COLORREF colour) const
    {
        // The right and bottom limits are excluded: (30, 50, 180, 51) is 150 pixels of a single
        // row. Rows count from the top, so world y = 1 is row 25 and y = -1 is row 75.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += dib.At(x, y) == colour ? 1 : 0;
        return n;
    }

    CVRenderAction action;
    CVGroup* root = new CVGroup;
    CVOrthographicCamera* camera;
};

const RGBColorStruct kRedMaterial{1, 0, 0};
const RGBColorStruct kWhiteMaterial{1, 1, 1};

// An image of two halves, left and right, saved as PNG.
QString WriteHalves(const QTemporaryDir& dir, const char* name, QColor left, QColor right, int w = 64, int h = 64)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x < w / 2 ? left : right);
    // A second call with the same name replaces the file, which the load-sharing test relies on.
    // The file goes with the temporary folder, so the caller's QTemporaryDir has to live until the
    // picture has been rendered.
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Sets the address only; the file is not read before rendering, so a path to an absent file is
// accepted here. Two calls with one path give two nodes, which is what the sharing tests need.
CVImageTexture* TextureOf(const QString& path)
{
    auto* texture = new CVImageTexture;
    texture->url.Add(CString(path.toUtf8().constData()));
    return texture;
}

}  // namespace

TEST_F(ShapeScene, LitBoxFacesTheLightBrighterThanItsSide)
{
    action.SetHeadlightOn(1);
    auto* model = new CVLightModel;
    model->lighting.SetValue(1);
    camera->children.Add(model);
    auto* turn = new CVTransform;
    turn->rotation.SetValue(0, 1, 0, 0.5235988f);  // 30 degrees: the front and the left face show
    camera->children.Add(turn);
    const RGBColorStruct darkRed{0.6f, 0, 0};
    AddShape(new CVBox, &darkRed, turn);
    Render();
    Keep("lit-box");
    // Turned by 30 degrees, the box 2 wide shows its front from x = -0.37 to 1.37 and its left
    // side from -1.37 to -0.37, that is pixels 91 to 134 and 66 to 91. Columns 112 and 77 lie near
    // the middle of each. The front meets the headlight at 30 degrees and the side at 60, hence
    // the difference in brightness.
    const COLORREF front = dib.At(112, 50), side = dib.At(77, 50);
    EXPECT_GT(Red(front), Red(side) + 40);
    EXPECT_GT(Red(side), 60);
    EXPECT_EQ(dib.At(5, 5), kShapeRenderBackground);
}

TEST_F(ShapeScene, NegativeSizeDrawsTheWireFrameAndRestoresFilling)
{
    auto* wire = new CVBox;
    wire->size.SetValue(-2, -2, -2);
    AddShape(wire, &kWhiteMaterial);
    auto* after = new CVBox;
    // Drawn after the wire box and centred on pixel 162, 10 pixels wide. If the line polygon mode
    // were left on, its centre would show the background.
    after->size.SetValue(0.4f, 0.4f, 0.4f);
    auto* moved = new CVTransform;
    moved->translation.SetValue(2.5f, 0, 0);
    camera->children.Add(moved);
    AddShape(after, &kRedMaterial, moved);
    Render();
    Keep("wire-box");
    EXPECT_EQ(dib.At(100, 50), kShapeRenderBackground);  // inside the frame
    // The left edge at x = -1 falls on pixel 75. The search takes three pixels to either side, so
    // the exact rounding of the line does not matter.
    int edge = 0;
    for (int x = 72; x <= 78; ++x)
        edge += dib.At(x, 50) != kShapeRenderBackground ? 1 : 0;
    EXPECT_GT(edge, 0);
    EXPECT_NE(dib.At(162, 50), kShapeRenderBackground);  // the next box is filled again
}

TEST_F(ShapeScene, ImageTextureAndFallBackColour)
{
    QTemporaryDir dir;
    const QString path = WriteHalves(dir, "halves.png", Qt::red, Qt::green);
    auto* face = new CVBox;
    // A flat face over pixels 75 to 125, so the picture's halves meet at column 100 and the
    // samples at 85 and 115 lie well inside each. The white material lets the texture's own
    // colours through.
    face->size.SetValue(2, 2, 0);
    CVShape* shape = AddShape(face, &kWhiteMaterial);
    shape->appearance.GetValue()->texture.SetValue(TextureOf(path));
    action.SetHeadlightOn(1);
    Render();
    Keep("texture");
    EXPECT_GT(Red(dib.At(85, 50)), 150);
    EXPECT_LT(Green(dib.At(85, 50)), 60);
    EXPECT_GT(Green(dib.At(115, 50)), 150);
    EXPECT_LT(Red(dib.At(115, 50)), 60);
    EXPECT_EQ(shape->appearance.GetValue()->texture.GetValue()->GetTextureRendered(), 1);

    auto* missing = TextureOf(dir.filePath("missing.png"));
    // When the picture cannot be loaded, rendering writes this colour into the material's diffuse
    // field itself. The white given above is gone afterwards, as the checks on the field show.
    missing->SetFallBackColor(RGBColorStruct{0, 1, 0});
    shape->appearance.GetValue()->texture.SetValue(missing);
    Render();
    EXPECT_EQ(missing->GetTextureRendered(), 0);
    const RGBColorStruct diffuse = shape->appearance.GetValue()->material.GetValue()->diffuseColor.GetValue();
    EXPECT_FLOAT_EQ(diffuse.red, 0);
    EXPECT_FLOAT_EQ(diffuse.green, 1);
    EXPECT_GT(Green(dib.At(85, 50)), 150);
    EXPECT_LT(Red(dib.At(85, 50)), 60);
}

TEST_F(ShapeScene, ClearColoursCutSeeThroughHoles)
{
    QTemporaryDir dir;
    const QString path = WriteHalves(dir, "clear.png", Qt::white, Qt::red);
    auto* face = new CVBox;
    face->size.SetValue(2, 2, 0);
    face->SetTransparentFlag(1);
    CVShape* shape = AddShape(face, &kWhiteMaterial);
    CVImageTexture* texture = TextureOf(path);
    // With these values the white half (255, 255, 255) is cut out and the red half (255, 0, 0)
    // stays, because its green and blue are 0. The background seen at column 85 is therefore a
    // hole, not a white texel.
    texture->SetClearColors(200, 255, 0, 200, 255, 0, 200, 255, 0);
    shape->appearance.GetValue()->texture.SetValue(texture);
    action.SetHeadlightOn(1);
    Render();
    Keep("clear-colours");
    EXPECT_EQ(dib.At(85, 50), kShapeRenderBackground);
    EXPECT_GT(Red(dib.At(115, 50)), 150);
}

TEST_F(ShapeScene, TextureSizesArePowersOfTwoOfOneAndAHalfTimesTheImage)
{
    QTemporaryDir dir;
    struct Case {
        int w, h, tw, th;
    };
    // Each side is multiplied by 1.5 and rounded down to a power of two, at most 1024. So 100
    // gives 150 and then 128, 300 gives 450 and then 256 although 512 is nearer, and 2000 gives
    // 3000, which the limit holds at 1024.
    const Case cases[] = {{100, 300, 128, 256}, {700, 700, 1024, 1024}, {2000, 40, 1024, 32}};
    for (const Case& c : cases) {
        const QString path = WriteHalves(dir, "size.png", Qt::red, Qt::red, c.w, c.h);
        // A new element for each case: the file name is the same every time, and only a fresh load
        // sees the new size.
        CVTextureCacheElement element;
        element.SetUrl(CString(path.toUtf8().constData()));
        element.LoadImage(area);
        ASSERT_EQ(element.GetLoaded(), 1);
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, element.GetTextureName());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, c.tw) << c.w;
        EXPECT_EQ(h, c.th) << c.h;
    }
}

TEST_F(ShapeScene, EqualTexturesShareOneTextureObjectPerTiledValue)
{
    QTemporaryDir dir;
    const QString path = WriteHalves(dir, "shared.png", Qt::red, Qt::green);
    CVImageTexture* textures[3] = {TextureOf(path), TextureOf(path), TextureOf(path)};
    // The tiled value is part of what makes two textures equal, so the third node needs an element
    // of its own although its picture is the same: two elements for three nodes.
    textures[2]->SetTiled(1);
    for (CVImageTexture* texture : textures) {
        auto* face = new CVBox;
        CVShape* shape = AddShape(face, &kWhiteMaterial);
        shape->appearance.GetValue()->texture.SetValue(texture);
    }
    Render();
    EXPECT_EQ(area->GetTextureCache()->GetCount(), 2);
    // The element of the first two goes with its last user only.
    camera->children.RemoveAt(1);
    // The shape just removed was the second untiled one, and the first still uses their element.
    // The tiled shape has moved up to index 1, so the next removal takes away its element and
    // leaves one.
    EXPECT_EQ(area->GetTextureCache()->GetCount(), 2);
    camera->children.RemoveAt(1);
    EXPECT_EQ(area->GetTextureCache()->GetCount(), 1);
}

// A node joining the element of its picture uses what another node loaded; the picture is read
// again only when the area's mipmapping changes. The file changes in between to show which.
TEST_F(ShapeScene, NodesOfOnePictureShareOneLoadUntilTheMipmappingChanges)
{
    QTemporaryDir dir;
    const QString path = WriteHalves(dir, "once.png", Qt::red, Qt::green);
    area->SetMipmappingEnabled(1);
    const auto addTextured = [&] {
        // Every call puts another face over the same pixels with a new texture node of the same
        // path, so the sampled colours tell which load the nodes use.
        auto* face = new CVBox;
        face->size.SetValue(2, 2, 0);
        AddShape(face, &kWhiteMaterial)->appearance.GetValue()->texture.SetValue(TextureOf(path));
    };
    addTextured();
    action.SetHeadlightOn(1);
    Render();
    EXPECT_GT(Red(dib.At(85, 50)), 150);
    // From here a fresh read would give yellow on the left. The low green at column 85 after the
    // next render proves that the new node took the red picture already loaded.
    WriteHalves(dir, "once.png", Qt::yellow, Qt::cyan);
    addTextured();
    Render();
    EXPECT_EQ(area->GetTextureCache()->GetCount(), 1);
    EXPECT_GT(Red(dib.At(85, 50)), 150);
    EXPECT_LT(Green(dib.At(85, 50)), 60);
    // Changing the mipmapping makes the next render read the file again: red and green are now
    // both high at column 85, the yellow of the new file.
    area->SetMipmappingEnabled(0);
    Render();
    EXPECT_GT(Red(dib.At(85, 50)), 150);
    EXPECT_GT(Green(dib.At(85, 50)), 150);
}

TEST_F(ShapeScene, FaceSetContoursCutAHole)
{
    auto* set = new CVIndexedFaceSet;
    auto* coordinates = new CVCoordinate;
    // Two squares of half side 1.5 and 0.5, in pixels 62 to 137 and 88 to 112. Both run the same
    // way round, so the hole does not depend on opposite winding. Column 100 lies in the hole, 125
    // in the ring and 145 outside.
    for (float r : {1.5f, 0.5f})
        for (auto [x, y] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
            coordinates->point.Add(x * r, y * r, 0);
    set->coord.SetValue(coordinates);
    for (int k : {0, 1, 2, 3, -1, 4, 5, 6, 7, -1})
        set->coordIndex.Add(k);
    // The hole needs both fields: the face is not convex, and its index runs are contours of one
    // face rather than two faces, which would fill the centre.
    set->convex.SetValue(0);
    set->facesAreContours.SetValue(1);
    set->solid.SetValue(0);
    action.SetHeadlightOn(1);
    AddShape(set, &kRedMaterial);
    Render();
    Keep("contours");
    EXPECT_EQ(dib.At(100, 50), kShapeRenderBackground);
    EXPECT_GT(Red(dib.At(100 + 25, 50)), 100);
    EXPECT_EQ(dib.At(100 + 45, 50), kShapeRenderBackground);
}

TEST_F(ShapeScene, FaceSetKeepsItsListUntilMarkedModified)
{
    auto* set = new CVIndexedFaceSet;
    auto* coordinates = new CVCoordinate;
    for (auto [x, y] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
        coordinates->point.Add(x, y, 0);
    set->coord.SetValue(coordinates);
    for (int k : {0, 1, 2, 3, -1})
        set->coordIndex.Add(k);
    CVShape* shape = AddShape(set, &kRedMaterial);
    Render();
    EXPECT_NE(dib.At(110, 50), kShapeRenderBackground);
    // Texturing on for the next render: the texture-less list stays, and so does the old square.
    QTemporaryDir dir;
    shape->appearance.GetValue()->texture.SetValue(TextureOf(WriteHalves(dir, "t.png", Qt::red, Qt::red)));
    const unsigned int list = CVIdTable::Find(set);
    // Moves the right edge from x = 1 to x = 3, pixel 125 to 175, by writing straight into the
    // array. Column 140 is inside the new square only. The set does not notice such a write, so
    // the old list is drawn until SetModifiedFlag.
    coordinates->point[1] = Point3fStruct{3, -1, 0};
    coordinates->point[2] = Point3fStruct{3, 1, 0};
    Render();
    EXPECT_EQ(CVIdTable::Find(set), list);
    EXPECT_EQ(dib.At(140, 50), kShapeRenderBackground);
    set->SetModifiedFlag(1);
    Render();
    EXPECT_NE(dib.At(140, 50), kShapeRenderBackground);
}

// Quads, a quad closed on its first corner, a triangle and a pentagon with a colour a face,
// drawn once with face colours (quads share a primitive) and once with the same colours per
// vertex (a polygon a face): the same pixels.
TEST_F(ShapeScene, FaceSetQuadsSharingAPrimitiveDrawTheSamePixelsAsAPolygonAFace)
{
    auto* set = new CVIndexedFaceSet;
    auto* coordinates = new CVCoordinate;
    // The second face repeats its first corner and so has five points but is still a quad. The
    // last quad follows a triangle and a pentagon, so sharing has to start again after faces of
    // another kind.
    const std::vector<std::vector<std::pair<float, float>>> faces = {
        {{-3.5f, -1.5f}, {-2.5f, -1.5f}, {-2.5f, 1.5f}, {-3.5f, 1.5f}},
        {{-2.f, -1.f}, {-0.5f, -1.2f}, {-0.7f, 1.f}, {-2.f, 0.8f}, {-2.f, -1.f}},
        {{0.f, -1.f}, {1.f, -1.f}, {0.5f, 1.f}},
        {{1.5f, -1.f}, {3.f, -1.f}, {3.5f, 0.f}, {2.5f, 1.5f}, {1.5f, 0.5f}},
        {{-1.f, -1.9f}, {3.f, -1.9f}, {3.f, -1.4f}, {-1.f, -1.4f}},
    };
    const RGBAColorStruct colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
    auto* faceColours = new CVColor;
    auto* vertexColours = new CVColor;
    int k = 0;
    for (size_t f = 0; f < faces.size(); ++f) {
        faceColours->color.Add(colours[f]);
        for (auto [x, y] : faces[f]) {
            coordinates->point.Add(x, y, 0);
            vertexColours->color.Add(colours[f]);
            // Every corner gets a coordinate of its own, repeated ones too. That keeps vertex
            // colour k beside coordinate k, so one index list serves both ways of colouring.
            set->coordIndex.Add(k++);
        }
        set->coordIndex.Add(-1);
    }
    set->coord.SetValue(coordinates);
    set->solid.SetValue(0);
    set->color.SetValue(faceColours);
    set->colorPerVertex.SetValue(0);
    AddShape(set);
    Render();
    Keep("faces_batched");
    const QImage batched = dib.Picture();
    // Columns 25, 68 and 162 are x = -3, -1.28 and 2.48: the first quad, the closed quad and the
    // pentagon. These checks make sure that the picture kept for comparison is not simply empty.
    EXPECT_EQ(dib.At(100 - 75, 50), RGB(255, 0, 0));
    EXPECT_EQ(dib.At(100 - 32, 50), RGB(0, 255, 0));
    EXPECT_EQ(dib.At(100 + 62, 50), RGB(255, 0, 255));

    set->color.SetValue(vertexColours);
    set->colorPerVertex.SetValue(1);
    Render();
    Keep("faces_polygons");
    EXPECT_EQ(dib.Picture(), batched);
}

TEST_F(ShapeScene, LineStyleDrawsDashes)
{
    auto* lines = new CVIndexedLineSet;
    auto* coordinates = new CVCoordinate;
    for (float x : {-3.f, 0.f, 3.f})
        coordinates->point.Add(x, 0, 0);
    lines->coord.SetValue(coordinates);
    for (int k : {0, 1, 2})
        lines->coordIndex.Add(k);
    lines->lineWidth.SetValue(3.0f);
    auto* colours = new CVColor;
    colours->color.Add(1, 1, 1, 1);
    lines->color.SetValue(colours);
    lines->colorPerVertex.SetValue(0);
    AddShape(lines);
    Render();
    // The line runs from pixel 25 to 175 and the counted window from 30 to 179, so about 145 of
    // the 150 pixels are lit when it is solid.
    const int solid = 150 - Count(30, 50, 180, 51, kShapeRenderBackground);
    EXPECT_GT(solid, 140);
    lines->lineStyle.SetValue(3);
    Render();
    Keep("dashes");
    // Half of the roughly 145 pixels, about 72, should remain; the limits of 50 and 100 leave room
    // for where the pattern starts.
    const int dashed = 150 - Count(30, 50, 180, 51, kShapeRenderBackground);
    EXPECT_GT(dashed, 50);
    EXPECT_LT(dashed, 100);  // 0xCCCC: two on, two off
}

TEST_F(ShapeScene, StippledHighlightAndPartialSelection)
{
    // Pure green occurs neither in the red box nor in the blue background, so a pixel high in
    // green can only come from the selection overlay.
    area->SetSelectionColor(RGBColorStruct{0, 1, 0});
    auto* box = new CVBox;
    box->SetStippledFlag(1);
    box->SetStippleIndex(0);
    box->SetStipplePercent(100);
    AddShape(box, &kRedMaterial);
    Render();
    Keep("stippled");
    // A diagonal stipple of the selection colour over the red box.
    int green = 0, red = 0;
    for (int x = 80; x < 120; ++x) {
        const COLORREF c = dib.At(x, 50);
        green += Green(c) > 200 && Red(c) < 50 ? 1 : 0;
        red += Red(c) > 100 && Green(c) < 50 ? 1 : 0;
    }
    EXPECT_GT(green, 2);
    EXPECT_GT(red, 20);
    box->SetStipplePercent(0);  // an overlay scaled to 0.0005: nothing shows
    Render();
    int none = 0;
    for (int x = 80; x < 120; ++x)
        none += Green(dib.At(x, 50)) > 200 ? 1 : 0;
    EXPECT_EQ(none, 0);

    // The percentage now has another meaning: it is the part of the height that is filled from
    // below, no longer a scale of the whole overlay.
    box->SetPartialSelectionFlag(1);
    box->SetStippleIndex(6);  // seven rows of eight filled
    box->SetStipplePercent(30);
    Render();
    Keep("partial");
    auto greenRows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += Green(dib.At(100, y)) > 200 ? 1 : 0;
        return n;
    };
    // The lowest 30 % covers rows 60 to 75. The twelve rows sampled lie within it, and with one
    // row of eight left open well over six are green. The range above stops at row 57, clear of
    // the border.
    EXPECT_GT(greenRows(62, 74), 6);  // the lowest 30 % of the face: y from -1 to -0.4
    EXPECT_EQ(greenRows(27, 58), 0);
}

TEST_F(ShapeScene, DataPointCastsADropShadow)
{
    auto* marker = new CVBox;
    marker->size.SetValue(1, 1, 1);
    marker->SetDataPointFlag(1);
    AddShape(marker, &kRedMaterial);
    // 0.4 of full white. Neither the red marker nor the blue background has this grey, so counting
    // the exact colour finds the shadow alone.
    const COLORREF shadow = RGB(102, 102, 102);
    Render();
    // The data point flag alone gives no shadow; the area has to enable drop shadows as well.
    EXPECT_EQ(Count(0, 0, 200, 100, shadow), 0);
    area->SetDropShadowsEnabled(1);
    area->SetShadowProjectionZ(-0.5);
    Render();
    Keep("drop-shadow");
    EXPECT_GT(Count(0, 0, 200, 100, shadow), 20);
    EXPECT_GT(Red(dib.At(100, 50)), 100);  // the marker itself is drawn as well
}

TEST_F(ShapeScene, GridLinesRunOnBothSidesOfTheOrigin)
{
    camera->position.SetValue(0, 10, 0);
    // With this turn x still runs to the right and z runs down the picture: z = 1 is row 75 and z
    // = -1 is row 25.
    camera->orientation.SetValue(1, 0, 0, -1.5707964f);  // looking down onto the ground plane
    auto* grid = new CVGrid;
    auto* colours = new CVColor;
    colours->color.Add(1, 1, 1, 1);
    grid->color.SetValue(colours);
    grid->spacingX.SetValue(1.0f);
    grid->spacingZ.SetValue(1.0f);
    grid->lineWidth.SetValue(1.0f);
    AddShape(grid);
    Render();
    Keep("grid");
    const COLORREF white = RGB(255, 255, 255);
    // Columns 100, 125, 150, 75 and 25 are x = 0, 1, 2, -1 and -3. Exactly one white pixel in a
    // window of three allows for rounding and still proves a line one pixel wide. Row 10 lies
    // between two crossing lines, which would otherwise fill the window.
    for (int x : {100, 125, 150, 75, 25})
        EXPECT_EQ(Count(x - 1, 10, x + 2, 11, white), 1) << x;
    for (int y : {50, 25, 75})
        EXPECT_EQ(Count(160, y - 1, 161, y + 2, white), 1) << y;
    EXPECT_EQ(dib.At(112, 37), kShapeRenderBackground);

    grid->spacingZ.SetValue(0.0f);  // no lines along that axis, and no endless loop
    Render();
    EXPECT_EQ(Count(160, 24, 161, 27, white), 0);
    EXPECT_EQ(Count(99, 10, 102, 11, white), 1);
    // A width of 0 hides the whole grid, including the lines along the axis whose spacing is still
    // 1.
    grid->lineWidth.SetValue(0.0f);
    Render();
    EXPECT_EQ(Count(0, 0, 200, 100, white), 0);
}

TEST_F(ShapeScene, FeedbackBoxFramesAnObjectAndHidesAgain)
{
    AddShape(new CVBox, &kRedMaterial);
    auto* feedback = new CVFeedbackBox;
    camera->children.Add(feedback);
    // In OpenGL's column order, so the last four values hold the translation: the object is 10
    // units in front of the viewer.
    const double view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
    feedback->SetModelViewMatrix(view);
    feedback->SetSize(Point3fStruct{2.4f, 2.4f, 2.4f});
    feedback->SetCenter(Point3fStruct{0, 0, 0});
    Render();
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(Count(60, 48, 80, 52, white), 0);
    feedback->SetOnOff(1);
    Render();
    Keep("feedback");
    EXPECT_GT(Count(66, 48, 74, 52, white), 0);  // the frame at x = -1.2
    // After a 1, the value 2 takes the frame off again; it does not stand for another way of
    // drawing it.
    feedback->SetOnOff(2);
    Render();
    EXPECT_EQ(Count(66, 48, 74, 52, white), 0);
}

TEST_F(ShapeScene, EqualConesShareOneDisplayList)
{
    CVCacheManager* cache = CVGetCacheManagerPtr();
    auto* a = new CVCone;
    auto* b = new CVCone;
    auto* c = new CVCone;
    // The one difference from the other two cones, and enough to need a list of its own.
    c->bottomRadius.SetValue(0.25f);
    AddShape(a, &kRedMaterial);
    AddShape(b, &kRedMaterial);
    Render();
    // The arguments spell out the key, with the bottom radius second. They have to match what the
    // default cone asks for when it renders, or this looks up another list.
    const unsigned int shared = cache->GetCachedCone(16, 1, 2, 1, 1);
    ASSERT_NE(shared, 0u);
    AddShape(c, &kRedMaterial);
    Render();
    // One new slot for the third cone, none for the second.
    EXPECT_EQ(cache->GetCachedCone(16, 0.25f, 2, 1, 1), shared + 1);
    EXPECT_EQ(cache->GetCachedCone(16, 1, 2, 1, 1), shared);
}

TEST_F(ShapeScene, CurvedPrimitiveSliceRules)
{
    struct Case {
        float radius;
        int slices;
    };
    // The slice count goes by the radius: 26 at 0.2, 20 at 0.06 and 14 at 0.05. Rendering stores
    // it in the node, and a later, smaller radius does not lower it again.
    for (const Case& c : {Case{0.2f, 26}, Case{0.06f, 20}, Case{0.05f, 14}}) {
        auto* cylinder = new CVCylinder;
        cylinder->radius.SetValue(c.radius);
        AddShape(cylinder, &kRedMaterial);
        Render();
        EXPECT_EQ(cylinder->GetSlices(), c.slices) << c.radius;
        cylinder->radius.SetValue(0.01f);
        Render();
        EXPECT_EQ(cylinder->GetSlices(), c.slices) << "raised slices stay";
    }
    struct SphereCase {
        int slices;
        float radius;
        int drawn;
    };
    // The odd 13 is raised to 14, 60 is held at 48, and a negative radius draws with 12 slices
    // instead of the 20 asked for. As with cylinders, the count drawn is written back to the node.
    for (const SphereCase& c : {SphereCase{13, 1, 14}, SphereCase{60, 1, 48}, SphereCase{20, -1, 12}}) {
        auto* sphere = new CVSphere;
        sphere->SetSlices(c.slices);
        sphere->radius.SetValue(c.radius);
        AddShape(sphere, &kRedMaterial);
        Render();
        EXPECT_EQ(sphere->GetSlices(), c.drawn) << c.slices;
    }
    Keep("curved");
    EXPECT_GT(Red(dib.At(100, 40)), 50);  // the sphere of radius 1 covers the centre
}

TEST_F(ShapeScene, ShapeDefersByFlagsPassAndPolygonMode)
{
    enum Kind { kBox, kLineSet, kText };
    struct Case {
        unsigned int flags;
        Kind kind;
        int transparency;
        GLenum polygonMode;
        int expected;  // the list mode, -1 drawn at once
    };
    // A drop shadow defers a transparent box even with transparency off, and forced sorting gives
    // mode 0. Antialiased text has mode 2 to itself, but falls back to mode 1 when it also has a
    // drop shadow or the polygon mode is line.
    const Case cases[] = {
        {0x8, kBox, 0, GL_FILL, -1},  // transparent, transparency off: at once
        {0x8, kBox, 1, GL_FILL, 1},   {0x18, kBox, 0, GL_FILL, 1},  // drop-shadowed
        {0x4, kBox, 1, GL_FILL, -1},  // antialiased, not text
        {0x4, kBox, 1, GL_LINE, 1},   {0x4, kLineSet, 1, GL_FILL, 1}, {0x800, kBox, 1, GL_FILL, 0},
        {0x8, kBox, 1, GL_LINE, -1},  {0, kBox, 1, GL_FILL, -1},
        {0x4, kText, 1, GL_FILL, 2},  // antialiased text
        {0x14, kText, 1, GL_FILL, 1}, {0x4, kText, 1, GL_LINE, 1},
    };
    // The shapes are rendered without an action, so the pass that an action would set has to be
    // given by hand.
    CVState state;
    state.SetRenderPass(CVState::ePassMain);
    for (const Case& c : cases) {
        CVGeometry* geometry = c.kind == kLineSet ? static_cast<CVGeometry*>(new CVIndexedLineSet)
                               : c.kind == kText  ? static_cast<CVGeometry*>(new CVText)
                                                  : new CVBox;
        CVShape shape;
        // The shape lives on the stack. This reference keeps the count above zero while others may
        // ref and unref it, and UnrefNoDelete at the end gives it back without a delete.
        shape.Ref();
        shape.geometry.SetValue(geometry);
        // Cleared for every kind first, so that the flags in the table row alone decide the
        // outcome.
        geometry->SetAntialiasedFlag(0);
        const unsigned int flagBits[] = {0x4, 0x8, 0x10, 0x800};
        for (unsigned int bit : flagBits) {
            if (!(c.flags & bit))
                continue;
            if (bit == 0x4)
                geometry->SetAntialiasedFlag(1);
            if (bit == 0x8)
                geometry->SetTransparentFlag(1);
            if (bit == 0x10)
                geometry->SetDropShadowFlag(1);
            if (bit == 0x800)
                geometry->SetForceSortFlag(1);
        }
        area->SetTransparencyEnabled(c.transparency);
        // Render is not told the polygon mode, so it has to come from the OpenGL state set here;
        // DeferralMode below takes the same value as an argument, and both must agree.
        glPolygonMode(GL_FRONT_AND_BACK, c.polygonMode);
        shape.Render(&state, area);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (c.expected < 0) {
            EXPECT_EQ(area->GetTransparentNodeListSize(), 0) << std::hex << c.flags;
        } else {
            ASSERT_EQ(area->GetTransparentNodeListSize(), 1) << std::hex << c.flags;
            EXPECT_EQ(area->GetTransparentNodeInfo(0)->kind, c.expected) << std::hex << c.flags;
        }
        EXPECT_EQ(CVShape::DeferralMode(geometry, area, static_cast<int>(c.polygonMode)), c.expected);
        // The list was filled from a shape on the stack, so it is emptied before that shape goes;
        // the next case also counts from zero.
        area->ResetTransparentNodeList();
        shape.UnrefNoDelete();
    }
    area->SetTransparencyEnabled(1);
}

TEST_F(ShapeScene, SceneAntialiasingDrawsTextAndOtherGeometryInSeparatePasses)
{
    // In the main pass mode 1 leaves out text and mode 2 leaves out everything else, while mode 0
    // draws both. The transparent pass handles either kind whatever the mode.
    struct Case {
        int mode, pass;
        bool text;
        bool drawn;  // drawn or deferred, rather than skipped
    } cases[] = {
        {1, CVState::ePassMain, true, false},        {1, CVState::ePassMain, false, true},
        {2, CVState::ePassMain, true, true},         {2, CVState::ePassMain, false, false},
        {1, CVState::ePassAnnotation, true, false},  {2, CVState::ePassAnnotation, false, false},
        {1, CVState::ePassTransparent, true, true},  {2, CVState::ePassTransparent, false, true},
        {0, CVState::ePassMain, true, true},         {0, CVState::ePassMain, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.pass << " " << c.text);
        CVGeometry* geometry = c.text ? static_cast<CVGeometry*>(new CVText) : new CVBox;
        // Without a string the text would leave no pixels and look the same as a skipped one.
        if (auto* text = dynamic_cast<CVText*>(geometry))
            text->string.Add("H");
        geometry->SetPostJitterFlag(0);
        CVShape shape;
        shape.Ref();
        shape.geometry.SetValue(geometry);
        CVState state;
        state.SetRenderPass(c.pass);
        area->SetAntialiasingMode(c.mode);
        area->MakeCurrent();
        // No camera is rendered here, so clearing and matrices are set by hand, with the fixture's
        // view of 8 by 4 units. Black is the clear colour because the check below counts pixels
        // that are no longer black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -2, 2, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        shape.Render(&state, area);
        area->SwapBuffers();
        // A shape put on the transparent list has not been skipped, it is only drawn later. Either
        // sign, an entry in the list or a lit pixel, therefore counts as drawn.
        const bool deferred = area->GetTransparentNodeListSize() > 0;
        const bool lit = Count(0, 0, 200, 100, RGB(0, 0, 0)) < 200 * 100;
        EXPECT_EQ(deferred || lit, c.drawn);
        area->ResetTransparentNodeList();
        shape.UnrefNoDelete();
    }
    area->SetAntialiasingMode(0);
}

TEST_F(ShapeScene, ShapeWithoutGeometryOrAppearanceAndUnselectableOrHiddenGeometry)
{
    // A shape without geometry must neither stop the traversal nor draw anything. It takes index 0
    // among the camera's children, so the box is at index 1 below.
    AddShape(nullptr);
    auto* plain = new CVBox;
    AddShape(plain);
    Render();
    const COLORREF grey = dib.At(100, 50);
    EXPECT_EQ(grey, RGB(204, 204, 204));  // unlit: the shape's own 0.8 grey
    plain->SetVisibleFlag(0);
    Render();
    EXPECT_EQ(dib.At(100, 50), kShapeRenderBackground);

    // Picking draws the hidden box but skips an unselectable one.
    CVState picking;
    picking.SetRecordingPath(1);
    CVShape* shape = static_cast<CVShape*>(camera->children[1]);
    GLuint buffer[64];
    auto hits = [&]() {
        // The order is fixed by OpenGL: the buffer has to be given before select mode is entered,
        // and glInitNames has no effect outside that mode. Leaving it with GL_RENDER returns the
        // number of hits.
        glSelectBuffer(64, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        shape->Render(&picking, area);
        return glRenderMode(GL_RENDER);
    };
    // The box is still hidden from the render above, yet it is hit, because this state is
    // recording a path.
    EXPECT_EQ(hits(), 1);
    plain->SetSelectableFlag(0);
    EXPECT_EQ(hits(), 0);
}

TEST_F(ShapeScene, EveryPrimitiveAndThePointSetDraw)
{
    const RGBColorStruct yellow{1, 1, 0};
    auto make = [](int k) -> CVGeometry* {
        switch (k) {
        case 0: return new CVDiamond;
        case 1: return new CVPrism;
        case 2: {
            auto* disc = new CVDisc;
            return disc;
        }
        case 3: return new CVCylinder;
        case 4: return new CVSphere;
        default: return new CVCone;
        }
    };
    for (int k = 0; k < 6; ++k) {
        // The shapes share the centre, so one left from the round before could colour the pixel
        // tested and hide a primitive that draws nothing.
        camera->children.RemoveAll();
        AddShape(make(k), &yellow);
        Render();
        EXPECT_EQ(dib.At(100, 52), RGB(255, 255, 0)) << k;
        EXPECT_EQ(dib.At(5, 5), kShapeRenderBackground) << k;
    }
    camera->children.RemoveAll();
    auto* points = new CVPointSet;
    auto* coordinates = new CVCoordinate;
    coordinates->point.Add(-2, 0, 0);
    coordinates->point.Add(2, 1, 0);
    points->coord.SetValue(coordinates);
    points->pointSize.SetValue(5.0f);
    auto* colours = new CVColor;
    colours->color.Add(1, 1, 1, 1);
    colours->color.Add(0, 1, 0, 1);
    points->color.SetValue(colours);
    AddShape(points);
    Render();
    Keep("points");
    // World (-2, 0) is pixel (50, 50) and (2, 1) is (150, 25), each in its own colour. The bounds
    // below span the two points alone; the point size of 5 pixels adds nothing to them.
    EXPECT_EQ(dib.At(50, 50), RGB(255, 255, 255));
    EXPECT_EQ(dib.At(150, 25), RGB(0, 255, 0));
    EXPECT_EQ(dib.At(100, 50), kShapeRenderBackground);
    CVBox3f bounds;
    points->ComputeBoundingBox(nullptr, nullptr, &bounds);
    scenetest::ExpectBox(bounds, {0, 0.5f, 0}, {4, 1, 0});
}

TEST_F(ShapeScene, ExtrusionSweepsAndHidesItsEdgesInLineMode)
{
    auto* extrusion = new CVExtrusion;
    extrusion->spine.Add(0, -1, 0);
    extrusion->spine.Add(0, 1, 0);
    auto* turn = new CVTransform;
    // A turn about x leaves widths alone, so the side still ends at pixel 125. The bounds below
    // are those of the geometry itself and do not include this turn.
    turn->rotation.SetValue(1, 0, 0, 0.3f);  // the top cap shows
    camera->children.Add(turn);
    action.SetHeadlightOn(1);
    auto* model = new CVLightModel;
    model->lighting.SetValue(1);
    camera->children.Add(model);
    AddShape(extrusion, &kRedMaterial, turn);
    Render();
    Keep("extrusion");
    EXPECT_EQ(extrusion->crossSection.GetNum(), 5);
    EXPECT_GT(Red(dib.At(100, 50)), 60);
    EXPECT_EQ(dib.At(100 + 30, 50), kShapeRenderBackground);  // a tube of side 2 spans x -1..1
    CVBox3f bounds;
    extrusion->ComputeBoundingBox(nullptr, nullptr, &bounds);
    scenetest::ExpectBox(bounds, {0, 0, 0}, {2, 2, 2});

    auto* style = new CVDrawStyle;
    style->style.SetValue(1);
    // Children are rendered in order, so the style has to stand before the transform that holds
    // the extrusion; added at the end it would come too late.
    camera->children.InsertAt(0, style);
    extrusion->SetModifiedFlag(1);
    Render();
    EXPECT_GT(150 * 100 - Count(25, 0, 175, 100, kShapeRenderBackground), 0);  // the end rings and the spine lines
    extrusion->hideEdges.SetValue(1);
    extrusion->SetModifiedFlag(1);
    Render();
    // In line mode with hidden edges nothing at all is left, so all 15000 pixels of the window are
    // background.
    EXPECT_EQ(Count(25, 0, 175, 100, kShapeRenderBackground), 150 * 100);
}

TEST_F(ShapeScene, TextureUrlsWithAShareOrDriveAreUsedAsTheyAreAndBareNamesAreSearched)
{
    QTemporaryDir dir;
    WriteHalves(dir, "bare.png", Qt::red, Qt::red);
    // The current folder belongs to the whole process. It is put back at the end, so later tests
    // are not affected and the temporary folder is not removed while it is still current. The
    // checks in the loop do not return early, so that line is reached.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case {
        QString url;
        int loaded;
    };
    // The last case holds a folder part and its file does not exist in the parent folder. A search
    // by the bare last name would find the picture and load it, so the 0 shows that none is made.
    const Case cases[] = {{"/" + dir.filePath("bare.png"), 1},  // two slashes: unchanged
                          {"bare.png", 1},                       // found in the current folder
                          {"C:bare.png", 0},                     // a drive: unchanged, no such file
                          {"../bare.png", 0}};
    for (const Case& c : cases) {
        CVTextureCacheElement element;
        element.SetUrl(CString(c.url.toUtf8().constData()));
        element.LoadImage(area);
        EXPECT_EQ(element.GetLoaded(), c.loaded) << c.url.toStdString();
    }
    QDir::setCurrent(previous);
}

TEST_F(ShapeScene, TwoSidedMaterialGivesBackFacesTheirOwnColour)
{
    CVCacheManager* cache = CVGetCacheManagerPtr();
    cache->m_shininess = -1;  // nothing sent yet
    CVMaterialTwoSided material;
    material.diffuseColor.SetValue(1, 0, 0);
    material.backDiffuseColor.SetValue(0, 0, 1);
    material.backTransparency.SetValue(0.5f);
    material.Render(nullptr, area);
    GLfloat back[4] = {};
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, back);
    EXPECT_FLOAT_EQ(back[2], 0);  // without a separate back colour the back keeps its own
    material.separateBackColor.SetValue(1);
    material.Render(nullptr, area);
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, back);
    EXPECT_FLOAT_EQ(back[0], 0);
    EXPECT_FLOAT_EQ(back[2], 1);
    // The alpha is one minus the back transparency: 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(back[3], 0.5f);
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    // The field runs from 0 to 1 and OpenGL's exponent to 128, so the default 0.2 is sent as 25.6.
    // The cache keeps the value before scaling.
    EXPECT_FLOAT_EQ(shininess, 0.2f * 128);
    EXPECT_FLOAT_EQ(cache->m_shininess, 0.2f);
    // An equal shininess is not sent again.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 7);
    // The 7 was set past the cache, which still holds 0.2. The material compares with the cache
    // and not with OpenGL, so it sends nothing and the 7 stays. Code that sets the shininess
    // directly has to reset m_shininess if materials are to send theirs again.
    material.Render(nullptr, area);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(shininess, 7);
    // Back to OpenGL's default for which material values follow the current colour, so what is
    // drawn next on this context does not inherit the two-sided setting.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

TEST_F(ShapeScene, TextureTransformMovesTheTextureMatrix)
{
    CVTextureTransform transform;
    transform.translation.SetValue(0.5f, 0.25f);
    transform.scale.SetValue(2, 3);
    // PushMatrix saves the texture matrix before Apply changes it; the PopMatrix below must match
    // it, or the transform would carry over to the textures that follow.
    transform.PushMatrix();
    transform.Apply();
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2);
    EXPECT_FLOAT_EQ(m[5], 3);
    EXPECT_FLOAT_EQ(m[10], 0);
    // The translation is not scaled, so the scale acts on the coordinate first: u = 1 becomes 2 *
    // 1 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(m[12], 0.5f);
    EXPECT_FLOAT_EQ(m[13], 0.25f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Apply has to leave the model view matrix current, or the transforms rendered next would
    // change the texture matrix instead.
    EXPECT_EQ(mode, GL_MODELVIEW);
    transform.PopMatrix();
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 1);
}

TEST_F(ShapeScene, LineSetOfOneIndexDrawsNothingAndTwoDrawOneSegment)
{
    auto* lines = new CVIndexedLineSet;
    auto* coordinates = new CVCoordinate;
    coordinates->point.Add(-2, 0, 0);
    coordinates->point.Add(2, 0, 0);
    lines->coord.SetValue(coordinates);
    lines->coordIndex.Add(0);
    lines->lineWidth.SetValue(3.0f);
    // Set up by hand because AddShape only fills in a diffuse colour, and this test is about the
    // emissive one.
    auto* look = new CVAppearance;
    auto* material = new CVMaterial;
    material->emissiveColor.SetValue(1, 1, 0);
    look->material.SetValue(material);
    CVShape* shape = AddShape(lines);
    shape->appearance.SetValue(look);
    Render();
    EXPECT_EQ(Count(0, 0, 200, 100, kShapeRenderBackground), 200 * 100);
    // A single index has no segment to draw. The second gives the line from pixel 50 to 150, so
    // column 40 stays background.
    lines->coordIndex.Add(1);
    Render();
    EXPECT_EQ(dib.At(100, 50), RGB(255, 255, 0));  // the emissive colour of a compliant line set
    EXPECT_EQ(dib.At(40, 50), kShapeRenderBackground);
}

TEST_F(ShapeScene, ImageMapColourFromTheGeometry)
{
    // Reads OpenGL's current colour back as bytes. The half added before the cast matters: 35 /
    // 255 times 255 may come out just under 35 and would be cut to 34.
    auto colour = [] {
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        return std::array<int, 3>{static_cast<int>(c[0] * 255 + 0.5f), static_cast<int>(c[1] * 255 + 0.5f),
                                  static_cast<int>(c[2] * 255 + 0.5f)};
    };
    CVCacheManager* cache = CVGetCacheManagerPtr();
    CVBox annotation;
    annotation.SetAnnotationFlag(1);
    cache->SetImageMapColor(24, 0x012345, &annotation);
    // The index is split into bytes: 0x01 in red, 0x23 in green and 0x45 in blue. Annotations add
    // 64 to the red.
    EXPECT_EQ(colour(), (std::array<int, 3>{64 | 1, 0x23, 0x45}));
    CVBox overlay;
    overlay.SetCrdOverlayIndex(3);
    cache->SetImageMapColor(24, 7, &overlay);
    // The overlay level sits above the two lowest bits of red, which belong to the index: 3 * 4 =
    // 12. Levels up to 15 give at most 60, while 16 would give 64, the value that marks an
    // annotation.
    EXPECT_EQ(colour(), (std::array<int, 3>{12, 0, 7}));
    overlay.SetCrdOverlayIndex(16);  // not encodable: the colour stays
    cache->SetImageMapColor(24, 9, &overlay);
    EXPECT_EQ(colour(), (std::array<int, 3>{12, 0, 7}));
    // Depth 16: a line set takes the line table, other geometry in fill mode the fill table.
    CVIndexedLineSet lines;
    cache->SetImageMapColor(16, 37, &lines);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[1], 0.032f, 1e-6);
    EXPECT_NEAR(c[2], 0.161f, 1e-6);
    // No geometry at all takes the fill table, so the same index 37 gives other values than for
    // the line set.
    cache->SetImageMapColor(16, 37, static_cast<const CVGeometry*>(nullptr));
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[1], 0.047f, 1e-6);
    EXPECT_NEAR(c[2], 0.176f, 1e-6);
}

TEST_F(ShapeScene, CylinderPartialSelectionFillsItsLowerSide)
{
    area->SetSelectionColor(RGBColorStruct{0, 1, 0});
    auto* cylinder = new CVCylinder;
    cylinder->SetStippledFlag(1);
    cylinder->SetPartialSelectionFlag(1);
    cylinder->SetStippleIndex(6);
    cylinder->SetStipplePercent(50);
    AddShape(cylinder, &kRedMaterial);
    Render();
    Keep("cylinder-partial");
    // Half of a cylinder 2 high is y from -1 to 0, rows 50 to 75. The two ranges leave out rows 48
    // to 51 so that rounding at the border does not matter. Seven rows of eight are filled, so
    // about 19 of the 22 lower ones are green.
    int lower = 0, upper = 0;
    for (int y = 52; y < 74; ++y)
        lower += Green(dib.At(100, y)) > 200 ? 1 : 0;
    for (int y = 27; y < 48; ++y)
        upper += Green(dib.At(100, y)) > 200 ? 1 : 0;
    EXPECT_GT(lower, 10);
    EXPECT_EQ(upper, 0);
}

namespace {

// Records the depth of OpenGL's attribute stack when it is rendered; changes nothing itself.
class AttributeDepthProbe : public CVChild {
public:
    void Render(CVState*, CVGLRenderArea*) override { glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth); }
    // Reporting no changes keeps the probe from making its parent group save state, which would
    // raise the very depth it measures.
    unsigned int GetChangedAttributes() const override { return 0; }
    // Stays -1 until the probe is rendered, which is how the test tells that a probe was reached.
    GLint depth = -1;
};

}  // namespace

TEST_F(ShapeScene, AGroupSavesOnlyWhatItsChildrenChangeAndKeepsItFromTheNodesAfterIt)
{
    auto* outside = new AttributeDepthProbe;
    auto* inPlain = new AttributeDepthProbe;
    auto* inStyled = new AttributeDepthProbe;
    auto* after = new AttributeDepthProbe;
    // A red unit box moved to x, with the nodes given before it and the probe after it.
    auto moved = [&](float x, std::initializer_list<CVChild*> before, AttributeDepthProbe* probe) {
        // The order of the children matters: the nodes given come first so that they act on the
        // box, and the probe comes last, so it reads the depth while the group's saved state is
        // still on the stack.
        auto* transform = new CVTransform;
        transform->translation.SetValue(x, 0, 0);
        for (CVChild* child : before)
            transform->children.Add(child);
        auto* box = new CVBox;
        box->size.SetValue(1, 1, 1);
        AddShape(box, &kRedMaterial, transform);
        if (probe)
            transform->children.Add(probe);
        camera->children.Add(transform);
    };
    camera->children.Add(outside);
    // Shapes only: nothing to save.
    moved(-2, {}, inPlain);
    // A draw style: saved around the group, so that the box after it is filled again.
    auto* lines = new CVDrawStyle;
    lines->style.SetValue(1);
    moved(0, {lines}, inStyled);
    moved(2, {}, nullptr);
    camera->children.Add(after);
    Render();
    Keep("group_state");

    ASSERT_GE(outside->depth, 0);
    EXPECT_EQ(inPlain->depth, outside->depth);
    // The one extra level is the state saved around the styled group. The plain group, which
    // changes no attribute, costs none, and the probe after both groups is back at the outer
    // depth.
    EXPECT_EQ(inStyled->depth, outside->depth + 1);
    EXPECT_EQ(after->depth, outside->depth);
    EXPECT_GT(Red(dib.At(50, 50)), 150);  // filled
    // The framed box covers pixels 87 to 112, so its centre is empty although its edges are drawn;
    // the count that follows makes sure that the window is not blank.
    EXPECT_EQ(dib.At(100, 50), kShapeRenderBackground);  // only the edges of the framed box
    EXPECT_GT(150 * 100 - Count(25, 0, 175, 100, kShapeRenderBackground), 0);
    EXPECT_GT(Red(dib.At(150, 50)), 150);  // filled again after the styled group
    GLint depth = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    // After the whole render every saved level has been taken off again. A level left behind would
    // add up from frame to frame until the stack overflows.
    EXPECT_EQ(depth, 0);
}
