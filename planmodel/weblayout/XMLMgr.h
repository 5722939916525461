// CXMLMgr: the process-wide writer of the web layout pages. While a distribution run collects
// pages (between Initialize and Terminate), the layout drawer reports the outline of the first
// shape it draws for each location; the manager keeps one page data object per location.
#pragma once

#include "HierarchyLevel.h"

#include "core/Geometry.h"
#include "core/String.h"

#include <map>
#include <memory>
#include <utility>

class CCubeCell;
class CXMLLocData;

class CXMLMgr {
public:
    virtual ~CXMLMgr();
    CXMLMgr(const CXMLMgr&) = delete;
    CXMLMgr& operator=(const CXMLMgr&) = delete;

    // True while a run collects pages; read directly before any other call.
    static bool m_bEnabled;

    // Starts the XML platform and enables collecting; false when the platform fails.
    static bool Initialize();
    // Deletes the manager, disables collecting and ends the XML platform.
    static void Terminate();
    // The manager, created on first use while enabled; null when disabled and never made.
    static CXMLMgr* GetXMLMgr();
    static bool IsEnabled() { return m_bEnabled; }

    // The page the run builds: the location (level, id) the picture is made for.
    void StartBuildXML(HL_TYPE level, long locationId, long thirdId, const CString& viewName, unsigned printOption);
    void SetFileType(const CString& type);

    // Image map.
    bool IsLocked(HL_TYPE level, long id);
    void Lock(HL_TYPE level, long id);
    bool IsLocked(const CCubeCell* pCell);
    void Lock(const CCubeCell* pCell);
    // The manager-wide lock: while set, AddPoint collects nothing.
    void Lock(bool locked) { m_bLocked = locked; }
    // Appends the point to the cell's outline, filling its page data on the first point;
    // false when nothing was added (locked, a level above 7).
    bool AddPoint(const CCubeCell* pCell, const CPoint& point);
    // The page data of (level, id), made when missing; null above level 7.
    CXMLLocData* GetLocDataObject(HL_TYPE level, long id);
    // Fills the page data's attributes from the cell; false without a cell.
    bool InitLocObject(CXMLLocData& object, const CCubeCell* pCell);
    // Forgets every page data object.
    void Reset();

private:
    CXMLMgr() = default;

    static CXMLMgr* m_pXMLMgr;

    bool m_bLocked = false;
    HL_TYPE m_currentLevel = HL_NONE;
    long m_currentId = 0;
    long m_thirdId = 0;
    CString m_viewName;
    unsigned m_printOption = 0;
    std::map<std::pair<int, long>, std::unique_ptr<CXMLLocData>> m_locData;
    CString m_fileType;
};
