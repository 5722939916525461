/*
 * Turns a scene graph into an X3D document in a Xerces DOM and saves it under m_fileName. Apply
 * builds the head, the viewpoint and the Scene element, then traverses the graph: PreActOn adds
 * the element of a group or shape beneath m_pParent, and PostActOn moves m_pParent back up. In
 * step with the elements runs a stack of frames in m_pFaces, which gathers drawn faces in scene
 * coordinates so that a box can be rewritten when its transform closes. Pictures are copied beside
 * the scene file, and many fields are left out where they equal their defaults.
 */
#include "WriteXMLAction.h"

#include "Appearance.h"
#include "Box.h"
#include "Camera.h"
#include "Cone.h"
#include "Extrusion.h"
#include "FontStyle.h"
#include "IndexedFaceSet.h"
#include "IndexedLineSet.h"
#include "Material.h"
#include "Shape.h"
#include "Text.h"
#include "Texture.h"
#include "TextureSearchPath.h"
#include "Transform.h"

#include "core/StdioFile.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

// "%f" whatever the process's locale.
std::string FixedSix(float value)
{
    // The longest float in this format has 39 digits before the point, which with sign, point and
    // six decimals makes 47 characters, so 64 always suffice. to_chars writes no terminating zero;
    // the string is cut at result.ptr. 0.5 gives "0.500000".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// Joins the values with the separator between them and none at either end: {1, 0.5} gives
// "1.000000 0.500000".
std::string Floats(std::initializer_list<float> values, const char* separator = " ")
{
    std::string text;
    for (float v : values) {
        if (!text.empty())
            text += separator;
        text += FixedSix(v);
    }
    return text;
}

// X3D writes a rotation as the three axis components followed by the angle in radians.
std::string RotationText(const CVRotation& r) { return Floats({r.x, r.y, r.z, r.angle}); }

// The height of the view volume of a camera that projects orthographically (an orthographic
// camera, or a perspective one with perspective off, whose field of view is then that height);
// 0 for one that projects in perspective.
float OrthographicHeight(CVCamera* camera)
{
    if (camera->IsKindOf(RUNTIME_CLASS(CVOrthographicCamera)))
        return static_cast<CVOrthographicCamera*>(camera)->height.GetValue();
    if (camera->IsKindOf(RUNTIME_CLASS(CVPerspectiveCamera))) {
        auto* perspective = static_cast<CVPerspectiveCamera*>(camera);
        return perspective->perspective.GetValue() ? 0.0f : perspective->fieldOfView.GetValue();
    }
    return 0.0f;
}

// Compares the scheme without regard to case, as "HTTP:" is as good as "http:". The schemes passed
// in must be in lower case, since only the characters of url are lowered.
bool IsInternetAddress(const std::string& url)
{
    const auto starts = [&](const char* scheme) {
        const size_t n = std::char_traits<char>::length(scheme);
        // Something must follow the scheme: a bare "http:" is no address. The test also keeps the
        // loop below within the string.
        if (url.size() <= n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
                return false;
        return true;
    };
    return starts("http:") || starts("https:") || starts("ftp:");
}

// Compares sizes first, so that files of different length are told apart without reading them. A
// file whose size cannot be read counts as different, whichever of the two it is: its size comes
// back as the largest value, and if both fail the error is still set.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error)
        return false;
    std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
    // The four-iterator form of std::equal also compares where the files end, so one being the
    // beginning of the other does not count as equal.
    return left && right &&
           std::equal(std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(right), std::istreambuf_iterator<char>());
}

// A file name as a relative URI: everything but the unreserved characters percent-encoded.
std::string UriOfName(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri;
    // The unsigned type matters twice: isalnum must not be given a negative value, and c >> 4 must
    // stay within 0..15 for bytes above 127. A space, 0x20, becomes "%20", from hex[2] and hex[0].
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// UTF-8 into the parser's characters, whole.
class X3DText {
public:
    // Holds the converted characters for as long as the object lives. The callers use it as a
    // temporary inside a call, where it lasts to the end of the full expression; a pointer from
    // get() must not be kept beyond that.
    explicit X3DText(const char* text)
        : m_text(reinterpret_cast<const XMLByte*>(text), xercesc::XMLString::stringLen(text), "UTF-8")
    {
    }
    const XMLCh* get() const { return m_text.str(); }

private:
    xercesc::TranscodeFromStr m_text;
};

// The corners of a box of the given half sizes, and its faces as corner indices counter-clockwise
// seen from outside: back, base, left, right, front, top.
constexpr int kX3DBoxFaces[6][4] = {{0, 2, 3, 1}, {0, 1, 5, 4}, {0, 4, 6, 2}, {1, 3, 7, 5}, {4, 5, 7, 6}, {2, 6, 7, 3}};
// Each face's axis (0 x, 1 y, 2 z) and side (-1 or 1).
constexpr int kX3DBoxFaceAxis[6] = {2, 1, 0, 0, 2, 1};
constexpr int kX3DBoxFaceSide[6] = {-1, -1, -1, 1, 1, 1};
// Indices into the three tables above: face 4 lies at +z and face 5 at +y. The order of the tables
// and these two constants must change together.
constexpr int kX3DFront = 4, kX3DTop = 5;

// The bits of a corner's index choose its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5,
// binary 101, is (hx, -hy, hz). The rows of kX3DBoxFaces rely on this numbering.
void X3DBoxCorners(float hx, float hy, float hz, Point3fStruct corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? hx : -hx, (i & 2) ? hy : -hy, (i & 4) ? hz : -hz};
}

// Reads a component by the axis numbers of kX3DBoxFaceAxis; anything but 0 and 1 means z.
float X3DAxisValue(const Point3fStruct& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

// The faces of boxes and face sets in scene coordinates, for finding a box's faces that lie in
// the plane of a face drawn inside it. On screen a polygon offset keeps such faces apart; the
// file has no offset, so the writer moves the box's face instead.
struct X3DAffine {
    // Three rows of four: the left 3x3 part turns and scales, the last column moves. The fourth
    // row of a full matrix would always be 0 0 0 1 and is left implied. A new object is the
    // identity, on which Along, Rotation and World rely.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    Point3fStruct Apply(const Point3fStruct& p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // The product applies b first and this matrix second, so a parent's matrix stands on the left
    // of its child's.
    X3DAffine operator*(const X3DAffine& b) const
    {
        X3DAffine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                // The implied fourth row of b adds this matrix's own move to the last column only.
                // With this as a move by 5 along x and b as a move by 2, the sum starts at 5 and
                // adds 1 * 2, giving 7.
                float v = j == 3 ? m[i][3] : 0.0f;
                for (int k = 0; k < 3; ++k)
                    v += m[i][k] * b.m[k][j];
                r.m[i][j] = v;
            }
        return r;
    }
    // False when the matrix is singular (a zero scale): such a box is left as it is.
    bool Inverse(X3DAffine& r) const
    {
        const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                    h = m[2][1], k = m[2][2];
        const float det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
        // The determinant is the factor by which volumes grow, so a very small uniform scale
        // counts as singular as well: 0.00001 on each axis gives 1e-15. r is left untouched then,
        // and the divisions below never meet a zero.
        if (std::abs(det) < 1e-12f)
            return false;
        // The matrix of cofactors, transposed and divided by the determinant.
        const float inv[3][3] = {{(e * k - f * h) / det, (c * h - b * k) / det, (b * f - c * e) / det},
                                 {(f * g - d * k) / det, (a * k - c * g) / det, (c * d - a * f) / det},
                                 {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = inv[i][j];
            // The inverse move is the original one taken back through the inverse 3x3 part. For a
            // scale of 2 and a move of 4 along x, the row becomes 0.5 with -(0.5 * 4) = -2, so
            // that x = 1, sent to 6, returns as 0.5 * 6 - 2 = 1.
            r.m[i][3] = -(inv[i][0] * m[0][3] + inv[i][1] * m[1][3] + inv[i][2] * m[2][3]);
        }
        return true;
    }
    // A move by v, or (scale) a scaling by v along the axes.
    static X3DAffine Along(const Point3fStruct& v, bool scale)
    {
        X3DAffine r;
        const float values[3] = {v.x, v.y, v.z};
        // A scaling replaces the ones on the diagonal; a move fills the last column and leaves the
        // diagonal as it is.
        for (int i = 0; i < 3; ++i)
            r.m[i][scale ? i : 3] = values[i];
        return r;
    }
    static X3DAffine Translation(const Point3fStruct& t) { return Along(t, false); }
    static X3DAffine Scale(const Point3fStruct& s) { return Along(s, true); }
    // The right-handed rotation about the axis, which need not be of unit length. A sign of -1
    // turns the other way and so gives the inverse. A quarter turn about z has c = 0, s = 1 and t
    // = 1, and takes (1, 0, 0) to (0, 1, 0).
    static X3DAffine Rotation(const CVRotation& rotation, float sign = 1)
    {
        X3DAffine r;
        const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z);
        // Without an angle or an axis there is no turn; returning the identity here also avoids
        // dividing by a zero length below.
        if (rotation.angle == 0 || length == 0)
            return r;
        const float x = rotation.x / length, y = rotation.y / length, z = rotation.z / length;
        const float c = std::cos(sign * rotation.angle), s = std::sin(sign * rotation.angle), t = 1 - c;
        const float rows[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                                  {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                                  {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = rows[i][j];
        return r;
    }
    // T.C.R.SR.S.SR^-1.C^-1, as X3D composes a Transform.
    static X3DAffine OfTransform(CVTransform* transform)
    {
        // A point meets the factors from right to left: it is moved so that the center lies at the
        // origin, scaled along the axes of scaleOrientation, rotated, moved back from the center
        // and last translated. Changing the order would put the noted faces elsewhere than a
        // viewer of the file draws them.
        const Point3fStruct& c = transform->center.GetValue();
        const Point3fStruct minusC{-c.x, -c.y, -c.z};
        return Translation(transform->translation.GetValue()) * Translation(c) *
               Rotation(transform->rotation.GetValue()) * Rotation(transform->scaleOrientation.GetValue()) *
               Scale(transform->scale.GetValue()) * Rotation(transform->scaleOrientation.GetValue(), -1) *
               Translation(minusC);
    }
};


// What is known of the faces drawn so far during one Apply. faces only grows, in the order of
// traversal, so all that was drawn inside a frame is the range from its firstFace to the end of
// the list at the moment the frame closes.
struct CVWriteXMLAction::FaceState {
    struct Face {
        std::vector<Point3fStruct> points;  // in scene coordinates
        const void* owner;
    };
    // A box written, rewritten once everything drawn inside its transform is known.
    struct Box {
        xercesc::DOMElement* shape;
        xercesc::DOMElement* geometry;
        Point3fStruct half;
        X3DAffine world;
    };
    // One open group: its matrix to scene coordinates, whether it is a transform, the length of
    // faces when it opened, and the boxes waiting for it to close. There is one for each group
    // element between the Scene and m_pParent.
    struct Frame {
        X3DAffine world;
        bool transform;
        size_t firstFace;
        std::vector<Box> boxes;
    };
    std::vector<Face> faces;
    std::vector<Frame> frames;

    // The matrix of the innermost open group, or the identity directly beneath the Scene. The
    // reference points into frames, so it does not survive a push or a pop there.
    const X3DAffine& World() const
    {
        static const X3DAffine identity;
        return frames.empty() ? identity : frames.back().world;
    }
};

void CVWriteXMLAction::PushFaceFrame(CVGroup* group)
{
    const bool transform = group->IsKindOf(RUNTIME_CLASS(CVTransform));
    // A copy, not a reference: push_back below may move the frames in memory. Only a transform
    // changes the matrix; any other group hands on its parent's.
    X3DAffine world = m_pFaces->World();
    if (transform)
        world = world * X3DAffine::OfTransform(static_cast<CVTransform*>(group));
    m_pFaces->frames.push_back({world, transform, m_pFaces->faces.size(), {}});
}

void CVWriteXMLAction::PopFaceFrame()
{
    if (m_pFaces->frames.empty())
        return;
    FaceState::Frame& frame = m_pFaces->frames.back();
    // The boxes are rewritten before the pop, as they need the frame's firstFace, and while faces
    // still ends with the last face drawn inside this frame. Each box is kept by one frame only,
    // so it is rewritten at most once.
    for (const FaceState::Box& box : frame.boxes)
        SeparateBoxFaces(box.shape, box.geometry, box.half, box.world, frame.firstFace);
    m_pFaces->frames.pop_back();
}

// Records what a shape draws. The box or face set element serves as the owner of its faces, so
// that a box can later be told from its neighbours. Other geometries, such as spheres and lines,
// add nothing and therefore never cause a box to be rewritten.
void CVWriteXMLAction::NoteFaces(CVGeometry* geometry, xercesc::DOMElement* shapeElement, xercesc::DOMElement* element)
{
    const X3DAffine& world = m_pFaces->World();
    if (geometry->IsKindOf(RUNTIME_CLASS(CVBox))) {
        const Point3fStruct& size = static_cast<CVBox*>(geometry)->size.GetValue();
        // Halves of the absolute size, since SeparateBoxFaces takes the planes at -half and +half
        // and the outward sides from the tables, which hold only for positive halves.
        const Point3fStruct half{std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
        Point3fStruct corners[8];
        X3DBoxCorners(half.x, half.y, half.z, corners);
        for (const auto& face : kX3DBoxFaces) {
            FaceState::Face noted{{}, element};
            for (int corner : face)
                noted.points.push_back(world.Apply(corners[corner]));
            m_pFaces->faces.push_back(std::move(noted));
        }
        // Kept by the nearest transform: what is drawn inside it is known when it closes.
        for (auto frame = m_pFaces->frames.rbegin(); frame != m_pFaces->frames.rend(); ++frame)
            if (frame->transform) {
                // Plain groups on the way are passed over, so a box in a Group inside a Transform
                // is compared with all that the Transform holds, including what was drawn before
                // the box. The box's own matrix is stored with it, as the frame's may differ. A
                // box outside any transform is kept by no frame and stays as written.
                frame->boxes.push_back({shapeElement, element, half, world});
                break;
            }
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVIndexedFaceSet))) {
        auto* set = static_cast<CVIndexedFaceSet*>(geometry);
        CVCoordinate* coord = set->coord.GetValue();
        if (!coord)
            return;
        FaceState::Face noted{{}, element};
        // Runs one step past the end with a made-up -1, which closes a last face that has no -1 of
        // its own. The indices 0 1 2 -1 3 4 5 thus give two faces of three points each. An index
        // beyond the points is skipped, and a -1 with no points before it adds no face.
        for (int i = 0; i <= set->coordIndex.GetNum(); ++i) {
            const int index = i < set->coordIndex.GetNum() ? set->coordIndex[i] : -1;
            if (index >= 0 && index < coord->point.GetNum()) {
                noted.points.push_back(world.Apply(coord->point[index]));
            } else if (index < 0 && !noted.points.empty()) {
                m_pFaces->faces.push_back(noted);
                // The list received a copy, so clearing the points readies noted for the next face
                // while it keeps its owner.
                noted.points.clear();
            }
        }
    }
}

// Finds which of a box's six faces share their plane with another face drawn since firstFace and,
// if there are any, puts an IndexedFaceSet in place of the Box element. The comparison is made in
// the box's own coordinates, where its faces lie square to the axes however the box is turned in
// the scene.
void CVWriteXMLAction::SeparateBoxFaces(xercesc::DOMElement* shapeElement, xercesc::DOMElement* boxElement,
                                        const Point3fStruct& half, const X3DAffine& world, size_t firstFace)
{
    X3DAffine local;
    if (!world.Inverse(local))
        return;
    const float h[3] = {half.x, half.y, half.z};
    // Grows with the box, as the rounding of floats does, but is never below 0.0001: with a
    // largest half size of 5 it is 0.0005. The same value serves as the distance from the plane
    // and as the least overlap.
    const float tolerance = 1e-4f * std::max({1.0f, h[0], h[1], h[2]});
    bool inPlane[6] = {};
    for (size_t f = firstFace; f < m_pFaces->faces.size(); ++f) {
        const FaceState::Face& face = m_pFaces->faces[f];
        // The box's own faces are in the list too and lie in its planes by definition; without
        // this test every box would be rewritten.
        if (face.owner == boxElement)
            continue;
        std::vector<Point3fStruct> points;
        for (const Point3fStruct& p : face.points)
            points.push_back(local.Apply(p));
        for (int i = 0; i < 6; ++i) {
            if (inPlane[i])
                continue;
            const int axis = kX3DBoxFaceAxis[i];
            // The face's coordinate along its axis: the base of a box with a half height of 0.5
            // lies at y = -0.5.
            const float plane = kX3DBoxFaceSide[i] * h[axis];
            bool flat = true;
            // Start values beyond any real coordinate, so that the first point sets both limits.
            float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
            for (const Point3fStruct& p : points) {
                flat = flat && std::abs(X3DAxisValue(p, axis) - plane) <= tolerance;
                for (int a = 0; a < 3; ++a) {
                    low[a] = std::min(low[a], X3DAxisValue(p, a));
                    high[a] = std::max(high[a], X3DAxisValue(p, a));
                }
            }
            // In the plane and covering part of the face: touching along an edge does not count.
            bool overlaps = flat;
            // On the two axes within the plane, the width shared by the box's face and the other's
            // bounding rectangle must exceed the tolerance. With a half width of 0.5, a face from
            // x = 0.5 to 1 shares 0.5 - 0.5 = 0 and does not count; one from 0.25 to 1 shares 0.25
            // and does.
            for (int a = 0; a < 3 && overlaps; ++a)
                if (a != axis)
                    overlaps = std::min(high[a], h[a]) - std::max(low[a], -h[a]) > tolerance;
            inPlane[i] = overlaps;
        }
    }
    // The common case: nothing lies in the box's planes, and the simpler Box element stays.
    if (std::none_of(std::begin(inPlane), std::end(inPlane), [](bool b) { return b; }))
        return;
    // Something drawn inside shows its front through the box's: the box is drawn open, as its
    // back, base and sides. Each other face another lies in goes back a little, as the polygon
    // offset pushes it back on screen.
    const bool open = inPlane[kX3DFront];
    Point3fStruct corners[8];
    X3DBoxCorners(h[0], h[1], h[2], corners);
    CVMFVec3f points;
    std::string indices;
    int next = 0;
    for (int i = 0; i < 6; ++i) {
        // Front and top are left out together, even when only the front shares its plane. A shared
        // top alone does not open the box; that face is moved back instead.
        if (open && (i == kX3DFront || i == kX3DTop))
            continue;
        const int axis = kX3DBoxFaceAxis[i];
        // Signed by the side, so that subtracting it always moves the face inwards: with a half
        // height of 0.5 the top goes from 0.5 to 0.499 and the base from -0.5 to -0.499. The limit
        // of half the half size keeps opposite faces of a very thin box from meeting.
        const float back = inPlane[i] ? std::min(0.001f, h[axis] / 2) * kX3DBoxFaceSide[i] : 0.0f;
        for (int corner : kX3DBoxFaces[i]) {
            Point3fStruct p = corners[corner];
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) -= back;
            // Each face gets four points of its own instead of sharing corners, so moving one face
            // does not bend those beside it. A closed box has 24 points, an open one 16, and next
            // numbers them in the order they are added.
            points.Add(p.x, p.y, p.z);
            indices += std::to_string(next++) + " ";
        }
        indices += "-1 ";
    }
    xercesc::DOMElement* faces = NewElement("IndexedFaceSet");
    SetAttribute(faces, "coordIndex", indices.c_str());
    if (open)
        SetAttribute(faces, "solid", "FALSE");
    xercesc::DOMElement* coordinate = NewElement("Coordinate");
    WriteMFVec3fAttributeXML(points, "point", coordinate);
    faces->appendChild(coordinate);
    // The replacement takes the Box's place among the shape's children, so metadata and appearance
    // stay where they are. The detached Box still belongs to the document and is freed with it;
    // its address therefore remains a valid owner to compare with.
    shapeElement->replaceChild(faces, boxElement);
}

CVWriteXMLAction::CVWriteXMLAction(CVGLRenderArea* renderArea) : CVGLAction(renderArea)
{
    try {
        xercesc::XMLPlatformUtils::Initialize();
        // Remembers that Initialize succeeded, because Xerces wants each successful call matched
        // by one Terminate, which the destructor makes only then. Apply refuses to work without
        // it.
        m_bXercesReady = 1;
    } catch (const xercesc::XMLException&) {
        m_bXercesReady = 0;
    }
}

CVWriteXMLAction::~CVWriteXMLAction()
{
    if (m_bXercesReady)
        xercesc::XMLPlatformUtils::Terminate();
}

void CVWriteXMLAction::Reset() { CVGLAction::Reset(); }

// Creates the element in the current document but attaches it nowhere; the caller appends it.
// Works only while m_pDocument is set, that is, within Apply.
xercesc::DOMElement* CVWriteXMLAction::NewElement(LPCTSTR name) { return m_pDocument->createElement(X3DText(name).get()); }

void CVWriteXMLAction::SetAttribute(xercesc::DOMElement* element, LPCTSTR name, const CString& value)
{
    element->setAttribute(X3DText(name).get(), X3DText(value.GetString()).get());
}

// Writes the scene without a viewpoint.
int CVWriteXMLAction::Apply(CVNode* node) { return Apply(node, nullptr); }

// Returns 1 when the file was written and 0 on any failure handled here. A null node still gives a
// valid file with an empty Scene. All state of the run, from the document to the gathered faces,
// is set up here and dropped before the return.
int CVWriteXMLAction::Apply(CVNode* node, CVCamera* camera)
{
    Reset();
    // The names kept in m_pictures hold for the folder of one scene file, and m_fileName may have
    // changed since the last run.
    m_pictures.clear();
    m_pFaces = std::make_unique<FaceState>();
    if (m_fileName.IsEmpty() || !m_bXercesReady)
        return 0;
    xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(X3DText("Core").get());
    if (!implementation)
        return 0;
    int written = 0;
    try {
        m_pDocument = implementation->createDocument(nullptr, X3DText("X3D").get(), nullptr);
        // The profile that holds every node written (Text, FontStyle and Extrusion are beyond
        // Interchange), the version and the schema a viewer or validator reads it by.
        xercesc::DOMElement* x3d = m_pDocument->getDocumentElement();
        SetAttribute(x3d, "profile", "Immersive");
        SetAttribute(x3d, "version", "3.3");
        x3d->setAttributeNS(X3DText("http://www.w3.org/2000/xmlns/").get(), X3DText("xmlns:xsd").get(),
                            X3DText("http://www.w3.org/2001/XMLSchema-instance").get());
        x3d->setAttributeNS(X3DText("http://www.w3.org/2001/XMLSchema-instance").get(),
                            X3DText("xsd:noNamespaceSchemaLocation").get(),
                            X3DText("http://www.web3d.org/specifications/x3d-3.3.xsd").get());
        xercesc::DOMElement* head = NewElement("head");
        // An orthographic view is an OrthoViewpoint, of the Navigation component's level 3,
        // which the profile does not hold.
        if (camera && OrthographicHeight(camera) > 0) {
            xercesc::DOMElement* component = NewElement("component");
            SetAttribute(component, "name", "Navigation");
            SetAttribute(component, "level", "3");
            head->appendChild(component);
        }
        // Follows the component, as X3D has the components of a head ahead of its meta elements.
        xercesc::DOMElement* generator = NewElement("meta");
        SetAttribute(generator, "name", "generator");
        SetAttribute(generator, "content", "Oxel planogram scene");
        head->appendChild(generator);
        x3d->appendChild(head);
        xercesc::DOMElement* scene = NewElement("Scene");
        x3d->appendChild(scene);
        // Written before the graph, so that it is the first viewpoint in the scene, the one an X3D
        // viewer starts with.
        if (camera)
            WriteViewpointXML(camera, scene);
        // From here on PreActOn and PostActOn do their work; while m_pParent is null they return
        // at once.
        m_pParent = scene;
        if (node)
            node->Traverse(this, nullptr, 0);
        // Frames still open after the traversal are closed as well, so that their boxes are
        // treated before the document is written.
        while (!m_pFaces->frames.empty())
            PopFaceFrame();
        written = WriteDocument() ? 1 : 0;
    } catch (const xercesc::XMLException&) {
        written = 0;
    } catch (const xercesc::DOMException&) {
        written = 0;
    }
    // Releasing the document frees all its elements, on failure too. m_pParent and the element
    // pointers in m_pFaces would then dangle, so they are dropped with it.
    if (m_pDocument)
        m_pDocument->release();
    m_pDocument = nullptr;
    m_pParent = nullptr;
    m_pFaces.reset();
    return written;
}

// Serialises the document to m_fileName. Exceptions pass through to Apply, which turns those of
// Xerces into a result of 0.
bool CVWriteXMLAction::WriteDocument()
{
    xercesc::DOMImplementation* implementation = m_pDocument->getImplementation();
    xercesc::DOMLSSerializer* writer = static_cast<xercesc::DOMImplementationLS*>(implementation)->createLSSerializer();
    xercesc::DOMLSOutput* output = static_cast<xercesc::DOMImplementationLS*>(implementation)->createLSOutput();
    writer->setNewLine(X3DText("\n").get());
    xercesc::DOMConfiguration* config = writer->getDomConfig();
    // Setting a parameter the serializer does not support would throw, and the layout is not worth
    // losing the file for.
    if (config->canSetParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true))
        config->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    bool written = false;
    try {
        // Opening the file happens in this constructor, which throws if it cannot. The target
        // lives within the try block and so closes the file on leaving it, while the output only
        // refers to it.
        xercesc::LocalFileFormatTarget target(X3DText(m_fileName.GetString()).get());
        output->setByteStream(&target);
        written = writer->write(m_pDocument, output);
        target.flush();
    } catch (...) {
        // The serializer and its output are freed by release(), not by a destructor, so this path
        // must do it before passing the exception on.
        output->release();
        writer->release();
        throw;
    }
    output->release();
    writer->release();
    return written;
}

void CVWriteXMLAction::WriteViewpointXML(CVCamera* camera, xercesc::DOMElement* scene)
{
    // A view that projects orthographically is written as one: as a Viewpoint its view height
    // would be read as an angle (3 m as 172 degrees) and a viewer would show next to nothing.
    const float orthographicHeight = OrthographicHeight(camera);
    xercesc::DOMElement* viewpoint = NewElement(orthographicHeight > 0 ? "OrthoViewpoint" : "Viewpoint");
    // Left out where it is the viewpoints' default place, (0, 0, 10).
    const Point3fStruct& position = camera->position.GetValue();
    if (position.x != 0 || position.y != 0 || position.z != 10)
        SetAttribute(viewpoint, "position", Floats({position.x, position.y, position.z}).c_str());
    // An angle of 0 turns nothing whatever the axis is, so the axis is not looked at.
    const CVRotation& orientation = camera->orientation.GetValue();
    if (orientation.angle != 0)
        SetAttribute(viewpoint, "orientation", RotationText(orientation).c_str());
    // The default extent of an OrthoViewpoint is -1 -1 1 1, a height of 2, and needs no attribute.
    // A height of 3 gives -1.5 -1.5 1.5 1.5.
    if (orthographicHeight > 0 && orthographicHeight != 2) {
        // The extent as minimum x and y, maximum x and y; the viewer widens it to its window.
        const float half = orthographicHeight / 2;
        SetAttribute(viewpoint, "fieldOfView", Floats({-half, -half, half, half}).c_str());
    } else if (orthographicHeight == 0 && camera->IsKindOf(RUNTIME_CLASS(CVPerspectiveCamera))) {
        SetAttribute(viewpoint, "fieldOfView",
                     FixedSix(static_cast<CVPerspectiveCamera*>(camera)->fieldOfView.GetValue()).c_str());
    }
    scene->appendChild(viewpoint);
}

// Groups and shapes are the only nodes written from here. Geometry, appearance and the nodes below
// them are written by their shape, so meeting one in the traversal adds nothing.
void CVWriteXMLAction::PreActOn(CVNode* node)
{
    if (!m_pParent || !node)
        return;
    if (node->IsKindOf(RUNTIME_CLASS(CVGroup)))
        WriteGroupXML(static_cast<CVGroup*>(node));
    else if (node->IsKindOf(RUNTIME_CLASS(CVShape)))
        WriteShapeXML(static_cast<CVShape*>(node));
}

void CVWriteXMLAction::PostActOn(CVNode* node)
{
    // Must skip exactly what WriteGroupXML skips: a camera opened neither an element nor a frame,
    // and closing one for it would leave the following nodes under the wrong parent.
    if (!m_pParent || !node || !node->IsKindOf(RUNTIME_CLASS(CVGroup)) || node->IsKindOf(RUNTIME_CLASS(CVCamera)))
        return;
    PopFaceFrame();
    // Moves up only to another element, so m_pParent can never become the document node above the
    // root.
    if (xercesc::DOMNode* up = m_pParent->getParentNode(); up && up->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
        m_pParent = static_cast<xercesc::DOMElement*>(up);
}

// Opens the element of a group, and with it a frame, both of which PostActOn closes. Attributes at
// their X3D defaults are omitted: no move, no turn, a scale of 1 and a center at the origin.
// Groups of any other kind than a transform become a plain Group.
void CVWriteXMLAction::WriteGroupXML(CVGroup* group)
{
    if (group->IsKindOf(RUNTIME_CLASS(CVCamera)))
        return;
    xercesc::DOMElement* element;
    if (group->IsKindOf(RUNTIME_CLASS(CVTransform))) {
        auto* transform = static_cast<CVTransform*>(group);
        element = NewElement("Transform");
        const Point3fStruct& t = transform->translation.GetValue();
        if (t.x != 0 || t.y != 0 || t.z != 0)
            SetAttribute(element, "translation", Floats({t.x, t.y, t.z}).c_str());
        if (transform->rotation.GetValue().angle != 0)
            SetAttribute(element, "rotation", RotationText(transform->rotation.GetValue()).c_str());
        const Point3fStruct& s = transform->scale.GetValue();
        if (s.x != 1 || s.y != 1 || s.z != 1)
            SetAttribute(element, "scale", Floats({s.x, s.y, s.z}).c_str());
        if (transform->scaleOrientation.GetValue().angle != 0)
            SetAttribute(element, "scaleOrientation", RotationText(transform->scaleOrientation.GetValue()).c_str());
        const Point3fStruct& c = transform->center.GetValue();
        if (c.x != 0 || c.y != 0 || c.z != 0)
            SetAttribute(element, "center", Floats({c.x, c.y, c.z}).c_str());
    } else {
        element = NewElement("Group");
    }
    WriteMetaDataXMLFromNodeString(group, element);
    m_pParent->appendChild(element);
    // What follows in the traversal goes into this element until PostActOn. The frame is pushed
    // for plain groups too, so that elements and frames keep the same depth.
    m_pParent = element;
    PushFaceFrame(group);
}

void CVWriteXMLAction::WriteShapeXML(CVShape* shape)
{
    // A shape without geometry shows nothing; written, it is an empty node viewers warn of.
    if (!shape->geometry.GetValue())
        return;
    xercesc::DOMElement* element = NewElement("Shape");
    WriteMetaDataXMLFromNodeString(shape, element);
    // The metadata element, or null for a shape without a name. If the last child is still the
    // same after WriteGeometryXML, no geometry was added; the unattached Shape is then simply
    // freed with the document.
    const xercesc::DOMElement* before = element->getLastElementChild();
    WriteGeometryXML(shape->geometry.GetValue(), element);
    // Nor is a shape whose geometry has no X3D node written.
    if (element->getLastElementChild() == before)
        return;
    // Must come before the appearance is written, while the geometry is still the last child
    // element.
    NoteFaces(shape->geometry.GetValue(), element, element->getLastElementChild());
    if (CVAppearance* appearance = shape->appearance.GetValue())
        WriteAppearanceXML(appearance, element);
    m_pParent->appendChild(element);
}

// Keeps a node's name as a MetadataString child; a node without a name, or with an empty one, gets
// none.
void CVWriteXMLAction::WriteMetaDataXMLFromNodeString(CVNode* node, xercesc::DOMElement* element)
{
    const char* name = node->GetName();
    if (!name || !*name)
        return;
    xercesc::DOMElement* metadata = NewElement("MetadataString");
    // The value is a list of strings: the name in quotes, as viewers read it.
    CVMFString value;
    value.Add(name);
    WriteMFStringAttributeXML(value, "value", metadata);
    // Placed ahead of any other child. On an element still without children getFirstChild is null,
    // and insertBefore then appends.
    element->insertBefore(metadata, element->getFirstChild());
}

// Tests the geometry's class and appends the matching X3D element to the shape. A class not listed
// leaves element null and the shape without geometry, which WriteShapeXML takes as the sign to
// drop it.
void CVWriteXMLAction::WriteGeometryXML(CVGeometry* geometry, xercesc::DOMElement* shapeElement)
{
    xercesc::DOMElement* element = nullptr;
    if (geometry->IsKindOf(RUNTIME_CLASS(CVBox))) {
        element = NewElement("Box");
        const Point3fStruct& size = static_cast<CVBox*>(geometry)->size.GetValue();
        SetAttribute(element, "size", Floats({size.x, size.y, size.z}).c_str());
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVSphere))) {
        // Sizes as drawn: a negative one draws the wire frame of its absolute size.
        element = NewElement("Sphere");
        SetAttribute(element, "radius", Floats({std::abs(static_cast<CVSphere*>(geometry)->radius.GetValue())}).c_str());
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVCone))) {
        auto* cone = static_cast<CVCone*>(geometry);
        element = NewElement("Cone");
        SetAttribute(element, "bottomRadius", Floats({std::abs(cone->bottomRadius.GetValue())}).c_str());
        SetAttribute(element, "height", Floats({std::abs(cone->height.GetValue())}).c_str());
        // The parts of cones and cylinders are drawn by default, so only a missing one is
        // mentioned.
        if (!cone->side.GetValue())
            SetAttribute(element, "side", "false");
        if (!cone->bottom.GetValue())
            SetAttribute(element, "bottom", "false");
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVCylinder))) {
        auto* cylinder = static_cast<CVCylinder*>(geometry);
        element = NewElement("Cylinder");
        SetAttribute(element, "radius", Floats({std::abs(cylinder->radius.GetValue())}).c_str());
        SetAttribute(element, "height", Floats({std::abs(cylinder->height.GetValue())}).c_str());
        if (!cylinder->top.GetValue())
            SetAttribute(element, "top", "false");
        if (!cylinder->bottom.GetValue())
            SetAttribute(element, "bottom", "false");
        if (!cylinder->side.GetValue())
            SetAttribute(element, "side", "false");
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVIndexedLineSet))) {
        element = NewElement("IndexedLineSet");
        WriteIndexedSetXML(static_cast<CVIndexedSet*>(geometry), element);
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVIndexedFaceSet))) {
        auto* faces = static_cast<CVIndexedFaceSet*>(geometry);
        element = NewElement("IndexedFaceSet");
        WriteIndexedSetXML(faces, element);
        // In X3D the normals and texture coordinates are child nodes, whereas the indices and
        // flags are attributes of the set itself.
        if (CVNormal* normal = faces->normal.GetValue()) {
            xercesc::DOMElement* child = NewElement("Normal");
            WriteMFVec3fAttributeXML(normal->vector, "vector", child);
            element->appendChild(child);
        }
        if (CVTextureCoordinate* texCoord = faces->texCoord.GetValue()) {
            xercesc::DOMElement* child = NewElement("TextureCoordinate");
            WriteMFVec2fAttributeXML(texCoord->point, "point", child);
            element->appendChild(child);
        }
        WriteMFInt32AttributeXML(faces->texCoordIndex, "texCoordIndex", element);
        WriteBoolAttributeXML(faces->ccw.GetValue(), TRUE, "ccw", element);
        WriteBoolAttributeXML(faces->convex.GetValue(), TRUE, "convex", element);
        WriteBoolAttributeXML(faces->normalPerVertex.GetValue(), TRUE, "normalPerVertex", element);
        WriteBoolAttributeXML(faces->solid.GetValue(), TRUE, "solid", element);
        WriteFloatAttributeXML(faces->creaseAngle.GetValue(), 0, "creaseAngle", element);
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVExtrusion))) {
        auto* extrusion = static_cast<CVExtrusion*>(geometry);
        element = NewElement("Extrusion");
        WriteBoolAttributeXML(extrusion->beginCap.GetValue(), TRUE, "beginCap", element);
        WriteBoolAttributeXML(extrusion->endCap.GetValue(), TRUE, "endCap", element);
        WriteBoolAttributeXML(extrusion->ccw.GetValue(), TRUE, "ccw", element);
        WriteBoolAttributeXML(extrusion->convex.GetValue(), TRUE, "convex", element);
        WriteBoolAttributeXML(extrusion->solid.GetValue(), TRUE, "solid", element);
        WriteFloatAttributeXML(extrusion->creaseAngle.GetValue(), 0, "creaseAngle", element);
        WriteMFVec2fAttributeXML(extrusion->crossSection, "crossSection", element);
        WriteMFRotationAttributeXML(extrusion->orientation, "orientation", element);
        WriteMFVec2fAttributeXML(extrusion->scale, "scale", element);
        WriteMFVec3fAttributeXML(extrusion->spine, "spine", element);
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVPointSet))) {
        auto* points = static_cast<CVPointSet*>(geometry);
        element = NewElement("PointSet");
        if (CVCoordinate* coord = points->coord.GetValue()) {
            xercesc::DOMElement* child = NewElement("Coordinate");
            WriteMFVec3fAttributeXML(coord->point, "point", child);
            element->appendChild(child);
        }
        if (CVColor* color = points->color.GetValue()) {
            xercesc::DOMElement* child = NewElement("Color");
            WriteMFColorAttributeXML(color->color, "color", child);
            element->appendChild(child);
        }
    } else if (geometry->IsKindOf(RUNTIME_CLASS(CVText))) {
        auto* text = static_cast<CVText*>(geometry);
        element = NewElement("Text");
        WriteMFStringAttributeXML(text->string, "string", element);
        if (CVBaseFontStyle* style = text->fontStyle.GetValue())
            WriteFontStyleXML(style, element);
    }
    if (element)
        shapeElement->appendChild(element);
}

