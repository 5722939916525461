/*
 * Turns a stack of stores into the flat batch list of a run. BuildBatchList pops one store after
 * another, settles its destination set, and walks the store or the single location requested depth
 * first on a second stack, appending entries for the package views of each location before its
 * children are pushed. The package levels decide how deep the walk goes and must be in ascending
 * order, as ReadPackageLevels delivers them. ReadStores has to fill the store stack beforehand.
 * Both stacks are filled in reverse, so that locations come off in name order.
 */
#include "run/BatchList.h"

#include "run/BatchData.h"
#include "run/NotificationLog.h"
#include "tables/RequestSet.h"

#include "QueryRows.h"
#include "TsyIntApi.h"

#include "afxdb.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using Row = std::vector<CString>;

// Copies the result into memory, so callers can reverse it, test it for emptiness and run further
// queries while looping over it. Callers pick columns by position, so nColumns has to match the
// select list.
std::vector<Row> QueryRows(CDatabase& db, const CString& sql, int nColumns)
{
    std::vector<Row> rows;
    ForEachQueryRow(&db, sql, nColumns, [&](const CStringArray& columns) {
        Row row;
        for (int i = 0; i < nColumns; ++i)
            row.push_back(columns[i]);
        rows.push_back(std::move(row));
    });
    return rows;
}

bool HasRows(CDatabase& db, const CString& sql) { return !QueryRows(db, sql, 1).empty(); }

// "YYYY-MM-DD HH:MM:SS" of a date column's text; empty when it is no date.
CString StoreDateText(const CString& value)
{
    // The time parts start at 0, so a date alone is enough: "2024-3-5" becomes "2024-03-05
    // 0:00:00". The hour is written without a leading zero.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const int read = std::sscanf(value, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    if (read < 3 || month < 1 || month > 12 || day < 1 || day > 31)
        return CString();
    CString text;
    text.Format("%04ld-%02ld-%02ld %ld:%02ld:%02ld", static_cast<long>(year), static_cast<long>(month),
                static_cast<long>(day), static_cast<long>(hour), static_cast<long>(minute), static_cast<long>(second));
    return text;
}

// The date written date-only in the user's locale when the text parses, else the text.
CString LocaleDate(const CString& text)
{
    if (text.IsEmpty())
        return text;
    COleDateTime date;
    if (!date.ParseDateTime(text))
        return text;
    return date.Format(VAR_DATEVALUEONLY);
}

// Selects the locations one level below the parent: for a parent at level 4, the rows of lv5loc
// whose lv4loc_id is the parent's id. Under level 6 only sections of record type L on layer 1
// count. The column order id, user id, name is what PushChildLocations reads.
CString ChildQuery(int nLevel, long lParentId)
{
    CString sql;
    if (nLevel < 6) {
        const int child = nLevel + 1;
        sql.Format("select a.lv%dloc_id, a.lv%dloc_userid, b.name from tsydata.lv%dloc a, tsydata.lv%dmast b where "
                   "a.lv%dloc_id = %ld and a.lv%dmast_id = b.lv%dmast_id order by b.name",
                   child, child, child, child, nLevel, lParentId, child, child);
    } else {
        sql.Format("select a.lv7loc_id, a.lv7loc_userid, b.name from tsydata.lv7loc a, tsydata.lv7mast b where "
                   "a.lv6loc_id = %ld and a.lv7mast_id = b.lv7mast_id and a.record_type = 'L' and a.layer = 1 "
                   "order by b.name",
                   lParentId);
    }
    return sql;
}

// Works across several levels because a location table also carries the ids of its higher levels:
// level 7 under store 120 selects from lv7loc where lv4loc_id = 120.
CString LocationsUnder(int nLevel, int nParentLevel, long lParentId)
{
    CString sql;
    sql.Format("select tsydata.lv%dloc.lv%dloc_id from tsydata.lv%dloc where tsydata.lv%dloc.lv%dloc_id = %ld", nLevel,
               nLevel, nLevel, nLevel, nParentLevel, lParentId);
    return sql;
}

bool HasLevel(const CDWordArray& levels, int nLevel)
{
    for (INT_PTR i = 0; i < levels.GetSize(); ++i)
        if (static_cast<int>(levels[i]) == nLevel)
            return true;
    return false;
}

// The module service maps a store or section id for views of view type 10 (module views);
// this system's module views are opened on the location's own id.
long MapModuleId(long lId) { return lId; }

