// The report page's storage on the sample database: the header, pane and text rows a save
// writes (one transaction, rolled back whole), the pages it opens and refuses to open, and
// the order of a delete.
#include "reportpages/ReportPageFixture.h"

#include "DialogHooks.h"

#include "OverlaySet.h"
#include "SavedOverlay.h"

#include "db/FieldExchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using reportpagetest::CTestPageManager;
using reportpagetest::MakePane;

namespace {

// Tests the composer's storage by writing with one manager and checking the rows with SQL or with
// a second manager. The database is shared by the suite; the base class's TearDown deletes added
// panes, texts and pages after each test, so the sample's own rows are there for the next.
class ReportPageStorage : public reportpagetest::ReportPageTest {
protected:
    // The pane rows of the page, in the order they were written.
    std::string PaneRows(long page) const
    {
        // One pane reads as type:view:has text:image:left,right,top,bottom. The text's id differs
        // from run to run, so only whether it is above 0 is shown. A NULL in any of the columns
        // makes the whole row NULL, and string_agg leaves it out.
        return Query("SELECT string_agg(content_type || ':' || bookmark_id || ':' || (overflds_id > 0) || ':' ||"
                     " image_filepath || ':' || left_margin || ',' || right_margin || ',' || top_margin || ',' ||"
                     " bottom_margin, ' | ' ORDER BY printpanes_id) FROM tsyapp.printpanes WHERE report_id = " +
                     std::to_string(page));
    }
    // A page of one pane stored in a row written here, to see what opening makes of it.
    long StoreRawPane(const std::string& values)
    {
        // The ids 90 and 9001 are fixed, so the rows have to be deleted before the next call, or
        // the insert meets them again. The values given are the eight columns from content_type to
        // bottom_margin.
        s_database->Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name) VALUES"
                            " (90, 14, 'Raw Page');"
                            "INSERT INTO tsyapp.printpanes (printpanes_id, report_id, content_type, bookmark_id,"
                            " overflds_id, image_filepath, left_margin, right_margin, top_margin, bottom_margin)"
                            " VALUES (9001, 90, " + values + ")");
        return 90;
    }
};

// A text pane of "abc" after a field run, as the text dialog leaves it.
CPaneDef TextPane(double left, double right, double top, double bottom)
{
    CPaneDef pane = MakePane(left, right, top, bottom, CONTENT_FIELDS_TEXT);
    // The run is the first 25 characters of the text. The fields below describe it a second time,
    // by its own text, field id and position, and a save has to keep both.
    pane.m_strText = "$#Sections:Section Name#$ abc";
    pane.m_nEncodedFields = 1;
    pane.m_aEncodedFields[0].m_strEncoded = "$#Sections:Section Name#$";
    pane.m_aEncodedFields[0].m_nFieldId = 2704;
    pane.m_aEncodedFields[0].m_nStart = 0;
    // The end is the position of the run's last character and not the one after it: 25 characters
    // from 0 end at 24.
    pane.m_aEncodedFields[0].m_nEnd = 24;
    pane.m_aEncodedFields[0].m_bFound = 1;
    // A negative height asks for the height of the characters rather than of the line cell, so the
    // sign has to survive storing too.
    pane.m_font.lfHeight = -21;
    pane.m_font.lfWeight = 700;
    pane.m_font.lfItalic = 1;
    std::strcpy(pane.m_font.lfFaceName, "Courier New");
    return pane;
}

