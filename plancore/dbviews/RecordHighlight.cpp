/*
 * Ranks the records of a document for the ranked highlight modes and later finds the object by
 * which a record is coloured. Rank reads every record through a callback, keeps a copy of its
 * value in m_records and enters the non-null ones in the highlight's sorted list. SourceOf and
 * ColorOf then use the record's position to get back to the same object.
 */
#include "dbviews/RecordHighlight.h"

#include "dbviews/DatabaseDoc.h"

#include "CubeCell.h"

#include "Highlight.h"
#include "ValueSource.h"

#include "DV.h"

// A value source for exactly one field: it answers that field from its copy and refuses any other.
class CRecordHighlight::Record : public FValueSource {
public:
    Record(WORD field, const CDV& value, COLORREF own) : m_field(field), m_value(value), m_own(own) {}

    BOOL GetFieldValue(WORD field, CDV& value, int) const override
    {
        if (field != m_field)
            return FALSE;
        value = m_value;
        return TRUE;
    }
    COLORREF GetOwnColor() const override { return m_own; }

private:
    WORD m_field;
    CDV m_value;
    COLORREF m_own;
};

CRecordHighlight::CRecordHighlight() = default;

CRecordHighlight::~CRecordHighlight() = default;

bool CRecordHighlight::IsRankedMode(FHltMode mode)
{
    return mode == HLT_PERCENT || mode == HLT_LOWEST_N || mode == HLT_HIGHEST_N;
}

int CRecordHighlight::Rank(CDatabaseDoc& doc, FHighlight& highlight)
{
    bool more = true;
    return Rank(
        [&](bool first) -> const CCubeCell* {
            // Once the end is reached, more stays false, so a further call does not move the
            // document again.
            if (!more || !(first ? doc.GoTop() : doc.GoNext())) {
                more = false;
                return nullptr;
            }
            const CCubeCell* pCell = doc.GetCurrentCell();
            // A record without its cell stops the ranking as a failure.
            more = pCell != nullptr;
            return pCell;
        },
        highlight);
}

int CRecordHighlight::Rank(const std::function<const CCubeCell*(bool first)>& records, FHighlight& highlight)
{
    const FHltMode mode = highlight.GetMode();
    if (!IsRankedMode(mode))
        return 1;
    const CCubeCell* pCell = records(true);
    if (!pCell)
        return 0;
    const WORD field = highlight.GetField();
    bool first = true;
    std::vector<std::shared_ptr<const Record>> ranked;
    FSortCubeList& list = highlight.GetSortList();
    for (; pCell; pCell = records(false)) {
        CDV value;
        const bool read = pCell->GetFieldValue(field, value, 0) && !value.IsNull();
        // Records without a value are kept too, so that an index into m_records stays equal to the
        // record's position in the document.
        ranked.push_back(std::make_shared<const Record>(field, value, pCell->GetOwnColor()));
        if (!read)
            continue;
        // The list is emptied at the first usable value only, which leaves the previous ranking
        // whole when no record has one.
        if (first) {
            list.RemoveAll();
            first = false;
        }
        list.InsertSort(FSortCubeItem(ranked.back().get(), CGenericData(value)));
    }
    if (first)
        return 1;
    // The sorted list holds bare pointers to these objects. The earlier objects are freed here,
    // after the list was emptied and filled with the new ones.
    m_records = std::move(ranked);
    if (mode == HLT_PERCENT)
        highlight.CalculatePercentOfTotal();
    return 1;
}

const FValueSource* CRecordHighlight::SourceOf(const CCubeCell* pCell, int record, FHltMode mode) const
{
    // A position outside the ranked records falls back to the cell itself.
    if (IsRankedMode(mode) && record >= 0 && static_cast<size_t>(record) < m_records.size())
        return m_records[static_cast<size_t>(record)].get();
    return pCell;
}

COLORREF CRecordHighlight::ColorOf(FHighlightMap& map, const CCubeCell* pCell, int record) const
{
    const FValueSource* pSource = SourceOf(pCell, record, map.GetHighlight().GetMode());
    map.Update(pSource, 0);
    return map.GetColor(pSource);
}
