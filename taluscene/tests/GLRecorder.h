// Records the immediate-mode OpenGL calls the library makes while a GLRecorder lives, and
// passes every call on to Mesa: primitives with each vertex's position and the texture
// coordinate, normal, colour and edge flag current when it was sent, the names loaded, the
// front-face changes and the display lists compiled and called.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

namespace gltrace {

struct Vertex {
    float x, y, z;
    float s, t;
    float nx, ny, nz;
    float r, g, b, a;
    bool edge;
    bool hasNormal, hasColor, hasTexCoord;
};

struct Primitive {
    GLenum mode;
    std::vector<Vertex> vertices;
    unsigned int name;        // the name loaded last before the primitive began
    GLenum frontFace;         // the front face set last before it began
};

class GLRecorder {
public:
    GLRecorder();
    ~GLRecorder();
    GLRecorder(const GLRecorder&) = delete;
    GLRecorder& operator=(const GLRecorder&) = delete;

    std::vector<Primitive> primitives;
    std::vector<unsigned int> names;     // every glLoadName
    std::vector<GLuint> listsCalled;     // every glCallList
    std::vector<GLuint> listsCompiled;   // every glNewList
    std::vector<std::string> calls;      // begin/end/normal/colour/... in order, for spot checks
    int unmatchedEnds = 0;               // glEnd without an open primitive
    int normalsSent = 0;
    int colorsSent = 0;
    int verticesSent = 0;
    // Vertices sent outside any primitive or primitives never ended.
    int strayVertices = 0;
};

// The only recorder alive, or null.
GLRecorder* Active();

}  // namespace gltrace
