// The CAD program's automation objects: the application ("AutoCAD.Application", also
// "AutoCAD.Application.15", and "PlanmoorApp.PlanmoorApp"), its documents collection, its
// documents (DXF drawings read with dxflib), and each document's entity container, texts,
// page setup and plot object. The two programs answer the same operations under their own
// dispatch ids; each object's class holds what it does, a subclass per program its ids.
#pragma once

#include "afxdisp.h"

#include "CadDrawing.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCadApplication;
class CCadDocuments;

// What a document's objects share: the drawing with its texts, its extents as last
// refreshed, its drawing variables and its page settings.
struct CCadDrawingState {
    CString strPath;
    cadfile::Drawing drawing;
    cadfile::Extents extents;     // refreshed by the application's refresh and by finish-document
    std::map<std::string, long> variables;
    long nSettingA = 0;           // centring: 1 centres the plot on the paper, 0 sets it in the lower-left corner
    long nSettingB = 1;           // plot area: 0 the drawing's extents, 1 the paper limits
    long nSettingC = 0;           // rotation in quarter turns, anticlockwise
    bool bChanged = true;         // texts added or deleted since the last refresh
    void Refresh()
    {
        if (!bChanged)
            return;
        extents = drawing.ComputeExtents();
        bChanged = false;
    }
};

// A text added to a drawing; Delete takes it out again.
class CCadText : public CCmdTarget {
public:
    CCadText(std::shared_ptr<CCadDrawingState> state, long id);

protected:
    void Delete();
    std::shared_ptr<CCadDrawingState> m_state;
    long m_nId;
};
class CAcadText : public CCadText {
public:
    using CCadText::CCadText;
    DECLARE_DISPATCH_MAP()
};
class CPlanmoorText : public CCadText {
public:
    using CCadText::CCadText;
    DECLARE_DISPATCH_MAP()
};

// The entity container (model space): texts are added to it.
class CCadModelSpace : public CCmdTarget {
public:
    CCadModelSpace(std::shared_ptr<CCadDrawingState> state, bool bPlanmoor);

protected:
    // A text at the point (an array of 3 doubles) of the height; the text object.
    LPDISPATCH AddText(LPCTSTR lpszText, const VARIANT& point, double height);
    std::shared_ptr<CCadDrawingState> m_state;
    bool m_bPlanmoor;
};
class CAcadModelSpace : public CCadModelSpace {
public:
    using CCadModelSpace::CCadModelSpace;
    DECLARE_DISPATCH_MAP()
};
class CPlanmoorModelSpace : public CCadModelSpace {
public:
    using CCadModelSpace::CCadModelSpace;
    DECLARE_DISPATCH_MAP()
};

// The page setup: settings A, B and C and the paper size.
class CCadPageSetup : public CCmdTarget {
public:
    explicit CCadPageSetup(std::shared_ptr<CCadDrawingState> state);

protected:
    long GetSettingA() { return m_state->nSettingA; }
    void SetSettingA(long value) { m_state->nSettingA = value; }
    long GetSettingB() { return m_state->nSettingB; }
    void SetSettingB(long value) { m_state->nSettingB = value; }
    long GetSettingC() { return m_state->nSettingC; }
    void SetSettingC(long value) { m_state->nSettingC = value; }
    // The paper's width and height in drawing units, into the two variants.
    void GetPaperSize(VARIANT* pWidth, VARIANT* pHeight);
    std::shared_ptr<CCadDrawingState> m_state;
};
class CAcadPageSetup : public CCadPageSetup {
public:
    using CCadPageSetup::CCadPageSetup;
    DECLARE_DISPATCH_MAP()
};
class CPlanmoorPageSetup : public CCadPageSetup {
public:
    using CCadPageSetup::CCadPageSetup;
    DECLARE_DISPATCH_MAP()
};

// The plot object: plots the drawing, its lines and texts, on a printer of the framework's
// list, one page a plot, as the page settings say.
class CCadPlot : public CCmdTarget {
public:
    explicit CCadPlot(std::shared_ptr<CCadDrawingState> state);

protected:
    // TRUE when the drawing was plotted on the printer; FALSE when there is no such printer or
    // the print failed.
    BOOL PlotToDevice(const VARIANT& device);
    std::shared_ptr<CCadDrawingState> m_state;
    DECLARE_DISPATCH_MAP()
};