TEST_F(ReportPageStorage, ANewPageHasItsFourUntypedPanesInOrder)
{
    const std::vector<CPaneDef> panes = CMultiPaneManager::DefaultPanes();
    ASSERT_EQ(panes.size(), 4u);
    // Each row is left, right, top, bottom as a share of the area: a strip over the top tenth, one
    // over the bottom tenth, and two halves between them. Together they cover the area without
    // overlapping.
    const double expected[4][4] = {{0, 1, 0, 0.1}, {0, 1, 0.9, 1}, {0, 0.5, 0.1, 0.9}, {0.5, 1, 0.1, 0.9}};
    for (size_t i = 0; i < panes.size(); ++i) {
        EXPECT_DOUBLE_EQ(panes[i].Left(), expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(panes[i].Right(), expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(panes[i].Top(), expected[i][2]) << i;
        EXPECT_DOUBLE_EQ(panes[i].Bottom(), expected[i][3]) << i;
        EXPECT_EQ(panes[i].m_nContentType, CONTENT_NONE);
        EXPECT_EQ(panes[i].m_bHasContent, 0);
    }
}

TEST_F(ReportPageStorage, ASaveWritesTheHeaderThePanesInOrderAndTheirTextsAndOpensAsSaved)
{
    CTestPageManager page;
    // A reference to the manager's own panes, so clearing and filling it changes the page itself.
    std::vector<CPaneDef>& panes = page.Panes();
    panes.clear();
    // The right edge has four decimals on purpose, one more than a thousandth can hold.
    panes.push_back(TextPane(0, 0.1234, 0, 0.5));
    CPaneDef image = MakePane(0.1234, 0.5, 0, 0.5, CONTENT_IMAGE);
    // The apostrophes would end an SQL string early if the path were put into the statement
    // unquoted.
    image.m_strImagePath = "/pictures/O'Brien's/shelf.png";
    panes.push_back(image);
    CPaneDef layout = MakePane(0.5, 1, 0, 0.5, CONTENT_LAYOUT_WINDOW);
    layout.m_strBookmarkId = "1";
    layout.m_strBookmarkName = "Section Front View";
    panes.push_back(layout);
    panes.push_back(MakePane(0, 1, 0.5, 1));
    page.SetShowPaneBorders(1);
    CString name = "Weekly Page";
    // The -1 stands for a page not stored yet, so a new header row is made. Its id is read back
    // from the manager. With 3 as the second argument, both owner columns are left NULL, as the
    // next query shows.
    ASSERT_TRUE(page.StoreReportPage(name, 3, -1));
    const long id = page.GetReportID();
    ASSERT_GT(id, 5);

    // Coalesce is needed for the columns that may be NULL, because a single NULL would turn the
    // whole joined string into NULL.
    EXPECT_EQ(Query("SELECT mod_type_lkup_id || ':' || mark_name || ':' || draw_gridlines || ':' ||"
                    " coalesce(tsy_user_id::text, 'null') || ':' || coalesce(tsy_group_id::text, 'null') || ':' ||"
                    " camera_orient || ':' || coalesce(layersetting, '') FROM tsyapp.bookmark WHERE bookmark_id = " +
                    std::to_string(id)),
              "14:Weekly Page:1:null:null:0:");
    // Edges as thousandths rounded: 0.1234 is 123, 0.5 is 500; an untyped pane has no content.
    EXPECT_EQ(PaneRows(id), "0:-1:true::0,123,0,500 | 1:-1:false:/pictures/O'Brien's/shelf.png:123,500,0,500 | "
                            "3:1:false::500,1000,0,500 | -1:-1:false::0,1000,500,1000");
    // The join finds a text only through the pane that refers to it, so the result also shows that
    // the pane row carries the right id.
    EXPECT_EQ(Query("SELECT over_text || ':' || font_height || ':' || font_weight || ':' || font_italic || ':' ||"
                    " font_facename || ':' || i_encoded_cnt || ':' || overlvls_id FROM tsyapp.overflds o JOIN"
                    " tsyapp.printpanes p ON p.overflds_id = o.overflds_id WHERE p.report_id = " +
                    std::to_string(id)),
              "$#Sections:Section Name#$ abc:-21:700:1:Courier New:1:-1");

    // A second manager starts without the first one's state, so what it shows comes from the
    // database.
    CTestPageManager opened;
    ASSERT_TRUE(opened.OpenMultipaneReport(id));
    EXPECT_EQ(opened.GetShowPaneBorders(), 1);
    EXPECT_EQ(opened.GetDirty(), 0);
    // A copy, so that sorting it leaves the opened page alone. Sorted by type, the panes stand as
    // none (-1), text (0), image (1) and layout window (3), whatever order they were read in.
    std::vector<CPaneDef> back = opened.Panes();
    ASSERT_EQ(back.size(), 4u);
    std::sort(back.begin(), back.end(), [](const CPaneDef& a, const CPaneDef& b) { return a.m_nContentType < b.m_nContentType; });
    EXPECT_EQ(back[0].m_nContentType, CONTENT_NONE);
    EXPECT_EQ(back[0].m_bHasContent, 0);
    EXPECT_EQ(std::string(back[1].m_strText), "$#Sections:Section Name#$ abc");
    EXPECT_EQ(back[1].m_nEncodedFields, 1);
    EXPECT_EQ(std::string(back[1].m_aEncodedFields[0].m_strEncoded), "$#Sections:Section Name#$");
    EXPECT_EQ(back[1].m_aEncodedFields[0].m_nFieldId, 2704);
    EXPECT_EQ(back[1].m_aEncodedFields[0].m_nEnd, 24);
    EXPECT_EQ(back[1].m_font.lfHeight, -21);
    EXPECT_STREQ(back[1].m_font.lfFaceName, "Courier New");
    // 0.1234 was stored as 123 thousandths, so it comes back as 0.123 and the last decimal is
    // lost.
    EXPECT_DOUBLE_EQ(back[1].Right(), 0.123);
    EXPECT_EQ(std::string(back[2].m_strImagePath), "/pictures/O'Brien's/shelf.png");
    EXPECT_EQ(std::string(back[3].m_strBookmarkName), "Section Front View");
    EXPECT_EQ(std::string(back[3].m_strBookmarkId), "1");
}

TEST_F(ReportPageStorage, RunTextsWithSeparatorsReadBackAsWritten)
{
    CSavedOverlayItemInfo item;
    item.m_strText = "x";
    item.m_nEncodedFields = 2;
    // The run holds a semicolon and, written as two in the source, one backslash. Neither may
    // split the stored list of runs or be changed on the way back.
    item.m_aEncodedFields[0].m_strEncoded = "$#A;B\\C#$";
    item.m_aEncodedFields[0].m_nFieldId = 7;
    // A run with nothing but a semicolon between its markers. The field id is set on the first run
    // and the start on the second, so values that slip from one run to the other are noticed.
    item.m_aEncodedFields[1].m_strEncoded = "$#;#$";
    item.m_aEncodedFields[1].m_nStart = 12;
    // No database is given: the record set only carries the field values from one copy to the
    // other.
    COverlayFieldRecordSet record(nullptr);
    CSavedOverlay::CopyDataToFieldRecordSet(&record, &item, -1, 5);
    CSavedOverlayItemInfo back;
    CSavedOverlay::CopyDataFromFieldRecordSet(&record, &back);
    ASSERT_EQ(back.m_nEncodedFields, 2);
    EXPECT_EQ(std::string(back.m_aEncodedFields[0].m_strEncoded), "$#A;B\\C#$");
    EXPECT_EQ(back.m_aEncodedFields[0].m_nFieldId, 7);
    EXPECT_EQ(std::string(back.m_aEncodedFields[1].m_strEncoded), "$#;#$");
    EXPECT_EQ(back.m_aEncodedFields[1].m_nStart, 12);
}

TEST_F(ReportPageStorage, SavingUnderItsNameKeepsThePageIdAndReplacesPanesAndTexts)
{
    CTestPageManager page;
    page.Panes() = {TextPane(0, 1, 0, 0.5), MakePane(0, 1, 0.5, 1)};
    CString name = "Replaced Page";
    ASSERT_TRUE(page.StoreReportPage(name, 3, -1));
    const long id = page.GetReportID();
    // The ids are noted before the second save, as afterwards nothing else would tell the old rows
    // from the new ones.
    const std::string oldPanes = Query("SELECT string_agg(printpanes_id::text, ',') FROM tsyapp.printpanes WHERE report_id = " + std::to_string(id));
    const std::string oldText = Query("SELECT overflds_id FROM tsyapp.printpanes WHERE content_type = 0 AND report_id = " + std::to_string(id));

    page.Panes() = {TextPane(0, 0.5, 0, 1), MakePane(0.5, 1, 0, 1, CONTENT_IMAGE)};
    page.Panes()[1].m_strImagePath = "/p/a.png";
    // Passing the page's id instead of -1 replaces the stored page. Its header keeps the id, to
    // which other rows may refer, while its panes and texts are written as new rows.
    ASSERT_TRUE(page.StoreReportPage(name, 3, id));
    EXPECT_EQ(page.GetReportID(), id);
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Replaced Page'"), "1");
    EXPECT_EQ(PaneRows(id), "0:-1:true::0,500,0,1000 | 1:-1:false:/p/a.png:500,1000,0,1000");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE printpanes_id IN (" + oldPanes + ")"), "0");
    // A text row is reached only through its pane. If it were left behind when the pane goes, no
    // page would lead to it any more.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.overflds WHERE overflds_id = " + oldText), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.overflds o JOIN tsyapp.printpanes p ON p.overflds_id = o.overflds_id"
                    " WHERE p.report_id = " + std::to_string(id)), "1");
}