// The part that line sets and face sets have in common. Points and colours are written in full
// beneath each set, even where two sets share the same node.
void CVWriteXMLAction::WriteIndexedSetXML(CVIndexedSet* set, xercesc::DOMElement* element)
{
    if (CVCoordinate* coord = set->coord.GetValue()) {
        xercesc::DOMElement* child = NewElement("Coordinate");
        WriteMFVec3fAttributeXML(coord->point, "point", child);
        element->appendChild(child);
    }
    WriteMFInt32AttributeXML(set->coordIndex, "coordIndex", element);
    if (CVColor* color = set->color.GetValue()) {
        xercesc::DOMElement* child = NewElement("Color");
        WriteMFColorAttributeXML(color->color, "color", child);
        element->appendChild(child);
    }
    WriteMFInt32AttributeXML(set->colorIndex, "colorIndex", element);
    WriteBoolAttributeXML(set->colorPerVertex.GetValue(), TRUE, "colorPerVertex", element);
}

// Returns the address to write for a texture's picture, or an empty string when none of its urls
// can be used. The urls are tried in order and the first that works wins. An internet address is
// passed on unchanged; a file is copied into the scene's folder and named relative to it, so the
// two can be moved together.
std::string CVWriteXMLAction::PictureUrl(CVImageTexture* texture)
{
    namespace fs = std::filesystem;
    for (int i = 0; i < texture->url.GetNum(); ++i) {
        const std::string url = texture->url[i].GetString();
        if (url.empty())
            continue;
        if (IsInternetAddress(url))
            return url;
        // Found as the screen finds it; the path with a drive or share prefix as it stands.
        std::string source;
        // The length is tested first so that url[1] exists. Recognised are two leading slashes of
        // either kind and a colon in second place, as after a drive letter; anything else goes
        // through the search path.
        if (url.size() > 2 && (url.compare(0, 2, "\\\\") == 0 || url.compare(0, 2, "//") == 0 || url[1] == ':')) {
            source = url;
        } else {
            char found[kTexturePathSize] = {};
            CVGetURLTextureSearchPath(nullptr, url.c_str(), found);
            source = found;
        }
        std::error_code error;
        if (source.empty() || !fs::is_regular_file(source, error))
            continue;
        // Resolves links and relative parts, so that one file reached by different spellings has
        // one key in m_pictures and is copied once.
        const fs::path from = fs::canonical(source, error);
        if (error)
            continue;
        if (const auto copied = m_pictures.find(from.string()); copied != m_pictures.end())
            return copied->second;
        const fs::path folder = fs::path(m_fileName.GetString()).parent_path();
        // Beside the scene under the picture's own name; another picture of that name already
        // there is kept, and this one takes a numbered name.
        const fs::path stem = from.stem(), extension = from.extension();
        fs::path name = from.filename();
        // With a different "brick.png" in the folder, this one becomes "brick-2.png", then
        // "brick-3.png", until a name is free or already holds the same bytes. Thanks to the
        // comparison, writing a scene again reuses its earlier copies, and a picture that already
        // lies in the folder is matched with itself.
        for (int n = 2; fs::exists(folder / name, error) && !SameBytes(folder / name, from); ++n)
            name = stem.string() + "-" + std::to_string(n) + extension.string();
        const fs::path to = folder / name;
        // A name that exists at this point holds the same bytes and needs no copy. If the copy
        // fails, the next url is tried.
        if (!fs::exists(to, error) && !fs::copy_file(from, to, error))
            continue;
        // The encoded name is remembered under the source path, so later textures with this
        // picture return early.
        return m_pictures[from.string()] = UriOfName(name.string());
    }
    return {};
}

