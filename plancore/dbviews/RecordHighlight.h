// CRecordHighlight: the ranking of the ranked highlight modes (percent of total, lowest and
// highest N) over the records of a database document, for the views that colour its records.
// The document refills one cell on every move, so each record's value is kept in an object of
// its own, and the records are coloured by those objects while they are loaded in order.
#pragma once

#include "afx.h"

#include <functional>
#include <memory>
#include <vector>

class CCubeCell;
class CDatabaseDoc;
class FHighlight;
class FHighlightMap;
class FValueSource;
enum FHltMode : int;

class CRecordHighlight {
public:
    CRecordHighlight();
    ~CRecordHighlight();

    static bool IsRankedMode(FHltMode mode);

    // Ranks the values of the highlight's field over all the document's records in the
    // highlight's sorted list (emptied before the first value) and, for percent of total,
    // computes the percentages. 1 when done or when the mode ranks nothing; 0 when the
    // document has no record (the ranking it had stays) or a record has no cell. Records
    // without a value are not ranked; when none has one the previous ranking stays.
    int Rank(CDatabaseDoc& doc, FHighlight& highlight);
    // The same over the records a source gives in order (first: from the first record; null
    // after the last).
    int Rank(const std::function<const CCubeCell*(bool first)>& records, FHighlight& highlight);
    // What colours the record (from 0, in document order) under a highlight of the mode: its
    // kept value for a ranked mode, else the cell itself.
    const FValueSource* SourceOf(const CCubeCell* pCell, int record, FHltMode mode) const;
    // The record's colour by the map (evaluated afresh: the document's cell is refilled on
    // every move).
    COLORREF ColorOf(FHighlightMap& map, const CCubeCell* pCell, int record) const;

private:
    class Record;
    std::vector<std::shared_ptr<const Record>> m_records;
};
