// CSavedFilter: a named filter of one hierarchy level and view type, kept in the filter tables
// (tsyapp.filtersets with its conditions in tsyapp.filterflds): the conditions as a filter
// expression, the grid layout whose fields the condition grid lists, the latest-planogram
// switch and the owner (the user, the user's group or everybody).
#pragma once

#include "CfgSet.h"

#include "FilterExp.h"
#include "HierarchyLevel.h"

#include "afx.h"

#include <memory>

class CCfgMgr;
class CDocument;
class CGridCfg;

class CSavedFilter : public CObject {
    DECLARE_DYNAMIC(CSavedFilter)
public:
    // A filter of the level; id 0 is one not yet saved. The document is the one the filter
    // is made for (kept for the caller); the manager gives the connection.
    CSavedFilter(CDocument* pDoc, CCfgMgr* pCfgMgr, HL_TYPE level, long id = 0, CFGMGR_TYPES type = 0);
    // The same name, id, conditions, layout, switch and owner; the copy is not dirty.
    CSavedFilter(const CSavedFilter& other);
    CSavedFilter& operator=(const CSavedFilter&) = delete;
    ~CSavedFilter() override;

    CFGMGR_TYPES GetCfgMgrType() const { return m_Type; }
    // The layout follows the type when it came from the type's default.
    void SetCfgMgrType(CFGMGR_TYPES type);
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    long GetId() const { return m_lId; }
    HL_TYPE GetLevel() const { return m_nLevel; }
    void SetLevel(HL_TYPE level);
    CDocument* GetDocument() const { return m_pDoc; }
    CCfgMgr* GetCfgMgr() const { return m_pCfgMgr; }

    CFilterExp& GetFilter() { return m_filter; }
    const CFilterExp& GetFilter() const { return m_filter; }
    // The fields the condition grid lists; until one is set or read, the level's layout of
    // the type's default grid set (only the header when it has none).
    CGridCfg* GetGridCfg();
    // Takes a layout for the filter (its level and type become the filter's).
    void SetGridCfg(const CGridCfg& cfg);
    // Appends the map fields (CMapField*, the schema map's) of the fields the condition grid
    // lists, in its order; a field the map lacks is left out.
    void GetFields(CObList& fields);

    int GetLatestPogCheck() const { return m_bLatestPog; }
    void SetLatestPogCheck(int bOn) { m_bLatestPog = bOn ? 1 : 0; }

    // 1 the user's, 2 the group's, 3 everybody's (as the save-as dialog answers).
    int GetOwnerScope() const { return m_nScope; }

    void MarkAsDirty(int bDirty) { m_bDirty = bDirty ? 1 : 0; }
    int IsDirty() const { return m_bDirty; }
    // Asks whether to save the unsaved changes; saves (with the name prompt) on Yes.
    void PromptToSaveIfDirty();
    // Writes the filter under its name for the owner: bPrompt 1 (or no name yet) asks for the
    // name and owner first, a taken name of the level and type only after the user agreed to
    // replace that filter. 1 when written (the filter then has its id), 0 when the user
    // cancelled or the database refused (the error shown).
    int Save(int bPrompt);

    // Reads a filter by id on the manager's connection; null when there is none, or after a
    // database error (shown) or a stored condition that is not a plain value.
    static CSavedFilter* Load(CDocument* pDoc, CCfgMgr* pCfgMgr, long id);

    // Whether a condition text holds only values: quoted texts (inner quotes doubled), date
    // and time escapes, numbers, and the separators of lists and ranges. Such a text cannot
    // change the statement it is written into.
    static BOOL IsPlainCondition(const CString& condition);

private:
    // The names of the filters of the level and type the logon sees: its own, its group's
    // and everybody's (for the save-as dialog).
    void NamesTaken(CStringList& names) const;
    // The id of the filter of the name, level and type among those the owner scope (1 the
    // user, 2 the group, 3 everybody) holds for the logon; 0 when none.
    long IdOfName(const CString& name, int scope) const;

    CDocument* m_pDoc;
    CCfgMgr* m_pCfgMgr;
    HL_TYPE m_nLevel;
    long m_lId;
    CFGMGR_TYPES m_Type;
    CString m_strName;
    CFilterExp m_filter;
    std::unique_ptr<CGridCfg> m_pGridCfg;
    BOOL m_bGridCfgOwn = FALSE;  // set or read, not the type's default
    int m_bLatestPog = 0;
    int m_nScope = 1;
    int m_bDirty = 0;
};
