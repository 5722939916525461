#include "CadObjects.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

// "AutoCAD.Application": {78C4AB73-4AEE-4387-8002-579A806597A4}
IMPLEMENT_DYNCREATE(CAcadApplication, CCmdTarget)
IMPLEMENT_OLECREATE(CAcadApplication, "AutoCAD.Application", 0x78C4AB73, 0x4AEE, 0x4387, 0x80, 0x02, 0x57, 0x9A, 0x80,
                    0x65, 0x97, 0xA4)
// "PlanmoorApp.PlanmoorApp": {488B802D-5F68-4E60-819F-A7A49DFD60E8}
IMPLEMENT_DYNCREATE(CPlanmoorApplication, CCmdTarget)
IMPLEMENT_OLECREATE(CPlanmoorApplication, "PlanmoorApp.PlanmoorApp", 0x488B802D, 0x5F68, 0x4E60, 0x81, 0x9F, 0xA7,
                    0xA4, 0x9D, 0xFD, 0x60, 0xE8)

namespace {

// The array of doubles a point or an extent travels as.
VARIANT PointVariant(double x, double y, double z)
{
    const double items[3] = {x, y, z};
    VARIANT v;
    if (FAILED(InitVariantFromDoubleArray(items, 3, &v)))
        AfxThrowOleException(E_OUTOFMEMORY);
    return v;
}

// A point from an array of 2 or 3 numbers.
cadfile::Point PointOf(const VARIANT& value)
{
    const VARIANT& v = value.vt == (VT_BYREF | VT_VARIANT) ? *value.pvarVal : value;
    if (!(v.vt & VT_ARRAY) || !v.parray || v.parray->rgsabound[0].cElements < 2)
        AfxThrowOleDispatchException(0, "A point is an array of three numbers");
    LONG first = v.parray->rgsabound[0].lLbound;
    double xy[2] = {};
    for (LONG i = 0; i < 2; ++i) {
        LONG index = first + i;
        if (v.vt == (VT_ARRAY | VT_R8)) {
            SafeArrayGetElement(v.parray, &index, &xy[i]);
        } else {
            LONG n = 0;
            SafeArrayGetElement(v.parray, &index, &n);
            xy[i] = n;
        }
    }
    return {xy[0], xy[1]};
}

LPDISPATCH Keep(LPDISPATCH& held, CCmdTarget* pMade)
{
    if (!held)
        held = pMade->GetIDispatch(FALSE);
    else
        delete pMade;
    held->AddRef();
    return held;
}

}  // namespace

// Texts

BEGIN_DISPATCH_MAP(CAcadText, CCmdTarget)
    DISP_FUNCTION_ID(CAcadText, "Delete", 0x404, Delete, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorText, CCmdTarget)
    DISP_FUNCTION_ID(CPlanmoorText, "Delete", 0x60020001, Delete, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

CCadText::CCadText(std::shared_ptr<CCadDrawingState> state, long id) : m_state(std::move(state)), m_nId(id)
{
    EnableAutomation();
}

void CCadText::Delete()
{
    if (!m_state->drawing.DeleteText(m_nId))
        AfxThrowOleDispatchException(0, "The text was deleted already");
    m_state->bChanged = true;
}

// The entity container

BEGIN_DISPATCH_MAP(CAcadModelSpace, CCmdTarget)
    DISP_FUNCTION_ID(CAcadModelSpace, "AddText", 0x624, AddText, VT_DISPATCH, VTS_BSTR VTS_VARIANT VTS_R8)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorModelSpace, CCmdTarget)
    DISP_FUNCTION_ID(CPlanmoorModelSpace, "AddText", 0x60020001, AddText, VT_DISPATCH, VTS_BSTR VTS_VARIANT VTS_R8)
END_DISPATCH_MAP()

