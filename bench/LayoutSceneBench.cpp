// One frame of a viewport's scene of a layout of 5,000 products with pictures (25 shelves of 200
// on a fixture, 20 PNG pictures), rendered off screen by the scene graph's render action, against
// the same boxes drawn in plain OpenGL: every shape of the scene with face-set geometry, with the
// model-view matrix the scene gives its path, its material colour, its vertices and texture
// coordinates, and its picture as a texture uploaded once. Both in the same run and the same
// context, each frame ended with glFinish; the goal is a ratio of at most 1.5. The first frame of
// each is saved as bench_layout_scene.png and bench_layout_plain.png in the temporary folder.
#include "ShelfLayout.h"

#include "TaluSceneGraph.h"
#include "VObject.h"

#include "DibSection.h"
#include "QtApp.h"
#include "TestEnvironment.h"

#include "core/Appearance.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"
#include "core/GetTransformAction.h"
#include "core/IndexedFaceSet.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/RenderAction.h"
#include "core/SearchAction.h"
#include "core/Shape.h"
#include "core/Texture.h"

#include "InTurns.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using shelflayout::kProducts;
using shelflayout::kPictures;
const int kWidth = 1600, kHeight = 800;

// The layout seen through the viewport's scene graph.
class SceneLayout : public shelflayout::ShelfLayout {
public:
    void Build(const std::string& folder)
    {
        ShelfLayout::Build(folder, {5.2, 0.05, -0.35, "item", 1}, [](int m) {
            QImage picture(32, 96, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(m * 300 / kPictures, 220, 200));
            QPainter(&picture).fillRect(6, 8, 20, 30, Qt::yellow);
            return picture;
        });
        viewport.SetPage(CRect(0, 0, kWidth, kHeight));
    }

    void Close()
    {
        viewport.DeleteTaluSceneGraph();
        ShelfLayout::Close();
    }
};

// A face-set shape of the scene as plain GL draws it: quads of its first four corners a face.
struct PlainShape {
    GLdouble modelView[16];
    GLfloat colour[4];
    GLuint texture = 0;
    std::vector<GLfloat> vertices, texCoords;
};

class Frames {
public:
    Frames() : dib(kWidth, kHeight), device(dib.hdc)
    {
        area = new CVGLRenderArea(&device);
        area->Ref();
        action = std::make_unique<CVRenderAction>(area);
        action->SetViewport(0, 0, kWidth, kHeight);
        action->SetSwapBuffersAfterRender(0);
        action->SetClearColor(1, 1, 1, 1);
        action->SetClearColorBeforeRender(1);
        area->SetViewport(0, 0, kWidth, kHeight);
    }
    ~Frames()
    {
        area->MakeCurrent();
        for (const auto& [path, name] : textures)
            glDeleteTextures(1, &name);
        action.reset();
        area->Unref();
    }

    void Build(const std::string& folder)
    {
        layout.Build(folder);
        layout.viewport.CreateTaluSceneGraph(area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
        scene = layout.viewport.GetTaluSceneGraph();
        scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
        SceneFrame();
        dib.Picture().save(QDir::temp().filePath("bench_layout_scene.png"));
        const QImage sceneImage = dib.Picture();
        CollectShapes();
        PlainFrame();
        const QImage plainImage = dib.Picture();
        plainImage.save(QDir::temp().filePath("bench_layout_plain.png"));
        long differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QColor a = sceneImage.pixelColor(x, y), b = plainImage.pixelColor(x, y);
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                     std::abs(a.blue() - b.blue()) > 48;
            }
        std::printf("%zu face-set shapes (%d of them textured, %zu pictures); %ld of %d pixels differ between the "
                    "frames\n",
                    shapes.size(), texturedShapes, textures.size(), differing, kWidth * kHeight);
    }

    void SceneFrame()
    {
        action->Apply(scene->GetTopView());
        glFinish();
    }

    void PlainFrame()
    {
        area->MakeCurrent();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (const PlainShape& shape : shapes) {
            glLoadMatrixd(shape.modelView);
            glColor4fv(shape.colour);
            if (shape.texture) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, shape.texture);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, 0, shape.texCoords.data());
            }
            glVertexPointer(3, GL_FLOAT, 0, shape.vertices.data());
            glDrawArrays(GL_QUADS, 0, GLsizei(shape.vertices.size() / 3));
            if (shape.texture) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(GL_TEXTURE_2D);
            }
        }
        glPopClientAttrib();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glFinish();
    }

    SceneLayout layout;

