// The segment template manager: which templates serve and fit a plan, the closest one, and a
// soft template that follows the plan's own ratios.
#include "SegmentTemplateMgr.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Ratios = CSegmentTemplateMgr::Ratios;

// A manager of no connection with four templates for parameter 7: two horizontal ones with fixed
// ratios, a block one and a soft one. Template 1 alone has a bounded width range, 2.0 to 6.0.
// Tests add further ids from 5 upwards.
class SegmentTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The braces fill Template by position: id, parameter, orientation, soft, ratios, least
        // and greatest width. anyParameter keeps its default of false, so the parameter has to
        // agree.
        m_mgr.DefineTemplate({1, 7, AUTO_ORIENT_HORIZONTAL, false, {0.5, 0.25, 0.25}, 2.0, 6.0});
        m_mgr.DefineTemplate({2, 7, AUTO_ORIENT_HORIZONTAL, false, {0.4, 0.4, 0.2}, 0, 0});
        m_mgr.DefineTemplate({3, 7, AUTO_ORIENT_BLOCK, false, {0.5, 0.5}, 0, 0});
        // A soft template is defined without ratios; they come from SetCurrentParameters.
        m_mgr.DefineTemplate({4, 7, AUTO_ORIENT_HORIZONTAL, true, {}, 0, 0});
    }
    CSegmentTemplateMgr m_mgr;
};

}  // namespace

TEST_F(SegmentTemplates, ATemplateServesItsParameterOrientationMembersAndWidths)
{
    // The rows after the first, up to "fewer members", each change one argument of it, so a
    // failure points at one condition. "Other ratios" is the row that separates the two checks:
    // three shares make it valid, but unequal ones keep it from matching.
    struct Case {
        const char* name;
        long id;
        int parameter;
        Ratios ratios;
        AUTO_ORIENT orientation;
        double width;
        bool valid, match;
    } cases[] = {
        {"its own ratios", 1, 7, {0.5, 0.25, 0.25}, AUTO_ORIENT_HORIZONTAL, 4.0, true, true},
        {"other ratios", 1, 7, {0.4, 0.3, 0.3}, AUTO_ORIENT_HORIZONTAL, 4.0, true, false},
        {"too narrow", 1, 7, {0.5, 0.25, 0.25}, AUTO_ORIENT_HORIZONTAL, 1.5, false, false},
        {"too wide", 1, 7, {0.5, 0.25, 0.25}, AUTO_ORIENT_HORIZONTAL, 6.5, false, false},
        {"other parameter", 1, 8, {0.5, 0.25, 0.25}, AUTO_ORIENT_HORIZONTAL, 4.0, false, false},
        {"other orientation", 1, 7, {0.5, 0.25, 0.25}, AUTO_ORIENT_VERTICAL, 4.0, false, false},
        {"fewer members", 1, 7, {0.5, 0.5}, AUTO_ORIENT_HORIZONTAL, 4.0, false, false},
        {"unknown", 9, 7, {0.5, 0.5}, AUTO_ORIENT_HORIZONTAL, 4.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_mgr.IsValid(c.id, c.parameter, c.ratios, c.orientation, c.width), c.valid);
        EXPECT_EQ(m_mgr.IsMatch(c.id, c.parameter, c.ratios, c.orientation, c.width), c.match);
    }
    EXPECT_EQ(m_mgr.GetOrientation(3), AUTO_ORIENT_BLOCK);
    EXPECT_EQ(m_mgr.GetOrientation(9), AUTO_ORIENT_NONE);
}

TEST_F(SegmentTemplates, TheOptimalTemplateIsTheClosestValidOne)
{
    // Removes the soft and block templates of SetUp too, leaving the two fixed horizontal ones as
    // the only candidates.
    m_mgr.ForgetTemplates();
    m_mgr.DefineTemplate({1, 7, AUTO_ORIENT_HORIZONTAL, false, {0.5, 0.25, 0.25}, 2.0, 6.0});
    m_mgr.DefineTemplate({2, 7, AUTO_ORIENT_HORIZONTAL, false, {0.4, 0.4, 0.2}, 0, 0});
    // Template 1 is 0.05 + 0.10 + 0.05 = 0.20 away and template 2 is 0.05 + 0.05 + 0 = 0.10, so 2
    // wins.
    EXPECT_EQ(m_mgr.FindOptimalSegmentTemplate(7, {0.45, 0.35, 0.2}, AUTO_ORIENT_HORIZONTAL, 4.0), 2);
    // Here template 1 is 0 + 0.05 + 0.05 = 0.10 away and template 2 is 0.10 + 0.10 + 0 = 0.20, so
    // the choice turns round.
    EXPECT_EQ(m_mgr.FindOptimalSegmentTemplate(7, {0.5, 0.3, 0.2}, AUTO_ORIENT_HORIZONTAL, 4.0), 1);
    // Template 1 is too narrow for 7 m.
    EXPECT_EQ(m_mgr.FindOptimalSegmentTemplate(7, {0.5, 0.3, 0.2}, AUTO_ORIENT_HORIZONTAL, 7.0), 2);
    // Both templates have three ratios, so a plan of two members has no valid one and gets 0.
    EXPECT_EQ(m_mgr.FindOptimalSegmentTemplate(7, {0.5, 0.5}, AUTO_ORIENT_HORIZONTAL, 4.0), 0);
    Ratios ratios;
    EXPECT_TRUE(m_mgr.GetRatios(2, ratios));
    EXPECT_EQ(ratios, (Ratios{0.4, 0.4, 0.2}));
    EXPECT_FALSE(m_mgr.GetRatios(5, ratios));
}