TEST_F(ReportPageStorage, StoredPanesThatCannotBeReadFailTheOpen)
{
    struct Case {
        const char* what;
        std::string values;  // content_type, bookmark_id, overflds_id, image_filepath, left, right, top, bottom
    };
    // Each row breaks one rule: edges lie within 0 to 1000 and are not NULL, the type is a known
    // one, a text pane refers to an existing text row, an image has a path, and a layout window's
    // saved view exists.
    const std::vector<Case> cases = {
        {"an edge of 1001", "-1, -1, -1, '', 0, 1001, 0, 1000"},
        {"an edge of -1", "-1, -1, -1, '', -1, 1000, 0, 1000"},
        {"a NULL edge", "-1, -1, -1, '', NULL, 1000, 0, 1000"},
        {"an unknown type", "7, -1, -1, '', 0, 1000, 0, 1000"},
        {"a text pane without its row id", "0, -1, 0, '', 0, 1000, 0, 1000"},
        {"a text pane whose row is gone", "0, -1, 777, '', 0, 1000, 0, 1000"},
        {"an image without a path", "1, -1, -1, NULL, 0, 1000, 0, 1000"},
        {"a layout window of a deleted saved view", "3, 555, -1, '', 0, 1000, 0, 1000"},
    };
    for (const Case& c : cases) {
        const long id = StoreRawPane(c.values);
        CTestPageManager page;
        testsupport::MessageBoxScript boxes;
        // Only the missing saved view has a message of its own, and it comes before the general
        // one, so it has to be expected first.
        if (std::string(c.what).find("deleted saved view") != std::string::npos)
            boxes.Expect("The saved view of a pane was not found.", IDOK);
        boxes.Expect("Error opening a pane.", IDOK);
        EXPECT_FALSE(page.OpenMultipaneReport(id)) << c.what;
        // A page that failed to open must not leave its id behind, or a later save could take the
        // manager for that page.
        EXPECT_EQ(page.GetReportID(), -1) << c.what;
        // The next case inserts the same ids again.
        s_database->Execute("DELETE FROM tsyapp.printpanes WHERE report_id = 90; DELETE FROM tsyapp.bookmark WHERE bookmark_id = 90");
    }
    CTestPageManager page;
    testsupport::MessageBoxScript boxes;
    // Here the header row itself is missing, which gives a different message from a pane that
    // cannot be read.
    boxes.Expect("Error opening a report.", IDOK);
    EXPECT_FALSE(page.OpenMultipaneReport(4711));
}