void CVWriteXMLAction::WriteAppearanceXML(CVAppearance* appearance, xercesc::DOMElement* shapeElement)
{
    xercesc::DOMElement* element = NewElement("Appearance");
    CVTexture* texture = appearance->texture.GetValue();
    auto* image = texture && texture->IsKindOf(RUNTIME_CLASS(CVImageTexture)) ? static_cast<CVImageTexture*>(texture) : nullptr;
    // Settled before the material is written, because the diffuse colour depends on whether the
    // picture can go with the file.
    const std::string pictureUrl = image ? PictureUrl(image) : std::string();
    if (CVMaterial* material = appearance->material.GetValue()) {
        xercesc::DOMElement* child = NewElement("Material");
        WriteFloatAttributeXML(material->ambientIntensity.GetValue(), 0.8f, "ambientIntensity", child);
        // A picture that cannot go with the file leaves the colour the screen shows without it.
        const RGBColorStruct& diffuse =
            image && pictureUrl.empty() ? image->GetFallBackColor() : material->diffuseColor.GetValue();
        if (diffuse.red != 0.8f || diffuse.green != 0.8f || diffuse.blue != 0.8f)
            SetAttribute(child, "diffuseColor", Floats({diffuse.red, diffuse.green, diffuse.blue}).c_str());
        const RGBColorStruct& emissive = material->emissiveColor.GetValue();
        if (emissive.red != 0 || emissive.green != 0 || emissive.blue != 0)
            SetAttribute(child, "emissiveColor", Floats({emissive.red, emissive.green, emissive.blue}).c_str());
        WriteFloatAttributeXML(material->shininess.GetValue(), 0.2f, "shininess", child);
        const RGBColorStruct& specular = material->specularColor.GetValue();
        if (specular.red != 0 || specular.green != 0 || specular.blue != 0)
            SetAttribute(child, "specularColor", Floats({specular.red, specular.green, specular.blue}).c_str());
        WriteFloatAttributeXML(material->transparency.GetValue(), 0, "transparency", child);
        element->appendChild(child);
    }
    // A non-empty address also means that image is not null, so it can be used below.
    if (!pictureUrl.empty()) {
        xercesc::DOMElement* child = NewElement("ImageTexture");
        CVMFString url;
        url.Add(pictureUrl.c_str());
        WriteMFStringAttributeXML(url, "url", child);
        WriteBoolAttributeXML(image->repeatS.GetValue(), TRUE, "repeatS", child);
        WriteBoolAttributeXML(image->repeatT.GetValue(), TRUE, "repeatT", child);
        element->appendChild(child);
    }
    // Written whether or not a picture was, with each field left out at its default: no move, no
    // turn and a scale of 1.
    if (CVTextureTransform* transform = appearance->textureTransform.GetValue()) {
        xercesc::DOMElement* child = NewElement("TextureTransform");
        WriteSFVec2fAttributeXML(transform->translation, 0, 0, "translation", child);
        WriteFloatAttributeXML(transform->rotation.GetValue(), 0, "rotation", child);
        WriteSFVec2fAttributeXML(transform->scale, 1, 1, "scale", child);
        WriteSFVec2fAttributeXML(transform->center, 0, 0, "center", child);
        element->appendChild(child);
    }
    shapeElement->appendChild(element);
}

