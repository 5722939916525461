// The CAD program's automation objects: the application ("AutoCAD.Application", also
// "AutoCAD.Application.15", and "PlanmoorApp.PlanmoorApp"), its documents collection and its
// documents. Opening a drawing hands the file to the desktop's handler for it.
#pragma once

#include "afxdisp.h"

class CCadApplication;

// An opened drawing.
class CCadDocument : public CCmdTarget {
public:
    explicit CCadDocument(LPCTSTR lpszPath);

protected:
    // 0x22: the drawing's file name.
    CString GetName();
    CString m_strPath;

    DECLARE_DISPATCH_MAP()
};

// The documents collection; it keeps its application alive.
class CCadDocuments : public CCmdTarget {
public:
    explicit CCadDocuments(CCadApplication* pApp);
    ~CCadDocuments() override;

protected:
    // Opens the drawing (it must exist) with the desktop's handler; the document, or a
    // dispatch exception with the reason.
    LPDISPATCH Open(LPCTSTR lpszName, const VARIANT& readOnly);

private:
    CCadApplication* m_pApp;
};

// AutoCAD's collection: Open is 0x60020005.
class CAcadDocuments : public CCadDocuments {
public:
    using CCadDocuments::CCadDocuments;
    DECLARE_DISPATCH_MAP()
};

// Planmoor Plus's collection: Open is 0x60020004.
class CPlanmoorDocuments : public CCadDocuments {
public:
    using CCadDocuments::CCadDocuments;
    DECLARE_DISPATCH_MAP()
};

// The application object. It is in the running object table while it exists, so that a
// second client finds the running program.
class CCadApplication : public CCmdTarget {
public:
    CCadApplication();
    ~CCadApplication() override;

protected:
    // 1: whether the program shows itself.
    BOOL m_bVisible = FALSE;
    // 0x20: the documents collection.
    LPDISPATCH GetDocuments();
    void OnFinalRelease() override;
    // Registers this object under its class, once it is fully made.
    void RegisterRunning(REFCLSID clsid);
    virtual CCadDocuments* NewDocuments() = 0;

    DWORD m_dwRegister = 0;
    CCadDocuments* m_pDocuments = nullptr;   // weak: the collection holds the application

    friend class CCadDocuments;
    DECLARE_DISPATCH_MAP()
};

class CAcadApplication : public CCadApplication {
    DECLARE_DYNCREATE(CAcadApplication)
public:
    CAcadApplication() { RegisterRunning(guid); }

protected:
    CCadDocuments* NewDocuments() override { return new CAcadDocuments(this); }
    DECLARE_OLECREATE(CAcadApplication)
};

class CPlanmoorApplication : public CCadApplication {
    DECLARE_DYNCREATE(CPlanmoorApplication)
public:
    CPlanmoorApplication() { RegisterRunning(guid); }

protected:
    CCadDocuments* NewDocuments() override { return new CPlanmoorDocuments(this); }
    DECLARE_OLECREATE(CPlanmoorApplication)
};
