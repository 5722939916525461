#include "CadObjects.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// "AutoCAD.Application": {78C4AB73-4AEE-4387-8002-579A806597A4}
IMPLEMENT_DYNCREATE(CAcadApplication, CCmdTarget)
IMPLEMENT_OLECREATE(CAcadApplication, "AutoCAD.Application", 0x78C4AB73, 0x4AEE, 0x4387, 0x80, 0x02, 0x57, 0x9A, 0x80,
                    0x65, 0x97, 0xA4)
// "PlanmoorApp.PlanmoorApp": {488B802D-5F68-4E60-819F-A7A49DFD60E8}
IMPLEMENT_DYNCREATE(CPlanmoorApplication, CCmdTarget)
IMPLEMENT_OLECREATE(CPlanmoorApplication, "PlanmoorApp.PlanmoorApp", 0x488B802D, 0x5F68, 0x4E60, 0x81, 0x9F, 0xA7,
                    0xA4, 0x9D, 0xFD, 0x60, 0xE8)

BEGIN_DISPATCH_MAP(CCadDocument, CCmdTarget)
    DISP_PROPERTY_EX_ID(CCadDocument, "Name", 0x22, GetName, SetNotSupported, VT_BSTR)
END_DISPATCH_MAP()

CCadDocument::CCadDocument(LPCTSTR lpszPath) : m_strPath(lpszPath) { EnableAutomation(); }

CString CCadDocument::GetName()
{
    return CString(QFileInfo(QString::fromUtf8(m_strPath.GetString())).fileName().toUtf8().constData());
}

BEGIN_DISPATCH_MAP(CAcadDocuments, CCmdTarget)
    DISP_FUNCTION_ID(CAcadDocuments, "Open", 0x60020005, Open, VT_DISPATCH, VTS_BSTR VTS_VARIANT)
END_DISPATCH_MAP()

BEGIN_DISPATCH_MAP(CPlanmoorDocuments, CCmdTarget)
    DISP_FUNCTION_ID(CPlanmoorDocuments, "Open", 0x60020004, Open, VT_DISPATCH, VTS_BSTR VTS_VARIANT)
END_DISPATCH_MAP()

CCadDocuments::CCadDocuments(CCadApplication* pApp) : m_pApp(pApp)
{
    EnableAutomation();
    m_pApp->InternalAddRef();
}

CCadDocuments::~CCadDocuments()
{
    m_pApp->m_pDocuments = nullptr;
    m_pApp->InternalRelease();
}

LPDISPATCH CCadDocuments::Open(LPCTSTR lpszName, const VARIANT&)
{
    QString path = QString::fromUtf8(lpszName);
    if (!QFileInfo(path).isFile())
        AfxThrowOleDispatchException(0, CString("Cannot open the drawing ") + lpszName);
    QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (handler.isEmpty() || !QProcess::startDetached(handler, {QFileInfo(path).absoluteFilePath()}))
        AfxThrowOleDispatchException(0, CString("No program of the desktop opens the drawing ") + lpszName);
    return (new CCadDocument(lpszName))->GetIDispatch(FALSE);
}

BEGIN_DISPATCH_MAP(CCadApplication, CCmdTarget)
    DISP_PROPERTY_ID(CCadApplication, "Visible", 1, m_bVisible, VT_BOOL)
    DISP_PROPERTY_EX_ID(CCadApplication, "Documents", 0x20, GetDocuments, SetNotSupported, VT_DISPATCH)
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

void CCadApplication::OnFinalRelease()
{
    if (DWORD dwRegister = m_dwRegister) {
        m_dwRegister = 0;
        RevokeActiveObject(dwRegister, nullptr);
    }
    CCmdTarget::OnFinalRelease();
}

LPDISPATCH CCadApplication::GetDocuments()
{
    if (m_pDocuments)
        return m_pDocuments->GetIDispatch(TRUE);
    m_pDocuments = NewDocuments();
    return m_pDocuments->GetIDispatch(FALSE);
}