TEST_F(ReportPageStorage, TheSamplePageOpensWithATextAnImageAndALayoutWindow)
{
    CTestPageManager sample;
    ASSERT_TRUE(sample.OpenMultipaneReport(2));
    ASSERT_EQ(sample.Panes().size(), 3u);
    int types = 0;
    for (const CPaneDef& pane : sample.Panes()) {
        // Each type sets the bit of its number: 0, 1 and 3 give 1 + 2 + 8 = 11, which is 0b1011.
        // With three panes and three bits set, each type occurs once.
        types |= 1 << pane.m_nContentType;
        if (pane.m_nContentType == CONTENT_FIELDS_TEXT)
            EXPECT_EQ(std::string(pane.m_strText), "Planogram: $#Sections:Section Name#$");
        if (pane.m_nContentType == CONTENT_LAYOUT_WINDOW)
            EXPECT_EQ(std::string(pane.m_strBookmarkName), "Section Front View");
    }
    EXPECT_EQ(types, 0b1011) << "a text, an image and a layout window";
}

TEST_F(ReportPageStorage, ATypedPaneWithoutContentIsRefusedAndNothingIsSaved)
{
    CTestPageManager page;
    page.SetReportName("Unfinished");
    // Only the type is set; the pane still has no content, and that is what the save has to
    // refuse. The other panes stay untyped and need none.
    page.Panes()[2].m_nContentType = CONTENT_IMAGE;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Content must be defined for each pane that has an assigned content type.", IDOK);
    long id = -1;
    CString name;
    EXPECT_FALSE(page.SaveToDB(false, id, name));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Unfinished'"), "0");
}

