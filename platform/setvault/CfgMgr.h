// CCfgMgr: the configuration manager of the configuration library: reads the configuration
// sets (tsyapp.cfg_sets) of a connection, a grid set with its layouts (tsyapp.cfg_grid_fields). One manager may serve two threads: its database
// calls take turns.
#pragma once

#include "CfgSet.h"

#include "core/TypedArrays.h"
#include "core/TypedMaps.h"
#include "HierarchyLevel.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CLorvantiDb;
class CObList;
class COverlaySet;
class CSavedOverlay;
class CHighlightSet;
class CDocument;
class CSavedFilter;
class CLabelSet;
class CQuadSet;
class CStatusBarSet;
class CDistributionSet;
class CDestinationsSet;

// The kinds of sets the pages of the configuration manager show: 0 grid field sets, 1 label,
// 2 highlight, 3 quadrant, 4 header/footer (overlay), 5 distribution, 6 destination and 7
// status bar sets.
typedef UINT CFGMGR_BASIC_SET_TYPES;

// The name of a configuration-manager type, as GetTypeNames hands it out.
class CCfgTypeName : public CObject {
public:
    explicit CCfgTypeName(const CString& name) : m_strName(name) {}
    CString m_strName;
};

class CCfgMgr {
public:
    // A manager on the connection; with bOwnsConnection it closes and deletes it when it goes.
    explicit CCfgMgr(CLorvantiDb* pDb, BOOL bOwnsConnection = FALSE);
    ~CCfgMgr();
    CCfgMgr(const CCfgMgr&) = delete;
    CCfgMgr& operator=(const CCfgMgr&) = delete;

    CLorvantiDb* GetDatabase() const { return m_pDb; }

    // A new set (one reference, the caller's) of the type's default set, or null when the
    // type has none. bReportErrors 1 shows a database error in the framework's error box;
    // 0 (a worker thread, which shows no boxes) only answers null.
    CCfgSet* GetDefaultSet(CFGMGR_TYPES type, int bReportErrors);
    // The type's default set as a grid set, its layouts read with it; a database error is
    // shown. Null when the type has none.
    CGridSet* GetDefaultGridSet(CFGMGR_TYPES type);

    // The configuration-manager types of a basic set type, in the library's order. bAll
    // TRUE: also the types of the modules beyond the planogram views (none yet).
    void GetSupportedTypes(CFGMGR_BASIC_SET_TYPES basicType, CWordArray& types, BOOL bAll);
    // A new CCfgTypeName (the caller deletes it) per known type: its name.
    void GetTypeNames(CMapWordToOb& names);
    // The types whose sets belong to the product hierarchy, and to the cluster-plan hierarchy.
    void GetProdHierTypes(CWordArray& types);
    void GetClusHierTypes(CWordArray& types);
    // Appends a new CSavedInfo (the caller deletes it) per set of the type that the retrieve
    // code shows: 1 the user's, 2 the group's, 3 everybody's, 4 group and everybody, 5 user
    // and group, 6 user and everybody, 7 all three, 0 the user's own; in name order.
    void GetSetInfoByType(CFGMGR_TYPES type, CObList& infos, int retrieveBy);
    // The name of the type's default set; empty when it has none.
    void GetDefaultSetName(CString& name, CFGMGR_TYPES type);
    // Makes the set of the name the type's only default (an empty name: none). 1 on success;
    // 0 when no set has the name, or on a database error (shown).
    int SetAsDefault(CFGMGR_TYPES type, const CString& name, int level);
    // A new header/footer set (the caller owns it) of the name and type; null when none.
    COverlaySet* GetOverlaySet(const CString& name, CFGMGR_TYPES type);
    // The same for the set of the id, with its texts; null when no set has it. A database
    // error is shown.
    COverlaySet* GetOverlaySet(long id);
    // A new key of the id kind (a table number, such as an overlay-field record's table
    // type), from the database layer's key counters. Raises CDBException when refused.
    long GetNewId(int nTableType);
    // A new copy (the caller owns it) of the default header/footer set of the view type, for
    // a view showing the level; null when the type has no default.
    COverlaySet* GetHeaderFooterConfigSet(CFGMGR_TYPES type, int level);

    // ---- Saved overlays of the layouts (CfgMgrSavedOverlay.cpp) ----

    // A new saved overlay (the caller owns it) of the id and type (17) with its items; null
    // when none has it. A database error is shown.
    CSavedOverlay* GetSavedOverlay(long id, CFGMGR_TYPES type);
    // The name and id of each saved overlay of the hierarchy level, in name order.
    void GetSavedOverlayInfo(int level, std::vector<std::pair<CString, long>>& overlays);

