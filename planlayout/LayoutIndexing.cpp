// Item indexing from the Tools menu: Indexing Order (33060) chooses and stores the reading
// order of the view's section (field 457), Index Items (33061) numbers its fixtures and
// products in that order now.
#include "Layout.h"

#include "ItemIndexDlg.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "IndexItems.h"
#include "ModelServices.h"
#include "Request.h"

#include "DV.h"
#include "FieldIdConv.h"

namespace {

WORD IndexOrderField() { return CFieldIdConv::AppField2MapField(457, HL_SECTION, ENTITY_LOCATION); }

}  // namespace

const CCubeCell* CLayout::IndexingSection() const
{
    // Indexing works only in a view whose root is a section; for others the null result turns both
    // commands off.
    return m_pRootCell && m_pRootCell->GetHierarchyLevel() == HL_SECTION ? m_pRootCell : nullptr;
}

// Returns 0 for no section, no stored value or a code that IsIndexOrder refuses, so callers need
// just one test.
long CLayout::StoredIndexOrder() const
{
    long code = 0;
    const CCubeCell* pSection = IndexingSection();
    if (!pSection || !ReadCellNumber(*pSection, IndexOrderField(), code) || !IsIndexOrder(code))
        return 0;
    return code;
}

void CLayout::OnToolsItemIndexingOrder()
{
    const CCubeCell* pSection = IndexingSection();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pSection || IsReadOnly() || !pDoc)
        return;
    long stored = 0;
    const bool hasStored = ReadCellNumber(*pSection, IndexOrderField(), stored);
    CItemIndexDlg dialog(this);
    // With nothing stored the dialog opens on 3.
    dialog.m_nIndexOrder = hasStored ? static_cast<int>(stored) : 3;
    // Choosing the stored order again sends no request. With nothing stored, accepting the preset
    // 3 still does, because it has yet to be saved.
    if (dialog.DoModal() != IDOK || (hasStored && dialog.m_nIndexOrder == stored))
        return;
    CRequest request(pDoc);
    request.SetRootContainer(pSection);
    const int item = request.AppendChangeItem(pSection);
    CDV value(DV_LONG);
    value.SetNum(static_cast<long>(dialog.m_nIndexOrder));
    request.SetNewValue(item, IndexOrderField(), &value);
    pDoc->RequestApply(request);
}

void CLayout::OnUpdateToolsItemIndexingOrder(CCmdUI* pCmdUI) { pCmdUI->Enable(IndexingSection() && !IsReadOnly()); }

void CLayout::OnToolsIndexItems()
{
    const long code = StoredIndexOrder();
    if (!code || IsReadOnly())
        return;
    CWaitCursor wait;
    CIndexItems indexer;
    // The cast relies on StoredIndexOrder having let through only codes accepted by IsIndexOrder,
    // and a nonzero code also means that the section exists.
    indexer.SetItemsIndex(IndexingSection(), static_cast<INDEX_ORDER>(code));
}

void CLayout::OnUpdateToolsIndexItems(CCmdUI* pCmdUI) { pCmdUI->Enable(StoredIndexOrder() != 0 && !IsReadOnly()); }