CCadModelSpace::CCadModelSpace(std::shared_ptr<CCadDrawingState> state, bool bPlanmoor)
    : m_state(std::move(state)), m_bPlanmoor(bPlanmoor)
{
    EnableAutomation();
}

LPDISPATCH CCadModelSpace::AddText(LPCTSTR lpszText, const VARIANT& point, double height)
{
    if (!(height > 0))
        AfxThrowOleDispatchException(0, "A text's height is above 0");
    const long id = m_state->drawing.AddText(lpszText ? lpszText : "", PointOf(point), height);
    m_state->bChanged = true;
    CCadText* pText = m_bPlanmoor ? static_cast<CCadText*>(new CPlanmoorText(m_state, id))
                                  : static_cast<CCadText*>(new CAcadText(m_state, id));
    return pText->GetIDispatch(FALSE);
}

// The page setup

BEGIN_DISPATCH_MAP(CAcadPageSetup, CCmdTarget)
    DISP_PROPERTY_EX_ID(CAcadPageSetup, "CenterPlot", 0xd, GetSettingA, SetSettingA, VT_I4)
    DISP_PROPERTY_EX_ID(CAcadPageSetup, "PlotType", 0xa, GetSettingB, SetSettingB, VT_I4)
    DISP_PROPERTY_EX_ID(CAcadPageSetup, "PlotRotation", 0x10, GetSettingC, SetSettingC, VT_I4)
    DISP_FUNCTION_ID(CAcadPageSetup, "GetPaperSize", 0x1c, GetPaperSize, VT_EMPTY, VTS_PVARIANT VTS_PVARIANT)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorPageSetup, CCmdTarget)
    DISP_PROPERTY_EX_ID(CPlanmoorPageSetup, "CenterPlot", 2, GetSettingA, SetSettingA, VT_I4)
    DISP_PROPERTY_EX_ID(CPlanmoorPageSetup, "PlotType", 3, GetSettingB, SetSettingB, VT_I4)
    DISP_PROPERTY_EX_ID(CPlanmoorPageSetup, "PlotRotation", 4, GetSettingC, SetSettingC, VT_I4)
    DISP_FUNCTION_ID(CPlanmoorPageSetup, "GetPaperSize", 5, GetPaperSize, VT_EMPTY, VTS_PVARIANT VTS_PVARIANT)
END_DISPATCH_MAP()

CCadPageSetup::CCadPageSetup(std::shared_ptr<CCadDrawingState> state) : m_state(std::move(state))
{
    EnableAutomation();
}

void CCadPageSetup::GetPaperSize(VARIANT* pWidth, VARIANT* pHeight)
{
    if (!pWidth || !pHeight)
        AfxThrowOleException(E_POINTER);
    VariantClear(pWidth);
    VariantClear(pHeight);
    pWidth->vt = pHeight->vt = VT_R8;
    pWidth->dblVal = m_state->drawing.paperWidth;
    pHeight->dblVal = m_state->drawing.paperHeight;
}

// The plot object

BEGIN_DISPATCH_MAP(CCadPlot, CCmdTarget)
    DISP_FUNCTION_ID(CCadPlot, "PlotToDevice", 0x60020009, PlotToDevice, VT_BOOL, VTS_VARIANT)
END_DISPATCH_MAP()

CCadPlot::CCadPlot(std::shared_ptr<CCadDrawingState> state) : m_state(std::move(state)) { EnableAutomation(); }

// Documents