    // ---- Choosing and editing sets (CfgMgrEdit.cpp) ----

    // A new grid set (one reference, the caller's) read by its id with its layouts; null when
    // no set has the id. A database error is shown.
    CGridSet* GetGridSet(long id);
    // The same for the set of the name and type; null when none.
    CGridSet* GetGridSet(const CString& name, CFGMGR_TYPES type);
    // The types whose sets a view of the type may use instead of its own: the type itself.
    void GetCompatibleTypes(CFGMGR_TYPES type, CWordArray& types);
    // The basic set type of a configuration-manager type; FALSE when the type is unknown.
    BOOL GetBasicType(CFGMGR_TYPES type, CFGMGR_BASIC_SET_TYPES& basicType);
    // A new CCfgTypeName (the caller deletes it) per basic set type: its name.
    void GetBasicTypeNames(CMapWordToOb& names);
    // Nonzero when a set of a type of the basic type has the name.
    int SetExists(CFGMGR_BASIC_SET_TYPES basicType, const CString& name);
    // Removes the sets of that name among the basic type's, with their grid layouts.
    void DeleteSet(CFGMGR_BASIC_SET_TYPES basicType, const CString& name);
    // Asks the user for a new name of the set of that name and renames it; nonzero on
    // success, name then holds the new name. A name another set has is refused.
    int RenameSet(CFGMGR_BASIC_SET_TYPES basicType, CString& name);

    // A new label set (the caller owns it) read by id with its labels; null when there is
    // none or on a database error (shown).
    CLabelSet* GetLabelSet(long id);
    // A new label set (the caller owns it): the type's default set, read whole; null when the
    // type has none (a database error is shown).
    CLabelSet* GetDefaultLabelSet(CFGMGR_TYPES type);

    // A new quadrant set (the caller owns it) read by id with its configurations; null when
    // there is none or on a database error (shown). GetDefaultQuadSet: the type's default
    // set, or null.
    CQuadSet* GetQuadSet(long id);
    CQuadSet* GetDefaultQuadSet(CFGMGR_TYPES type);

    // A new status bar set (the caller owns it) read by id with its bars; null when there is
    // none or on a database error (shown). GetDefaultStatusBarSet: the type's default set.
    CStatusBarSet* GetStatusBarSet(long id);
    CStatusBarSet* GetDefaultStatusBarSet(CFGMGR_TYPES type);

    // ---- The sets the publishing tables keep (DistributionSet.cpp) ----

    // A new distribution set (the caller owns it): the package of the id; null when none (a
    // database error is shown).
    CDistributionSet* GetDistributionSet(long id);
    // A new destination set (the caller owns it) of the set id; null when none.
    CDestinationsSet* GetDestinationSet(long id);
    // The names of every set of the basic type that the logon sees (its own, its group's and
    // everybody's), in type order and by name within a type.
    void GetAllSetNames(CFGMGR_BASIC_SET_TYPES basicType, CStringList& names);

private:
    // The distribution and destination types' side of the listing, the defaults, SetExists,
    // DeleteSet and RenameSet: FALSE when the type is not one of theirs (nothing done).
    BOOL ListPublishedSets(CFGMGR_TYPES type, CObList& infos, int retrieveBy);
    BOOL PublishedDefaultName(CFGMGR_TYPES type, CString& name);
    BOOL SetPublishedDefault(CFGMGR_TYPES type, const CString& name, int& result);
    BOOL PublishedSetExists(CFGMGR_BASIC_SET_TYPES basicType, const CString& name, int& exists);
    BOOL DeletePublishedSet(CFGMGR_BASIC_SET_TYPES basicType, const CString& name);
    BOOL RenamePublishedSet(CFGMGR_BASIC_SET_TYPES basicType, CString& name, int& renamed);

