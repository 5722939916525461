// The layout's planning services on POG-CER-4: the merchandise layers valid at a planogram's
// planned date and the merchandise their objects link it to, the sub-assortment root of a
// section, the products carrying merchandise, the push to open sub-assortment grids, and item
// indexing from the Tools menu.
#include "LayoutTools.h"

#include "SbAssortHelper.h"
#include "SchemaFixture.h"

#include "dbviews/AssortmentGridViews.h"
#include "shell/LayerData.h"

#include "CommandHistory.h"
#include "PObject.h"
#include "MVector.h"
#include "Request.h"
#include "ViewHints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

namespace {

const long kSection = 90001;  // POG-CER-4's section id

WORD SectionField(int appField) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION); }

CDV Text(const char* text)
{
    CDV dv(DV_TEXT);
    dv.SetString(text);
    return dv;
}

// Counts the hints of one number that reach it as a view of a document.
class HintCounter : public CView {
public:
    explicit HintCounter(LPARAM hint) : m_hint(hint) {}
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        m_all.push_back(static_cast<long>(hint));
        if (hint == m_hint)
            ++m_count;
    }
    int m_count = 0;
    std::vector<long> m_all;

private:
    LPARAM m_hint;
};

// The view's root, for the cases of another root level.
struct RootProbe : CLayout {
    static CCubeCell*& Root(CLayout& view) { return view.*(&RootProbe::m_pRootCell); }
};

class LayoutPlanning : public layouttools::LayoutTools {
protected:
    static void SetUpTestSuite()
    {
        LayoutTools::SetUpTestSuite();
        // A season's fortnight inside the spring season, two planogram master rows of the
        // cereal model and two sub-assortments.
        s_sample->Execute(
            "INSERT INTO tsyapp.lv5time (lv5time_lkup_id, lv5time_id, time_name, cycle_id, lv5time_start_date, "
            "lv5time_end_date, lv4time_lkup_id) VALUES (9501, 9, 'Early March 2026', 2026, DATE '2026-03-01', "
            "DATE '2026-03-15', 2026)");
        s_sample->Execute(
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id, "
            "pog_lv4loc_id, pog_planned_start) VALUES (9901, 90001, 'POG-CER-4', 1, 1011, 1, DATE '2026-07-01'), "
            "(9902, 90001, 'POG-CER-4', 1, 1011, 1, DATE '2026-03-15')");
        s_sample->Execute(
            "INSERT INTO tsydata.subassortment (subassortment_id, assortment_id, name) VALUES (771, 1, 'Large stores'), "
            "(772, 1, 'Small stores')");
    }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutplanning", "ADMIN pw 1 1 dsn u p");
        m_pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(m_pLayout, nullptr);
        m_pDoc = m_app->GetGlobalDocument();
        ASSERT_NE(m_pLayout->m_pPlanogramCell, nullptr);
        m_pSection = m_pLayout->m_pPlanogramCell;
        m_pAisle = static_cast<CCubeCell*>(m_pSection->GetParent());
        ASSERT_NE(m_pAisle, nullptr);
    }
    void TearDown() override
    {
        CSbAssortHelper::FreeRoot();
        CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 0);
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(FALSE);
        LayoutTools::TearDown();
    }
    // The application's layer list: each layer with its period and time level.
    void SetLayers(const std::vector<std::tuple<int, int, int>>& layers)
    {
        m_app->m_LayerList.RemoveAll();
        unsigned order = 0;
        for (const auto& [id, period, level] : layers)
            m_app->m_LayerList.AddTail(CLayerData(id, "Layer", CString(), period, level, ++order, 0, 0));
    }
    // A layer object beside the sections: layer, associated section, merchandise member and
    // level, time member and level (0: none).
    CCubeCell* AddLayerObject(long layer, long section, long member, long merchLevel, long time, long timeLevel)
    {
        CRequest request(m_pDoc);
        request.SetRootContainer(m_pAisle);
        const int item = request.AppendAddItem(PLANE_LOCATION, HL_SECTION, ENTITY_LOCATION, nullptr);
        auto* pNew = const_cast<CCubeCell*>(request.GetNewCell(item));
        CDV values[] = {Number(layer), Text(std::to_string(section).c_str()), Number(member), Number(merchLevel),
                        Number(time), Number(timeLevel)};
        const int fields[] = {79, 999, 202, 933, 960, 362};
        for (int i = 0; i < 6; ++i) {
            if ((fields[i] == 960 || fields[i] == 362) && !time)
                continue;
            EXPECT_EQ(request.SetNewValue(item, SectionField(fields[i]), &values[i]), 1) << fields[i];
        }
        EXPECT_EQ(m_pDoc->RequestApply(request), 1);
        return pNew;
    }
    int Change(const CCubeCell* pCell, WORD field, CDV value)
    {
        CRequest request(m_pDoc);
        request.SetRootContainer(m_pSection);
        const int item = request.AppendChangeItem(pCell);
        request.SetNewValue(item, field, &value);
        return m_pDoc->RequestApply(request);
    }
    static CTime Day(int year, int month, int day) { return CTime(year, month, day, 0, 0, 0); }
    // Whether the command is enabled in the view.
    bool Enabled(UINT id)
    {
        layouttools::CCheckRecorder state(id);
        state.DoUpdate(m_pLayout, FALSE);
        return state.m_bEnabled != FALSE;
    }
    long Stored(const CCubeCell* pCell, int appField)
    {
        CDV value;
        long number = -1;
        const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), pCell->GetHierarchyLevel(), ENTITY_LOCATION);
        if (!pCell->GetValue(field, &value) || value.IsNull() || !value.GetNum(&number))
            return -1;
        return number;
    }

    CLayout* m_pLayout = nullptr;
    CCubeDoc* m_pDoc = nullptr;
    CCubeCell* m_pSection = nullptr;
    CCubeCell* m_pAisle = nullptr;
};

