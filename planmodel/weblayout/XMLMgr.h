// CXMLMgr: the process-wide writer of the web layout pages. While a distribution run collects
// pages (between Initialize and Terminate), the layout drawer reports the outline of the first
// shape it draws for each location; the manager keeps one page data object per location.
#pragma once

#include "HierarchyLevel.h"

#include "core/Geometry.h"
#include "core/String.h"

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CCubeCell;
class CObList;
class CObject;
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
    // The output root of the web distribution; every page path starts with it.
    static CString m_szApexDirectory;
    static void SetApexDirectory(const CString& folder);
    // Writes text to root/subDirectory/fileName, under a temporary name renamed into place;
    // false when the file cannot be created.
    static bool SaveXMLToFile(const CString& subDirectory, const CString& fileName, const CString& text);

    // The page the run builds: the location (level, id) the picture is made for.
    void StartBuildXML(HL_TYPE level, long locationId, long thirdId, const CString& viewName, unsigned printOption);
    void SetFileType(const CString& type);
    const CString& GetFileType() const { return m_fileType; }
    // The folder of the current page, relative to the root.
    void SetParentSubDirectory(const CString& folder);
    CString GetSubDirectory() const { return m_parentSubDirectory; }
    CString GetFullPath() const;
    // "lv%d_%d" of the current page, or of (level, id).
    CString GetFileTitle() const;
    static CString GetFileTitle(HL_TYPE level, long id);
    // The picture's title: the page's, or for a planogram view the planogram's numbered by
    // the views of it already kept for the section.
    CString GetFileTitleImage() const;
    HL_TYPE GetCurrentLevel() const { return m_currentLevel; }
    long GetCurrentLocationId() const { return m_currentId; }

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
    // Forgets every planogram view copy; the sections stay listed.
    void ResetPlanograms();
    // Writes the current page (a section's from its planogram views) and forgets it.
    void SaveAndReset(CObList& batchList, CObject* pLastItem);
    // Keeps a copy of the planogram's page data for the view just printed; false below 7.
    bool CopyPlanogramXML();

    // The picture's size on every page data object of the page.
    void SetImageSize(const CSize& size);
    // A segment picture of the view just printed, on the planogram's page data.
    void AddSegment(const CString& name, const CString& imageSource, const CSize& size);
    // A report of a location: its name and link on the location's page.
    bool CopyReportName(HL_TYPE level, long id, CString name, CString link);
    // Appends the next number of the base name (1 the first time).
    void GetNextRptName(CString& baseName);
    void GetChildPlanograms(std::vector<long>& ids) const;

    // The page texts.
    bool GetXML(CString& text, CObList& batchList, CObject* pCurrentItem);
    bool GetPlanogramXML(long sectionId, const std::vector<CXMLLocData*>& copies, CString& text);
    bool SaveXMLToFile(CObList& batchList, CObject* pCurrentItem);
    bool SavePlanogramXML();
    // 1 when the location gets its own page later in the run under the current item.
    int ExistInList(CObList& batchList, CObject* pCurrentItem, int level, long id) const;
    // The link of the child on the level-6 page an earlier run left in the current folder: 1
    // with a link to a section page, 0 without one ("#", no such child, no page).
    int ChildExistInPreviousLev6XML(long pageLocationId, long childId, CString& link);
    // The location id of an ancestor level, read from the current page folder; 0 when absent.
    long ExtractLocIdFromParentSubDir(int level) const;

private:
    CXMLMgr() = default;
    const CCubeCell* GetCubeCell(HL_TYPE level, long id) const;
    unsigned GetPlanogramVersion(HL_TYPE level, long sectionId, long planogramId) const;
    bool InitLocObject(CXMLLocData& object, HL_TYPE level, long id);
    // The user id and name a page shows for a location: its cell's, else those of its entry
    // in the run's batch list.
    void LocationTexts(HL_TYPE level, long id, const CCubeCell* pCell, CString& userId, CString& name) const;

    static CXMLMgr* m_pXMLMgr;

    bool m_bLocked = false;
    HL_TYPE m_currentLevel = HL_NONE;
    long m_currentId = 0;
    long m_thirdId = 0;
    CString m_viewName;
    unsigned m_printOption = 0;
    std::map<std::pair<int, long>, std::unique_ptr<CXMLLocData>> m_locData;
    CString m_parentSubDirectory;
    CObList* m_pBatchList = nullptr;  // the run's list while a page is built from it
    std::map<long, std::vector<std::unique_ptr<CXMLLocData>>> m_planograms;
    std::map<std::pair<int, long>, std::list<std::pair<CString, CString>>> m_reports;
    CString m_fileType;
    std::map<CString, int> m_reportCounters;
};