    // The statements selecting a set's row (id, name, type) by id, and a type's default row.
    static CString SetRowById(long id);
    static CString DefaultSetRow(CFGMGR_TYPES type);
    // Runs a read of sets under the manager's lock; a database error is shown and gives null,
    // as does a missing connection.
    template <class READ>
    auto GuardedRead(READ read) -> decltype(read());
    // The status bar set of the first row the statement selects, with its bars
    // (tsyapp.cfg_status_bars, tsyapp.cfg_status_bar_items); null when none. Raises the
    // database exception.
    CStatusBarSet* ReadStatusBarSet(const CString& sql);
    // Makes the row that namedRow picks (the lowest id among them) the only default among the
    // rows; bClear clears the default instead. 0 when no row is picked or on a database error
    // (shown).
    int MakeOnlyDefault(const CString& table, const CString& idColumn, const CString& rows,
                        const CString& namedRow, BOOL bClear);
    // The condition on cfgmgr_type of the basic type's types; "false" when it has none.
    CString BasicTypeCondition(CFGMGR_BASIC_SET_TYPES basicType);
    // Reads the set's labels (tsyapp.cfg_labels, tsyapp.cfg_label_items); raises the
    // database exception.
    void LoadLabels(CLabelSet& set);
    // The label set of the first row the statement selects (id, name, type), read whole;
    // null when none. Raises the database exception.
    CLabelSet* ReadLabelSet(const CString& sql);
    // The quadrant set of the first row the statement selects (id, name, type) with its
    // configurations (tsyapp.cfg_quad_cfgs); null when none. Raises the database exception.
    CQuadSet* ReadQuadSet(const CString& sql);
    // Reads the set's texts (tsyapp.cfg_overlay_items, tsyapp.cfg_overlay_fields); raises the
    // database exception.
    void LoadOverlayItems(COverlaySet& set);
    // Reads the set's layouts (tsyapp.cfg_grid_fields); raises the database exception.
    void LoadGridLayouts(CGridSet& set);

    CLorvantiDb* m_pDb;
    BOOL m_bOwnsConnection;
    std::mutex m_mutex;

public:
    // A new highlight set (the caller owns it) of the id, read whole; null when there is
    // none (a database error is shown).
    CHighlightSet* GetHighlightSet(long id);
    // A new copy of the type's default highlight set; null when the type has none.
    CHighlightSet* GetDefaultHighlightSet(CFGMGR_TYPES type);
    // Saved filters (CfgMgrFilter.cpp, SavedFilter.h). Appends a new CSavedInfo (the caller
    // deletes it) per saved filter of the level and view type that the scope code shows: 1
    // the user's, 2 the group's, 3 everybody's, 4 group and everybody, 5 user and group, 6
    // user and everybody, 7 all three, 0 none; in name order.
    void GetSavedFilterInfoByType(HL_TYPE level, CFGMGR_TYPES type, CObList& infos, int scope);
    // A new saved filter (the caller owns it) read by id; null when it cannot be read.
    CSavedFilter* GetSavedFilter(CDocument* pDoc, long id);
    // The same for the filter of the name, level and view type the logon sees: its own
    // before its group's before everybody's; null when there is none (or an empty name).
    CSavedFilter* GetSavedFilter(CDocument* pDoc, const CString& name, CFGMGR_TYPES type, HL_TYPE level);
    // The name of the default filter of the level and view type; empty when none.
    void GetDefaultSavedFilterName(CString& name, HL_TYPE level, CFGMGR_TYPES type);
    // A new saved filter of the level and view type: the default one when there is one, else
    // an empty, unnamed filter.
    CSavedFilter* GetDefaultSavedFilter(CDocument* pDoc, HL_TYPE level, CFGMGR_TYPES type);
    // Makes the filter of the name the only default of the level and view type; an empty
    // name clears the default. 1 on success, 0 when no filter has the name or on a database
    // error (shown).
    int SetFilterAsDefault(CFGMGR_TYPES type, const CString& name, HL_TYPE level);
    // Deletes the saved filter of the id with its conditions, in one transaction, when it is
    // the logon's own, or its group's or everybody's and the logon has that right (else a
    // message says why). 1 when deleted, 0 when not; a database error raises CDBException.
    int DeleteSavedFilter(long id);
    // ---- Sort keys of the grid layouts (CfgMgrSort.cpp) ----
public:
    // Writes the sort keys of every layout of the set (tsyapp.cfg_grid_sorts), replacing the
    // set's stored keys, in one transaction. TRUE when written; a database error rolls back
    // and is shown when bReportErrors.
    BOOL SaveGridSorts(const CGridSet& set, int bReportErrors);
    // Appends the layout's sort keys as the stored keys of the set's level (the caller has
    // removed the old ones). Raises the database exception.
    static void WriteLayoutSorts(CDatabase& db, long setId, int level, const CGridCfg& cfg);

private:
    // Reads the stored sort keys into the set's layouts of their levels; a key of a field the
    // schema map does not know, or of a level without layout, is dropped. Raises the database
    // exception.
    void LoadGridSorts(CGridSet& set);
};