TEST_F(LayoutPlanning, TheLayerValidAtADateIsTheOnlyOneWhosePeriodAtTheTimeLevelHoldsIt)
{
    // Spring 2026 (20261: January to June), early March (9501: 1 to 15 March), autumn 2026
    // (20262: July to December) at level 51; autumn again at level 52, which does not count.
    SetLayers({{2, 20261, 51}, {3, 9501, 51}, {4, 20262, 51}, {5, 20262, 52}});
    struct Case {
        CTime date;
        int result;
        int layer;
    };
    const Case cases[] = {
        {Day(2026, 3, 15), 0, 0},   // spring and early March: two layers
        {Day(2026, 3, 1), 0, 0},    // the fortnight's first day
        {Day(2026, 3, 16), 1, 2},   // spring alone
        {Day(2026, 6, 30), 1, 2},   // spring's last day
        {Day(2026, 7, 1), 1, 4},    // autumn's first day
        {Day(2025, 12, 31), 0, 0},  // no layer's period
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<LPCTSTR>(c.date.Format("%Y-%m-%d")));
        int layer = -1;
        EXPECT_EQ(m_pLayout->GetLayer(c.date, layer), c.result);
        if (c.result)
            EXPECT_EQ(layer, c.layer);
    }
    // A single layer in use holds for any date, without the list.
    m_app->m_LayerList.RemoveAll();
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 3);
    int layer = 0;
    EXPECT_EQ(m_pLayout->GetLayer(Day(1999, 1, 1), layer), 1);
    EXPECT_EQ(layer, 3);
}