constexpr int kModuleViewType = 10;

// One view of the package level being visited, as read from tsyapp.printviews. A bookmark id of 0
// means the view has no saved view behind it.
struct PackageView {
    long bookmarkId = 0;
    CString viewName;
    int printSegments = 0;
    int pageLayout = 0;
    int viewType = -1;
    long overlaySetId = 0;
};

// The list owns the entry from here on. The pointer stays usable for filling it, because the list
// stores only the pointer.
CBatchData* Append(CObList& batchList)
{
    auto* entry = new CBatchData;
    batchList.AddTail(entry);
    return entry;
}

}  // namespace

// Takes only levels that have at least one view in the package. The ascending order matters:
// FindDeeperPackageLevel takes the first deeper level as the nearest, and BuildBatchList takes the
// last element as the deepest. Levels are added behind whatever the array already holds.
void ReadPackageLevels(CDatabase& db, long lPackageId, CDWordArray& levels)
{
    CString sql;
    sql.Format("select tsyapp.printlvls.level_type from tsyapp.printlvls where tsyapp.printlvls.printsets_id = %d and "
               "tsyapp.printlvls.printlvls_id in (select distinct tsyapp.printviews.printlvls_id from "
               "tsyapp.printviews where tsyapp.printviews.printsets_id = %ld) order by tsyapp.printlvls.level_type asc",
               static_cast<int>(lPackageId), lPackageId);
    for (const Row& row : QueryRows(db, sql, 1))
        levels.Add(static_cast<DWORD>(std::atoi(row[0])));
}

bool IsFloorPlanDrawing(const CString& fileName)
{
    // A drawing named either way; the CAD program reads it by its content.
    if (fileName.GetLength() < 4 ||
        (fileName.Right(4).CompareNoCase(".dwg") != 0 && fileName.Right(4).CompareNoCase(".dxf") != 0))
        return false;
    // With an error code passed in, a path that is missing or cannot be read gives false instead
    // of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(fileName.GetString()), error);
}

// Pushes every store under a location of level 1 to 4, or the one store that contains a location
// of level 5 to 7. A level outside 1 to 7 leaves the stack as it was.
void ReadStores(CDatabase& db, CLocationStack& stores, int nLevel, long lLocationId)
{
    if (nLevel < 1 || nLevel > 7)
        return;
    CString condition;
    if (nLevel >= 1 && nLevel <= 4)
        condition.Format("a.lv%dloc_id = %ld", nLevel, lLocationId);
    else
        condition.Format("a.lv4loc_id = (select lv4loc_id from tsydata.lv%dloc where lv%dloc_id = %ld)", nLevel, nLevel,
                         lLocationId);
    const CString sql = "select a.lv4loc_id, a.lv4loc_userid, b.name, a.newsetdate, a.qvr_root_filename from "
                        "tsydata.lv4loc a, tsydata.lv4mast b where a.lv4mast_id = b.lv4mast_id and " +
                        condition + " order by b.name";
    const std::vector<Row> rows = QueryRows(db, sql, 5);
    // Pushed from last to first: stores A, B, C go on as C, B, A, and Pop then returns A first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        auto* node = new CLocationNode(4, std::atol((*row)[0]), (*row)[1], (*row)[2], StoreDateText((*row)[3]));
        // The file is tested now, so a store whose drawing does not exist keeps an empty name and
        // gets no floor plan entry later.
        if (IsFloorPlanDrawing((*row)[4]))
            node->m_strFloorPlanFile = (*row)[4];
        stores.Push(node);
    }
}

// Looks only at the nearest package level below nLevel. With levels 4, 6 and 7 and a store at
// level 4, level 6 alone is tested: the result is 6 when the store has such locations, else 0. It
// returns 0 as well when no deeper level is in the package.
int FindDeeperPackageLevel(CDatabase& db, const CDWordArray& levels, int nLevel, long lLocationId)
{
    for (INT_PTR i = 0; i < levels.GetSize(); ++i) {
        const int level = static_cast<int>(levels[i]);
        if (level > nLevel)
            return HasRows(db, LocationsUnder(level, nLevel, lLocationId)) ? level : 0;
    }
    return 0;
}

