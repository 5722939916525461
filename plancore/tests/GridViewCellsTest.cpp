// The base grid view's cells in the database editor over the product master of a real
// database, read back from the window's pixels under the offscreen platform: grey read-only
// cells, the header row's height, colour swatches and product images, and the text of
// values that draw no picture.
#include "dbviews/DbGridView.h"

#include "CellControls.h"
#include "GridFields.h"
#include "SceneviewModule.h"

#include "Preference.h"

#include "BoxRecorder.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "GXRange.h"

#include "afxwin.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// The suite shares one database made from the bare schema, and SetUp refills the product and
// configuration tables, so each test starts from the same two products and five columns.
class GridViewCells : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // User 1041 and group 41 return in the command line given to OpenApp, so these ids and
        // that text must change together.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (41, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1041, 'PLANNER41', 41);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES"
            " (41, 7, 2, 1)");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("gridviewcells-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // A picture of one flat colour reads as pure blue at its centre however it is scaled into
        // the cell.
        QImage blue(40, 40, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 255));
        ASSERT_TRUE(blue.save(QString::fromStdString((m_folder / "apple.png").string()), "PNG"));
        // lv10merch carries lv10mast_id, so it is emptied before the masters. Apple has a picture
        // that exists and the colour 255, red; Bread has a picture name that loads nothing and the
        // colour 65280, green.
        s_database->Execute(
            "DELETE FROM tsydata.lv10cat; DELETE FROM tsydata.lv10merch; DELETE FROM tsydata.lv10mast;"
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name, price, loc_color, front_image) VALUES"
            " (1, 'Apple', 1.5, 255, 'apple.png'), (2, 'Bread', 2.25, 65280, 'no-such-picture.png');"
            // The product list reads the merchandise table beside the masters.
            "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1)");
        OpenApp(*s_database, "oxel_gridviewcells", "planner pw 1041 41 dsn u p");
        // The module's entry point is called by hand, so TearDown has to make the matching detach
        // call.
        ASSERT_TRUE(SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr));
        // The image fields hold bare file names, and the folder set here ends in a slash.
        CPreference::WriteSetting("IMAGES_PATH", (m_folder.string() + "/").c_str());
        // Leaves set 9301 as the only configuration, in place before OpenEditor creates the view.
        // The field positions are the column numbers used in the tests: 1 Name, 2 Retail Price, 3
        // Case Pack, 4 Colour, 5 Front Image.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
            "(9301, 'Editor', 7, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width) "
            "VALUES (9301, 10, 1, " + std::to_string(Fid(29, 10, 1)) + ", 'Name', 12), (9301, 10, 2, " +
            std::to_string(Fid(985, 10, 1)) + ", 'Retail Price of the Product', 8), (9301, 10, 3, " +
            std::to_string(Fid(983, 10, 1)) + ", 'Case Pack', 10), (9301, 10, 4, " +
            std::to_string(Fid(13, 10, 1)) + ", 'Colour', 8), (9301, 10, 5, " + std::to_string(Fid(49, 10, 1)) +
            ", 'Front Image', 12)");
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the windows close while the module is still attached, and
        // the pictures go last.
        CloseApp();
        SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
        fs::remove_all(m_folder);
    }

    CDbGridView* OpenEditor()
    {
        SendCommandSilently(160);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        auto* pGrid = pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
        // Lets pending events run, so the window is laid out before a test reads rectangles or
        // pixels.
        testsupport::ProcessPendingEvents();
        return pGrid;
    }
    static ROWCOL RowOf(CDbGridView& grid, const char* name)
    {
        // Row 0 is the header, so the search starts at 1 and 0 can mean that the name was not
        // found. Column 1 holds the name.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (grid.GetValueRowCol(r, 1) == name)
                return r;
        return 0;
    }
    // Converts channel by channel because QRgb keeps blue in the lowest byte and COLORREF keeps
    // red there; comparing the raw numbers would swap the two.
    static COLORREF At(const QImage& image, CPoint p)
    {
        const QRgb c = image.pixel(p.x, p.y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // The right and bottom edges are excluded, as in any CRect. Below 100 counts as dark, so black
    // text is found while the 192 grey of read-only cells is not.
    static bool HasDarkPixel(const QImage& image, const CRect& rect)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }

    fs::path m_folder;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(GridViewCells, ColoursShowAsSwatchesAndImagesAsPicturesOrTheirNames)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    const ROWCOL bread = RowOf(*pGrid, "Bread");
    ASSERT_NE(apple, 0u) << pGrid->GetRowCount() << " rows, first " << pGrid->GetValueRowCol(1, 1);
    ASSERT_NE(bread, 0u);
    // The control follows from the kind of field: a colour, an image and a plain text each get
    // their own.
    EXPECT_EQ(pGrid->LookupStyleRowCol(apple, 4).GetControl(), IDS_CTRL_COLORBOX);
    EXPECT_EQ(pGrid->LookupStyleRowCol(apple, 5).GetControl(), IDS_CTRL_IMAGEDISPLAY);
    EXPECT_EQ(pGrid->LookupStyleRowCol(apple, 1).GetControl(), IDS_CTRL_FULLSELEDIT);
    pGrid->SetRowHeight(1, pGrid->GetRowCount(), 40);
    // Moves the current cell to the price column, away from the cells whose pixels are read.
    pGrid->SetCurrentCell(bread, 2);
    const QImage image = testsupport::ClientPicture(*pGrid);
    testsupport::SaveScreenshot(*pGrid, "gridview-cells");

    // The colour 255 as a red swatch framed in black, inset by a tenth of the cell.
    const CRect cell = pGrid->CalcRectFromRowCol(apple, 4, apple, 4);
    CRect swatch(cell.left, cell.top + 1, cell.right - 1, cell.bottom - 1);  // inside the grid lines
    // Integer tenths on each side: a cell 40 high has 38 inside the grid lines, loses 3 at the top
    // and 3 at the bottom, and leaves a swatch 32 high.
    swatch.DeflateRect(swatch.Width() / 10, swatch.Height() / 10);
    EXPECT_EQ(At(image, swatch.CenterPoint()), RGB(255, 0, 0));
    EXPECT_EQ(At(image, CPoint(swatch.left, swatch.CenterPoint().y)), RGB(0, 0, 0)) << "the frame";
    // A CRect's bottom lies just outside it, so bottom - 1 is the last row of the frame, whereas
    // left is already its first column.
    EXPECT_EQ(At(image, CPoint(swatch.CenterPoint().x, swatch.bottom - 1)), RGB(0, 0, 0)) << "the frame";
    const CRect green = pGrid->CalcRectFromRowCol(bread, 4, bread, 4);
    EXPECT_EQ(At(image, green.CenterPoint()), RGB(0, 255, 0));

    // The product's picture from the images folder; a name that loads nothing shows as text.
    const CRect picture = pGrid->CalcRectFromRowCol(apple, 5, apple, 5);
    EXPECT_EQ(At(image, picture.CenterPoint()), RGB(0, 0, 255));
    const CRect missing = pGrid->CalcRectFromRowCol(bread, 5, bread, 5);
    // Not blue rules out a picture left over from the other row, and the dark pixels below show
    // that the cell is not simply blank.
    EXPECT_NE(At(image, missing.CenterPoint()), RGB(0, 0, 255));
    EXPECT_TRUE(HasDarkPixel(image, missing)) << "the name is written";

    // A colour box on a field that is no colour writes the field's text.
    pGrid->SetStyleRange(CGXRange(apple, 1), CGXStyle().SetControl(IDS_CTRL_COLORBOX));
    const QImage text = testsupport::ClientPicture(*pGrid);
    const CRect name = pGrid->CalcRectFromRowCol(apple, 1, apple, 1);
    EXPECT_TRUE(HasDarkPixel(text, name));
    CRect nameSwatch(name.left, name.top + 1, name.right - 1, name.bottom - 1);
    nameSwatch.DeflateRect(nameSwatch.Width() / 10, nameSwatch.Height() / 10);
    // A name taken for the number 0 would fill the swatch with black, so the centre must be any
    // other colour.
    EXPECT_NE(At(text, nameSwatch.CenterPoint()), RGB(0, 0, 0)) << "no swatch";
}