BEGIN_DISPATCH_MAP(CAcadDocument, CCmdTarget)
    DISP_PROPERTY_EX_ID(CAcadDocument, "Name", 0x22, GetName, SetNotSupported, VT_BSTR)
    DISP_FUNCTION_ID(CAcadDocument, "GetVariable", 0x33, GetVariable, VT_VARIANT, VTS_BSTR)
    DISP_FUNCTION_ID(CAcadDocument, "SetVariable", 0x34, SetVariable, VT_EMPTY, VTS_BSTR VTS_VARIANT)
    DISP_PROPERTY_EX_ID(CAcadDocument, "ModelSpace", 1, GetModelSpace, SetNotSupported, VT_DISPATCH)
    DISP_PROPERTY_EX_ID(CAcadDocument, "ActiveLayout", 0x3e, GetPageSetup, SetNotSupported, VT_DISPATCH)
    DISP_PROPERTY_EX_ID(CAcadDocument, "Plot", 0x17, GetPlot, SetNotSupported, VT_DISPATCH)
    DISP_FUNCTION_ID(CAcadDocument, "Regen", 0x2f, FinishDocument, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorDocument, CCmdTarget)
    DISP_PROPERTY_EX_ID(CPlanmoorDocument, "Name", 0x22, GetName, SetNotSupported, VT_BSTR)
    DISP_FUNCTION_ID(CPlanmoorDocument, "GetVariable", 0x33, GetVariable, VT_VARIANT, VTS_BSTR)
    DISP_FUNCTION_ID(CPlanmoorDocument, "SetVariable", 0x34, SetVariable, VT_EMPTY, VTS_BSTR VTS_VARIANT)
    DISP_PROPERTY_EX_ID(CPlanmoorDocument, "ModelSpace", 0x46, GetModelSpace, SetNotSupported, VT_DISPATCH)
    DISP_PROPERTY_EX_ID(CPlanmoorDocument, "ActiveLayout", 0x47, GetPageSetup, SetNotSupported, VT_DISPATCH)
    DISP_PROPERTY_EX_ID(CPlanmoorDocument, "Plot", 0x17, GetPlot, SetNotSupported, VT_DISPATCH)
    DISP_FUNCTION_ID(CPlanmoorDocument, "Regen", 0x2f, FinishDocument, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CPlanmoorDocument, "Activate", 0x39, Activate, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CPlanmoorDocument, "Close", 0x3a, CloseDocument, VT_EMPTY, VTS_BOOL VTS_BSTR)
END_DISPATCH_MAP()

CCadDocument::CCadDocument(CCadDocuments* pDocuments, std::shared_ptr<CCadDrawingState> state, bool bPlanmoor)
    : m_pDocuments(pDocuments), m_state(std::move(state)), m_bPlanmoor(bPlanmoor)
{
    EnableAutomation();
}

CCadDocument::~CCadDocument()
{
    for (LPDISPATCH p : {m_pModelSpace, m_pPageSetup, m_pPlot})
        if (p)
            p->Release();
}

CString CCadDocument::GetName() { return m_state->strPath; }

VARIANT CCadDocument::GetVariable(LPCTSTR lpszName)
{
    const CString name = lpszName ? lpszName : "";
    const cadfile::Extents& box = m_state->extents;
    if (name.CompareNoCase("EXTMIN") == 0)
        return PointVariant(box.min.x, box.min.y, 0);
    if (name.CompareNoCase("EXTMAX") == 0)
        return PointVariant(box.max.x, box.max.y, 0);
    VARIANT v;
    VariantInit(&v);
    CString key = name;
    key.MakeUpper();
    auto it = m_state->variables.find(key.GetString());
    if (it != m_state->variables.end()) {
        v.vt = VT_I2;
        v.iVal = static_cast<SHORT>(it->second);
    }
    return v;
}

void CCadDocument::SetVariable(LPCTSTR lpszName, const VARIANT& value)
{
    CString key = lpszName ? lpszName : "";
    key.MakeUpper();
    if (key == "EXTMIN" || key == "EXTMAX")
        AfxThrowOleDispatchException(0, "The drawing variable " + key + " is read only");
    VARIANT number;
    VariantInit(&number);
    if (FAILED(VariantChangeType(&number, &value, 0, VT_I4)))
        AfxThrowOleDispatchException(0, "The drawing variable " + key + " takes a number");
    m_state->variables[key.GetString()] = number.lVal;
}

