/*
 * Finds the library's shared-files folder in the registry and derives the default image path from
 * it. A folder once found is kept for the life of the process, while an empty result is not kept,
 * so a later call can still find it.
 */
#include "Base.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include <vector>

CV_IMPLEMENT_DYNAMIC(CVBase, CObject)

void CVBase::Serialize(CArchive&) {}

void CVBase::AssertValid() const {}

void CVBase::Dump(CDumpContext&) const {}

namespace {

// The static lives inside the function, so it is constructed at the first call and does not depend
// on the order in which other statics are set up.
CString& SharedFilesFolder()
{
    static CString folder;
    return folder;
}

// The first value of the shared-files key, or empty.
CString ReadSharedFilesFolder()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern Inc.\\Common Data\\Shared Files", 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return CString();
    DWORD maxData = 0;
    CString result;
    if (RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxData,
                        nullptr, nullptr) == ERROR_SUCCESS) {
        // One byte more than the largest value, so that the text is always terminated.
        std::vector<BYTE> data(maxData + 1, 0);
        char name[20];
        DWORD nameSize = sizeof name;
        DWORD dataSize = maxData;
        DWORD type = 0;
        if (RegEnumValue(key, 0, name, &nameSize, nullptr, &type, data.data(), &dataSize) == ERROR_SUCCESS)
            result = CString(reinterpret_cast<const char*>(data.data()));
    }
    RegCloseKey(key);
    return result;
}

}  // namespace

CString CVGetHalvernSharedFilesPath()
{
    CString& folder = SharedFilesFolder();
    if (folder.IsEmpty())
        folder = ReadSharedFilesFolder();
    return folder;
}

CString CVGetDefaultImageSearchPath()
{
    CString path = CVGetHalvernSharedFilesPath();
    // A slash is added only after a non-empty folder without one: "C:/Shared" gives
    // "C:/Shared/SceneGraphics/2.0/Images". With no folder known the result is the relative path
    // alone.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/')
        path += '/';
    path += "SceneGraphics/2.0/Images";
    return path;
}

int CVReadJPEGImageFileHeader(LPCTSTR, int*, int*) { return 0; }

int CVReadJPEGImageFileData(LPCTSTR, int, int, unsigned char*) { return 0; }

int CVWriteJPEGImageFile(LPCTSTR, int, int, unsigned char*) { return 0; }
