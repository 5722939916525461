// The plan container approves every change request: the plan engine has completed and checked
// a request before it reaches the container, so the field validations that refuse the same
// request elsewhere are not asked and nothing is shown.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "EntityBits.h"
#include "FieldValidation.h"
#include "finplan/PlanContainer.h"
#include "Request.h"

namespace {

class ApprovingPlan : public CPlanContainer {
public:
    using CPlanContainer::ApproveRequest;
};

// Two rules guard the same request. The one on seg_fixed_width can be evaluated and refuses a
// value below zero; the one on x_coord ends in an open parenthesis, so it has no result at all.
const std::string kPlanContainerRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4001, 'S1');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, seg_fixed_width) VALUES (9001, 'SEC1', 4001, 10);"
    "UPDATE tsyapp.map_fields SET validation = '{' || field_id || '} >= 0', validation_error = 'Never negative' "
    "  WHERE table_no = 14 AND column_name = 'seg_fixed_width';"
    "UPDATE tsyapp.map_fields SET validation = '{' || field_id || '} >= (', validation_error = 'Never shown' "
    "  WHERE table_no = 14 AND column_name = 'x_coord';";

class PlanContainerApproval : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kPlanContainerRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override { m_section.AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001")); }
    void TearDown() override
    {
        // The section lets go of its row first, while the base fixture is still set up.
        m_section.ClearData();
        CellFixture::TearDown();
    }

    EntityCell m_section{ENTITY_LOCATION, 0};
};

TEST_F(PlanContainerApproval, EveryRequestIsApprovedWithoutAMessage)
{
    ApprovingPlan plan;
    CRequest request(&plan);
    const int index = request.AppendChangeItem(&m_section);
    CDV negative = Number(-4);
    ASSERT_TRUE(request.SetNewValue(index, Column(7, ENTITY_LOCATION, "seg_fixed_width"), &negative));
    CDV position = Number(3);
    ASSERT_TRUE(request.SetNewValue(index, Column(7, ENTITY_LOCATION, "x_coord"), &position));
    {
        // With -4 against a rule of >= 0 the field validation answers 0 and shows one box, which
        // proves that the request is one that can be refused. The inner scope ends this recorder
        // before the next one starts counting.
        BoxRecorder boxes;
        EXPECT_EQ(CFieldValidation(s_db.get()).ApproveRequest(request), 0);
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    BoxRecorder boxes;
    EXPECT_EQ(plan.ApproveRequest(request), 1);
    // A request without change items is approved as well.
    CRequest empty(&plan);
    EXPECT_EQ(plan.ApproveRequest(empty), 1);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(request.GetCount(), 1);
    EXPECT_TRUE(request.IsApproved());
}

}  // namespace
