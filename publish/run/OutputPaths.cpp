#include "run/OutputPaths.h"

#include "run/BatchData.h"

#include "LorvantiDb.h"
#include "Preference.h"
#include "QueryRows.h"

#include "afxdb.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

CBatchData* EntryAt(const CObList& list, POSITION pos) { return static_cast<CBatchData*>(list.GetAt(pos)); }

bool StartsWithDefault(const CString& name)
{
    return name.GetLength() >= 7 && name.Left(7).CompareNoCase("DEFAULT") == 0;
}

CString StoreUserIdPart(const CString& userId, bool web)
{
    CString part = userId;
    part.Remove(' ');
    part.Remove('\\');
    part.Remove('/');
    if (web)
        part.Remove('_');
    return part;
}

CString OwnSegment(const CBatchData& entry, bool web)
{
    CString segment;
    if (entry.m_nLevel == 4)
        segment.Format("lv%d_%s_%d", entry.m_nLevel, static_cast<LPCTSTR>(StoreUserIdPart(entry.m_strUserId, web)),
                       static_cast<int>(std::labs(entry.m_lLocationId)));
    else
        segment.Format("lv%d_%d", entry.m_nLevel, static_cast<int>(entry.m_lLocationId));
    return segment;
}

CString LastSegment(const CString& path)
{
    const int cut = path.ReverseFind('\\');
    return cut < 0 ? path : path.Mid(cut + 1);
}

// The path without its segment of the level and what follows it.
CString CutBeforeLevel(const CString& path, int nLevel)
{
    CString name;
    name.Format("lv%d_", nLevel);
    int start = 0;
    while (start <= path.GetLength()) {
        if (path.Mid(start, name.GetLength()) == name)
            return start == 0 ? CString() : path.Left(start - 1);
        const int next = path.Find('\\', start);
        if (next < 0)
            break;
        start = next + 1;
    }
    return path;
}

using Location = std::pair<int, long>;

// (level, id) of a path segment: the level digit after "lv", the number after the last "_".
Location SegmentLocation(const CString& segment)
{
    if (segment.GetLength() < 3)
        return {0, 0};
    const int level = segment.GetAt(2) - '0';
    const int cut = segment.ReverseFind('_');
    return {level, cut < 0 ? 0 : std::atol(segment.Mid(cut + 1))};
}

std::vector<CString> Segments(const CString& path)
{
    std::vector<CString> segments;
    int start = 0;
    for (;;) {
        const int next = path.Find('\\', start);
        if (next < 0) {
            segments.push_back(path.Mid(start));
            break;
        }
        segments.push_back(path.Mid(start, next - start));
        start = next + 1;
    }
    return segments;
}

Location ParentOf(const CBatchData& entry)
{
    const std::vector<CString> segments = Segments(entry.m_strPath);
    return segments.size() < 2 ? Location{0, 0} : SegmentLocation(segments[segments.size() - 2]);
}

Location TopOf(const CBatchData& entry) { return SegmentLocation(Segments(entry.m_strPath).front()); }

Location LocationOf(const CBatchData& entry) { return {entry.m_nLevel, std::labs(entry.m_lLocationId)}; }

// Drops, from the trailing run of entries of the level that ends at pos, the section entries
// that print nothing: without a planogram, or without a location in a whole-request run.
// Entries above sections are kept: each of them is a printed view of its location.
void DropEmptyRun(CObList& list, POSITION pos, int nLevel, bool wholeRequest, int& counter)
{
    if (nLevel != 7)
        return;
    while (pos) {
        CBatchData* entry = EntryAt(list, pos);
        if (entry->m_nLevel != nLevel)
            break;
        POSITION before = pos;
        list.GetPrev(before);
        if ((!wholeRequest && entry->m_lSectionId == 0) || (wholeRequest && entry->m_lLocationId == 0)) {
            delete entry;
            list.RemoveAt(pos);
            --counter;
        }
        pos = before;
    }
}

}  // namespace

