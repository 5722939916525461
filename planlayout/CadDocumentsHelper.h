// IAcadDocumentsHelper, IPlanmoorDocumentsHelper: drivers of the documents collection of the two
// CAD drawing programs, AutoCAD and Planmoor Plus, over automation.
#pragma once

#include "afxdisp.h"

#include <memory>

class CCadDocumentsHelper : public COleDispatchDriver {
public:
    // The attach: 1 when the running (or a newly started) program's documents collection is
    // attached, 0 when the program cannot be reached.
    int AttachToServer();
    // Opens the drawing in the program; the opened document (the caller releases it).
    LPDISPATCH Open(LPCTSTR lpszFileName, const VARIANT& readOnly);
    // The documents of the program the machine's "OEM Flag" chooses (CCadLink::PlanmoorChosen),
    // attached; null after the message "Error connecting to Planmoor Plus." or "Error
    // connecting to AutoCAD." when that program cannot be reached.
    static std::unique_ptr<CCadDocumentsHelper> AttachToChosenServer();

protected:
    CCadDocumentsHelper(LPCTSTR lpszProgId, DISPID openId, LPDISPATCH pDispatch)
        : COleDispatchDriver(pDispatch), m_lpszProgId(lpszProgId), m_openId(openId)
    {
    }

private:
    LPCTSTR m_lpszProgId;  // the CAD application's ProgID
    DISPID m_openId;       // the collection's Open method
};

class IAcadDocumentsHelper : public CCadDocumentsHelper {
public:
    // Empty, or taking over the collection's dispatch.
    explicit IAcadDocumentsHelper(LPDISPATCH pDispatch = nullptr)
        : CCadDocumentsHelper("AutoCAD.Application", 0x60020005, pDispatch)
    {
    }
};

class IPlanmoorDocumentsHelper : public CCadDocumentsHelper {
public:
    explicit IPlanmoorDocumentsHelper(LPDISPATCH pDispatch = nullptr)
        : CCadDocumentsHelper("PlanmoorApp.PlanmoorApp", 0x60020004, pDispatch)
    {
    }
};