// An open drawing.
class CCadDocument : public CCmdTarget {
public:
    CCadDocument(CCadDocuments* pDocuments, std::shared_ptr<CCadDrawingState> state, bool bPlanmoor);
    ~CCadDocument() override;
    const CString& Path() const { return m_state->strPath; }
    CCadDrawingState& State() { return *m_state; }
    // Called by the collection when it closes the document.
    void Detach() { m_pDocuments = nullptr; }

protected:
    // 0x22: the drawing's path, as it was opened.
    CString GetName();
    // The drawing variable: "EXTMIN" and "EXTMAX" as arrays of 3 doubles (read only), others as
    // set (empty when never set).
    VARIANT GetVariable(LPCTSTR lpszName);
    void SetVariable(LPCTSTR lpszName, const VARIANT& value);
    LPDISPATCH GetModelSpace();
    LPDISPATCH GetPageSetup();
    LPDISPATCH GetPlot();
    // Ends the document's plotting: its extents are refreshed.
    void FinishDocument();
    // Planmoor: makes it the application's current document.
    void Activate();
    // Planmoor: closes this document (not saved when bSave is FALSE).
    void CloseDocument(BOOL bSave, LPCTSTR lpszSaveAs);

    CCadDocuments* m_pDocuments;   // weak: the collection holds the document
    std::shared_ptr<CCadDrawingState> m_state;
    bool m_bPlanmoor;
    LPDISPATCH m_pModelSpace = nullptr;
    LPDISPATCH m_pPageSetup = nullptr;
    LPDISPATCH m_pPlot = nullptr;
};
class CAcadDocument : public CCadDocument {
public:
    using CCadDocument::CCadDocument;
    DECLARE_DISPATCH_MAP()
};
class CPlanmoorDocument : public CCadDocument {
public:
    using CCadDocument::CCadDocument;
    DECLARE_DISPATCH_MAP()
};

// The documents collection; it keeps its application alive and holds its documents.
class CCadDocuments : public CCmdTarget {
public:
    explicit CCadDocuments(CCadApplication* pApp);
    ~CCadDocuments() override;
    // Takes the document out of the collection (and out of the application's current one).
    void Remove(CCadDocument* pDocument);
    // Refreshes every open drawing's extents.
    void RefreshAll();
    CCadDocument* Active() const { return m_pActive; }
    void SetActive(CCadDocument* pDocument) { m_pActive = pDocument; }
    // Closes every document.
    void CloseAll();

protected:
    long GetCount();
    // The document at the index (from 0); a dispatch exception for an index out of range.
    LPDISPATCH Item(const VARIANT& index);
    // Reads the drawing (a DXF file) into a new document, which becomes the current one; a
    // shown program also hands the file to the desktop's handler. A dispatch exception with
    // the reason when the file cannot be read.
    LPDISPATCH Open(LPCTSTR lpszName, const VARIANT& readOnly);
    void Close() { CloseAll(); }
    virtual bool IsPlanmoor() const = 0;

private:
    CCadApplication* m_pApp;
    std::vector<CCadDocument*> m_documents;   // each held once
    CCadDocument* m_pActive = nullptr;
};

// AutoCAD's collection: Count 0x60020002, Open 0x60020005, Close 0x60020006.
class CAcadDocuments : public CCadDocuments {
public:
    using CCadDocuments::CCadDocuments;

protected:
    bool IsPlanmoor() const override { return false; }
    DECLARE_DISPATCH_MAP()
};

// Planmoor Plus's collection: Count 0x60020001, Open 0x60020004, Close 0x60020005.
class CPlanmoorDocuments : public CCadDocuments {
public:
    using CCadDocuments::CCadDocuments;

protected:
    bool IsPlanmoor() const override { return true; }
    DECLARE_DISPATCH_MAP()
};

// The application object. It is in the running object table while it exists, so that a
// second client finds the running program.
class CCadApplication : public CCmdTarget {
public:
    CCadApplication();
    ~CCadApplication() override;
    BOOL IsShown() const { return m_bVisible; }

protected:
    // 1: whether the program shows itself.
    BOOL m_bVisible = FALSE;
    // 0x20: the documents collection.
    LPDISPATCH GetDocuments();
    // 0x18: refreshes the open drawings (their extents follow added and deleted texts).
    void Refresh();
    // 0x19: ends the program: its documents are closed and it leaves the running object
    // table; it exits once its last client lets go.
    void Quit();
    // Planmoor, 5: the current document (null when none is open).
    LPDISPATCH GetActiveDocument();
    void OnFinalRelease() override;
    // Registers this object under its class, once it is fully made.
    void RegisterRunning(REFCLSID clsid);
    void RevokeRunning();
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
    DECLARE_DISPATCH_MAP()
    DECLARE_OLECREATE(CPlanmoorApplication)
};
