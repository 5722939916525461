// Off-screen rendering into the actions' own DIBs on real Mesa contexts: saved files read back
// with the image library, the area re-created by a new size, image maps on white, and the
// cache manager's shared render area.
#include "GLFixture.h"

#include "chart/ElevationGrid.h"

#include "core/CacheManager.h"
#include "core/Camera.h"
#include "core/Light.h"
#include "core/DibUtil.h"
#include "core/RenderToDIBAction.h"
#include "core/SimpleDIB.h"
#include "core/Box.h"
#include "core/IndexedLineSet.h"
#include "core/Shape.h"
#include "core/Transform.h"

#include "gdi/DC.h"

#include "IKBitmap.h"
#include "IKDecoder.h"

#include <GL/gl.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using scenetest::DibSection;
using scenetest::Quad;

namespace {

const RGBAColorStruct kRenderToDIBRed{1, 0, 0, 1};

// A leaf drawing its quad in the colour that encodes its index in an image map.
class IndexedQuad : public CVChild {
public:
    IndexedQuad(float x0, float x1, int index, int bitsPerPixel)
        : m_x0(x0), m_x1(x1), m_index(index), m_bits(bitsPerPixel)
    {
    }
    void Render(CVState*, CVGLRenderArea*) override
    {
        CVGetCacheManagerPtr()->SetImageMapColor(m_bits, m_index, static_cast<const CVGeometry*>(nullptr));
        glBegin(GL_QUADS);
        glVertex3f(m_x0, -1, 0);
        glVertex3f(m_x1, -1, 0);
        glVertex3f(m_x1, 1, 0);
        glVertex3f(m_x0, 1, 0);
        glEnd();
    }

private:
    float m_x0, m_x1;
    int m_index, m_bits;
};

class OffscreenTest : public ::testing::Test {
protected:
    OffscreenTest() : reference(8, 8)
    {
        CVGLRenderArea::SetInflateWorld(0);
        root->Ref();
        camera = new CVOrthographicCamera;
        camera->height.SetValue(4);
        camera->farDistance.SetValue(100);
        root->children.Add(camera);
    }
    ~OffscreenTest() override
    {
        root->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    QString OutputFile(const char* name) const
    {
        QDir().mkpath(TALUSCENE_TEST_OUTPUT);
        return QString(TALUSCENE_TEST_OUTPUT) + "/" + name;
    }

    DibSection reference;
    CVGroup* root = new CVGroup;
    CVOrthographicCamera* camera;
};

}  // namespace

TEST_F(OffscreenTest, SameViewportKeepsTheAreaAndANewSizeMakesABitmapArea)
{
    CVRenderToDIBAction action(reference.hdc);
    CVGLRenderArea* first = action.GetRenderArea();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetHGLRC(), nullptr);
    EXPECT_EQ(first->RenderAreaIsBitmap(), 0);
    EXPECT_EQ(action.GetSimpleDIB()->GetWidth(), 32);
    EXPECT_EQ(action.GetSimpleDIB()->GetHeight(), 32);
    int x, y, width, height;
    action.GetViewport().Get(x, y, width, height);
    action.SetViewport(x, y, width, height);
    EXPECT_EQ(action.GetRenderArea(), first);

    action.SetViewport(0, 0, 120, 80);
    CVGLRenderArea* second = action.GetRenderArea();
    EXPECT_EQ(second->RenderAreaIsBitmap(), 1);
    EXPECT_EQ(second->GetRef(), 1);
    EXPECT_EQ(action.GetSimpleDIB()->GetWidth(), 120);
    EXPECT_EQ(action.GetSimpleDIB()->GetHeight(), 80);
    EXPECT_EQ(second->GetHdc(), action.GetSimpleDIB()->GetDC());
    action.SetViewport(0, 0, 120, 80);
    EXPECT_EQ(action.GetRenderArea(), second);
}

