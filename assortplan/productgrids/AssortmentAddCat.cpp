#include "productgrids/AssortmentAddCat.h"

#include "AssortmentDoc.h"
#include "workflow/IdText.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "afxdb.h"
#include "productgrids/ProductGridSupport.h"

#include <cstdlib>

namespace {

const DWORD kTreeEntity = 128;
const DWORD kMemberEntity = 256;
const DWORD kCategoryRowEntity = 4;

HL_TYPE MerchLevel(int level) { return static_cast<HL_TYPE>(level); }

}  // namespace

const UINT CAssortmentAddCat::kListIds[kLevels] = {20104, 20116, 20113, 20114, 20115, 20112, 20117, 20118, 20119};
const UINT CAssortmentAddCat::kLabelIds[kLevels] = {20109, 20120, 20121, 20122, 20123, 20124, 20125, 20126, 20127};

BEGIN_MESSAGE_MAP(CAssortmentAddCat, CDialog)
    ON_CBN_SELCHANGE(20104, OnSelChangeLevel11)
    ON_CBN_SELCHANGE(20116, OnSelChangeLevel12)
    ON_CBN_SELCHANGE(20113, OnSelChangeLevel13)
    ON_CBN_SELCHANGE(20114, OnSelChangeLevel14)
    ON_CBN_SELCHANGE(20115, OnSelChangeLevel15)
    ON_CBN_SELCHANGE(20112, OnSelChangeLevel16)
    ON_CBN_SELCHANGE(20117, OnSelChangeLevel17)
    ON_CBN_SELCHANGE(20118, OnSelChangeLevel18)
    ON_CBN_SELCHANGE(20119, OnSelChangeLevel19)
END_MESSAGE_MAP()

CAssortmentAddCat::CAssortmentAddCat(CAssortmentDoc* pDoc, long* plCategoryId, CData* pCategoryRow, int* pnCreated,
                                     CWnd* pParent)
    : CDialog(IDD, pParent), m_pnCreated(pnCreated), m_plCategoryId(plCategoryId), m_pCategoryRow(pCategoryRow), m_pDoc(pDoc)
{
    if (m_plCategoryId)
        *m_plCategoryId = -1;
}

CAssortmentAddCat::~CAssortmentAddCat() = default;

void CAssortmentAddCat::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kLevels; ++i) {
        DDX_Control(pDX, static_cast<int>(kListIds[i]), m_cmbLevel[i]);
        DDX_Control(pDX, static_cast<int>(kLabelIds[i]), m_lblLevel[i]);
    }
}

int CAssortmentAddCat::PlanLevel() const
{
    const long level = m_pDoc ? m_pDoc->m_MerchLevel + 10 : 0;
    return level >= 11 && level <= 19 ? static_cast<int>(level) : 0;
}

WORD CAssortmentAddCat::LevelIdField(int level, int row)
{
    // A merchandise row holds its own id (202) and the ids of its ancestors: the level-11
    // member (203), then the tree ids of levels 12 and down (204 ...).
    const int app = level == row ? 202 : 202 + (level - 10);
    return CFieldIdConv::AppField2MapField(app, MerchLevel(row), kTreeEntity);
}

long CAssortmentAddCat::SelectedId(int index)
{
    const int selected = m_cmbLevel[index].GetCurSel();
    return selected < 0 ? -1 : static_cast<long>(m_cmbLevel[index].GetItemData(selected));
}

BOOL CAssortmentAddCat::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pDb = productgrids::GlobalDb(m_pDoc);
    ShowLevels();
    SetWindowText("Set Category Data");
    EnablePlanLevel();
    return TRUE;
}