TEST_F(SegmentTemplates, ASoftTemplateFollowsTheCurrentParameters)
{
    EXPECT_TRUE(m_mgr.IsSoftSegmentTemplate(4));
    EXPECT_FALSE(m_mgr.IsSoftSegmentTemplate(1));
    // The shares need not add up to 1: they come to 4.0 here, the same as the width, and are read
    // back as fractions, 2.0 / 4.0 = 0.5 and 1.0 / 4.0 = 0.25.
    m_mgr.SetCurrentParameters(7, {2.0, 1.0, 1.0}, 4.0);
    Ratios ratios;
    ASSERT_TRUE(m_mgr.GetRatios(4, ratios));
    EXPECT_EQ(ratios, (Ratios{0.5, 0.25, 0.25}));
    EXPECT_TRUE(m_mgr.IsMatch(4, 7, {0.5, 0.25, 0.25}, AUTO_ORIENT_HORIZONTAL, 4.0));
    // The member count of a soft template follows the current parameters as well: three were
    // given, so two ratios do not suit it.
    EXPECT_FALSE(m_mgr.IsValid(4, 7, {0.5, 0.5}, AUTO_ORIENT_HORIZONTAL, 4.0));
}

TEST_F(SegmentTemplates, TheMatchingTemplatesFitInTheirOwnOrientation)
{
    // Has the ratios of template 1 but is vertical and ends at width 3.0, so it matches at 2.5 and
    // drops out at 4.0.
    m_mgr.DefineTemplate({5, 7, AUTO_ORIENT_VERTICAL, false, {0.5, 0.25, 0.25}, 0, 3.0});
    // Makes soft template 4 equal to 0.5/0.25/0.25, which is why it appears in the first two rows
    // and not with 0.4/0.4/0.2 or two members.
    m_mgr.SetCurrentParameters(7, {2.0, 1.0, 1.0}, 4.0);
    struct Case {
        const char* name;
        int parameter;
        Ratios ratios;
        double width;
        std::vector<long> ids;
    } cases[] = {
        {"both orientations and the soft one", 7, {0.5, 0.25, 0.25}, 2.5, {1, 4, 5}},
        {"too wide for the vertical one", 7, {0.5, 0.25, 0.25}, 4.0, {1, 4}},
        {"other ratios", 7, {0.4, 0.4, 0.2}, 4.0, {2}},
        {"two members", 7, {0.5, 0.5}, 4.0, {3}},
        {"other shelves", 5, {0.5, 0.25, 0.25}, 4.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long> ids;
        // No orientation is passed, so horizontal, vertical and block templates can all be found
        // by one call; 0.5/0.5 finds block template 3.
        EXPECT_EQ(m_mgr.FindMatchingTemplates(c.parameter, c.ratios, ids, c.width), !c.ids.empty());
        EXPECT_EQ(ids, c.ids);
    }
}

namespace {
// A rectangle as a plain value, compared member by member with ==. The weight comes last here but
// before part and group in CRectangleElement, so the braces of the two types do not read alike.
struct Box {
    double left, top, right, bottom;
    int member, part, group;
    double weight;
    bool operator==(const Box&) const = default;
};
// Fetches a drawing and returns it as values, which stay usable after the manager replaces its
// rectangles, and frees the parts that belong to the caller.
std::vector<Box> Drawing(CSegmentTemplateMgr& mgr, long id)
{
    std::vector<CRectangleElement*> elements;
    // EXPECT_TRUE is used because GoogleTest's fatal ASSERT macros compile only in functions that
    // return void.
    EXPECT_TRUE(mgr.GetSegmentTemplateRects(id, elements));
    std::vector<Box> boxes;
    for (CRectangleElement* e : elements) {
        // Box compares doubles exactly, so edges summed from ratios are rounded to three decimals
        // first.
        auto round = [](double v) { return std::round(v * 1000) / 1000; };
        boxes.push_back({round(e->left), round(e->top), round(e->right), round(e->bottom), e->member, e->part, e->group,
                         round(e->weight)});
        // Only negative part indexes are the caller's; the manager holds the others in unique_ptr,
        // and deleting those here would free them twice. The values were copied just above, before
        // the delete.
        if (e->part < 0)
            delete e;
    }
    return boxes;
}
}  // namespace

TEST_F(SegmentTemplates, ADrawingIsLaidOutFromTheRatiosUnlessTheTemplateHasItsOwn)
{
    m_mgr.DefineTemplate({5, 2, AUTO_ORIENT_VERTICAL, false, {0.5, 0.25, 0.25}, 0, 0});
    // Each left edge is the sum of the ratios before it: 0, 0.5, 0.75.
    EXPECT_EQ(Drawing(m_mgr, 5), (std::vector<Box>{{0, 0, 0.5, 1, 1, 0, 1, 1}, {0.5, 0, 0.75, 1, 2, 0, 2, 1},
                                                  {0.75, 0, 1, 1, 3, 0, 3, 1}}));
    // Template 1 has the same ratios but is horizontal, so the sums run down the top edges and
    // each member takes the full width.
    EXPECT_EQ(Drawing(m_mgr, 1), (std::vector<Box>{{0, 0, 1, 0.5, 1, 0, 1, 1}, {0, 0.5, 1, 0.75, 2, 0, 2, 1},
                                                  {0, 0.75, 1, 1, 3, 0, 3, 1}}));
    // Blocks over two shelves: the first member fills 0.8 shelf, the second the rest of it
    // and 0.6 of the second shelf (two parts), the third the remaining 0.4.
    m_mgr.DefineTemplate({6, 2, AUTO_ORIENT_BLOCK, false, {0.4, 0.4, 0.2}, 0, 0});
    // A ratio of 0.4 over two shelves is 0.8 of a shelf. Member 2 has 0.2 left on the first shelf
    // and takes 0.6 on the second, so its parts -1 and -2 weigh 0.2 / 0.8 = 0.25 and 0.6 / 0.8 =
    // 0.75 and share group 2.
    EXPECT_EQ(Drawing(m_mgr, 6), (std::vector<Box>{{0, 0, 0.8, 0.5, 1, 0, 1, 1}, {0.8, 0, 1, 0.5, 2, -1, 2, 0.25},
                                                  {0, 0.5, 0.6, 1, 2, -2, 2, 0.75}, {0.6, 0.5, 1, 1, 3, 0, 3, 1}}));
    m_mgr.DefineTemplate({7, 2, AUTO_ORIENT_BLOCK, false, {0.5, 0.5}, 0, 0});
    // The edge at 0.3 cannot come from the ratios 0.5/0.5, so it shows that the given drawing is
    // used. Member 2 is listed first and must stay first.
    m_mgr.DefineTemplateDrawing(7, {{0, 0, 1, 0.3, 2, 1, 0, 2}, {0, 0.3, 1, 1, 1, 1, 0, 1}});
    EXPECT_EQ(Drawing(m_mgr, 7), (std::vector<Box>{{0, 0, 1, 0.3, 2, 0, 2, 1}, {0, 0.3, 1, 1, 1, 0, 1, 1}}));
    std::vector<CRectangleElement*> none;
    EXPECT_FALSE(m_mgr.GetSegmentTemplateRects(99, none));
    EXPECT_TRUE(none.empty());
}

TEST(SegmentTemplateManager, OneManagerPerProcessSwitchedOnAndOff)
{
    EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), CSegmentTemplateMgr::GetSTMgr());
    EXPECT_FALSE(CSegmentTemplateMgr::IsEnabled());
    CSegmentTemplateMgr::SetEnabled(true);
    EXPECT_TRUE(CSegmentTemplateMgr::IsEnabled());
    // The switch is shared by the whole process, and the check for "off" above relies on other
    // tests leaving it off too.
    CSegmentTemplateMgr::SetEnabled(false);
}

TEST(SegmentTemplateManager, AManagerOnAConnectionIsTheProcessesOneWhileItLives)
{
    // Remembered before any manager is made on a connection, to check at the end that the same one
    // is back.
    CSegmentTemplateMgr* pPlain = CSegmentTemplateMgr::GetSTMgr();
    CDatabase unopened;  // the manager reads no templates from a connection that is not open
    CDatabase* pDb = &unopened;
    {
        // Held by unique_ptr so that the test picks the order of destruction; plain locals would
        // always go in reverse order.
        auto first = std::make_unique<CSegmentTemplateMgr>(pDb, 0);
        EXPECT_EQ(first->GetDatabase(), pDb);
        EXPECT_EQ(first->GetFlags(), 0);
        EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), first.get());
        auto second = std::make_unique<CSegmentTemplateMgr>(pDb, 0);
        EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), second.get());
        // The older manager goes while the newer one is current. The newer one must stay current,
        // and when it ends the process must fall back to the plain manager and not to the one
        // destroyed here.
        first.reset();  // out of order
        EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), second.get());
    }
    EXPECT_EQ(CSegmentTemplateMgr::GetSTMgr(), pPlain);
}
