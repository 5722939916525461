// The configuration sets of the configuration library: CCfgSet, a named set of one
// configuration-manager type, shared by reference count, and CGridSet, the set of a grid's
// layouts (one per hierarchy level), which its holders may mark as not to be freed.
#pragma once

#include "afx.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class CGridCfg;

class CDatabase;

// The view type a configuration set serves (the configuration-manager type).
typedef UINT CFGMGR_TYPES;

class CCfgSet : public CObject {
    DECLARE_DYNAMIC(CCfgSet)
public:
    // A set read from its row; its creator holds the first reference.
    CCfgSet(long id, const CString& name, CFGMGR_TYPES type);
    ~CCfgSet() override = default;

    long GetId() const { return m_lId; }
    const CString& GetName() const { return m_strName; }
    CFGMGR_TYPES GetCfgMgrType() const { return m_Type; }

    // References of the holders; any thread may take and drop them.
    void IncrementRefCount() { ++m_nRefCount; }
    void DecrementRefCount() { --m_nRefCount; }
    int GetRefCount() const { return m_nRefCount; }

    // A holder is done with the set: it deletes itself once no reference is left and it may
    // be freed (CanFree). TRUE when it was deleted.
    virtual BOOL Release();

    // Runs the query on the connection; when it returns rows, shows the message (a string
    // id) followed by the first column of each row, and answers TRUE: something depends on
    // what was to be changed. FALSE when no row came. A database error reaches the caller.
    static BOOL CheckDatabaseDependencies(CDatabase* pDb, const CString& sql, UINT nMessageId);
    // Asks whether the set of the name that exists already is to be replaced; TRUE on Yes.
    static BOOL GetOverwriteCfgSetConfirmation(const CString& name);

    long GetID() const { return m_lId; }
    // Whether the set has changes not yet saved (level 0: the whole set).
    BOOL IsDirty(int level) const { return level >= 0 && (m_bDirty || IsLevelDirty(level)); }
    void SetDirty(BOOL bDirty) { m_bDirty = bDirty; }
    // Writes the set's row and contents on the connection it was read from, in one
    // transaction; TRUE when written. The two flags (prompt for a name, report errors) are
    // the callers'.
    virtual BOOL Save(int bPrompt, int bReportErrors);
    // Asks whether to save unsaved changes, and saves on Yes.
    void PromptToSaveIfDirty();
    // The connection the set was read from, for Save; null for one made in memory.
    void SetDatabase(CDatabase* pDb) { m_pDb = pDb; }
    CDatabase* GetDatabase() const { return m_pDb; }
    // A view that borrows a set of another type gives it its own type.
    void SetCfgMgrType(CFGMGR_TYPES type) { m_Type = type; }
    void SetName(const CString& name) { m_strName = name; }

    // ---- Editing (CfgSetEdit.cpp) ----

    // A copy for an editor: the same id, name, types, owner, connection and dirty marks,
    // holding its own first reference.
    CCfgSet(const CCfgSet& other);
    // The type the set was made for; its configuration-manager type unless set.
    CFGMGR_TYPES GetNativeType() const { return m_NativeType ? m_NativeType : m_Type; }
    void SetNativeType(CFGMGR_TYPES type) { m_NativeType = type; }
    // The owner a new set is saved for: 1 the user, 2 the user's group, 3 everybody.
    int GetUserType() const { return m_nUserType; }
    void SetUserType(int userType) { m_nUserType = userType; }
    // The name of the default set of the set's type; empty when none or without a connection.
    void GetDefaultSetName(CString& name) const;
    // Marks one level (0: the whole set) as changed or not.
    void MarkLevelAsDirty(int level, int bDirty);
    BOOL IsLevelDirty(int level) const;
    // Writes the set's row and the contents of one level only, in one transaction; TRUE when
    // written.
    BOOL SaveLevel(int level, int bReportErrors);

protected:
    virtual BOOL CanFree() const { return TRUE; }
    // A set stored for the first time takes the id of its new row.
    void SetId(long id) { m_lId = id; }
    // Writes what the set holds for the level (0: every level) under the set's id; raises
    // the database exception. The plain set holds nothing beyond its row.
    virtual void SaveContents(int level);
    // Writes the set's row: a new row when the set has none yet or its name or type is no
    // longer the stored row's (a copy saved under a new name becomes a set of its own).
    // FALSE, writing nothing, when the logon may not change the row's owner (a stored group
    // or global set, or a new one for them, without the right).
    virtual BOOL SaveRow();
    // SaveRow and SaveContents(level) in one transaction (the caller's, when one is open):
    // on any exception everything is rolled back and the set keeps its stored id; a
    // database error is reported when asked and gives FALSE, any other is passed on.
    BOOL WriteInTransaction(int level, int bReportErrors);

private:
    long m_lId;
    CString m_strName;
    CFGMGR_TYPES m_Type;
    std::atomic<int> m_nRefCount{1};
    BOOL m_bDirty = FALSE;
    CDatabase* m_pDb = nullptr;
    CFGMGR_TYPES m_NativeType = 0;
    int m_nUserType = 1;
    std::map<int, BOOL> m_dirtyLevels;
};

class CGridSet : public CCfgSet {
    DECLARE_DYNAMIC(CGridSet)
public:
    CGridSet(long id, const CString& name, CFGMGR_TYPES type);
    ~CGridSet() override;

    // The layout of a hierarchy level (GridCfg.h), owned by the set; FALSE and null when the
    // set has none.
    BOOL GetGridCfg(int level, CGridCfg*& pCfg) const;
    // Takes the layout for its level, replacing one held.
    void SetGridCfg(std::unique_ptr<CGridCfg> pCfg);
    // The layouts by level.
    const std::map<int, std::unique_ptr<CGridCfg>>& GetLayouts() const { return m_layouts; }

    // 1: the set may be freed when its last reference goes; 0: a user keeps it.
    void SetDelete(int bDelete) { m_bDelete = bDelete; }
    int GetDelete() const { return m_bDelete; }

    // ---- Editing (CfgSetEdit.cpp) ----

    // A deep copy for an editor: every layout copied; one reference, may be freed.
    CGridSet(const CGridSet& other);
    // The holder is done with this set (an editor's copy, or the old set after a change of
    // set): unsaved changes are dropped with it, its reference goes and it is freed when it
    // may be. The pointer is not to be used afterwards.
    void Discard();
    // The edited copy takes this set's place with its holder: it keeps this set's delete
    // flag, and this set is discarded. The pointer is not to be used afterwards.
    void SetCopyAsOriginal(CGridSet* pCopy);
    // The levels that have layouts, in level order.
    std::vector<int> GetLevels() const;
    // A new set of the type: no layouts yet.
    void InitAsDefaultGridSet(CFGMGR_TYPES type);

protected:
    BOOL CanFree() const override { return m_bDelete != 0; }
    // Writes the layouts of the level (0: all) to tsyapp.cfg_grid_fields.
    void SaveContents(int level) override;

private:
    std::atomic<int> m_bDelete{1};
    std::map<int, std::unique_ptr<CGridCfg>> m_layouts;
};