TEST_F(LayoutPlanning, TheLayerObjectsOfThePlanogramGiveItsLinkedMerchandise)
{
    SetLayers({{2, 20261, 51}, {3, 9501, 51}, {4, 20262, 51}});
    const CCubeCell* pTwelve = AddLayerObject(4, kSection, 12, 3, 20262, 51);
    const CCubeCell* pFifteen = AddLayerObject(4, kSection, 15, 3, 20262, 51);
    AddLayerObject(4, kSection, 0, 4, 20262, 51);     // member 0: no term
    AddLayerObject(4, 1011, 17, 3, 20262, 51);        // another section's
    AddLayerObject(1, kSection, 19, 3, 20262, 51);    // the physical layer
    AddLayerObject(2, kSection, 21, 3, 20261, 51);    // spring
    AddLayerObject(3, kSection, 33, 3, 0, 0);         // no period
    // 9901 is planned for 1 July (autumn alone), 9902 for 15 March (spring and early March).
    // The objects count in the aisle's child order.
    bool twelveFirst = true;
    POSITION pos = nullptr;
    for (CRelative* p = m_pAisle->GetFirstChild(pos); p; p = m_pAisle->GetNextChild(pos)) {
        if (p == pTwelve || p == pFifteen) {
            twelveFirst = p == pTwelve;
            break;
        }
    }
    const std::string first = twelveFirst ? "12" : "15", second = twelveFirst ? "15" : "12";
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchandise(9901)),
              "(TSYDATA.LV10MAST.lv3ctree_id = " + first + " OR TSYDATA.LV10MAST.lv3ctree_id = " + second + ")");
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchantise(3, 9901)), first + "," + second);
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchantise(5, 9901)), "");
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchandise(9902)), "");
    // The members' list matches each object's own period, not one layer.
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchantise(3, 9902)), "21");
    // A single layer in use: its objects, dates ignored; the physical layer never counts.
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 3);
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchandise(9902)), "(TSYDATA.LV10MAST.lv3ctree_id = 33)");
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchantise(3, 9902)), "33");
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 1);
    EXPECT_EQ(std::string(m_pLayout->GetLinkedMerchantise(3, 9902)), "");
}

TEST_F(LayoutPlanning, EachSubAssortmentRootReplacesTheLastAndASectionWithoutOneKeepsIt)
{
    const WORD subAssortment = 28370;
    const WORD rootId = 28350;
    ASSERT_EQ(Change(m_pSection, subAssortment, Number(771)), 1);
    CCubeCell* pFirst = CSbAssortHelper::GetRoot(m_pSection, m_pDoc);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetHierarchyLevel(), static_cast<HL_TYPE>(23));
    EXPECT_EQ(pFirst->GetEntities(), static_cast<DWORD>(ENTITY_SUBASSORTMENT));
    long id = 0;
    EXPECT_TRUE(ReadCellNumber(*pFirst, rootId, id));
    EXPECT_EQ(id, 771);
    ASSERT_EQ(Change(m_pSection, subAssortment, Number(772)), 1);
    // The first root is freed here: the sanitizer reports any later use of it.
    CCubeCell* pSecond = CSbAssortHelper::GetRoot(m_pSection, m_pDoc);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(ReadCellNumber(*pSecond, rootId, id));
    EXPECT_EQ(id, 772);
    // A section without a sub-assortment gets none and leaves the last root as it was.
    CCubeCell* pObject = AddLayerObject(2, kSection, 5, 3, 0, 0);
    EXPECT_EQ(CSbAssortHelper::GetRoot(pObject, m_pDoc), nullptr);
    EXPECT_EQ(CSbAssortHelper::GetRoot(nullptr, m_pDoc), nullptr);
    id = 0;
    EXPECT_TRUE(ReadCellNumber(*pSecond, rootId, id));
    EXPECT_EQ(id, 772);
}

TEST_F(LayoutPlanning, ProductsCarryingMerchandiseAreCountedUnderSubFixturesToo)
{
    const WORD flag = CFieldIdConv::AppField2MapField(439, HL_PRODUCT, ENTITY_LOCATION);
    std::vector<CCubeCell*> direct, nested;
    std::function<void(CCubeCell*)> walk = [&](CCubeCell* pCell) {
        POSITION pos = nullptr;
        for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
            auto* pChild = static_cast<CCubeCell*>(p);
            if (pChild->GetHierarchyLevel() == HL_PRODUCT)
                (pCell->GetHierarchyLevel() == HL_SUBFIXTURE ? nested : direct).push_back(pChild);
            walk(pChild);
        }
    };
    walk(m_pSection);
    ASSERT_GE(nested.size(), 2u);
    for (CCubeCell* pProduct : direct)
        ASSERT_EQ(Change(pProduct, flag, Number(0)), 1);
    for (CCubeCell* pProduct : nested)
        ASSERT_EQ(Change(pProduct, flag, Number(0)), 1);
    long count = 0;
    CountFlaggedProducts(m_pSection, count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(Change(nested[0], flag, Number(1)), 1);
    ASSERT_EQ(Change(nested[1], flag, Number(1)), 1);
    count = 0;
    CountFlaggedProducts(m_pSection, count);
    EXPECT_EQ(count, 2);
    // The counter is added to.
    CountFlaggedProducts(m_pSection, count);
    EXPECT_EQ(count, 4);
}

