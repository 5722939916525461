/*
 * Keeps up to seven sort columns as objects the list owns, with copying done through assignment,
 * which empties the list and makes new objects through Add, so two lists never share one.
 */
#include "SortDef.h"

IMPLEMENT_DYNAMIC(CSortDef, CObject)

CSortCols::CSortCols(const CSortCols& other)
{
    *this = other;
}

CSortCols& CSortCols::operator=(const CSortCols& other)
{
    // Without this test RemoveAll would free the very columns about to be copied.
    if (this == &other)
        return *this;
    RemoveAll();
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        Add(other.GetAt(i)->m_wFieldId, other.GetAt(i)->GetSortType());
    return *this;
}

CSortCols::~CSortCols()
{
    RemoveAll();
}

BOOL CSortCols::Add(WORD fieldId, SORT_TYPE type)
{
    if (m_columns.GetSize() >= MaxColumns)
        return FALSE;
    m_columns.Add(new CSortDef(fieldId, type == SORT_DESCENDING ? 1 : 0));
    return TRUE;
}

void CSortCols::RemoveAll()
{
    // The array holds bare pointers and frees none itself.
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        delete m_columns.GetAt(i);
    m_columns.RemoveAll();
}

bool CSortCols::operator==(const CSortCols& other) const
{
    if (GetSize() != other.GetSize())
        return false;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_wFieldId != other.GetAt(i)->m_wFieldId || GetAt(i)->GetSortType() != other.GetAt(i)->GetSortType())
            return false;
    }
    return true;
}
