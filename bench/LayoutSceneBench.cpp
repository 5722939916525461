// One frame of a viewport's scene of a layout of 5,000 products with pictures (25 shelves of 200
// on a fixture, 20 PNG pictures), rendered off screen by the scene graph's render action, against
// the same shapes drawn in plain OpenGL: every face set, box and line set the render action
// reaches, with the model-view matrix the scene gives its path, its colour, its vertices, face
// normals and texture coordinates, and its picture as a texture uploaded once, under the scene's
// light. Both in the same run and the same context, each frame ended with glFinish; the goal is a
// ratio of at most 1.5. The first frame of each is brought into the section and saved as
// bench_layout_scene.png and bench_layout_plain.png in the temporary folder; the program prints
// how many pixels differ and how many products show their picture in each.
#include "ShelfLayout.h"

#include "TaluSceneGraph.h"
#include "VObject.h"

#include "DibSection.h"
#include "gdi/GdiApi.h"
#include "QtApp.h"
#include "TestEnvironment.h"

#include "core/Appearance.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"
#include "core/GetTransformAction.h"
#include "core/Box.h"
#include "core/IndexedFaceSet.h"
#include "core/IndexedLineSet.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/RenderAction.h"
#include "core/SearchAction.h"
#include "core/Shape.h"
#include "core/Switch.h"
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

// A shape of the scene as plain GL draws it: a face set or box as quads (the first four corners
// of each face, with the face's normal), or a line set as line strips drawn after them.
struct PlainShape {
    GLdouble modelView[16];
    GLfloat colour[4];
    GLuint texture = 0;
    bool lines = false;
    std::vector<GLfloat> vertices, normals, texCoords;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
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
        CollectShapes();
        // The frames stay in the context's framebuffer; GdiFlush brings them into the section.
        SceneFrame();
        GdiFlush();
        const QImage sceneImage = dib.Picture();
        sceneImage.save(QDir::temp().filePath("bench_layout_scene.png"));
        PlainFrame();
        GdiFlush();
        const QImage plainImage = dib.Picture();
        plainImage.save(QDir::temp().filePath("bench_layout_plain.png"));
        long differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QColor a = sceneImage.pixelColor(x, y), b = plainImage.pixelColor(x, y);
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                     std::abs(a.blue() - b.blue()) > 48;
            }
        std::printf("%zu shapes (%d textured, %zu pictures); %ld of %d pixels differ between the frames; "
                    "%d and %d of %d products show their picture\n",
                    shapes.size(), texturedShapes, textures.size(), differing, kWidth * kHeight,
                    ProductsShown(sceneImage), ProductsShown(plainImage), kProducts);
    }

    void SceneFrame()
    {
        action->Apply(scene->GetTopView());
        glFinish();
    }

    // The scene's fixed light and material rules in plain GL: one directional light, the
    // colour as ambient and diffuse, faces offset behind the lines, lines unlit and smooth.
    void PlainFrame()
    {
        area->MakeCurrent();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glEnable(GL_NORMALIZE);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lightColour);
        glLightfv(GL_LIGHT0, GL_SPECULAR, lightColour);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        const GLfloat black[4] = {0, 0, 0, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1, 1);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (const PlainShape& shape : shapes) {
            if (shape.lines)
                continue;
            glLoadMatrixd(shape.modelView);
            glColor4fv(shape.colour);
            if (shape.texture) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, shape.texture);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, 0, shape.texCoords.data());
            }
            glVertexPointer(3, GL_FLOAT, 0, shape.vertices.data());
            glNormalPointer(GL_FLOAT, 0, shape.normals.data());
            glDrawArrays(GL_QUADS, 0, GLsizei(shape.vertices.size() / 3));
            if (shape.texture) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(GL_TEXTURE_2D);
            }
        }
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisable(GL_LIGHTING);
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineWidth(0.7f);
        for (const PlainShape& shape : shapes) {
            if (!shape.lines)
                continue;
            glLoadMatrixd(shape.modelView);
            glColor4fv(shape.colour);
            glVertexPointer(3, GL_FLOAT, 0, shape.vertices.data());
            for (size_t k = 0; k < shape.firsts.size(); ++k)
                glDrawArrays(GL_LINE_STRIP, shape.firsts[k], shape.counts[k]);
        }
        glPopClientAttrib();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
        glFinish();
    }

    SceneLayout layout;