void CVWriteXMLAction::WriteFontStyleXML(CVBaseFontStyle* style, xercesc::DOMElement* textElement)
{
    xercesc::DOMElement* element = NewElement("FontStyle");
    const CString& family = style->family.GetValue();
    // SERIF and PLAIN are the defaults of X3D for family and style, so neither they nor empty
    // values are written.
    if (!family.IsEmpty() && family != "SERIF")
        SetAttribute(element, "family", family);
    WriteBoolAttributeXML(style->horizontal.GetValue(), TRUE, "horizontal", element);
    WriteMFStringAttributeXML(style->justify, "justify", element);
    if (!style->language.GetValue().IsEmpty())
        SetAttribute(element, "language", style->language.GetValue());
    WriteBoolAttributeXML(style->leftToRight.GetValue(), TRUE, "leftToRight", element);
    WriteFloatAttributeXML(style->size.GetValue(), 1.0f, "size", element);
    WriteFloatAttributeXML(style->spacing.GetValue(), 1.0f, "spacing", element);
    const CString& face = style->style.GetValue();
    if (!face.IsEmpty() && face != "PLAIN")
        SetAttribute(element, "style", face);
    WriteBoolAttributeXML(style->topToBottom.GetValue(), TRUE, "topToBottom", element);
    textElement->appendChild(element);
}