TEST_F(ReportPageStorage, ADatabaseErrorRollsTheWholeSaveBackAndThePageStaysDirty)
{
    // The trigger refuses image panes only. The text pane comes first in the page, so the failure
    // is meant to arrive when part of the save has been written, and the rollback has something to
    // undo.
    s_database->Execute("CREATE OR REPLACE FUNCTION tsyapp.refuse_panes() RETURNS trigger LANGUAGE plpgsql AS"
                        " $$ BEGIN IF NEW.content_type = 1 THEN RAISE EXCEPTION 'no images here'; END IF;"
                        " RETURN NEW; END $$;"
                        "CREATE TRIGGER refuse_panes BEFORE INSERT ON tsyapp.printpanes FOR EACH ROW EXECUTE"
                        " FUNCTION tsyapp.refuse_panes()");
    // The count is taken before the save; a text row surviving the rollback would raise it.
    const std::string texts = Query("SELECT count(*) FROM tsyapp.overflds");
    CTestPageManager page;
    page.SetReportName("Refused Page");
    page.Panes() = {TextPane(0, 1, 0, 0.5), MakePane(0, 1, 0.5, 1, CONTENT_IMAGE)};
    page.Panes()[1].m_strImagePath = "/p/b.png";
    // Set by hand, so that the check after the failed save shows the flag was kept and not merely
    // never set.
    page.SetDirty(1);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("no images here", IDOK);
    long id = -1;
    CString name;
    EXPECT_FALSE(page.SaveToDB(false, id, name));
    EXPECT_EQ(page.GetDirty(), 1);
    // The header's new id is void after the rollback, so the manager must still count as not
    // stored.
    EXPECT_EQ(page.GetReportID(), -1);
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Refused Page'"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.overflds"), texts) << "the text row went with the rollback";
}

TEST_F(ReportPageStorage, ASaveNeverTouchesAnotherOwnersPageOfTheSameName)
{
    // Page 91 has the name the test is about to save but belongs to user 2. A save that looked for
    // the name alone would find it and replace its panes.
    s_database->Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES"
                        " (91, 14, 'Shared Name', 2);"
                        "INSERT INTO tsyapp.printpanes (printpanes_id, report_id, content_type, bookmark_id, overflds_id,"
                        " image_filepath, left_margin, right_margin, top_margin, bottom_margin) VALUES"
                        " (9101, 91, -1, -1, -1, '', 0, 1000, 0, 1000)");
    CTestPageManager page;
    page.SetReportName("Shared Name");
    page.SetDirty(1);
    long id = -1;
    CString name;
    ASSERT_TRUE(page.SaveToDB(false, id, name)) << "saved for everybody";
    EXPECT_NE(id, 91);
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = 91"), "1");
    // Two pages may share a name when their owners differ, so the save adds a second header row.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Shared Name'"), "2");
    EXPECT_EQ(page.GetDirty(), 0);
}

TEST_F(ReportPageStorage, DeleteRemovesTextsThenPanesThenTheHeaderAndKeepsTheSavedViews)
{
    // A second page that is not deleted. It shows that the delete is limited to the page given and
    // does not clear texts or panes of others.
    CTestPageManager kept;
    kept.Panes() = {TextPane(0, 1, 0, 1)};
    CString keptName = "Kept Page";
    ASSERT_TRUE(kept.StoreReportPage(keptName, 3, -1));
    const std::string keptText =
        Query("SELECT overflds_id FROM tsyapp.printpanes WHERE report_id = " + std::to_string(kept.GetReportID()));
    ASSERT_FALSE(keptText.empty());
    CTestPageManager page;
    CPaneDef layout = MakePane(0, 1, 0.5, 1, CONTENT_LAYOUT_WINDOW);
    // The doomed page shows saved view 1, which is a row of the same table as the page's header.
    // The delete has to take the header without following this reference.
    layout.m_strBookmarkId = "1";
    page.Panes() = {TextPane(0, 1, 0, 0.5), layout};
    CString name = "Doomed Page";
    ASSERT_TRUE(page.StoreReportPage(name, 3, -1));
    const long id = page.GetReportID();
    // The text's id is read while its pane still exists; once the panes are deleted there is no
    // way from the page to it.
    const std::string text = Query("SELECT overflds_id FROM tsyapp.printpanes WHERE content_type = 0 AND report_id = " + std::to_string(id));
    ASSERT_FALSE(text.empty());
    // The texts are found through the pane rows, so they must go first.
    ASSERT_TRUE(page.DeleteAllPanes(id));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.overflds WHERE overflds_id = " + text), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = " + std::to_string(id)), "0");
    // The header goes last, when no pane row refers to the page any more.
    ASSERT_TRUE(page.DeleteReport(id));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE bookmark_id = " + std::to_string(id)), "0");
    EXPECT_EQ(Query("SELECT mark_name FROM tsyapp.bookmark WHERE bookmark_id = 1"), "Section Front View");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.overflds WHERE overflds_id = " + keptText), "1") << "other pages' texts stay";
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printpanes WHERE report_id = " + std::to_string(kept.GetReportID())), "1");
}

}  // namespace
