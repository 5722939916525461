/*
 * Fills, copies and frees the entries of a batch list, and keeps the linked stack of locations. An
 * entry starts from Init, gets most of its fields from one Set call and takes the rest by direct
 * assignment or SetPageFiles. The stack and the batch list both hold raw pointers and own what is
 * in them, until a node is popped or the list is deleted.
 */
#include "run/BatchData.h"

IMPLEMENT_DYNAMIC(CBatchData, CObject)

void CBatchData::Init()
{
    m_nLevel = 0;
    m_lLocationId = 0;
    m_strPath.Empty();
    m_lSectionId = 0;
    m_lDestinationSetId = 0;
    m_lBookmarkId = 0;
    m_nPrintSegments = 0;
    m_nPageLayout = 0;
    m_nSequence = 0;
    m_nFileGroup = 0;
    m_strUserId.Empty();
    m_strName.Empty();
    m_strDate.Empty();
    m_strViewName.Empty();
    m_nModuleType = -1;
    m_bHeader = 0;
    m_nReserved = 0;
    m_strFloorPlanFile.Empty();
    for (CString& file : m_strPageFiles)
        file.Empty();
    m_nViewCount = 0;
    m_lOverlaySetId = 0;
    m_lPogMasterId = 0;
}

// The copy constructor relies on this assignment alone, so a field left out here would stay unset
// in copied entries.
CBatchData& CBatchData::operator=(const CBatchData& other)
{
    if (this == &other)
        return *this;
    m_nLevel = other.m_nLevel;
    m_lLocationId = other.m_lLocationId;
    m_strPath = other.m_strPath;
    m_lSectionId = other.m_lSectionId;
    m_lDestinationSetId = other.m_lDestinationSetId;
    m_lBookmarkId = other.m_lBookmarkId;
    m_nPrintSegments = other.m_nPrintSegments;
    m_nPageLayout = other.m_nPageLayout;
    m_nSequence = other.m_nSequence;
    m_nFileGroup = other.m_nFileGroup;
    m_strUserId = other.m_strUserId;
    m_strName = other.m_strName;
    m_strDate = other.m_strDate;
    m_strViewName = other.m_strViewName;
    m_nModuleType = other.m_nModuleType;
    m_bHeader = other.m_bHeader;
    m_nReserved = other.m_nReserved;
    m_strFloorPlanFile = other.m_strFloorPlanFile;
    for (int i = 0; i < 4; ++i)
        m_strPageFiles[i] = other.m_strPageFiles[i];
    m_nViewCount = other.m_nViewCount;
    m_lOverlaySetId = other.m_lOverlaySetId;
    m_lPogMasterId = other.m_lPogMasterId;
    return *this;
}

// Leaves the path, floor plan file, page files, view count and reserved number as they were; an
// entry that is used again needs Init first to clear them.
void CBatchData::Set(int nLevel, long lLocationId, long lPogMasterId, long lSectionId, long lDestinationSetId,
                     long lBookmarkId, long lOverlaySetId, int nPrintSegments, int nPageLayout, int nSequence,
                     LPCTSTR lpszUserId, LPCTSTR lpszName, LPCTSTR lpszDate, LPCTSTR lpszViewName, int nModuleType,
                     int bHeader)
{
    m_nLevel = nLevel;
    m_lLocationId = lLocationId;
    m_lPogMasterId = lPogMasterId;
    m_lSectionId = lSectionId;
    m_lDestinationSetId = lDestinationSetId;
    m_lBookmarkId = lBookmarkId;
    m_lOverlaySetId = lOverlaySetId;
    m_nPrintSegments = nPrintSegments;
    m_nPageLayout = nPageLayout;
    m_nSequence = nSequence;
    m_nFileGroup = nSequence;
    m_strUserId = lpszUserId;
    m_strName = lpszName;
    m_strDate = lpszDate;
    m_strViewName = lpszViewName;
    m_nModuleType = nModuleType;
    m_bHeader = bHeader;
}

CLocationStack::~CLocationStack()
{
    // Pop hands over ownership, so each remaining node is deleted exactly once.
    while (CLocationNode* node = Pop())
        delete node;
}

void CLocationStack::Push(CLocationNode* pNode)
{
    pNode->m_pNext = m_pHead;
    m_pHead = pNode;
    // Only a push onto an empty stack sets the tail; Pop clears it again with the last node.
    if (!m_pTail)
        m_pTail = pNode;
}

CLocationNode* CLocationStack::Pop()
{
    CLocationNode* node = m_pHead;
    if (!node)
        return nullptr;
    m_pHead = node->m_pNext;
    if (!m_pHead)
        m_pTail = nullptr;
    // Unlinked, so the caller's node no longer points into the stack.
    node->m_pNext = nullptr;
    return node;
}

void DeleteBatchList(CObList& batchList)
{
    POSITION pos = batchList.GetHeadPosition();
    // GetNext moves pos on before the entry is deleted, and CObject's virtual destructor makes the
    // delete reach the entry's own type.
    while (pos)
        delete batchList.GetNext(pos);
    batchList.RemoveAll();
}

void CBatchData::SetPageFiles(LPCTSTR lpszFolder, LPCTSTR lpszTitle, LPCTSTR lpszFileType, LPCTSTR lpszText)
{
    m_strPageFiles[0] = lpszFolder;
    m_strPageFiles[1] = lpszTitle;
    m_strPageFiles[2] = lpszFileType;
    m_strPageFiles[3] = lpszText;
}