// Pushes the children found by childQuery or, when there are none, those of the next lower level
// that has some. A store without level 5 locations is thus tried at level 6 and then at level 7.
// The children pushed all come from one level, and each node carries that level, which may be more
// than one below the parent.
void PushChildLocations(CDatabase& db, int nParentLevel, const CString& childQuery, CLocationStack& stack,
                        long lParentId)
{
    std::vector<Row> rows = QueryRows(db, childQuery, 3);
    int level = nParentLevel + 1;
    for (int next = nParentLevel + 2; rows.empty() && next <= 7; ++next) {
        CString sql;
        if (next < 7)
            sql.Format("select a.lv%dloc_id, a.lv%dloc_userid, b.name from tsydata.lv%dloc a, tsydata.lv%dmast b where "
                       "a.lv%dloc_id = %ld and a.lv%dmast_id = b.lv%dmast_id order by b.name",
                       next, next, next, next, nParentLevel, lParentId, next, next);
        else
            sql.Format("select a.lv7loc_id, a.lv7loc_userid, b.name from tsydata.lv7loc a, tsydata.lv7mast b where "
                       "a.lv%dloc_id = %ld and a.lv7mast_id = b.lv7mast_id and a.record_type = 'L' order by b.name",
                       nParentLevel, lParentId);
        rows = QueryRows(db, sql, 3);
        level = next;
    }
    // Reversed for the same reason as in ReadStores, so the children come off the stack by name.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        stack.Push(new CLocationNode(level, std::atol((*row)[0]), (*row)[1], (*row)[2], ""));
}

// Adds one header entry for each level from the store down to the one above the location, so a
// request for a section gets levels 4, 5 and 6. Nothing is added for a store or higher, or for a
// level beyond 7.
void AddAncestorHeaders(CDatabase& db, CObList& batchList, int nLevel, long lLocationId, long lDestinationSetId)
{
    if (nLevel <= 4 || nLevel > 7)
        return;
    CString sql = "select ";
    // Each ancestor column ends in a comma, so the tail always has to supply one more column: the
    // record type at level 7, a constant 0 otherwise. For level 7 that makes three ids and the
    // record type, four columns in all.
    for (int level = 4; level < nLevel; ++level) {
        CString column;
        column.Format("tsydata.lv%dloc.lv%dloc_id,", nLevel, level);
        sql += column;
    }
    CString tail;
    if (nLevel == 7)
        tail.Format(" tsydata.lv7loc.record_type from tsydata.lv%dloc where tsydata.lv%dloc.lv%dloc_id = %ld", nLevel,
                    nLevel, nLevel, lLocationId);
    else
        tail.Format(" 0 from tsydata.lv%dloc where tsydata.lv%dloc.lv%dloc_id = %ld", nLevel, nLevel, nLevel,
                    lLocationId);
    sql += tail;
    const int ancestors = nLevel - 4;
    // Sized in advance with empty texts, so that a read that fails or finds nothing leaves ids
    // that convert to 0 instead of an index out of range.
    Row ids(static_cast<size_t>(ancestors + 1));
    try {
        const std::vector<Row> rows = QueryRows(db, sql, ancestors + 1);
        if (!rows.empty())
            ids = rows.front();
    } catch (CDBException* e) {
        // The error is dropped on purpose of going on: the headers are still written, with id 0
        // and whatever texts can be found.
        e->Delete();
    }
    const CString recordType = nLevel == 7 ? ids[static_cast<size_t>(ancestors)] : CString();
    for (int level = 4; level < nLevel; ++level) {
        // The store's id is in column 0, so level 6 is found at index 2.
        long id = std::atol(ids[static_cast<size_t>(level - 4)]);
        CString userId, name, date;
        try {
            CString read;
            if (level == 4)
                read.Format("select a.lv4loc_userid, b.name, a.newsetdate, a.qvr_root_filename from tsydata.lv4loc a, "
                            "tsydata.lv4mast b where a.lv4loc_id = %ld and a.lv4mast_id = b.lv4mast_id",
                            id);
            else
                read.Format("select a.lv%dloc_userid, b.name from tsydata.lv%dloc a, tsydata.lv%dmast b where "
                            "a.lv%dloc_id = %ld and a.lv%dmast_id = b.lv%dmast_id",
                            level, level, level, level, id, level, level);
            const std::vector<Row> rows = QueryRows(db, read, level == 4 ? 4 : 2);
            if (rows.empty()) {
                id = 0;
            } else {
                userId = rows.front()[0];
                name = rows.front()[1];
                if (level == 4)
                    date = LocaleDate(StoreDateText(rows.front()[2]));
            }
        } catch (CDBException* e) {
            e->Delete();
            id = 0;
        }
        // The record type is filled only for a level 7 request, so this replaces the store's texts
        // just for model and composite sections.
        if (level == 4 && (recordType == "M" || recordType == "C")) {
            userId = name = recordType == "M" ? "Model Planogram" : "Composite Planogram";
            date.Empty();
        }
        // Headers carry no view and sequence 0. Only the level 4 entry is flagged as opening the
        // store group, and it comes first.
        Append(batchList)->Set(level, id, 0, 0, lDestinationSetId, 0, 0, 0, 0, 0, userId, name, date, "", -1,
                               level == 4 ? 1 : 0);
    }
}

