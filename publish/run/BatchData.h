// CBatchData: one entry of a distribution run's batch list, the flat list of everything a run
// prints for its stores (one entry per package view of each location, header entries that
// open a store group or stand for a location without views, floor plan entries). The
// integration library receives entries one at a time, so the fields and their order are kept.
// CLocationNode and CLocationStack: the last-in first-out stack of locations the walk that
// builds the list takes its locations from.
#pragma once

#include "afx.h"

class CBatchData : public CObject {
    DECLARE_DYNAMIC(CBatchData)
public:
    CBatchData() { Init(); }
    CBatchData(const CBatchData& other) : CObject() { *this = other; }
    CBatchData& operator=(const CBatchData& other);

    // Every number 0, every text empty, no view type (-1).
    void Init();
    // The sequence goes into both the sequence and the file group number.
    void Set(int nLevel, long lLocationId, long lPogMasterId, long lSectionId, long lDestinationSetId, long lBookmarkId,
             long lOverlaySetId, int nPrintSegments, int nPageLayout, int nSequence, LPCTSTR lpszUserId,
             LPCTSTR lpszName, LPCTSTR lpszDate, LPCTSTR lpszViewName, int nModuleType, int bHeader);

    int m_nLevel;               // 4 store, 5, 6, 7 section
    long m_lLocationId;         // -1 marks a whole-request header
    CString m_strPath;          // relative output path of file and web destinations
    long m_lSectionId;          // a planogram entry's planogram, else 0
    long m_lDestinationSetId;   // the destination set of the entry's store
    long m_lBookmarkId;         // saved view; 0 a header entry; -9999 the store floor plan
    int m_nPrintSegments;
    int m_nPageLayout;
    int m_nSequence;            // within the store; 0 for header entries
    int m_nFileGroup;           // number shown on the contents page
    CString m_strUserId;
    CString m_strName;
    CString m_strDate;          // the store's set date, or a planogram's start date
    CString m_strViewName;
    // The web layout run's page texts of the entry: the page folder, the picture's title,
    // its file type and a text of the print's own.
    void SetPageFiles(LPCTSTR lpszFolder, LPCTSTR lpszTitle, LPCTSTR lpszFileType, LPCTSTR lpszText);

    int m_nModuleType;          // the package view's view type; -1 none
    int m_bHeader;              // 1 on the entry that opens a store group
    int m_nReserved;
    CString m_strFloorPlanFile;
    CString m_strPageFiles[4];  // written by the web layout run
    int m_nViewCount;           // entries of the entry's location group
    long m_lOverlaySetId;
    long m_lPogMasterId;
};

// The floor plan entry's bookmark id.
constexpr long kFloorPlanBookmarkId = -9999;

class CLocationNode {
public:
    CLocationNode(int nLevel, long lId, LPCTSTR lpszUserId, LPCTSTR lpszName, LPCTSTR lpszDate)
        : m_nLevel(nLevel), m_lId(lId), m_strUserId(lpszUserId), m_strName(lpszName), m_strDate(lpszDate)
    {
    }

    int m_nLevel;
    long m_lId;
    CString m_strUserId;
    CString m_strName;
    CString m_strDate;
    CString m_strFloorPlanFile;
    CLocationNode* m_pNext = nullptr;
};

class CLocationStack {
public:
    CLocationStack() = default;
    CLocationStack(const CLocationStack&) = delete;
    CLocationStack& operator=(const CLocationStack&) = delete;
    ~CLocationStack();

    // Takes the node; it comes off first.
    void Push(CLocationNode* pNode);
    // The node pushed last, now the caller's; null when empty.
    CLocationNode* Pop();
    BOOL IsEmpty() const { return m_pHead == nullptr; }

private:
    CLocationNode* m_pHead = nullptr;
    CLocationNode* m_pTail = nullptr;
};

// Deletes every entry of a batch list and empties it.
void DeleteBatchList(CObList& batchList);