private:
    // Every shape under the scene's top view drawn as faces or lines (face sets, boxes and line
    // sets), with the matrices the scene gives its path, and the scene's light.
    void CollectShapes()
    {
        CVSearchAction lights;
        lights.SetType(RUNTIME_CLASS(CVDirectionalLight));
        lights.Apply(scene->GetTopView());
        if (lights.GetPathList().GetSize() > 0) {
            CVNodePath* path = lights.GetPathList()[0];
            auto* light = static_cast<CVDirectionalLight*>((*path)[path->GetSize() - 1]);
            const Point3fStruct& d = light->direction.GetValue();
            const RGBColorStruct& c = light->color.GetValue();
            const float i = light->intensity.GetValue();
            const GLfloat position[4] = {-d.x, -d.y, -d.z, 0}, colour[4] = {c.red * i, c.green * i, c.blue * i, 1};
            std::copy_n(position, 4, lightPosition);
            std::copy_n(colour, 4, lightColour);
        }
        std::vector<std::unique_ptr<CVNodePath>> paths;
        CVNodePath walk;
        ShapePaths(scene->GetTopView(), walk, paths);
        CVGetTransformAction transform(area);
        area->MakeCurrent();
        for (const auto& owned : paths) {
            CVNodePath* path = owned.get();
            auto* shape = dynamic_cast<CVShape*>((*path)[path->GetSize() - 1]);
            CVGeometry* geometry = shape ? shape->geometry.GetValue() : nullptr;
            PlainShape plain;
            CVAppearance* look = shape ? shape->appearance.GetValue() : nullptr;
            CVMaterial* material = look ? look->material.GetValue() : nullptr;
            if (auto* faces = dynamic_cast<CVIndexedFaceSet*>(geometry))
                AddFaces(*faces, look, plain);
            else if (auto* box = dynamic_cast<CVBox*>(geometry))
                AddBox(*box, plain);
            else if (auto* lines = dynamic_cast<CVIndexedLineSet*>(geometry))
                AddLines(*lines, plain);
            if (plain.vertices.empty())
                continue;
            transform.Apply(path);
            std::copy_n(transform.GetModelViewMatrix(), 16, plain.modelView);
            std::copy_n(transform.GetProjectionMatrix(), 16, projection);
            plain.colour[0] = plain.colour[1] = plain.colour[2] = 0.8f;
            plain.colour[3] = 1;
            if (material) {
                const RGBColorStruct& c = plain.lines ? material->emissiveColor.GetValue()
                                        : plain.texture ? RGBColorStruct{1, 1, 1}
                                                        : material->diffuseColor.GetValue();
                plain.colour[0] = c.red;
                plain.colour[1] = c.green;
                plain.colour[2] = c.blue;
            }
            texturedShapes += plain.texture != 0;
            shapes.push_back(std::move(plain));
        }
    }

    // The path to every shape the render action reaches, unpickable groups included.
    static void ShapePaths(CVNode* node, CVNodePath& walk, std::vector<std::unique_ptr<CVNodePath>>& paths)
    {
        walk.Add(node);
        if (node->IsKindOf(RUNTIME_CLASS(CVShape))) {
            paths.push_back(std::make_unique<CVNodePath>());
            paths.back()->Copy(walk);
        } else if (auto* group = dynamic_cast<CVGroup*>(node)) {
            for (int i = 0; i < group->children.GetNum(); ++i)
                ShapePaths(group->children[i], walk, paths);
        } else if (auto* choice = dynamic_cast<CVSwitch*>(node)) {
            const int which = choice->whichChoice.GetValue();
            if (which >= 0 && which < choice->children.GetNum())
                ShapePaths(choice->children[which], walk, paths);
        }
        walk.RemoveAt(walk.GetSize() - 1);
    }

    void AddCorner(PlainShape& plain, const Point3fStruct& p, const Point3fStruct& n, const Point2fStruct& t)
    {
        plain.vertices.insert(plain.vertices.end(), {p.x, p.y, p.z});
        plain.normals.insert(plain.normals.end(), {n.x, n.y, n.z});
        plain.texCoords.insert(plain.texCoords.end(), {t.x, t.y});
    }

    // Faces end at -1; each is drawn from its first four corners with its own normal.
    void AddFaces(CVIndexedFaceSet& faces, CVAppearance* look, PlainShape& plain)
    {
        CVCoordinate* coordinates = faces.coord.GetValue();
        if (!coordinates)
            return;
        CVTextureCoordinate* texCoords = faces.texCoord.GetValue();
        CVNormal* normals = faces.normal.GetValue();
        if (auto* texture = look ? dynamic_cast<CVImageTexture*>(look->texture.GetValue()) : nullptr)
            if (texCoords && texture->url.GetNum() > 0)
                plain.texture = Texture(CString(texture->url[0]));
        std::vector<int> face;
        int index = 0;
        auto endFace = [&] {
            if (face.size() >= 4) {
                Point3fStruct n{0, 0, 1};
                if (normals && index < normals->vector.GetNum())
                    n = normals->vector[index];
                for (size_t k = 0; k < 4; ++k) {
                    Point2fStruct t{0, 0};
                    if (texCoords && face[k] < texCoords->point.GetNum())
                        t = texCoords->point[face[k]];
                    AddCorner(plain, coordinates->point[face[k]], n, t);
                }
            }
            face.clear();
            ++index;
        };
        for (int k = 0; k < faces.coordIndex.GetNum(); ++k) {
            if (faces.coordIndex[k] < 0)
                endFace();
            else
                face.push_back(faces.coordIndex[k]);
        }
        if (!face.empty())
            endFace();
    }

    // The six faces of a box about its centre.
    void AddBox(CVBox& box, PlainShape& plain)
    {
        const Point3fStruct half{box.size.GetValue().x / 2, box.size.GetValue().y / 2, box.size.GetValue().z / 2};
        // Each face: its normal axis and sign, and two axes along it in counter-clockwise order.
        const struct {
            int axis, u, v;
            float sign;
        } sides[6] = {{1, 0, 2, -1}, {1, 2, 0, 1}, {2, 0, 1, 1}, {2, 1, 0, -1}, {0, 1, 2, 1}, {0, 2, 1, -1}};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float h[3] = {half.x, half.y, half.z};
        for (const auto& side : sides) {
            float n[3] = {0, 0, 0};
            n[side.axis] = side.sign;
            for (const auto& c : corners) {
                float p[3];
                p[side.axis] = side.sign * h[side.axis];
                p[side.u] = c[0] * h[side.u];
                p[side.v] = c[1] * h[side.v];
                AddCorner(plain, Point3fStruct{p[0], p[1], p[2]}, Point3fStruct{n[0], n[1], n[2]}, Point2fStruct{0, 0});
            }
        }
    }

    // Polylines end at -1.
    void AddLines(CVIndexedLineSet& lines, PlainShape& plain)
    {
        CVCoordinate* coordinates = lines.coord.GetValue();
        if (!coordinates)
            return;
        plain.lines = true;
        GLint first = 0;
        for (int k = 0; k <= lines.coordIndex.GetNum(); ++k) {
            const int at = k < lines.coordIndex.GetNum() ? lines.coordIndex[k] : -1;
            const GLint here = GLint(plain.vertices.size() / 3);
            if (at < 0) {
                if (here > first) {
                    plain.firsts.push_back(first);
                    plain.counts.push_back(here - first);
                }
                first = here;
                continue;
            }
            const Point3fStruct& p = coordinates->point[at];
            plain.vertices.insert(plain.vertices.end(), {p.x, p.y, p.z});
        }
    }

    // How many products show their picture's colour at the middle of their front.
    int ProductsShown(const QImage& image) const
    {
        int shown = 0;
        for (const PlainShape& shape : shapes) {
            if (!shape.texture)
                continue;
            // The shape's centre through the model-view and projection matrices to the window.
            double eye[4], clip[4];
            for (int r = 0; r < 4; ++r)
                eye[r] = shape.modelView[12 + r];
            for (int r = 0; r < 4; ++r)
                clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                          projection[12 + r] * eye[3];
            const int x = int((clip[0] / clip[3] + 1) / 2 * kWidth), y = int((1 - clip[1] / clip[3]) / 2 * kHeight);
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                continue;
            const QRgb expected = textureColour.at(shape.texture), seen = image.pixel(x, y);
            shown += std::abs(qRed(seen) - qRed(expected)) + std::abs(qGreen(seen) - qGreen(expected)) +
                             std::abs(qBlue(seen) - qBlue(expected)) < 30;
        }
        return shown;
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
            const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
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
            textureColour[name] = middle;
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
    std::map<GLuint, QRgb> textureColour;  // a picture's middle pixel
    GLfloat lightPosition[4] = {0, 0, 1, 0}, lightColour[4] = {1, 1, 1, 1}, ambient[4] = {0.2f, 0.2f, 0.2f, 1};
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