// Empties the store stack whether it succeeds or not. FALSE means that a visited level has no row
// in the package; entries appended before that stay in the list and remain the caller's to delete.
// A store without a destination set is only logged and skipped, and the result can still be TRUE.
BOOL BuildBatchList(CLocationStack& stores, CDatabase& db, CObList& batchList, CRequestSet& request,
                    const CDWordArray& levels, long lRequestId, long lPackageId, int nDestinationType)
{
    const long requestSetId = std::atol(request.m_num_parm2);
    const int pogStatus = std::atoi(request.m_num_parm4);
    const long locationId = std::atol(request.m_num_parm5);
    const int locationLevel = std::atoi(request.m_num_parm6);
    const long pogMasterId = request.m_pogmaster_id;
    CTime from, to;
    // For destination type 3 the request's dates are not read, and both times keep CTime's default
    // value when the planograms are asked for.
    if (nDestinationType != 3) {
        from = request.m_date_parm7;
        to = request.m_date_parm8;
    }
    const bool toFiles = nDestinationType == 1 || nDestinationType == 3;
    // Relies on the ascending order of levels. An empty array gives 0, so that no children are
    // ever pushed.
    const int deepest = levels.GetSize() > 0 ? static_cast<int>(levels[levels.GetSize() - 1]) : 0;

    CTsyIntApi integration;
    CLocationStack stack;
    int sequence = 1;
    while (CLocationNode* store = stores.Pop()) {
        const long storeId = store->m_lId;
        int header = 0;
        CString recordType;
        long destinationSetId = requestSetId;
        // The store's own destination set comes first: a store without one has no entries.
        if (requestSetId == -1) {
            CString sql;
            sql.Format("select tsydata.lv4loc.destination_set_id from tsydata.lv4loc where tsydata.lv4loc.lv4loc_id = %ld",
                       storeId);
            const std::vector<Row> rows = QueryRows(db, sql, 1);
            if (rows.empty() || rows.front()[0].IsEmpty()) {
                LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10006, "");
                delete store;
                continue;
            }
            destinationSetId = std::atol(rows.front()[0]);
        }
        // A request at store level or higher walks the whole store. The header flag is set for the
        // first entry that can take it, and the numbering starts again at 1 for each store.
        if (locationLevel <= 4) {
            stack.Push(store);
            header = 1;
            sequence = 1;
        } else {
            // The store's node is turned into the node of the requested location, so the walk
            // below starts there. The store's id stays available in storeId.
            store->m_lId = locationId;
            store->m_nLevel = locationLevel;
            store->m_strDate.Empty();
            CString sql;
            sql.Format("select a.lv%dloc_userid, b.name%s from tsydata.lv%dloc a, tsydata.lv%dmast b where a.lv%dloc_id = "
                       "%ld and a.lv%dmast_id = b.lv%dmast_id order by b.name",
                       locationLevel, locationLevel == 7 ? ", a.record_type" : "", locationLevel, locationLevel,
                       locationLevel, locationId, locationLevel, locationLevel);
            // The third column, the record type, is selected only at level 7, so the column count
            // has to change with it.
            const std::vector<Row> rows = QueryRows(db, sql, locationLevel == 7 ? 3 : 2);
            if (!rows.empty()) {
                store->m_strUserId = rows.front()[0];
                store->m_strName = rows.front()[1];
                if (locationLevel == 7) {
                    recordType = rows.front()[2];
                    // A composite section shows the user id given with the request instead of its
                    // own.
                    if (recordType == "C")
                        store->m_strUserId = request.m_BIGCHAR_PARM10;
                }
            }
            stack.Push(store);
            // Headers are written only when entries can be expected below them: a deeper package
            // level has locations here, the location is a section, or the package prints the
            // location's own level.
            if (FindDeeperPackageLevel(db, levels, locationLevel, locationId) != 0 || locationLevel == 7 ||
                HasLevel(levels, locationLevel))
                AddAncestorHeaders(db, batchList, locationLevel, locationId, destinationSetId);
            // AddAncestorHeaders has already flagged its store entry, so no later entry may open
            // the group again.
            header = 0;
        }
        const bool modelSection = locationLevel == 7 && (recordType == "M" || recordType == "C");

        while (CLocationNode* node = stack.Pop()) {
            // The fields are copied and the node deleted at once, so the early return below has no
            // node of its own to free.
            const int level = node->m_nLevel;
            const long id = node->m_lId;
            const CString userId = node->m_strUserId;
            const CString name = node->m_strName;
            const CString date = LocaleDate(node->m_strDate);
            const CString floorPlan = node->m_strFloorPlanFile;
            delete node;

            CString sql;
            sql.Format("select tsyapp.printlvls.printlvls_id from tsyapp.printlvls where tsyapp.printlvls.printsets_id = "
                       "%d and tsyapp.printlvls.level_type = %d",
                       static_cast<int>(lPackageId), level);
            const std::vector<Row> packageLevel = QueryRows(db, sql, 1);
            // A visited level needs a row in tsyapp.printlvls even when it has no views; without
            // one the whole run ends, not just this branch. The nodes still waiting on both stacks
            // are owned here and deleted before leaving.
            if (packageLevel.empty()) {
                LogNotification(&db, static_cast<int>(lRequestId), kNotifyPackageNotPrintable, 10003, "");
                while (CLocationNode* rest = stack.Pop())
                    delete rest;
                while (CLocationNode* rest = stores.Pop())
                    delete rest;
                return FALSE;
            }
            // The outer join keeps views whose bookmark id matches no saved view; their name comes
            // back empty. The view sequence is selected for the ordering and is not copied into
            // PackageView.
            sql.Format("select a.bookmark_id, b.mark_name, a.print_segments, a.page_layout, a.view_seq, "
                       "a.mod_type_lkup_id, a.oversets_id from {oj tsyapp.printviews a left outer join tsyapp.bookmark b "
                       "on a.bookmark_id = b.bookmark_id} where a.printsets_id = %ld and a.printlvls_id  = %ld and "
                       "a.bookmark_id is not null order by a.view_seq",
                       lPackageId, std::atol(packageLevel.front()[0]));
            std::vector<PackageView> views;
            for (const Row& row : QueryRows(db, sql, 7)) {
                PackageView view;
                view.bookmarkId = std::atol(row[0]);
                view.viewName = row[1];
                view.printSegments = std::atoi(row[2]);
                view.pageLayout = std::atoi(row[3]);
                // An empty type is kept apart from type 0, since -1 is the mark for no view type.
                view.viewType = row[5].IsEmpty() ? -1 : std::atoi(row[5]);
                view.overlaySetId = std::atol(row[6]);
                views.push_back(view);
            }

            // A location without views still gets a header entry when the nearest deeper package
            // level has locations under it, so that their entries have something to stand under.
            // The break keeps the test to that one level, as in FindDeeperPackageLevel.
            if (views.empty()) {
                for (INT_PTR i = 0; i < levels.GetSize(); ++i) {
                    const int deeper = static_cast<int>(levels[i]);
                    if (deeper <= level)
                        continue;
                    if (HasRows(db, LocationsUnder(deeper, level, id))) {
                        Append(batchList)->Set(level, id, 0, 0, destinationSetId, 0, 0, 0, 0, 0, userId, name, date,
                                               "", -1, header);
                        header = 0;
                    }
                    break;
                }
            }

            // Counted before the loop, because a view without a bookmark has to know whether any
            // other view will produce an entry for the store.
            int withBookmark = 0;
            for (const PackageView& view : views)
                withBookmark += view.bookmarkId != 0 ? 1 : 0;

            for (const PackageView& view : views) {
                const bool moduleView = view.viewType == kModuleViewType;
                // Fills in what all entries of this view share; the parameters are the parts that
                // differ between the cases below. It captures by reference and is used only within
                // this pass of the loop.
                auto entry = [&](long locationOf, long masterId, long sectionId, int sequenceOf, const CString& dateOf,
                                 int headerOf) {
                    Append(batchList)->Set(level, locationOf, masterId, sectionId, destinationSetId, view.bookmarkId,
                                           view.overlaySetId, view.printSegments, view.pageLayout, sequenceOf, userId,
                                           name, dateOf, view.viewName, view.viewType, headerOf);
                };
                // Model and composite sections are printed as they are, once per view, with the
                // planogram master id of the request and no search for planograms.
                if (level == 7 && modelSection) {
                    entry(moduleView ? MapModuleId(id) : id, pogMasterId, 0, sequence++, date, 0);
                } else if (level == 7) {
                    // The call returns the number of a list whose rows lie in tsydata.pogitem_pog
                    // under that request_id. A list number of 0 is treated as no planograms.
                    const long list = integration.GetDistPlanograms(id, 7, from, to, pogStatus, 'N');
                    CString read;
                    read.Format("select tsydata.pogitem_pog.lv7loc_id, tsydata.pogitem_pog.pog_actual_start,"
                                "tsydata.pogitem_pog.pog_master_id from tsydata.pogitem_pog where "
                                "tsydata.pogitem_pog.request_id = %d",
                                static_cast<int>(list));
                    const std::vector<Row> planograms = list != 0 ? QueryRows(db, read, 3) : std::vector<Row>();
                    // Destination types 1 and 3 get one entry for the section even without
                    // planograms; with other types the section is left out for this view.
                    if (planograms.empty() && toFiles)
                        entry(id, 0, 0, sequence++, date, 0);
                    for (const Row& planogram : planograms) {
                        const long planogramId = std::atol(planogram[0]);
                        if (moduleView) {
                            // A module view is opened on the planogram's own id, with the
                            // section's id in its place if that maps to 0. Other views keep the
                            // section as the location and carry the planogram separately.
                            const long mapped = MapModuleId(planogramId);
                            entry(mapped != 0 ? mapped : id, 0, 0, sequence++, date, 0);
                            continue;
                        }
                        CString start = date;
                        int year = 0, month = 0, day = 0;
                        // Only destination type 3 replaces the date by the planogram's start:
                        // "2024-3-5 00:00:00" becomes "2024-03-05". A text that does not parse
                        // leaves the section's date.
                        if (nDestinationType == 3 && std::sscanf(planogram[1], "%d-%d-%d", &year, &month, &day) == 3)
                            start.Format("%4d-%02d-%02d", year, month, day);
                        entry(id, std::atol(planogram[2]), planogramId, sequence++, start, 0);
                    }
                    // The list's rows are needed only until the entries are made, so they are
                    // removed after the loop, once for each view.
                    integration.DeletePogitemPog(list);
                } else if (level == 4 && view.bookmarkId == 0) {
                    // At a store, a view without a bookmark is the place of the floor plan.
                    // Without a drawing it becomes a plain header, and only if no view of the
                    // store has a bookmark and the next package level has locations.
                    if (!floorPlan.IsEmpty()) {
                        CBatchData* plan = Append(batchList);
                        plan->Set(level, id, 0, 0, destinationSetId, kFloorPlanBookmarkId, view.overlaySetId,
                                  view.printSegments, view.pageLayout, sequence++, userId, name, date,
                                  "Store Floor Plan", -1, header);
                        plan->m_strFloorPlanFile = floorPlan;
                        header = 0;
                    } else if (withBookmark == 0 && FindDeeperPackageLevel(db, levels, level, id) != 0) {
                        Append(batchList)->Set(level, id, 0, 0, destinationSetId, 0, 0, 0, 0, 0, userId, name, date,
                                               "", -1, header);
                        header = 0;
                    }
                } else if (level == 4 && moduleView) {
                    const long mapped = MapModuleId(storeId);
                    if (mapped != 0) {
                        entry(mapped, 0, 0, sequence++, date, header);
                        // The flag is cleared by the first entry that carries it, so one store
                        // group is opened once.
                        header = 0;
                    }
                } else {
                    // The remaining cases are saved views of a store and views of the levels
                    // between store and section: one entry each.
                    entry(id, 0, 0, sequence++, date, header);
                    header = 0;
                }
            }

            // Children are pushed after the location's own entries and lie on top of its siblings,
            // so a branch is finished before the next sibling starts. For package levels 4 and 6,
            // stores and level 5 push children, while level 6 does not.
            if (level < deepest && level < 7)
                PushChildLocations(db, level, ChildQuery(level, id), stack, id);
        }
    }
    return TRUE;
}