void CAssortmentAddCat::ShowLevels()
{
    CProductHierarchy hierarchy;
    CString name;
    hierarchy.GetBottom(m_nBottomLevel, name);
    const int bottom = std::min(std::max(static_cast<int>(m_nBottomLevel), 11), 19);
    m_nShownLevels = bottom - 10;
    for (int i = 0; i < kLevels; ++i) {
        const bool shown = i < m_nShownLevels;
        if (shown && hierarchy.GetName(MerchLevel(11 + i), name))
            m_lblLevel[i].SetWindowText(name);
        m_lblLevel[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
        m_cmbLevel[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
}

void CAssortmentAddCat::EnablePlanLevel()
{
    const int plan = PlanLevel();
    if (!plan)
        return;
    CComboBox& list = m_cmbLevel[plan - 11];
    list.EnableWindow(TRUE);
    FillPlanCategories(&list);
    if (list.GetCount() > 0)
        list.SetCurSel(0);
    FillAncestors(&list);
    if (plan == 12)
        for (int i = 2; i < kLevels; ++i)
            m_cmbLevel[i].ShowWindow(SW_HIDE);
}

void CAssortmentAddCat::FillPlanCategories(CComboBox* pList)
{
    if (!m_pDoc || !m_pDoc->m_pCategoryList)
        return;
    for (POSITION pos = m_pDoc->m_pCategoryList->GetHeadPosition(); pos;) {
        const auto* pItem = static_cast<const CIdText*>(m_pDoc->m_pCategoryList->GetNext(pos));
        const int index = pList->AddString(pItem->GetText());
        pList->SetItemData(index, static_cast<DWORD_PTR>(pItem->GetId()));
    }
}

void CAssortmentAddCat::FillAncestors(CComboBox* pList)
{
    const int plan = PlanLevel();
    const int selected = pList->GetCurSel();
    if (!plan || selected < 0)
        return;
    const long node = static_cast<long>(pList->GetItemData(selected));
    for (int level = 11; level < plan; ++level)
        FillAncestorLevel(LevelIdField(level, plan), MerchLevel(level), node, &m_cmbLevel[level - 11]);
}

void CAssortmentAddCat::FillAncestorLevel(WORD returnField, HL_TYPE level, long nodeId, CComboBox* pList)
{
    const int plan = PlanLevel();
    CDV key(DV_LONG);
    key.SetNum(nodeId);
    CDV ancestor(DV_LONG);
    ancestor.SetNull();
    {
        CCellCursor lookup(m_pDb, MerchLevel(plan));
        lookup.DBLookupValue(CFieldIdConv::AppField2MapField(202, MerchLevel(plan), kTreeEntity), &key, returnField, &ancestor);
    }
    CDataDef members(m_pDb, level, kMemberEntity);
    CDataDef tree(m_pDb, level, kTreeEntity);
    CCellCursor cursor(m_pDb, level);
    const WORD memberId = CFieldIdConv::AppField2MapField(200, level, kMemberEntity);
    try {
        cursor.SetSQLFields(&members, 0, 0, 0);
        cursor.SetSQLFields(&tree, 0, 0, 0);
        if (returnField) {
            CDV id(DV_LONG);
            id.SetNum(planheader::NumberOf(&ancestor));
            cursor.AddWhere(memberId, &id, 1, 0, 0, 0);
        }
        cursor.SetSort(memberId, 1);
        FillComboFromCursor(cursor, memberId, CFieldIdConv::AppField2MapField(892, level, kMemberEntity), level, pList);
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return;
    }
    if (pList->GetCount() > 0)
        pList->SetCurSel(0);
}

void CAssortmentAddCat::FillComboFromCursor(CCellCursor& cursor, WORD idField, WORD textField, HL_TYPE level, CComboBox* pList)
{
    pList->ResetContent();
    if (!cursor.IsOpen()) {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
    }
    const bool merchandise = level >= 11 && level <= 20;
    const WORD nameField = CFieldIdConv::AppField2MapField(201, level, kMemberEntity);
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        const CDV* pId = cursor.GetValue(idField);
        const CDV* pText = cursor.GetValue(textField);
        const CDV* pName = merchandise ? cursor.GetValue(nameField) : pText;
        if (!pId || pId->IsNull() || !pName || pName->IsNull())
            continue;
        CString text = planheader::TextOf(pText);
        if (merchandise)
            text += " - " + planheader::TextOf(pName);
        const int index = pList->AddString(text);
        pList->SetItemData(index, static_cast<DWORD_PTR>(planheader::NumberOf(pId)));
    }
    cursor.Close();
}

void CAssortmentAddCat::OnSelChangeLevel(int index)
{
    const int level = 11 + index;
    const int plan = PlanLevel();
    if (index == kLevels - 1) {
        if (plan == 19 && m_cmbLevel[index].GetCount() > 0)
            FillAncestors(&m_cmbLevel[index]);
        return;
    }
    if (m_cmbLevel[index].GetCount() == 0 || m_cmbLevel[index].GetCurSel() < 0 || m_nShownLevels < level - 9)
        return;
    m_cmbLevel[index + 1].EnableWindow(TRUE);
    for (int i = index + 2; i < kLevels; ++i)
        m_cmbLevel[i].ResetContent();
    if (level == plan)
        FillAncestors(&m_cmbLevel[index]);
    LoadChildLevel(MerchLevel(level + 1), &m_cmbLevel[index + 1], SelectedId(index));
}

void CAssortmentAddCat::LoadChildLevel(HL_TYPE child, CComboBox* pList, long parentId)
{
    CWaitCursor wait;
    const int c = static_cast<int>(child);
    const int plan = PlanLevel();
    CDataDef members(m_pDb, child, kMemberEntity);
    CDataDef tree(m_pDb, child, kTreeEntity);
    const WORD ownId = LevelIdField(c, c);
    // The parent link: the plan level's node id when the parent is the plan's level (for the
    // members the plan lists), else the parent level's id in the child's row.
    const WORD parentLink = c - 1 == plan ? CFieldIdConv::AppField2MapField(202 + (c - 11), child, kTreeEntity)
                                          : LevelIdField(c - 1, c);
    std::vector<long> children;
    {
        CCellCursor probe(m_pDb, child);
        try {
            probe.SetSQLFields(&tree, 0, 0, 0);
            CDV parent(DV_LONG);
            parent.SetNum(parentId);
            probe.AddWhere(parentLink, &parent, 1, 0, 0, 0);
            probe.Open(CLorvantiDb::m_CursorType, nullptr, 0);
            probe.SaveSQL();
            for (; !probe.IsEOF(); probe.MoveNext())
                children.push_back(planheader::NumberOf(probe.GetValue(ownId)));
            probe.Close();
        } catch (CDBException* e) {
            planheader::ShowCursorError(e, probe);
            pList->ResetContent();
            return;
        }
    }
    pList->ResetContent();
    if (children.empty())
        return;
    m_pCascadeCursor = std::make_unique<CCellCursor>(m_pDb, child);
    try {
        m_pCascadeCursor->SetSQLFields(&members, 0, 0, 0);
        m_pCascadeCursor->SetSQLFields(&tree, 0, 0, 0);
        // One condition per child, joined by OR in one group.
        for (size_t k = 0; k < children.size(); ++k) {
            CDV value(DV_LONG);
            value.SetNum(children[k]);
            const int first = k == 0 ? 1 : 0;
            m_pCascadeCursor->AddWhere(ownId, &value, first, 1 - first, first, k + 1 == children.size() ? 1 : 0);
        }
        m_pCascadeCursor->SetSort(ownId, 1);
        FillComboFromCursor(*m_pCascadeCursor, CFieldIdConv::AppField2MapField(200, child, kMemberEntity),
                            CFieldIdConv::AppField2MapField(892, child, kMemberEntity), child, pList);
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *m_pCascadeCursor);
    }
}

void CAssortmentAddCat::OnOK()
{
    if (FindOrCreateCategory())
        EndDialog(IDOK);
}

void CAssortmentAddCat::OnCancel() { EndDialog(0); }

int CAssortmentAddCat::FindOrCreateCategory()
{
    const int plan = PlanLevel();
    if (!plan || !m_pDb)
        return 0;
    const int p = plan - 10;
    CString label;
    m_lblLevel[p - 1].GetWindowText(label);
    if (m_cmbLevel[p - 1].GetCurSel() < 0) {
        AfxMessageBox(label + " is a required field.", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const long chosen = SelectedId(p - 1);
    long values[kLevels] = {};
    bool present[kLevels] = {};
    CCellCursor lookup(m_pDb, MerchLevel(plan));
    CDV key(DV_LONG);
    key.SetNum(chosen);
    for (int i = 1; i <= kLevels; ++i) {
        if (i != p && SelectedId(i - 1) >= 0) {
            values[i - 1] = SelectedId(i - 1);
            present[i - 1] = true;
        } else if (i <= p) {
            CDV found(DV_LONG);
            found.SetNull();
            lookup.DBLookupValue(CFieldIdConv::AppField2MapField(202, MerchLevel(plan), kTreeEntity), &key,
                                 LevelIdField(10 + i, plan), &found);
            present[i - 1] = !found.IsNull();
            values[i - 1] = planheader::NumberOf(&found);
        }
    }
    m_pCategoryDef = std::make_unique<CDataDef>(m_pDb, HL_PRODUCT, kCategoryRowEntity);
    CCellCursor cursor(m_pDb, HL_PRODUCT);
    try {
        cursor.SetSQLFields(m_pCategoryDef.get(), 0, 0, 0);
        for (int i = 1; i <= kLevels; ++i) {
            const WORD field = CFieldIdConv::AppField2MapField(439 + i, HL_PRODUCT, kCategoryRowEntity);
            if (!field || !LevelIdField(10 + i, 10 + i) || !present[i - 1])
                continue;
            if (i > p && SelectedId(i - 1) < 0)
                continue;
            CDV value(DV_LONG);
            value.SetNum(values[i - 1]);
            cursor.AddWhere(field, &value, 1, 0, 0, 0);
        }
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return 0;
    }
    const WORD idField = CFieldIdConv::AppField2MapField(958, HL_PRODUCT, kCategoryRowEntity);
    if (!cursor.IsEOF()) {
        if (m_pCategoryRow)
            cursor.FillData(m_pCategoryRow);
        if (m_plCategoryId)
            *m_plCategoryId = planheader::NumberOf(cursor.GetValue(idField));
        cursor.Close();
        return 1;
    }
    cursor.Close();
    if (!m_pCategoryRow)
        return 0;
    for (int i = 1; i <= kLevels; ++i) {
        const WORD field = CFieldIdConv::AppField2MapField(439 + i, HL_PRODUCT, kCategoryRowEntity);
        if (!field || !present[i - 1] || values[i - 1] == 0)
            continue;
        CDV value(DV_LONG);
        value.SetNum(values[i - 1]);
        m_pCategoryRow->SetValue(field, &value, nullptr);
    }
    const long id = std::atol(CIdGen(m_pDb).GetNextId(HL_PRODUCT, static_cast<DWORD>(3)));
    CDV idValue(DV_LONG);
    idValue.SetNum(id);
    m_pCategoryRow->SetValue(idField, &idValue, nullptr);
    m_pCategoryRow->MarkAdded();
    CDataSaver saver(m_pDb, m_pCategoryRow);
    if (!saver.Save(m_pCategoryRow, 0, 7)) {
        AfxMessageBox(saver.GetLastError(), MB_OK);
        return 0;
    }
    if (m_plCategoryId)
        *m_plCategoryId = id;
    if (m_pnCreated)
        *m_pnCreated = 1;
    return 1;
}