TEST_F(LayoutPlanning, LayoutEditsReachEachOpenSubAssortmentGridOnce)
{
    HintCounter counter(51824);
    m_pDoc->AddView(&counter);
    CLayout::UpdateSubAssortmentViewer(nullptr, 51824, nullptr);
    EXPECT_EQ(counter.m_count, 0);
    // Two sub-assortment grids of the one document: it is updated twice.
    auto* pGrid1 = new CSubAssortmentGridView;
    auto* pGrid2 = new CSubAssortmentGridView;
    auto* pOther = new CBptAssortmentGridView;
    m_pDoc->AddView(pGrid1);
    m_pDoc->AddView(pGrid2);
    m_pDoc->AddView(pOther);
    CLayout::UpdateSubAssortmentViewer(nullptr, 51824, nullptr);
    EXPECT_EQ(counter.m_count, 2);
    m_pDoc->RemoveView(pGrid1);
    CLayout::UpdateSubAssortmentViewer(nullptr, 51824, nullptr);
    EXPECT_EQ(counter.m_count, 3);
    for (CView* pView : {static_cast<CView*>(pGrid2), static_cast<CView*>(pOther), static_cast<CView*>(&counter)})
        m_pDoc->RemoveView(pView);
    delete pGrid1;
    delete pGrid2;
    delete pOther;
}