// The comparison is exact and made before rounding: a value that differs from its default only
// past the sixth decimal is still written, with the default's digits.
void CVWriteXMLAction::WriteFloatAttributeXML(float value, float defaultValue, LPCTSTR name, xercesc::DOMElement* element)
{
    if (value != defaultValue)
        SetAttribute(element, name, FixedSix(value).c_str());
}

void CVWriteXMLAction::WriteBoolAttributeXML(int value, int defaultValue, LPCTSTR name, xercesc::DOMElement* element)
{
    // Both sides are reduced to true or false first, so any non-zero value equals TRUE.
    if ((value != 0) != (defaultValue != 0))
        SetAttribute(element, name, value ? "TRUE" : "FALSE");
}

void CVWriteXMLAction::WriteSFVec2fAttributeXML(const CVSFVec2f& field, float defaultX, float defaultY, LPCTSTR name,
                                               xercesc::DOMElement* element)
{
    const Point2fStruct& v = field.GetValue();
    if (v.x != defaultX || v.y != defaultY)
        SetAttribute(element, name, Floats({v.x, v.y}).c_str());
}

// Writes the list as numbers separated by spaces. An empty list writes no attribute at all, which
// leaves the field at the reader's default; the other list writers here do the same.
void CVWriteXMLAction::WriteMFInt32AttributeXML(const CVMFInt32& field, LPCTSTR name, xercesc::DOMElement* element)
{
    if (field.GetNum() == 0)
        return;
    std::string text;
    for (int i = 0; i < field.GetNum(); ++i)
        text += std::to_string(field[i]) + " ";
    SetAttribute(element, name, text.c_str());
}

