// The database document's one scrolling list of records and its writes to the database.
#include "dbviews/DatabaseDoc.h"

#include "ProductList.h"
#include "Request.h"

#include "SortDef.h"

namespace {
// The list's row limit is a 16-bit count: a larger setting is held at the largest count
// rather than cut to its low bits (70000 would otherwise limit the list to 4464 rows).
DWORD LimitOf(long rows)
{
    // Zero and negative settings become 0, which the BPT assortment view passes for no row limit.
    if (rows <= 0)
        return 0;
    return rows > 0xFFFF ? 0xFFFFu : static_cast<DWORD>(rows);
}
}  // namespace

// Makes the list at the first use and gives it the level and field setting the document has
// remembered. SetLevel and SetConfiguredFieldsOnly can therefore be called before there is a list,
// and still take effect.
CProductList& CDatabaseDoc::List()
{
    if (!m_pProductList) {
        m_pProductList = new CProductList(m_pDb);
        m_pProductList->SetLevel(m_nListLevel);
        m_pProductList->SetConfiguredFieldsOnly(m_bConfiguredFieldsOnly);
    }
    return *m_pProductList;
}

// Closes the list before deleting it. With no list this does nothing, so repeated calls are
// harmless.
void CDatabaseDoc::DeleteList()
{
    if (m_pProductList)
        m_pProductList->Close();
    delete m_pProductList;
    m_pProductList = nullptr;
}

void CDatabaseDoc::SetLevel(HL_TYPE level)
{
    m_nListLevel = level;
    if (m_pProductList)
        m_pProductList->SetLevel(level);
}

void CDatabaseDoc::SetFilterExp(CFilterExp& filter) { List().SetFilterExp(filter); }

void CDatabaseDoc::SetFilter(CFilterExp& filter) { List().SetFilter(filter); }

void CDatabaseDoc::SetConfig(CViewCfg& cfg) { List().SetConfig(cfg, 0, 0); }

void CDatabaseDoc::SetSpecialMerchFilter(int on) { List().SetSpecialMerchFilter(on); }

void CDatabaseDoc::SetConfiguredFieldsOnly(int on)
{
    m_bConfiguredFieldsOnly = on;
    if (m_pProductList)
        m_pProductList->SetConfiguredFieldsOnly(on);
}

int CDatabaseDoc::Select(CViewCfg& cfg, WORD sortField, int bAscending)
{
    CProductList& list = List();
    list.SetConfig(cfg, 0, 0);
    // Field 0 also takes away the order of an earlier selection.
    list.SortBy(0, 1);
    if (sortField != 0)
        list.SortBy(sortField, bAscending);
    return list.Open() ? 1 : 0;
}

int CDatabaseDoc::Select(CViewCfg& cfg, CObArray& sortDefs)
{
    CProductList& list = List();
    list.SetConfig(cfg, 0, 0);
    list.SortBy(0, 1);
    for (INT_PTR i = 0; i < sortDefs.GetSize(); ++i) {
        const auto* pDef = static_cast<const CSortDef*>(sortDefs.GetAt(i));
        // Sort fields are added in array order, and entries without a field are passed over: ids
        // 12, 0 and 7 sort by 12, then by 7. SortBy takes an ascending flag, so the descending one
        // is turned round.
        if (pDef && pDef->m_wFieldId != 0)
            list.SortBy(pDef->m_wFieldId, pDef->m_nDescending == 0);
    }
    return list.Open() ? 1 : 0;
}

void CDatabaseDoc::Close()
{
    if (m_pProductList)
        m_pProductList->Close();
}

long CDatabaseDoc::GetCount() const { return m_pProductList ? m_pProductList->GetRecordCount() : 0; }

// The limit is not remembered by the document. It must follow SetFilter or another call that makes
// the list, otherwise it has no effect.
void CDatabaseDoc::SetMaxRows(long rows)
{
    if (m_pProductList)
        m_pProductList->SetMaxRows(LimitOf(rows));
}

void CDatabaseDoc::Refresh()
{
    if (m_pProductList)
        m_pProductList->Requery();
}

int CDatabaseDoc::GoTop() { return m_pProductList && m_pProductList->GoTop() ? 1 : 0; }

int CDatabaseDoc::GoBottom() { return m_pProductList && m_pProductList->GoBottom() ? 1 : 0; }

int CDatabaseDoc::GoNext() { return m_pProductList && m_pProductList->GoNext() ? 1 : 0; }

int CDatabaseDoc::GoPrev() { return m_pProductList && m_pProductList->GoPrev() ? 1 : 0; }

int CDatabaseDoc::SetAbsolutePosition(long position)
{
    if (!m_pProductList)
        return 0;
    m_pProductList->SetAbsolutePosition(position);
    // The 1 says only that there is a list; the position is not compared with the row count here.
    return 1;
}

const CCubeCell* CDatabaseDoc::GetCurrentCell() const
{
    return m_pProductList ? m_pProductList->GetCurrentCell() : nullptr;
}

int CDatabaseDoc::ProcessRequest(CRequest& request)
{
    // A failed write returns before the cubes are touched.
    if (!ApplyToDatabase(request))
        return 0;
    // After a write the cubes are thrown away, so pointers to their cells must not be kept across
    // this call. The scrolling list is not queried again here; Refresh does that.
    DestroyCubes();
    if (!m_bWithoutCubes)
        CreateCubes();
    return 1;
}