LPDISPATCH CCadDocument::GetModelSpace()
{
    if (m_pModelSpace)
        return Keep(m_pModelSpace, nullptr);
    return Keep(m_pModelSpace, m_bPlanmoor ? static_cast<CCadModelSpace*>(new CPlanmoorModelSpace(m_state, true))
                                           : static_cast<CCadModelSpace*>(new CAcadModelSpace(m_state, false)));
}

LPDISPATCH CCadDocument::GetPageSetup()
{
    if (m_pPageSetup)
        return Keep(m_pPageSetup, nullptr);
    return Keep(m_pPageSetup, m_bPlanmoor ? static_cast<CCadPageSetup*>(new CPlanmoorPageSetup(m_state))
                                          : static_cast<CCadPageSetup*>(new CAcadPageSetup(m_state)));
}

LPDISPATCH CCadDocument::GetPlot()
{
    if (m_pPlot)
        return Keep(m_pPlot, nullptr);
    return Keep(m_pPlot, new CCadPlot(m_state));
}

void CCadDocument::FinishDocument() { m_state->Refresh(); }

void CCadDocument::Activate()
{
    if (m_pDocuments)
        m_pDocuments->SetActive(this);
}

void CCadDocument::CloseDocument(BOOL, LPCTSTR)
{
    if (m_pDocuments)
        m_pDocuments->Remove(this);
}

// The documents collection