// Each pair is followed by a space, so the numbers form one flat list: (0, 1) and (2, 3) give four
// numbers in a row, which a reader groups by two again.
void CVWriteXMLAction::WriteMFVec2fAttributeXML(const CVMFVec2f& field, LPCTSTR name, xercesc::DOMElement* element)
{
    if (field.GetNum() == 0)
        return;
    std::string text;
    for (int i = 0; i < field.GetNum(); ++i)
        text += Floats({field[i].x, field[i].y}) + " ";
    SetAttribute(element, name, text.c_str());
}

void CVWriteXMLAction::WriteMFVec3fAttributeXML(const CVMFVec3f& field, LPCTSTR name, xercesc::DOMElement* element)
{
    if (field.GetNum() == 0)
        return;
    std::string text;
    for (int i = 0; i < field.GetNum(); ++i)
        text += Floats({field[i].x, field[i].y, field[i].z}) + " ";
    SetAttribute(element, name, text.c_str());
}

void CVWriteXMLAction::WriteMFColorAttributeXML(const CVMFColor& field, LPCTSTR name, xercesc::DOMElement* element)
{
    if (field.GetNum() == 0)
        return;
    std::string text;
    for (int i = 0; i < field.GetNum(); ++i)
        text += Floats({field[i].red, field[i].green, field[i].blue}) + " ";
    SetAttribute(element, name, text.c_str());
}

