// Line shapes: drawings of product faces and fixtures made of straight segments, read from
// small text files (".shp") along the line-shape search path and kept in one process-wide
// cache. With GDI a shape is drawn as lines scaled into a face's rectangle.
//
// File format: text read in pieces of at most 79 characters, each piece one line. A line
// starting "REM" (any case) is a comment; any other line from which four numbers x1 y1 x2 y2
// can be read adds a segment from (x1, -y1) to (x2, -y2) (the file's y points up); other
// lines are skipped. A file without any segment is an error.
#pragma once

#include "MBounding.h"
#include "MSegment.h"
#include "UPtrArray.h"
#include "VCacheUsers.h"

#include "core/Geometry.h"
#include "core/String.h"

#include "core/Base.h"
#include "core/Controller.h"

class CDC;
class CVGroup;
class VObject;

// One loaded shape: its own segment list, their rectangle and its users.
class CLineShapeInstance : public UPtrArray<MSegment> {
public:
    CLineShapeInstance() = default;
    ~CLineShapeInstance();
    CLineShapeInstance(const CLineShapeInstance&) = delete;
    CLineShapeInstance& operator=(const CLineShapeInstance&) = delete;

    // Reads the first file entry + name of the ";"-separated path list that opens (the
    // entries end in their separator). 1 with at least one segment; with `normalise` the
    // segments are moved so that the rectangle starts at (0, 0). 0 silently when no entry
    // opens; a file without segments shows "Error processing line shape file: " and the name
    // (once per name in the process) and gives 0. `rect` and `unused` are not used.
    int Create(const CString& pathList, const CString& name, CRect rect, int unused, int normalise);
    // Adds the segment of one line when it holds four numbers; always 1.
    int ProcessLine(const char* line);
    // Moves every segment by the rectangle's smallest corner; 1.
    int Normalize();
    // The largest rectangle of the shape's proportions in `rect`, at its top-left corner;
    // `rect` itself for a shape without width or height.
    static CRect GetProportionalRect(const MBoundingRect& shape, CRect rect);
    // Draws the segments into the rectangle (stretched, or proportionally without `stretch`)
    // with the DC's current pen; the user is recorded. Without a DC only says whether the
    // shape is available. 0 without segments.
    int DrawLineShape(void* user, CDC* pDC, const CString& pathList, const CString& name, CRect rect, int stretch);

    // The shape's scene nodes, one selectable node a facing under the parent (layers outer,
    // columns inner): coloured lines on the face with an invisible pick box, or with `solid`
    // the outline extruded through the depth with dark edges. The last node, or null without
    // segments or parent.
    CVGroup* CreateTaluLineShape(void* user, TaluProjection projection, Point3fStruct position, float width,
                                 float height, float depth, float nx, float ny, float nz, float gap, float nestX,
                                 float nestY, float nestZ, float pitch, float yaw, float roll, COLORREF colour,
                                 int solid, CVGroup* parent, VObject* object);
    const MBoundingRect& GetBoundingRect() const { return m_rect; }
    void AddUser(void* user) { m_users.Add(user); }
    void RemoveUser(void* user) { m_users.Remove(user); }
    int HasNoUsers() const { return m_users.IsEmpty(); }

private:
    void Destroy();
    void UpdateRect();

    MBoundingRect m_rect;
    VCacheUsers m_users;
};

// The process-wide cache: shape name (as asked, without path) to its loaded shape. Only
// shapes that loaded are kept, so a missing file is looked for again on the next call.
class CLineShapeHolder {
public:
    // The cache, made on first use.
    static CLineShapeHolder* Instance();
    // The cache when it was made, else null (nothing is made).
    static CLineShapeHolder* Existing();
    ~CLineShapeHolder();

    // Draws the shape `name` (ending ".shp", any case) into the rectangle of the DC (see
    // CLineShapeInstance::DrawLineShape); a null DC asks whether it is available. 0 for a null
    // user, an empty or blank name, another ending, a name reaching outside the path entries,
    // or a shape that can't be loaded.
    int DrawLineShape(void* user, CDC* pDC, const CString& pathList, const CString& name, CRect rect, int stretch);

    // The scene nodes of the shape `name` for a block of facings (SceneLineShapes.cpp): a
    // ".shps" name is drawn solid from the ".shp" file; otherwise a block turned by quarter
    // turns is laid out unturned. Null as DrawLineShape gives 0, or when nothing was made; a
    // shape is cached only once it made nodes.
    CVGroup* CreateTaluLineShape(void* user, const CString& pathList, CString name, TaluProjection projection,
                                 Point3fStruct position, float width, float height, float depth, float nx, float ny,
                                 float nz, float gap, float nestX, float nestY, float nestZ, int unused, float pitch,
                                 float yaw, float roll, COLORREF colour, CVGroup* parent, VObject* object);
    // Removes the user from every entry, or from the entry of `name`; entries left without
    // users are deleted.
    void Unregister(void* user);
    void Unregister(void* user, const CString& name);
    // Deletes every entry.
    void Flush();

    // The loaded shape of a name, or null.
    const CLineShapeInstance* Lookup(const CString& name) const;
    int GetCount() const { return static_cast<int>(m_shapes.GetCount()); }

private:
    CLineShapeHolder() = default;

    CMapStringToPtr m_shapes{10};
};