TEST_F(OffscreenTest, SceneRenderedToTheDibIsSavedAsPngAndReadsBack)
{
    CVRenderToDIBAction action(reference.hdc);
    action.SetViewport(0, 0, 200, 100);
    action.SetClearColor(0, 0, 1, 1);
    camera->children.Add(new Quad(-1, -1, 1, 1, 0, kRenderToDIBRed));
    ASSERT_EQ(action.Apply(root), 1);
    const QString file = OutputFile("render-to-dib.png");
    QFile::remove(file);
    ASSERT_TRUE(action.SaveToDIBFile(file.toUtf8().constData()));

    QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 100));
    // Height 4 over 100 pixels: the quad covers 50 pixels around the centre, the background
    // (painted as on a bitmap target) the rest.
    EXPECT_EQ(image.pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 27), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 22), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 255));

    // Copied out onto another DC.
    DibSection copy(200, 100);
    ASSERT_TRUE(action.BitBlt(CDC::FromHandle(copy.hdc), 0, 0));
    EXPECT_EQ(copy.At(100, 50), RGB(255, 0, 0));
    EXPECT_EQ(copy.At(5, 5), RGB(0, 0, 255));
}

namespace {

// The colours an indexed bitmap of the given depth holds: the halftone cube at 8 bits (no
// palette chosen), the VGA colours at 4, black and white at 1.
std::vector<QRgb> IndexedColours(int bits)
{
    std::vector<QRgb> table;
    if (bits == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(qRgb(r * 51, g * 51, b * 51));
    } else if (bits == 4) {
        table = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                 qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                 qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                 qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    } else {
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    return table;
}

QRgb NearestColour(const std::vector<QRgb>& table, QRgb c)
{
    QRgb best = table.front();
    long long bestDistance = -1;
    for (QRgb t : table) {
        const long long r = qRed(c) - qRed(t), g = qGreen(c) - qGreen(t), b = qBlue(c) - qBlue(t);
        const long long distance = r * r + g * g + b * b;
        if (bestDistance < 0 || distance < bestDistance)
            best = t, bestDistance = distance;
    }
    return best;
}

// The bit count and compression the file's header gives.
std::pair<int, int> FileFormat(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 54> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    return {head[28] | head[29] << 8, head[30] | head[31] << 8};
}

}  // namespace

// A rendered scene saved at 8, 4 and 1 bits, plain and run-length coded: the file holds the
// format asked, and the image kit and Qt's own reader both read back the scene with each
// pixel in the nearest colour of the depth's table.
// A rendered scene of the size saved at every indexed depth: each file reads back, in the image
// kit and in Qt, as the nearest table colour of each pixel of the scene; the scene's own DIB is
// left as it was. Widths that do not fill the last byte of a row keep their last pixels.
TEST_F(OffscreenTest, ARenderedSceneSavesAtEveryIndexedDepthAndReadsBack)
{
    camera->children.Add(new Quad(-3, -1, -1, 1, 0, kRenderToDIBRed));
    camera->children.Add(new Quad(-0.5f, -1.5f, 0.5f, 1, 0, RGBAColorStruct{0, 0, 1, 1}));
    // An orange of no table: it takes the nearest colour of each.
    camera->children.Add(new Quad(1, -1, 3, 1.8f, 0, RGBAColorStruct{200 / 255.0f, 120 / 255.0f, 30 / 255.0f, 1}));
    camera->children.Add(new Quad(-3.5f, 1.2f, -1.5f, 1.9f, 0, RGBAColorStruct{0, 0.5f, 0, 1}));
    const struct {
        int width, height;
        const char* stem;
    } sizes[] = {{200, 100, "depths"}, {203, 61, "odd-depths"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.stem);
        CVRenderToDIBAction action(reference.hdc);
        action.SetViewport(0, 0, size.width, size.height);
        action.SetClearColor(1, 1, 1, 1);
        ASSERT_EQ(action.Apply(root), 1);
        auto name = [&](const char* suffix) { return OutputFile((std::string(size.stem) + suffix).c_str()).toStdString(); };

        // The scene as rendered, read through a 24-bit file.
        const std::string plain = name("-24.bmp");
        HDIB rendered = DIBFromBitmap(action.GetSimpleDIB()->GetBitmap(), BI_RGB, 0, nullptr);
        ASSERT_TRUE(rendered);
        ASSERT_TRUE(SaveDIBFile(plain.c_str(), rendered, 24, BI_RGB));
        const QImage scene = QImage(QString::fromStdString(plain)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(scene.size(), QSize(size.width, size.height));
        // The camera is 4 high: the column of a world x.
        auto column = [&](float x) { return int((x / (4.0f * size.width / size.height) + 0.5f) * size.width); };
        ASSERT_EQ(scene.pixel(column(-2), size.height / 2) & 0xFFFFFF, 0xFF0000u);
        ASSERT_EQ(scene.pixel(column(2), size.height / 2) & 0xFFFFFF, 0xC8781Eu);
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(rendered));
        const std::vector<unsigned char> before(bytes, bytes + GlobalSize(rendered));
        GlobalUnlock(rendered);

        const struct {
            int bits;
            DWORD compression;
            const char* suffix;
        } cases[] = {
            {8, BI_RGB, "-8.bmp"},  {8, BI_RLE8, "-8-rle.bmp"}, {4, BI_RGB, "-4.bmp"},
            {4, BI_RLE4, "-4-rle.bmp"}, {1, BI_RGB, "-1.bmp"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.suffix);
            const std::string file = name(c.suffix);
            ASSERT_TRUE(SaveDIBFile(file.c_str(), rendered, static_cast<WORD>(c.bits), c.compression));
            EXPECT_EQ(FileFormat(file), std::make_pair(c.bits, int(c.compression)));
            const std::vector<QRgb> table = IndexedColours(c.bits);

            IKBitmap kit;
            IKAnyDecoder().MakeBmpFromFile(file, kit);
            ASSERT_EQ(kit.GetWidth(), size.width);
            ASSERT_EQ(kit.GetHeight(), size.height);
            const QImage qt = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(qt.size(), QSize(size.width, size.height));
            int wrong = 0;
            for (int y = 0; y < size.height; ++y) {
                const uint8_t* line = kit.GetLine(y);
                for (int x = 0; x < size.width; ++x) {
                    const QRgb expected = NearestColour(table, scene.pixel(x, y)) & 0xFFFFFF;
                    const QRgb read = qRgb(line[x * 4 + 2], line[x * 4 + 1], line[x * 4]) & 0xFFFFFF;
                    if (read != expected || (qt.pixel(x, y) & 0xFFFFFF) != expected) {
                        if (++wrong <= 3)
                            ADD_FAILURE() << "at " << x << ", " << y << ": kit " << std::hex << read << ", Qt "
                                          << (qt.pixel(x, y) & 0xFFFFFF) << ", nearest " << expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        // The caller's DIB is not what was converted.
        const auto* after = static_cast<const unsigned char*>(GlobalLock(rendered));
        EXPECT_TRUE(GlobalSize(rendered) == before.size() && std::equal(before.begin(), before.end(), after));
        GlobalUnlock(rendered);
        // A run-length code stays smaller than the plain rows of a scene of large areas.
        EXPECT_LT(std::filesystem::file_size(name("-8-rle.bmp")), std::filesystem::file_size(name("-8.bmp")) / 2);
        GlobalFreeDIB(rendered);
    }
}

TEST_F(OffscreenTest, ImageMapWithoutChartElementsIsWhite)
{
    CVRenderImageMapAction action(reference.hdc);
    EXPECT_EQ(action.GetBitsPerPixel(), 32);
    EXPECT_EQ(action.Apply(nullptr), 0);
    action.SetViewport(0, 0, 64, 32);
    auto* light = new CVDirectionalLight;
    auto* transform = new CVTransform;
    transform->scale.SetValue(2, 2, 2);
    camera->children.Add(light);
    camera->children.Add(transform);
    ASSERT_EQ(action.Apply(root), 1);
    const auto* bits = static_cast<const unsigned char*>(action.GetDIB()->GetBits());
    for (int i = 0; i < 64 * 32 * 4; i += 4)
        ASSERT_TRUE(bits[i] == 255 && bits[i + 1] == 255 && bits[i + 2] == 255) << i / 4;
    // Smooth shading is back, and no path is being recorded.
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_SMOOTH);
    EXPECT_EQ(action.GetState()->IsRecordingPath(), 0);
}

TEST_F(OffscreenTest, ImageMapColoursDecodeBackToTheIndices)
{
    CVRenderImageMapAction action(reference.hdc);
    action.SetViewport(0, 0, 100, 50);
    EXPECT_EQ(action.GetRenderArea()->RenderAreaIsBitmap(), 1);
    // Two elements beside each other, the second one drawn through the second root.
    camera->children.Add(new IndexedQuad(-1, 0, 0x012345, action.GetBitsPerPixel()));
    auto* other = new CVGroup;
    other->Ref();
    auto* otherCamera = new CVOrthographicCamera;
    otherCamera->height.SetValue(4);
    otherCamera->farDistance.SetValue(100);
    other->children.Add(otherCamera);
    otherCamera->children.Add(new IndexedQuad(0, 1, 0x000107, action.GetBitsPerPixel()));
    ASSERT_EQ(action.Apply(root, other), 1);
    const CSimpleDIB* dib = action.GetDIB();
    auto indexAt = [&](int x, int yFromTop) {
        const auto* p = static_cast<const unsigned char*>(dib->GetBits()) + ((49 - yFromTop) * 100 + x) * 4;
        return ((p[2] & 3) << 16) | (p[1] << 8) | p[0];
    };
    EXPECT_EQ(indexAt(40, 25), 0x012345);
    EXPECT_EQ(indexAt(60, 25), 0x000107);
    const auto* corner = static_cast<const unsigned char*>(dib->GetBits());
    EXPECT_EQ(corner[0] & corner[1] & corner[2], 255);
    const QString file = OutputFile("image-map.bmp");
    EXPECT_TRUE(action.SaveToDIBFile(file.toUtf8().constData()));
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(40, 25), QColor(0x01, 0x23, 0x45));
    other->Unref();
}

namespace {

// A shape of the geometry under a transform to (x, y), added to the parent.
template <class T>
T* AddShapeAt(CVGroup* parent, T* geometry, float x, float y)
{
    auto* transform = new CVTransform;
    transform->translation.SetValue(x, y, 0);
    auto* shape = new CVShape;
    shape->geometry.SetValue(geometry);
    transform->children.Add(shape);
    parent->children.Add(transform);
    return geometry;
}

const unsigned char* PixelAt(const CSimpleDIB* dib, int x, int yFromTop)
{
    return static_cast<const unsigned char*>(dib->GetBits()) +
           ((dib->GetHeight() - 1 - yFromTop) * dib->GetWidth() + x) * 4;
}

// The 24-bit index a pixel of an image map encodes (no overlay level).
int IndexAt(const CSimpleDIB* dib, int x, int yFromTop)
{
    const unsigned char* p = PixelAt(dib, x, yFromTop);
    return ((p[2] & 3) << 16) | (p[1] << 8) | p[0];
}

bool WhiteAt(const CSimpleDIB* dib, int x, int yFromTop)
{
    const unsigned char* p = PixelAt(dib, x, yFromTop);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

}  // namespace

TEST_F(OffscreenTest, DataPointShapesDrawInTheirIndexColoursAndOtherShapesNot)
{
    CVRenderImageMapAction action(reference.hdc);
    action.SetViewport(0, 0, 100, 50);  // 12.5 pixels a unit
    auto* first = AddShapeAt(camera, new CVBox, -2, 0);
    first->size.SetValue(1, 1, 1);
    first->SetDataPointFlag(1);
    first->SetCrdIndex(0x012345);
    auto* second = AddShapeAt(camera, new CVBox, 2, 0);
    second->size.SetValue(1, 1, 1);
    second->SetDataPointFlag(1);
    second->SetCrdIndex(7);
    auto* plain = AddShapeAt(camera, new CVBox, 0, 0);
    plain->size.SetValue(1, 1, 1);
    plain->SetCrdIndex(9);
    auto* unnumbered = AddShapeAt(camera, new CVBox, 0, 1.2f);
    unnumbered->size.SetValue(0.5f, 0.5f, 0.5f);
    unnumbered->SetDataPointFlag(1);
    unnumbered->SetCrdIndex(-1);
    ASSERT_EQ(action.Apply(root), 1);
    const CSimpleDIB* dib = action.GetDIB();
    EXPECT_EQ(IndexAt(dib, 25, 25), 0x012345);
    EXPECT_EQ(IndexAt(dib, 75, 25), 7);
    EXPECT_TRUE(WhiteAt(dib, 50, 25));  // no chart geometry
    EXPECT_TRUE(WhiteAt(dib, 50, 10));  // a data point without an index
    EXPECT_TRUE(WhiteAt(dib, 2, 2));
}

TEST_F(OffscreenTest, TopoChartLinesDrawThreeWideAndKeepTheirWidth)
{
    CVRenderImageMapAction action(reference.hdc);
    action.SetViewport(0, 0, 100, 50);
    auto* coordinates = new CVCoordinate;
    coordinates->point.Add(-3, 0.04f, 0);  // half a pixel up: the line runs along pixel centres
    coordinates->point.Add(3, 0.04f, 0);
    auto* lines = AddShapeAt(camera, new CVIndexedLineSet, 0, 0);
    lines->coord.SetValue(coordinates);
    lines->coordIndex.Add(0);
    lines->coordIndex.Add(1);
    lines->coordIndex.Add(-1);
    lines->lineWidth.SetValue(1);
    lines->SetTopoChartFlag(1);
    lines->SetCrdIndex(0x42);
    ASSERT_EQ(action.Apply(root), 1);
    const CSimpleDIB* dib = action.GetDIB();
    int rows = 0;
    for (int y = 18; y < 32; ++y)
        rows += IndexAt(dib, 50, y) == 0x42;
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(lines->lineWidth.GetValue(), 1.0f);
}

TEST_F(OffscreenTest, TopoChartElevationGridsNameEachCellInItsOwnIndexColour)
{
    CVRenderImageMapAction action(reference.hdc);
    action.SetViewport(0, 0, 100, 50);
    // Two cells side by side, 2 units each, turned to face the camera.
    auto* grid = new CVElevationGrid;
    grid->xDimension.SetValue(3);
    grid->zDimension.SetValue(2);
    grid->xSpacing.SetValue(2);
    grid->zSpacing.SetValue(2);
    for (int i = 0; i < 6; ++i)
        grid->height.Add(0.0f);
    grid->SetImageMapIndexOffset(100);
    auto* transform = new CVTransform;
    transform->translation.SetValue(-2, 1, 0);
    transform->rotation.SetValue(1, 0, 0, 1.5707963f);
    auto* shape = new CVShape;
    shape->geometry.SetValue(grid);
    transform->children.Add(shape);
    camera->children.Add(transform);

    ASSERT_EQ(action.Apply(root), 1);
    EXPECT_TRUE(WhiteAt(action.GetDIB(), 37, 25)) << "not a topo chart: no chart geometry";

    grid->SetTopoChartFlag(1);
    ASSERT_EQ(action.Apply(root), 1);
    const int left = IndexAt(action.GetDIB(), 37, 25), right = IndexAt(action.GetDIB(), 62, 25);
    EXPECT_GE(left, 100);
    EXPECT_GE(right, 100);
    EXPECT_LT(left, 110);
    EXPECT_LT(right, 110);
    EXPECT_NE(left, right);
    EXPECT_TRUE(WhiteAt(action.GetDIB(), 10, 25));
}

TEST_F(OffscreenTest, SharedRenderAreaIsMadeOnceAndLendsItsDisplayLists)
{
    CVCacheManager* manager = CVGetCacheManagerPtr();
    manager->CreateGLRenderAreaCache(reference.hdc);
    CVGLRenderArea* shared = manager->GetGLRenderAreaCache();
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared->GetHGLRC(), nullptr);
    EXPECT_EQ(shared->GetRef(), 2);  // the manager's and its action's
    manager->CreateGLRenderAreaCache(reference.hdc);
    EXPECT_EQ(manager->GetGLRenderAreaCache(), shared);

    // A list compiled in the shared area is drawn by another area that shares it.
    shared->MakeCurrent();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glColor3f(0, 1, 0);
    glRectf(-1, -1, 1, 1);
    glEndList();
    CVRenderToDIBAction action(reference.hdc);
    action.SetViewport(0, 0, 20, 20);
    ASSERT_EQ(action.SetRenderCache(shared), 1);
    action.GetRenderArea()->MakeCurrent();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glCallList(list);
    action.GetRenderArea()->SwapBuffers();
    const auto* p = static_cast<const unsigned char*>(action.GetSimpleDIB()->GetBits()) + (10 * 20 + 10) * 4;
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    glDeleteLists(list, 1);
}