BEGIN_DISPATCH_MAP(CAcadDocuments, CCmdTarget)
    DISP_PROPERTY_EX_ID(CAcadDocuments, "Count", 0x60020002, GetCount, SetNotSupported, VT_I4)
    DISP_FUNCTION_ID(CAcadDocuments, "Item", 0, Item, VT_DISPATCH, VTS_VARIANT)
    DISP_FUNCTION_ID(CAcadDocuments, "Open", 0x60020005, Open, VT_DISPATCH, VTS_BSTR VTS_VARIANT)
    DISP_FUNCTION_ID(CAcadDocuments, "Close", 0x60020006, Close, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorDocuments, CCmdTarget)
    DISP_PROPERTY_EX_ID(CPlanmoorDocuments, "Count", 0x60020001, GetCount, SetNotSupported, VT_I4)
    DISP_FUNCTION_ID(CPlanmoorDocuments, "Item", 0, Item, VT_DISPATCH, VTS_VARIANT)
    DISP_FUNCTION_ID(CPlanmoorDocuments, "Open", 0x60020004, Open, VT_DISPATCH, VTS_BSTR VTS_VARIANT)
    DISP_FUNCTION_ID(CPlanmoorDocuments, "Close", 0x60020005, Close, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

CCadDocuments::CCadDocuments(CCadApplication* pApp) : m_pApp(pApp)
{
    EnableAutomation();
    m_pApp->InternalAddRef();
}

CCadDocuments::~CCadDocuments()
{
    CloseAll();
    m_pApp->m_pDocuments = nullptr;
    m_pApp->InternalRelease();
}

void CCadDocuments::Remove(CCadDocument* pDocument)
{
    auto it = std::find(m_documents.begin(), m_documents.end(), pDocument);
    if (it == m_documents.end())
        return;
    m_documents.erase(it);
    if (m_pActive == pDocument)
        m_pActive = m_documents.empty() ? nullptr : m_documents.back();
    pDocument->Detach();
    pDocument->InternalRelease();
}

void CCadDocuments::CloseAll()
{
    while (!m_documents.empty())
        Remove(m_documents.back());
}

void CCadDocuments::RefreshAll()
{
    for (CCadDocument* pDocument : m_documents)
        pDocument->State().Refresh();
}

long CCadDocuments::GetCount() { return static_cast<long>(m_documents.size()); }

LPDISPATCH CCadDocuments::Item(const VARIANT& index)
{
    VARIANT number;
    VariantInit(&number);
    if (FAILED(VariantChangeType(&number, &index, 0, VT_I4)) || number.lVal < 0 ||
        number.lVal >= static_cast<long>(m_documents.size()))
        AfxThrowOleDispatchException(0, "No document at that index");
    return m_documents[static_cast<std::size_t>(number.lVal)]->GetIDispatch(TRUE);
}

LPDISPATCH CCadDocuments::Open(LPCTSTR lpszName, const VARIANT&)
{
    const CString name = lpszName ? lpszName : "";
    auto state = std::make_shared<CCadDrawingState>();
    state->strPath = name;
    std::string reason;
    if (!cadfile::ReadDrawing(name.GetString(), state->drawing, &reason))
        AfxThrowOleDispatchException(0, CString("Cannot open the drawing ") + name + ": " + reason.c_str());
    state->Refresh();
    if (m_pApp->IsShown()) {
        const QString path = QFileInfo(QString::fromUtf8(name.GetString())).absoluteFilePath();
        const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (handler.isEmpty() || !QProcess::startDetached(handler, {path}))
            AfxThrowOleDispatchException(0, CString("No program of the desktop opens the drawing ") + name);
    }
    CCadDocument* pDocument = IsPlanmoor() ? static_cast<CCadDocument*>(new CPlanmoorDocument(this, state, true))
                                           : static_cast<CCadDocument*>(new CAcadDocument(this, state, false));
    m_documents.push_back(pDocument);
    m_pActive = pDocument;
    return pDocument->GetIDispatch(TRUE);
}

// The application

BEGIN_DISPATCH_MAP(CCadApplication, CCmdTarget)
    DISP_PROPERTY_ID(CCadApplication, "Visible", 1, m_bVisible, VT_BOOL)
    DISP_PROPERTY_EX_ID(CCadApplication, "Documents", 0x20, GetDocuments, SetNotSupported, VT_DISPATCH)
    DISP_FUNCTION_ID(CCadApplication, "Update", 0x18, Refresh, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CCadApplication, "Quit", 0x19, Quit, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorApplication, CCadApplication)
    DISP_PROPERTY_EX_ID(CPlanmoorApplication, "ActiveDocument", 5, GetActiveDocument, SetNotSupported, VT_DISPATCH)
END_DISPATCH_MAP()

CCadApplication::CCadApplication()
{
    EnableAutomation();
    AfxOleLockApp();
}

CCadApplication::~CCadApplication() { AfxOleUnlockApp(); }

void CCadApplication::RegisterRunning(REFCLSID clsid)
{
    // Weak: the table must not keep the program alive; the object revokes itself.
    if (FAILED(RegisterActiveObject(GetIDispatch(FALSE), clsid, ACTIVEOBJECT_WEAK, &m_dwRegister)))
        m_dwRegister = 0;
}

void CCadApplication::RevokeRunning()
{
    if (DWORD dwRegister = m_dwRegister) {
        m_dwRegister = 0;
        RevokeActiveObject(dwRegister, nullptr);
    }
}

void CCadApplication::OnFinalRelease()
{
    RevokeRunning();
    CCmdTarget::OnFinalRelease();
}

LPDISPATCH CCadApplication::GetDocuments()
{
    if (m_pDocuments)
        return m_pDocuments->GetIDispatch(TRUE);
    m_pDocuments = NewDocuments();
    return m_pDocuments->GetIDispatch(FALSE);
}

void CCadApplication::Refresh()
{
    if (m_pDocuments)
        m_pDocuments->RefreshAll();
}

void CCadApplication::Quit()
{
    if (m_pDocuments)
        m_pDocuments->CloseAll();
    RevokeRunning();
}

LPDISPATCH CCadApplication::GetActiveDocument()
{
    CCadDocument* pDocument = m_pDocuments ? m_pDocuments->Active() : nullptr;
    return pDocument ? pDocument->GetIDispatch(TRUE) : nullptr;
}