private:
    // Every shape under the scene's top view whose geometry is a face set, with the matrices the
    // scene gives its path.
    void CollectShapes()
    {
        CVSearchAction search;
        search.SetType(RUNTIME_CLASS(CVShape));
        search.SetInterest(CVSearchAction::ALL);
        search.Apply(scene->GetTopView());
        CVGetTransformAction transform(area);
        area->MakeCurrent();
        for (int i = 0; i < search.GetPathList().GetSize(); ++i) {
            CVNodePath* path = search.GetPathList()[i];
            auto* shape = dynamic_cast<CVShape*>((*path)[path->GetSize() - 1]);
            auto* faces = shape ? dynamic_cast<CVIndexedFaceSet*>(shape->geometry.GetValue()) : nullptr;
            CVCoordinate* coordinates = faces ? faces->coord.GetValue() : nullptr;
            if (!coordinates)
                continue;
            PlainShape plain;
            transform.Apply(path);
            std::copy_n(transform.GetModelViewMatrix(), 16, plain.modelView);
            std::copy_n(transform.GetProjectionMatrix(), 16, projection);
            plain.colour[0] = plain.colour[1] = plain.colour[2] = plain.colour[3] = 1;
            CVAppearance* look = shape->appearance.GetValue();
            if (CVMaterial* material = look ? look->material.GetValue() : nullptr) {
                const RGBColorStruct& c = material->diffuseColor.GetValue();
                plain.colour[0] = c.red;
                plain.colour[1] = c.green;
                plain.colour[2] = c.blue;
            }
            CVTextureCoordinate* texCoords = faces->texCoord.GetValue();
            if (auto* texture = look ? dynamic_cast<CVImageTexture*>(look->texture.GetValue()) : nullptr)
                if (texCoords && texture->url.GetNum() > 0)
                    plain.texture = Texture(CString(texture->url[0]));
            texturedShapes += plain.texture != 0;
            // Faces end at -1; each is drawn from its first four corners.
            std::vector<int> face;
            auto endFace = [&] {
                if (face.size() >= 4)
                    for (size_t k = 0; k < 4; ++k) {
                        const Point3fStruct& p = coordinates->point[face[k]];
                        plain.vertices.insert(plain.vertices.end(), {p.x, p.y, p.z});
                        if (texCoords && face[k] < texCoords->point.GetNum()) {
                            const Point2fStruct& t = texCoords->point[face[k]];
                            plain.texCoords.insert(plain.texCoords.end(), {t.x, t.y});
                        } else {
                            plain.texCoords.insert(plain.texCoords.end(), {0, 0});
                        }
                    }
                face.clear();
            };
            for (int k = 0; k < faces->coordIndex.GetNum(); ++k) {
                if (faces->coordIndex[k] < 0)
                    endFace();
                else
                    face.push_back(faces->coordIndex[k]);
            }
            endFace();
            shapes.push_back(std::move(plain));
        }
    }

    // The picture at the path as a repeating texture, uploaded once.
    GLuint Texture(const CString& path)
    {
        const std::string key(static_cast<LPCTSTR>(path));
        if (auto found = textures.find(key); found != textures.end())
            return found->second;
        QImage image(QString::fromStdString(key));
        GLuint name = 0;
        if (!image.isNull()) {
            image = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.constBits());
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        textures[key] = name;
        return name;
    }

    testsupport::DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area = nullptr;
    std::unique_ptr<CVRenderAction> action;
    TaluSceneGraph* scene = nullptr;
    std::vector<PlainShape> shapes;
    std::map<std::string, GLuint> textures;
    GLdouble projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int texturedShapes = 0;
};

Frames* g_frames = nullptr;

void LayoutSceneFrame(benchmark::State& state)
{
    for (auto _ : state)
        g_frames->SceneFrame();
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(LayoutSceneFrame)->Unit(benchmark::kMillisecond);

void PlainGLBoxes(benchmark::State& state)
{
    for (auto _ : state)
        g_frames->PlainFrame();
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(PlainGLBoxes)->Unit(benchmark::kMillisecond);

// Both frames in turns; the medians and their ratio (the goal: at most 1.5).
void LayoutSceneAgainstPlainGL(benchmark::State& state)
{
    TimeInTurns(state, [] { g_frames->SceneFrame(); }, [] { g_frames->PlainFrame(); });
}
BENCHMARK(LayoutSceneAgainstPlainGL)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::SetUpProcessEnvironment();
    testsupport::QtApp();
    testsupport::TempDir folder;
    auto frames = std::make_unique<Frames>();
    g_frames = frames.get();
    frames->Build(folder.str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    frames->layout.Close();
    frames.reset();
    return 0;
}
