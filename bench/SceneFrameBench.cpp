// One frame of a layout of 5,000 boxes (a transform, a material and a box each, under a
// perspective camera and a light) rendered by the scene graph's render action off screen,
// against the same boxes with the same matrices, colours and vertices drawn in plain OpenGL,
// in the same run and the same context, each frame ended with glFinish.
#include "core/Box.h"
#include "core/Camera.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"
#include "core/Group.h"
#include "core/Light.h"
#include "core/RenderAction.h"
#include "core/Shape.h"
#include "core/Transform.h"

#include "DibSection.h"

#include "InTurns.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Placed {
    float x, y, z;
    RGBColorStruct colour;
    Point3fStruct size;
};

// The layout: rows of boxes of a few sizes and colours, as shelves of products look.
std::vector<Placed> Layout()
{
    std::vector<Placed> boxes;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int k = row * kColumns + column;
            const RGBColorStruct colour{static_cast<float>(k % 7) / 6, static_cast<float>(k % 5) / 4,
                                        static_cast<float>(k % 3) / 2};
            boxes.push_back({(column - kColumns / 2) * 0.1f, (row - kRows / 2) * 0.12f, -static_cast<float>(k % 4) * 0.02f,
                             colour, {0.08f, 0.1f + static_cast<float>(k % 3) * 0.005f, 0.06f}});
        }
    return boxes;
}

// The box table the scene's box draws from, for the plain frame.
const GLfloat kVertices[24][3] = {
    {-.5f, .5f, .5f},   {.5f, .5f, .5f},    {.5f, .5f, -.5f},   {-.5f, .5f, -.5f},  {-.5f, -.5f, -.5f},
    {.5f, -.5f, -.5f},  {.5f, -.5f, .5f},   {-.5f, -.5f, .5f},  {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},
    {.5f, .5f, .5f},    {-.5f, .5f, .5f},   {.5f, -.5f, -.5f},  {-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f},
    {.5f, .5f, -.5f},   {.5f, -.5f, .5f},   {.5f, -.5f, -.5f},  {.5f, .5f, -.5f},   {.5f, .5f, .5f},
    {-.5f, -.5f, -.5f}, {-.5f, -.5f, .5f},  {-.5f, .5f, .5f},   {-.5f, .5f, -.5f}};
const GLfloat kNormals[24][3] = {{0, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, -1, 0}, {0, -1, 0},
                                 {0, -1, 0}, {0, -1, 0}, {0, 0, 1},  {0, 0, 1},  {0, 0, 1},  {0, 0, 1},
                                 {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {1, 0, 0},  {1, 0, 0},
                                 {1, 0, 0},  {1, 0, 0},  {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};

class Frames {
public:
    Frames() : dib(kWidth, kHeight), device(dib.hdc), boxes(Layout())
    {
        area = new CVGLRenderArea(&device);
        area->Ref();
        CVGLRenderArea::SetInflateWorld(0);
        action = std::make_unique<CVRenderAction>(area);
        action->SetViewport(0, 0, kWidth, kHeight);
        action->SetSwapBuffersAfterRender(0);
        action->SetClearColor(0.5f, 0.5f, 0.5f, 1);
        root = new CVGroup;
        root->Ref();
        camera = new CVPerspectiveCamera;
        camera->position.SetValue(0, 0, 10);
        camera->nearDistance.SetValue(1.0f);
        camera->farDistance.SetValue(100.0f);
        root->children.Add(camera);
        auto* model = new CVLightModel;
        model->lighting.SetValue(1);
        camera->children.Add(model);
        light = new CVDirectionalLight;
        light->direction.SetValue(0, 0, -1);
        camera->children.Add(light);
        for (const Placed& p : boxes) {
            auto* transform = new CVTransform;
            transform->translation.SetValue(p.x, p.y, p.z);
            auto* shape = new CVShape;
            auto* look = new CVAppearance;
            auto* material = new CVMaterial;
            material->diffuseColor.SetValue(p.colour);
            look->material.SetValue(material);
            auto* box = new CVBox;
            box->size.SetValue(p.size);
            shape->appearance.SetValue(look);
            shape->geometry.SetValue(box);
            transform->children.Add(shape);
            camera->children.Add(transform);
        }
    }
    ~Frames()
    {
        root->Unref();
        action.reset();
        area->Unref();
    }

    void SceneFrame()
    {
        action->Apply(root);
        glFinish();
    }

    // What the scene's frame sends, written by hand: the camera's projection and view, the
    // light, and per box its translation, colour, ambient material and the box table.
    void PlainFrame()
    {
        area->MakeCurrent();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 1.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(0, 0, -10);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat direction[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, kVertices);
        glNormalPointer(GL_FLOAT, 0, kNormals);
        for (const Placed& p : boxes) {
            glPushMatrix();
            glTranslatef(p.x, p.y, p.z);
            glColor4f(p.colour.red, p.colour.green, p.colour.blue, 1);
            const GLfloat ambient[4] = {p.colour.red * 0.8f, p.colour.green * 0.8f, p.colour.blue * 0.8f, 1};
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
            glScalef(p.size.x, p.size.y, p.size.z);
            glDrawArrays(GL_QUADS, 0, 24);
            glPopMatrix();
        }
        glPopClientAttrib();
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        glPopMatrix();
        glFinish();
    }

    // A pixel of the frame drawn last, to see that both drew the boxes.
    COLORREF Centre() const { return dib.At(kWidth / 2 + 1, kHeight / 2 + 1); }

private:
    testsupport::DibSection dib;
    CVBitmapDevice device;
    std::vector<Placed> boxes;
    CVGLRenderArea* area = nullptr;
    std::unique_ptr<CVRenderAction> action;
    CVGroup* root = nullptr;
    CVPerspectiveCamera* camera = nullptr;
    CVDirectionalLight* light = nullptr;
};

Frames* g_frames = nullptr;

void SceneGraphFrame(benchmark::State& state)
{
    for (auto _ : state)
        g_frames->SceneFrame();
}
BENCHMARK(SceneGraphFrame)->Unit(benchmark::kMillisecond);

void PlainGLFrame(benchmark::State& state)
{
    for (auto _ : state)
        g_frames->PlainFrame();
}
BENCHMARK(PlainGLFrame)->Unit(benchmark::kMillisecond);

// Both frames in turns; the medians and their ratio (the goal: at most 1.5).
void SceneAgainstPlainGL(benchmark::State& state)
{
    TimeInTurns(state, [] { g_frames->SceneFrame(); }, [] { g_frames->PlainFrame(); });
}
BENCHMARK(SceneAgainstPlainGL)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto frames = std::make_unique<Frames>();
    g_frames = frames.get();
    frames->SceneFrame();
    const COLORREF scene = frames->Centre();
    frames->PlainFrame();
    const COLORREF plain = frames->Centre();
    if (scene == RGB(128, 128, 128) || plain == RGB(128, 128, 128))
        fprintf(stderr, "a frame drew no box at the centre\n");
    benchmark::RunSpecifiedBenchmarks();
    frames.reset();
    benchmark::Shutdown();
    return 0;
}
