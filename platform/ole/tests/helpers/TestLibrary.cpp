// The tests' in-process server library: "OleTest.Library", made through DllGetClassObject.
#include "afxdisp.h"

class CLibraryObject : public CCmdTarget {
    DECLARE_DYNCREATE(CLibraryObject)
public:
    CLibraryObject() { EnableAutomation(); }

protected:
    CString Hello() { return "from the library"; }
    // The file this object's code was loaded from.
    CString Module() { return AfxOleModuleFileName(); }
    DECLARE_DISPATCH_MAP()
    DECLARE_OLECREATE(CLibraryObject)
};

IMPLEMENT_DYNCREATE(CLibraryObject, CCmdTarget)

// {F9CA2EE7-3385-47F0-80B8-23B799AD784E}
IMPLEMENT_OLECREATE(CLibraryObject, "OleTest.Library", 0xF9CA2EE7, 0x3385, 0x47F0, 0x80, 0xB8, 0x23, 0xB7, 0x99,
                    0xAD, 0x78, 0x4E)

BEGIN_DISPATCH_MAP(CLibraryObject, CCmdTarget)
    DISP_FUNCTION(CLibraryObject, "Hello", Hello, VT_BSTR, VTS_NONE)
    DISP_FUNCTION(CLibraryObject, "Module", Module, VT_BSTR, VTS_NONE)
END_DISPATCH_MAP()

IMPLEMENT_OLE_SERVER_LIBRARY()