TEST_F(GridViewCells, AReadOnlyGridIsGreyAndTheHeaderRowFitsTheWrappedTitles)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL apple = RowOf(*pGrid, "Apple");
    pGrid->SetGridReadOnly(TRUE);
    const int header = pGrid->AutoSetRowHeight();
    // A product row serves as the measure of a single line of text.
    const int line = pGrid->GetRowHeight(1);
    EXPECT_EQ(pGrid->GetRowHeight(0), header);
    // Counted in characters, the title breaks into "Retail", "Price of", "the" and "Product". More
    // than twice the line height means that the row was sized for the wrapped text and not for one
    // line.
    EXPECT_GT(header, 2 * line) << "\"Retail Price of the Product\" wraps in a column of 8 characters";
    const QImage image = testsupport::ClientPicture(*pGrid);
    testsupport::SaveScreenshot(*pGrid, "gridview-readonly");
    // Only the first three columns are checked, since the other two draw a swatch and a picture
    // over their background.
    for (ROWCOL col = 1; col <= 3; ++col) {
        const CRect cell = pGrid->CalcRectFromRowCol(apple, col, apple, col);
        // The point lies near the upper right corner, inside the grid lines and clear of the text,
        // so it shows the bare background.
        EXPECT_EQ(At(image, CPoint(cell.right - 3, cell.top + 2)), RGB(192, 192, 192)) << col;
    }
}
