// Two planners on one planogram of the sample data: one opens it in the layout view of the
// program, the other reads it into a document on a connection of its own. Whoever saves a
// change of a product's position second is refused with the message when the first changed
// the same column, and nothing of the second save is stored; a change of another column
// still saves. The rows are read back from the database.
#include "Layout.h"

#include "shell/GlobalDoc.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Request.h"

#include "LorvantiDb.h"
#include "RowWriter.h"

#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const long kSavedPlanogram = 90001;  // POG-CER-4, the model planogram of the sample data
const UINT kFileSave = 32990;    // File Save of the main frame

// The other planner's document: the layout document's kind, on a connection of its own.
class OtherPlannersDoc : public CGlobalDoc {
public:
    explicit OtherPlannersDoc(CLorvantiDb* pDb)
    {
        SetDb(pDb);
        CreateCubes();
    }
};

class LayoutSaves : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutsaves", "ADMIN pw 1 1 dsn u p");
        m_x = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
        m_y = CFieldIdConv::AppField2MapField(15, HL_PRODUCT, ENTITY_LOCATION);
        ASSERT_NE(m_x, 0);
        ASSERT_NE(m_y, 0);
        m_product = s_sample->QueryValue("SELECT min(lv10loc_id) FROM tsydata.lv10loc WHERE lv7loc_id = " +
                                         std::to_string(kSavedPlanogram));
        ASSERT_FALSE(m_product.empty());
        m_stored = Stored();
        ASSERT_TRUE(m_other.OpenEx(s_sample->ConnectString().c_str(), CDatabase::noOdbcDialog));
        m_other.SetMap(&m_map);
    }
    void TearDown() override
    {
        // The product goes back where the sample data has it, for the next test.
        s_sample->Execute("UPDATE tsydata.lv10loc SET x_coord = " + m_stored.substr(0, m_stored.find(' ')) +
                          ", y_coord = " + m_stored.substr(m_stored.find(' ') + 1) + " WHERE lv10loc_id = " +
                          m_product);
        m_other.Close();
        if (CCubeDoc* pGlobal = m_app ? m_app->GetGlobalDocument() : nullptr)
            pGlobal->SetModifiedFlag(FALSE);
        CloseApp();
    }

    // The planogram opened as the Planogram Manager's Open does it; the product's cell in it.
    CCubeCell* OpenInLayout()
    {
        m_app->LoadPlanogram(kSavedPlanogram, 0, TSWA_LAYOUT);
        testsupport::ProcessPendingEvents();
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        if (!pChild || !dynamic_cast<CLayout*>(pChild->GetActiveView()))
            return nullptr;
        return Product(*m_app->GetGlobalDocument(), 0);
    }
    CCubeCell* Product(CCubeDoc& doc, int load) const
    {
        return const_cast<CCubeCell*>(doc.GetCell(HL_PRODUCT, ENTITY_LOCATION, m_product.c_str(), load));
    }
    // Moves the product through a request of its document, as the layout's tools do.
    static void Move(CCubeDoc& doc, CCubeCell* pProduct, WORD field, double position)
    {
        CRequest request(&doc);
        const int item = request.AppendChangeItem(pProduct);
        CDV value;
        value.SetNum(position);
        request.SetNewValue(item, field, &value);
        ASSERT_EQ(doc.RequestApply(request), 1);
    }
    // The other planner reads the planogram's product into a document of its own, moves it
    // along x and saves first.
    void OtherPlannerMovesAndSaves(double x)
    {
        OtherPlannersDoc other(&m_other);
        CCubeCell* pTheirs = Product(other, 1);
        ASSERT_NE(pTheirs, nullptr);
        ASSERT_NE(pTheirs, Product(*m_app->GetGlobalDocument(), 0)) << "a cell of its own";
        Move(other, pTheirs, m_x, x);
        ASSERT_EQ(other.Save(0), 1);
        ASSERT_EQ(Stored(), Position(x, StoredY()));
    }
    // The product's stored x and y.
    std::string Stored() const
    {
        return s_sample->QueryValue("SELECT x_coord || ' ' || y_coord FROM tsydata.lv10loc WHERE lv10loc_id = " +
                                    m_product);
    }
    std::string Position(double x, double y) const
    {
        return s_sample->QueryValue("SELECT " + std::to_string(x) + "::real || ' ' || " + std::to_string(y) + "::real");
    }
    double StoredY() const { return std::stod(m_stored.substr(m_stored.find(' ') + 1)); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
    WORD m_x = 0;
    WORD m_y = 0;
    std::string m_product;
    std::string m_stored;
    CLorvantiDb m_other;
};

}  // namespace

TEST_F(LayoutSaves, TheSecondSaveOfAMoveOfTheSameProductIsRefusedAndStoresNothing)
{
    CCubeCell* pMine = OpenInLayout();
    ASSERT_NE(pMine, nullptr);
    OtherPlannerMovesAndSaves(0.25);

    // The planner in the layout moves it to 0.5 and saves: refused, with the message.
    Move(*m_app->GetGlobalDocument(), pMine, m_x, 0.5);
    testsupport::MessageBoxScript boxes;
    boxes.Expect(CRowWriter::kChangedByAnotherUser, IDOK);
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(Stored(), Position(0.25, StoredY())) << "the first save's x stays";
    EXPECT_TRUE(m_app->GetGlobalDocument()->IsModified()) << "the refused change is still to save";
}

TEST_F(LayoutSaves, AChangeOfAnotherColumnThanTheOtherPlannersStillSaves)
{
    CCubeCell* pMine = OpenInLayout();
    ASSERT_NE(pMine, nullptr);
    OtherPlannerMovesAndSaves(0.25);

    Move(*m_app->GetGlobalDocument(), pMine, m_y, StoredY() + 0.125);
    testsupport::MessageBoxScript boxes;
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(Stored(), Position(0.25, StoredY() + 0.125)) << "both planners' changes are stored";
    EXPECT_FALSE(m_app->GetGlobalDocument()->IsModified());
}