TEST_F(LayoutPlanning, AnObjectAddedToTheLayoutReachesTheOpenSubAssortmentGrids)
{
    const auto fixtures = ObjectsAt(*m_pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    auto add = [&](double x) {
        auto* pCommand = new CUserCommand("Drop", m_pDoc);
        CCubeCell* pNew = nullptr;
        MVector3D position(x, 0, 0);
        const int result = m_pLayout->AddObject(pCommand, fixtures.front()->Cell(), position, pNew, nullptr, 0);
        if (pCommand->IsEmpty()) {
            m_pDoc->GetHistory()->RemoveCommand(pCommand);
            delete pCommand;
        }
        return result;
    };
    HintCounter counter(51824);
    m_pDoc->AddView(&counter);
    ASSERT_EQ(add(3.0), 1);
    const int withoutGrids = counter.m_count;
    auto* pGrid1 = new CSubAssortmentGridView;
    auto* pGrid2 = new CSubAssortmentGridView;
    m_pDoc->AddView(pGrid1);
    m_pDoc->AddView(pGrid2);
    ASSERT_EQ(add(6.0), 1);
    EXPECT_EQ(counter.m_count - withoutGrids, withoutGrids + 2);
    for (CView* pView : {static_cast<CView*>(pGrid1), static_cast<CView*>(pGrid2), static_cast<CView*>(&counter)})
        m_pDoc->RemoveView(pView);
    delete pGrid1;
    delete pGrid2;
}

TEST_F(LayoutPlanning, TheIndexingCommandsAreEnabledForAWritableSectionRootWithAnOrder)
{
    const WORD order = SectionField(457);
    // The schema's default 0 is no order, as is anything outside 1 to 16.
    for (long code : {0L, 17L, -3L}) {
        ASSERT_EQ(Change(m_pSection, order, Number(code)), 1);
        EXPECT_TRUE(Enabled(33060)) << code;
        EXPECT_FALSE(Enabled(33061)) << code;
    }
    CDV none(DV_LONG);
    none.SetNull();
    ASSERT_EQ(Change(m_pSection, order, none), 1);
    EXPECT_TRUE(Enabled(33060));
    EXPECT_FALSE(Enabled(33061));
    ASSERT_EQ(Change(m_pSection, order, Number(16)), 1);
    EXPECT_TRUE(Enabled(33060));
    EXPECT_TRUE(Enabled(33061));
    // Read-only planogram, read-only level: neither, and the handlers do nothing either.
    for (int* pFlag : {&m_pLayout->m_bReadOnlyPlanogram, &m_pLayout->m_bReadOnlyLevel}) {
        *pFlag = 1;
        EXPECT_FALSE(Enabled(33060));
        EXPECT_FALSE(Enabled(33061));
        testsupport::DialogScript none;
        HintCounter counter(HINT_BULK_BEGIN);
        m_pDoc->AddView(&counter);
        m_pLayout->SendMessage(WM_COMMAND, 33060);
        m_pLayout->SendMessage(WM_COMMAND, 33061);
        m_pDoc->RemoveView(&counter);
        EXPECT_TRUE(none.Seen().empty());
        EXPECT_TRUE(counter.m_all.empty());
        *pFlag = 0;
    }
    // A root other than a section.
    CCubeCell* pSection = RootProbe::Root(*m_pLayout);
    RootProbe::Root(*m_pLayout) = m_pAisle;
    EXPECT_FALSE(Enabled(33060));
    EXPECT_FALSE(Enabled(33061));
    RootProbe::Root(*m_pLayout) = pSection;
    EXPECT_TRUE(Enabled(33061));
}

TEST_F(LayoutPlanning, IndexingOrderStoresTheChosenCodeAndCancelOrNoChangeWritesNothing)
{
    const WORD order = SectionField(457);
    CDV none(DV_LONG);
    none.SetNull();
    ASSERT_EQ(Change(m_pSection, order, none), 1);
    HintCounter counter(0);
    m_pDoc->AddView(&counter);
    struct Run {
        int click;     // 0: none
        int button;
        bool opensAs3;
        long stored;   // after; -1 null
        bool writes;
    };
    const Run runs[] = {
        {0, IDCANCEL, true, -1, false},  // none stored: opens as 3, Cancel writes nothing
        {509, IDOK, true, 7, true},      // right to left: 7
        {0, IDOK, false, 7, false},      // OK unchanged
        {514, IDCANCEL, false, 7, false},
        {514, IDOK, false, 15, true},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.stored);
        counter.m_all.clear();
        bool checked508 = false, checked511 = false, checked512 = false;
        testsupport::DialogScript script;
        script.OnDialog(465, [&](CDialog& dialog) {
            checked508 = dialog.IsDlgButtonChecked(508) == BST_CHECKED;
            checked511 = dialog.IsDlgButtonChecked(511) == BST_CHECKED;
            checked512 = dialog.IsDlgButtonChecked(512) == BST_CHECKED;
            if (run.click)
                testsupport::ClickButton(dialog, run.click);
            testsupport::ClickButton(dialog, run.button);
        });
        m_pMain->SendMessage(WM_COMMAND, 33060);
        EXPECT_EQ(script.Seen().size(), 1u);
        if (run.opensAs3)
            EXPECT_TRUE(checked508 && checked511 && checked512);
        EXPECT_EQ(Stored(m_pSection, 457), run.stored);
        EXPECT_EQ(!counter.m_all.empty(), run.writes);
    }
    m_pDoc->RemoveView(&counter);
}

