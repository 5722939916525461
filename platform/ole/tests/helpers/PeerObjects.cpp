/*
 * Implements the objects that the peer process offers to the tests. Calls arrive through the
 * dispatch maps, which convert the arguments and pass them to the member functions. The document
 * hands out child objects, raises errors and delays its answers on request, and each living
 * document holds a lock on the application.
 */
#include "PeerObjects.h"

#include "TestClasses.h"

#include <chrono>
#include <thread>
#include <unistd.h>

// Ids follow the order of the entries, so Name is 1 and Value is 2. NameOf relies on Name being
// first.
BEGIN_DISPATCH_MAP(CPeerChild, CCmdTarget)
    DISP_PROPERTY(CPeerChild, "Name", m_strName, VT_BSTR)
    DISP_PROPERTY(CPeerChild, "Value", m_lValue, VT_I4)
END_DISPATCH_MAP()

CPeerChild::CPeerChild(LPCTSTR name, long value) : m_strName(name), m_lValue(value) { EnableAutomation(); }

IMPLEMENT_DYNCREATE(CPeerDocument, CCmdTarget)

// "OleTest.Peer": {513C6132-87DF-47FF-94AC-A1CDCC1A93D1}
IMPLEMENT_OLECREATE(CPeerDocument, "OleTest.Peer", 0x513C6132, 0x87DF, 0x47FF, 0x94, 0xAC, 0xA1, 0xCD, 0xCC, 0x1A,
                    0x93, 0xD1)

BEGIN_DISPATCH_MAP(CPeerDocument, CCmdTarget)
    DISP_PROPERTY(CPeerDocument, "Name", m_strName, VT_BSTR)
    DISP_PROPERTY_EX(CPeerDocument, "Count", GetCount, SetCount, VT_I4)
    DISP_PROPERTY(CPeerDocument, "Flag", m_bFlag, VT_BOOL)
    DISP_FUNCTION(CPeerDocument, "Add", Add, VT_I4, VTS_I4 VTS_I2)
    DISP_FUNCTION(CPeerDocument, "GetIDs", GetIDs, VT_ERROR, VTS_I2 VTS_PVARIANT)
    DISP_FUNCTION(CPeerDocument, "Next", Next, VT_EMPTY, VTS_PVARIANT)
    DISP_FUNCTION(CPeerDocument, "Child", Child, VT_DISPATCH, VTS_BSTR)
    DISP_FUNCTION(CPeerDocument, "Fail", Fail, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION(CPeerDocument, "Stall", Stall, VT_EMPTY, VTS_I4)
    DISP_FUNCTION(CPeerDocument, "Pid", Pid, VT_I4, VTS_NONE)
    DISP_FUNCTION(CPeerDocument, "Half", Half, VT_I2, VTS_I2)
    DISP_FUNCTION(CPeerDocument, "Echo", Echo, VT_VARIANT, VTS_VARIANT)
    DISP_FUNCTION(CPeerDocument, "NameOf", NameOf, VT_BSTR, VTS_DISPATCH)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CPeerDocument, CCmdTarget)
    INTERFACE_PART(CPeerDocument, IID_IPeerDocument, Dispatch)
END_INTERFACE_MAP()

CPeerDocument::CPeerDocument()
{
    // The lock taken here is given back in the destructor, so the application stays locked while a
    // document exists.
    EnableAutomation();
    AfxOleLockApp();
}

CPeerDocument::~CPeerDocument() { AfxOleUnlockApp(); }

// Returns a zero-based array of multiples of ten: a count of 3 gives 0, 10, 20.
SCODE CPeerDocument::GetIDs(short count, VARIANT* list)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(count));
    if (!psa)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < count; ++i) {
        LONG value = i * 10;
        SafeArrayPutElement(psa, &i, &value);
    }
    // The old content is freed only once the new array exists, so running out of memory leaves the
    // caller's variant as it was. The array then belongs to the caller.
    VariantClear(list);
    list->vt = VT_ARRAY | VT_I4;
    list->parray = psa;
    return S_OK;
}

// Converts a copy first, so pos is replaced only after the conversion has worked. A text "41"
// comes back as the 32-bit number 42.
void CPeerDocument::Next(VARIANT* pos)
{
    COleVariant value(*pos);
    value.ChangeType(VT_I4);
    VariantClear(pos);
    pos->vt = VT_I4;
    pos->lVal = value.lVal + 1;
}

LPDISPATCH CPeerDocument::Child(LPCTSTR name)
{
    auto* child = new CPeerChild(name, 7);
    return child->GetIDispatch(FALSE);   // its first reference goes to the caller
}

void CPeerDocument::Fail() { AfxThrowOleDispatchException(1001, "The peer refuses this call"); }

// Blocks the thread that runs the call for the whole time; it does not process messages meanwhile.
void CPeerDocument::Stall(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

long CPeerDocument::Pid() { return static_cast<long>(getpid()); }

VARIANT CPeerDocument::Echo(const VARIANT& value)
{
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, &value);
    return copy;
}

CString CPeerDocument::NameOf(LPDISPATCH object)
{
    if (!object)
        AfxThrowOleDispatchException(1002, "No object");
    // FALSE keeps the driver from releasing the object, whose reference belongs to the caller.
    COleDispatchDriver driver(object, FALSE);
    CString name;
    driver.GetProperty(1, VT_BSTR, &name);
    return name;
}