void AssignOutputPaths(CObList& batchList, int nDestinationType)
{
    if (nDestinationType != 1 && nDestinationType != 3)
        return;
    const bool web = nDestinationType == 3;
    CString parentPath;
    int counter = 0;
    bool wholeRequest = false;
    POSITION previous = nullptr;
    POSITION pos = batchList.GetHeadPosition();
    while (pos) {
        POSITION current = pos;
        CBatchData* entry = static_cast<CBatchData*>(batchList.GetNext(pos));
        if (StartsWithDefault(entry->m_strName) || (entry->m_nSequence == 0 && !entry->m_bHeader)) {
            delete entry;
            batchList.RemoveAt(current);
            continue;
        }
        ++counter;
        const int cut = entry->m_strViewName.Find(" : ");
        if (cut > 0)
            entry->m_strViewName = entry->m_strViewName.Left(cut);
        if (previous) {
            const CBatchData* prev = EntryAt(batchList, previous);
            if (entry->m_nLevel > prev->m_nLevel) {
                const CString segment = LastSegment(prev->m_strPath);
                parentPath = parentPath.IsEmpty() ? segment : parentPath + "\\" + segment;
                if (entry->m_bHeader && entry->m_lLocationId == -1)
                    wholeRequest = true;
            } else if (entry->m_nLevel < prev->m_nLevel) {
                if (entry->m_bHeader) {
                    parentPath.Empty();
                    if (entry->m_lLocationId == -1)
                        wholeRequest = true;
                } else {
                    parentPath = CutBeforeLevel(parentPath, entry->m_nLevel);
                }
            }
            if (entry->m_nLevel < prev->m_nLevel ||
                (entry->m_nLevel == prev->m_nLevel && entry->m_lLocationId != prev->m_lLocationId))
                DropEmptyRun(batchList, previous, prev->m_nLevel, wholeRequest, counter);
        } else if (entry->m_bHeader && entry->m_lLocationId == -1) {
            wholeRequest = true;
        }
        const CString segment = OwnSegment(*entry, web);
        entry->m_strPath = parentPath.IsEmpty() ? segment : parentPath + "\\" + segment;
        if (entry->m_bHeader)
            counter = entry->m_lLocationId == -1 ? 0 : 1;
        entry->m_nSequence = counter;
        entry->m_nFileGroup = counter;
        previous = current;
    }
    POSITION last = batchList.GetTailPosition();
    if (last && !EntryAt(batchList, last)->m_bHeader)
        DropEmptyRun(batchList, last, EntryAt(batchList, last)->m_nLevel, wholeRequest, counter);

    for (POSITION at = batchList.GetHeadPosition(); at;) {
        POSITION current = at;
        CBatchData* entry = static_cast<CBatchData*>(batchList.GetNext(at));
        if (!at)
            break;
        CBatchData* next = EntryAt(batchList, at);
        if ((next->m_nLevel == entry->m_nLevel && next->m_lLocationId != entry->m_lLocationId) ||
            next->m_nLevel < entry->m_nLevel)
            CountGroupViews(current, next, batchList);
    }
    if (POSITION tail = batchList.GetTailPosition())
        CountGroupViews(tail, nullptr, batchList);
}

void CountGroupViews(POSITION pos, CBatchData* pNext, CObList& batchList)
{
    CBatchData* entry = EntryAt(batchList, pos);
    const bool nextInStore = pNext && pNext->m_nLevel != 4;
    const Location target = nextInStore ? ParentOf(*pNext) : TopOf(*entry);
    const POSITION head = batchList.GetHeadPosition();
    int count = 0;
    POSITION q = pos;
    // Walks back over the entries of q's location, counting them short of the head; q ends
    // on the first entry of another location, or on the head.
    auto countLocation = [&](const Location& location) {
        while (q && LocationOf(*EntryAt(batchList, q)) == location) {
            if (q == head)
                return;
            ++count;
            batchList.GetPrev(q);
        }
    };
    // Walks back to an entry of the location; false at the head without finding it.
    auto backTo = [&](const Location& location) {
        while (q && LocationOf(*EntryAt(batchList, q)) != location) {
            if (q == head)
                return false;
            batchList.GetPrev(q);
        }
        return q != nullptr;
    };
    while (q) {
        const CBatchData* at = EntryAt(batchList, q);
        const Location parent = ParentOf(*at);
        countLocation(LocationOf(*at));
        if (!q || q == head) {
            if (q == head && parent == target && !nextInStore)
                ++count;
            break;
        }
        if (parent == target) {
            if (nextInStore)
                break;
            if (backTo(parent)) {
                countLocation(parent);
                if (q == head)
                    ++count;
            } else if (q == head) {
                ++count;
            }
            break;
        }
        if (!backTo(parent))
            break;
    }
    entry->m_nViewCount = count;
}

void NumberFileGroups(CObList& batchList, int nDestinationType, long lPackageId)
{
    if (nDestinationType != 1 || batchList.IsEmpty())
        return;
    const int grouping = CPreference::GetSetting("DISTRIB_FILE_LOC_LEVEL", 4);
    if (grouping < 5 || grouping > 7)
        return;
    const CBatchData* first = static_cast<CBatchData*>(batchList.GetHead());
    if (first->m_bHeader && first->m_lLocationId == -1)
        return;
    CDatabase* db = CLorvantiDb::GetDB();
    if (!db || !db->IsOpen())
        return;
    CString sql;
    sql.Format("Select B.level_type, A.bookmark_id From tsyapp.printviews A, tsyapp.printlvls B Where A.printsets_id = "
               "B.printsets_id And A.printlvls_id = B.printlvls_id And B.printsets_id = %d And B.level_type Between 4 "
               "and 7 Order By B.level_type, A.view_seq",
               static_cast<int>(lPackageId));
    std::vector<std::pair<int, long>> order;
    ForEachQueryRow(db, sql, 2, [&](const CStringArray& row) {
        order.emplace_back(std::atoi(row[0]), std::atol(row[1]));
    });
    int n = 0;
    POSITION pos = batchList.GetHeadPosition();
    while (pos) {
        CBatchData* entry = static_cast<CBatchData*>(batchList.GetNext(pos));
        if (entry->m_nLevel > grouping)
            continue;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].first == entry->m_nLevel && order[i].second == entry->m_lBookmarkId) {
                n = static_cast<int>(i) + 1;
                break;
            }
        entry->m_nFileGroup = n;
        if (entry->m_nLevel < grouping)
            continue;
        ++n;
        while (pos) {
            POSITION at = pos;
            CBatchData* next = static_cast<CBatchData*>(batchList.GetNext(at));
            if (!((next->m_nLevel == grouping && next->m_lLocationId == entry->m_lLocationId) ||
                  next->m_nLevel > grouping))
                break;
            next->m_nFileGroup = n++;
            pos = at;
        }
    }
}