TEST_F(LayoutPlanning, IndexItemsFromTheToolsMenuNumbersTheProductsInTheStoredOrder)
{
    // Both commands sit in the Tools menu of the program's menu, which serves every window;
    // the main frame routes them to the active layout.
    EXPECT_EQ(layouttools::ProgramMenuText("&Tools", 33060), "Indexing &Order...");
    EXPECT_EQ(layouttools::ProgramMenuText("&Tools", 33061), "Inde&x Items");

    std::vector<CCubeCell*> products;
    std::function<void(CCubeCell*)> walk = [&](CCubeCell* pCell) {
        POSITION pos = nullptr;
        for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
            auto* pChild = static_cast<CCubeCell*>(p);
            if (pChild->GetHierarchyLevel() == HL_PRODUCT)
                products.push_back(pChild);
            walk(pChild);
        }
    };
    walk(m_pSection);
    ASSERT_GE(products.size(), 4u);
    auto corner = [](const CCubeCell* pCell, double& x, double& y) {
        double z = 0;
        pCell->GetPObject()->GetWorldPosition(x, y, z);
    };
    // The two position keys of each base code: which coordinate (0 x, 1 y) and its direction
    // (1 ascending, -1 descending). 9 to 16 compare like code minus 8 but leave products on
    // other parents than shelves and pegs as they are (the next test).
    const int keys[8][2][2] = {
        {{1, -1}, {0, 1}}, {{0, 1}, {1, -1}}, {{1, 1}, {0, 1}},  {{0, 1}, {1, 1}},
        {{1, -1}, {0, -1}}, {{0, -1}, {1, -1}}, {{1, 1}, {0, -1}}, {{0, -1}, {1, 1}},
    };
    for (long code = 1; code <= 8; ++code) {
        SCOPED_TRACE(code);
        ASSERT_EQ(Change(m_pSection, SectionField(457), Number(code)), 1);
        m_pMain->SendMessage(WM_COMMAND, 33061);
        std::vector<const CCubeCell*> byNumber(products.size() + 1, nullptr);
        for (const CCubeCell* pProduct : products) {
            const long number = Stored(pProduct, 456);
            ASSERT_GE(number, 1);
            ASSERT_LE(number, static_cast<long>(products.size()));
            EXPECT_EQ(byNumber[number], nullptr) << number;
            byNumber[number] = pProduct;
        }
        const auto& key = keys[(code - 1) % 8];
        for (size_t i = 1; i + 1 < byNumber.size(); ++i) {
            double a[2], b[2];
            corner(byNumber[i], a[0], a[1]);
            corner(byNumber[i + 1], b[0], b[1]);
            // Positive: the next item is further in that key's direction; within 0.00001 a tie.
            const double first = (b[key[0][0]] - a[key[0][0]]) * key[0][1];
            const double second = (b[key[1][0]] - a[key[1][0]]) * key[1][1];
            EXPECT_TRUE(first > 0.00001 || (std::fabs(first) <= 0.00001 && second >= -0.00001))
                << i << ": " << a[0] << "," << a[1] << " then " << b[0] << "," << b[1];
        }
        EXPECT_EQ(Stored(m_pSection, 457), code);
    }
    // A second run finds every number right: only the bulk hints, no change.
    HintCounter counter(0);
    m_pDoc->AddView(&counter);
    m_pMain->SendMessage(WM_COMMAND, 33061);
    m_pDoc->RemoveView(&counter);
    EXPECT_EQ(counter.m_all, (std::vector<long>{HINT_BULK_BEGIN, HINT_BULK_END}));
}

TEST_F(LayoutPlanning, FixturesOfOneSequenceGroupShareANumberAndTheNumbersRunWithoutGaps)
{
    // Three fixtures to the right of the cereal gondola's: the first and the last in group 5,
    // the middle one in none (the schema's 0).
    auto addFixture = [&](double x, long group) {
        CRequest request(m_pDoc);
        request.SetRootContainer(m_pSection);
        const int item = request.AppendAddItem(PLANE_LOCATION, HL_FIXTURE, ENTITY_LOCATION, nullptr);
        auto* pNew = const_cast<CCubeCell*>(request.GetNewCell(item));
        CDV position(DV_DOUBLE);
        position.SetNum(x);
        const auto field = [](int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_FIXTURE, ENTITY_LOCATION); };
        EXPECT_EQ(request.SetNewValue(item, field(14), &position), 1);
        CDV value = Number(group);
        EXPECT_EQ(request.SetNewValue(item, field(310), &value), 1);
        EXPECT_EQ(m_pDoc->RequestApply(request), 1);
        return pNew;
    };
    CCubeCell* pGondola = nullptr;
    POSITION pos = nullptr;
    for (CRelative* p = m_pSection->GetFirstChild(pos); p && !pGondola; p = m_pSection->GetNextChild(pos))
        if (static_cast<CCubeCell*>(p)->GetHierarchyLevel() == HL_FIXTURE)
            pGondola = static_cast<CCubeCell*>(p);
    ASSERT_NE(pGondola, nullptr);
    CCubeCell* pFixtures[] = {pGondola, addFixture(10, 5), addFixture(20, 0), addFixture(30, 5)};
    ASSERT_EQ(Change(m_pSection, SectionField(457), Number(1)), 1);
    m_pMain->SendMessage(WM_COMMAND, 33061);
    const long expected[] = {1, 2, 3, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Stored(pFixtures[i], 456), expected[i]) << i;
}

