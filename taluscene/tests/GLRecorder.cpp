/*
 * Stands in front of the OpenGL library: each extern "C" function notes its call in the living
 * GLRecorder, then forwards it to the real function found through dlsym. g_current mirrors the
 * state a vertex picks up, so glVertex3f can store a complete snapshot in the primitive that
 * glBegin opened. Without a recorder the calls pass straight through and the mirror is not
 * updated.
 */
#include "GLRecorder.h"

#include <dlfcn.h>

#include <cstdio>

namespace gltrace {
namespace {

// Not owned: the constructor sets it and the destructor clears it, so the lifetimes of two
// recorders must not overlap.
GLRecorder* g_recorder = nullptr;

// The defaults are GL's own initial state: normal +z, white, edge flag on, counter-clockwise
// front. The has... flags are not reset by glBegin, so a colour sent before one primitive also
// marks the vertices of later ones.
struct Current {
    float s = 0, t = 0;
    float nx = 0, ny = 0, nz = 1;
    float r = 1, g = 1, b = 1, a = 1;
    bool edge = true;
    bool hasNormal = false, hasColor = false, hasTexCoord = false;
    bool open = false;
    unsigned int name = 0;
    GLenum frontFace = GL_CCW;
} g_current;

template <typename F>
F Real(const char* name)
{
    // RTLD_NEXT skips the definition here and finds the library's; a plain lookup could return the
    // wrapper itself and recurse without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// All four values are passed whatever the format uses, and printf ignores the surplus. Enums print
// as decimal numbers, so GL_TRIANGLES gives "begin 4"; %g keeps six significant digits.
std::string Text(const char* format, double a = 0, double b = 0, double c = 0, double d = 0)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

}  // namespace

GLRecorder::GLRecorder()
{
    // Starts the mirror from defaults so that nothing leaks in from an earlier recorder. GL's real
    // state is not read or reset.
    g_current = Current{};
    g_recorder = this;
}

GLRecorder::~GLRecorder() { g_recorder = nullptr; }

GLRecorder* Active() { return g_recorder; }

}  // namespace gltrace

using gltrace::g_current;
using gltrace::g_recorder;
using gltrace::Real;
using gltrace::Text;

extern "C" {

void glBegin(GLenum mode)
{
    static auto real = Real<void (*)(GLenum)>("glBegin");
    if (g_recorder) {
        g_recorder->primitives.push_back(gltrace::Primitive{mode, {}, g_current.name, g_current.frontFace});
        g_recorder->calls.push_back(Text("begin %g", mode));
        g_current.open = true;
    }
    real(mode);
}

void glEnd()
{
    static auto real = Real<void (*)()>("glEnd");
    if (g_recorder) {
        if (!g_current.open)
            ++g_recorder->unmatchedEnds;
        g_current.open = false;
        g_recorder->calls.push_back("end");
    }
    real();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    static auto real = Real<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    if (g_recorder) {
        ++g_recorder->verticesSent;
        // The empty check protects back() in case a test clears primitives between glBegin and
        // glEnd. A stray vertex still counts in verticesSent.
        if (!g_current.open || g_recorder->primitives.empty()) {
            ++g_recorder->strayVertices;
        } else {
            const auto& c = g_current;
            g_recorder->primitives.back().vertices.push_back(gltrace::Vertex{
                x, y, z, c.s, c.t, c.nx, c.ny, c.nz, c.r, c.g, c.b, c.a, c.edge, c.hasNormal, c.hasColor, c.hasTexCoord});
        }
    }
    real(x, y, z);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    static auto real = Real<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
    if (g_recorder) {
        ++g_recorder->normalsSent;
        g_current.nx = x;
        g_current.ny = y;
        g_current.nz = z;
        g_current.hasNormal = true;
        g_recorder->calls.push_back(Text("normal %g %g %g", x, y, z));
    }
    real(x, y, z);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    static auto real = Real<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glColor4f");
    if (g_recorder) {
        ++g_recorder->colorsSent;
        g_current.r = r;
        g_current.g = g;
        g_current.b = b;
        g_current.a = a;
        g_current.hasColor = true;
        g_recorder->calls.push_back(Text("color %g %g %g %g", r, g, b, a));
    }
    real(r, g, b, a);
}

void glTexCoord2f(GLfloat s, GLfloat t)
{
    static auto real = Real<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    if (g_recorder) {
        g_current.s = s;
        g_current.t = t;
        g_current.hasTexCoord = true;
    }
    real(s, t);
}

void glEdgeFlag(GLboolean flag)
{
    static auto real = Real<void (*)(GLboolean)>("glEdgeFlag");
    if (g_recorder) {
        g_current.edge = flag != GL_FALSE;
        g_recorder->calls.push_back(Text("edge %g", flag));
    }
    real(flag);
}

void glLoadName(GLuint name)
{
    static auto real = Real<void (*)(GLuint)>("glLoadName");
    if (g_recorder) {
        g_current.name = name;
        g_recorder->names.push_back(name);
    }
    real(name);
}

void glFrontFace(GLenum mode)
{
    static auto real = Real<void (*)(GLenum)>("glFrontFace");
    if (g_recorder) {
        g_current.frontFace = mode;
        g_recorder->calls.push_back(Text("frontface %g", mode));
    }
    real(mode);
}

void glCallList(GLuint list)
{
    static auto real = Real<void (*)(GLuint)>("glCallList");
    if (g_recorder)
        g_recorder->listsCalled.push_back(list);
    real(list);
}

void glNewList(GLuint list, GLenum mode)
{
    static auto real = Real<void (*)(GLuint, GLenum)>("glNewList");
    if (g_recorder)
        g_recorder->listsCompiled.push_back(list);
    real(list, mode);
}

}  // extern "C"