void CVWriteXMLAction::WriteMFRotationAttributeXML(const CVMFRotation& field, LPCTSTR name, xercesc::DOMElement* element)
{
    if (field.GetNum() == 0)
        return;
    std::string text;
    for (int i = 0; i < field.GetNum(); ++i) {
        if (i > 0)
            text += " ";
        text += RotationText(field[i]);
    }
    SetAttribute(element, name, text.c_str());
}

// Writes each string in quotes, as X3D expects of a list of strings. An empty string still appears
// as a pair of quotes and so keeps its place in the list.
void CVWriteXMLAction::WriteMFStringAttributeXML(const CVMFString& field, LPCTSTR name, xercesc::DOMElement* element)
{
    if (field.GetNum() == 0)
        return;
    std::string text;
    for (int i = 0; i < field.GetNum(); ++i) {
        text += '"';
        for (const char* p = field[i].GetString(); *p; ++p) {
            // Quotes and backslashes inside a string get a backslash, or the reader would end the
            // string too soon: a "b" is written as "a \"b\"". Escaping for XML is left to the
            // serializer.
            if (*p == '"' || *p == '\\')
                text += '\\';
            text += *p;
        }
        text += "\" ";
    }
    SetAttribute(element, name, text.c_str());
}

// Writes m_text to a file in the given folder, apart from the document that Apply builds and
// saves. The separator is added here, so folder comes without one at its end. An existing file is
// overwritten.
bool CVWriteXMLAction::SaveXMLToFile(LPCTSTR folder, LPCTSTR fileName)
{
    CString path(folder);
    path += "\\";
    path += fileName;
    try {
        CStdioFile file;
        // Open reports failure by its result, whereas WriteString and Close throw, for instance on
        // a full disk; both ways end in false.
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
            return false;
        file.WriteString(m_text);
        file.Close();
        return true;
    } catch (CFileException* e) {
        // MFC throws its exceptions as pointers, and whoever catches one without passing it on has
        // to delete it.
        e->Delete();
        return false;
    }
}