TEST_F(LayoutPlanning, WithSeparatePegAndShelfIndexingPegsComeFirstAndOtherParentsKeepTheirNumbers)
{
    // The gondola's shelves, top first, each with its products.
    std::vector<std::pair<CCubeCell*, std::vector<CCubeCell*>>> shelves;
    std::function<void(CCubeCell*)> walk = [&](CCubeCell* pCell) {
        POSITION pos = nullptr;
        for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
            auto* pChild = static_cast<CCubeCell*>(p);
            if (pChild->GetHierarchyLevel() == HL_SUBFIXTURE)
                shelves.push_back({pChild, {}});
            else if (pChild->GetHierarchyLevel() == HL_PRODUCT && pCell->GetHierarchyLevel() == HL_SUBFIXTURE)
                shelves.back().second.push_back(pChild);
            walk(pChild);
        }
    };
    walk(m_pSection);
    std::erase_if(shelves, [](const auto& shelf) { return shelf.second.empty(); });
    ASSERT_GE(shelves.size(), 3u);
    ASSERT_EQ(Change(m_pSection, SectionField(457), Number(1)), 1);
    m_pMain->SendMessage(WM_COMMAND, 33061);
    // The last shelf becomes a peg bar (6), the first one a bin (3).
    const WORD type = CFieldIdConv::AppField2MapField(25, HL_SUBFIXTURE, ENTITY_LOCATION);
    CCubeCell* pPeg = shelves.back().first;
    CCubeCell* pBin = shelves.front().first;
    CRequest request(m_pDoc);
    request.SetRootContainer(m_pSection);
    CDV peg = Number(6), bin = Number(3);
    request.SetNewValue(request.AppendChangeItem(pPeg), type, &peg);
    request.SetNewValue(request.AppendChangeItem(pBin), type, &bin);
    ASSERT_EQ(m_pDoc->RequestApply(request), 1);
    std::vector<long> binNumbers;
    for (const CCubeCell* pProduct : shelves.front().second)
        binNumbers.push_back(Stored(pProduct, 456));
    ASSERT_EQ(Change(m_pSection, SectionField(457), Number(9)), 1);
    m_pMain->SendMessage(WM_COMMAND, 33061);
    const long pegs = static_cast<long>(shelves.back().second.size());
    std::vector<long> pegNumbers, shelfNumbers;
    for (const CCubeCell* pProduct : shelves.back().second)
        pegNumbers.push_back(Stored(pProduct, 456));
    for (size_t s = 1; s + 1 < shelves.size(); ++s)
        for (const CCubeCell* pProduct : shelves[s].second)
            shelfNumbers.push_back(Stored(pProduct, 456));
    std::sort(pegNumbers.begin(), pegNumbers.end());
    std::sort(shelfNumbers.begin(), shelfNumbers.end());
    for (long i = 0; i < pegs; ++i)
        EXPECT_EQ(pegNumbers[static_cast<size_t>(i)], i + 1);
    for (size_t i = 0; i < shelfNumbers.size(); ++i)
        EXPECT_EQ(shelfNumbers[i], pegs + 1 + static_cast<long>(i));
    std::vector<long> binAfter;
    for (const CCubeCell* pProduct : shelves.front().second)
        binAfter.push_back(Stored(pProduct, 456));
    EXPECT_EQ(binAfter, binNumbers);
}

}  // namespace
