// The roots of the scene-graph library: CVBase under every library object, CVRefCount under
// nodes and render areas, the plain value structures, and the run-time class macros of the
// library's node classes.
#pragma once

#include "core/Object.h"
#include "core/String.h"

struct Point3fStruct {
    float x, y, z;
};
struct Point2fStruct {
    float x, y;
};
struct Point3dStruct {
    double x, y, z;
};
struct TexCoord2fStruct {
    float s, t;
};
// Colour components in 0..1.
struct RGBColorStruct {
    float red, green, blue;
};
struct RGBAColorStruct {
    float red, green, blue, alpha;
};
// Row-major: m[row][column].
struct MatrixStruct {
    float m[4][4];
};

// A class record of the library: the framework's record (name and size, no creation function,
// no schema) plus the base class's record through _GetBaseClass.
#define CV_DECLARE_DYNAMIC(class_name) \
    DECLARE_DYNAMIC(class_name) \
protected: \
    static CRuntimeClass* PASCAL _GetBaseClass(); \
public:

#define CV_IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    CRuntimeClass* PASCAL class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }

// The root of every library object. Scene objects are never written through archives, so
// serialisation and diagnostics do nothing.
class CVBase : public CObject {
    CV_DECLARE_DYNAMIC(CVBase)
public:
    CVBase() = default;
    CVBase(const CVBase&) : CObject() {}
    CVBase& operator=(const CVBase&) { return *this; }
    ~CVBase() override = default;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
};

// Reference counted: created with count 0; whoever keeps the object calls Ref and lets go
// with Unref, the last of which deletes it. Counts are plain (one user-interface thread).
class CVRefCount : public CVBase {
public:
    CVRefCount() = default;
    CVRefCount(const CVRefCount&) = delete;
    CVRefCount& operator=(const CVRefCount&) = delete;

    void Ref() { ++m_nRefCount; }
    // Deletes the object when the count thereby reaches 0; from 0 it goes to -1 and stays.
    void Unref()
    {
        if (--m_nRefCount == 0)
            delete this;
    }
    void UnrefNoDelete() { --m_nRefCount; }
    int GetRef() const { return m_nRefCount; }

private:
    int m_nRefCount = 0;
};

// The maker's shared-files folder from the machine store ("SOFTWARE\Halvern Inc.\Common
// Data\Shared Files", its first value); empty while absent, read again on every call until found.
CString CVGetHalvernSharedFilesPath();
// Where texture images are looked for by default: the shared-files folder and a fixed
// relative path ending in "Images". Nothing checks that it exists.
CString CVGetDefaultImageSearchPath();

// JPEG files are read and written elsewhere; these entry points do nothing and return 0.
int CVReadJPEGImageFileHeader(LPCTSTR fileName, int* width, int* height);
int CVReadJPEGImageFileData(LPCTSTR fileName, int width, int height, unsigned char* pixels);
int CVWriteJPEGImageFile(LPCTSTR fileName, int width, int height, unsigned char* pixels);
