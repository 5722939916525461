// The record grid of the add dialogs on a real request: one row per shown field definition,
// titles with their units, the value cells by field kind, and typed values stored into the
// request's item (a lookup text as its key; a text that does not convert not at all).
#include "managers/IEGridWnd.h"

#include "GridCfg.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "Request.h"
#include "SchemaMapping.h"

#include "CellControls.h"
#include "Preference.h"
#include "SceneviewModule.h"

#include "GXInit.h"
#include "afxdlgs.h"
#include "GXResourceIds.h"
#include "NumericEditControl.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "WindowPictures.h"

#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

namespace {

WORD SectionField(int app)
{
    const WORD id = CFieldIdConv::AppField2MapField(app, static_cast<HL_TYPE>(7), 0x2);
    EXPECT_NE(id, 0) << app;
    return id;
}


// The grid with the kit's drag and tracking hooks open to the test.
class HookedGrid : public CIEGridWnd {
public:
    using CIEGridWnd::OnLButtonDblClkRowCol;
    using CIEGridWnd::OnSelDragRowsDrop;
    using CIEGridWnd::OnTrackRowHeight;
};

class IEGrid : public OwnDatabaseTest {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        m_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_resources, m_resources);
        testsupport::LogOnTo(*s_database, "oxel_iegrid");
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Record", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 420, 300), nullptr, 0));
        m_pGrid = std::make_unique<HookedGrid>();
        ASSERT_TRUE(m_pGrid->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 400, 280), &m_parent, 323));
        m_pGrid->SetPromptOnMasterChanges(0);

        // The layout: name, version, a hidden record type, a width in metres, a read-only
        // area and the orientation lookup.
        m_cfg = std::make_unique<CGridCfg>(7, 20);
        Add(67, "POG Code", 1);
        Add(2, "Version", 1);
        Add(903, "Record Type", 0);
        Add(69, "Segment Width", 1);
        Add(63, "Used Area", 1);
        Add(102, "Orientation", 1);
        m_cfg->GetFieldDef(6)->GetLookupMap() = {{3, "Right"}, {1, "left"}, {2, "Center"}, {4, ""}};
    }
    void TearDown() override
    {
        if (m_pGrid)
            m_pGrid->DestroyWindow();
        m_pGrid.reset();
        m_requests.clear();
        m_parent.DestroyWindow();
        m_app.reset();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_resources, m_resources);
    }
    void Add(int app, const char* title, int shown)
    {
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(SectionField(app));
        pDef->SetFieldTitle(title);
        pDef->SetFieldShow(shown);
        if (app == 69)
            pDef->SetFieldFormat(static_cast<FMT_TYPE>(10));
        m_cfg->AddFieldDef(std::move(pDef));
    }
    // An empty request on the global document; the grid only borrows it.
    CRequest* OwnRequest()
    {
        m_requests.push_back(std::make_unique<CRequest>(m_app->GetGlobalDocument()));
        return m_requests.back().get();
    }
    // A new planogram's request: one add item with the record type preset.
    CRequest* NewRequest()
    {
        CRequest* pRequest = OwnRequest();
        pRequest->AppendAddItem(PLANE_LOCATION, static_cast<HL_TYPE>(7), 0x2, nullptr);
        CDV type(DV_TEXT);
        type.SetString("M");
        pRequest->SetNewValue(0, SectionField(903), &type);
        return pRequest;
    }
    std::string NewValue(CRequest& request, int app)
    {
        if (!request.HasNewField(0, SectionField(app)))
            return "<none>";
        CDV value;
        request.GetNewValue(0, SectionField(app), &value);
        return testsupport::Str(value.GetText());
    }
    void Type(ROWCOL row, WORD control, const char* text)
    {
        m_pGrid->SetFocus();
        m_pGrid->SetCurrentCell(row, 1);
        // The first key opens the cell's editor as the user's typing does.
        testsupport::PressKey(static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(text[0]))));
        testsupport::TypeText(*m_pGrid, control, text);
        m_pGrid->TransferCurrentCell();
        testsupport::PumpMessages();
    }

    HINSTANCE m_resources = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
    CWnd m_parent;
    std::unique_ptr<HookedGrid> m_pGrid;
    std::unique_ptr<CGridCfg> m_cfg;
    std::vector<std::unique_ptr<CRequest>> m_requests;
};

TEST_F(IEGrid, RowsFollowTheShownDefinitionsWithTheirUnitsAndCellKinds)
{
    m_pGrid->SetCurrentCfg(m_cfg.get());
    m_pGrid->SetReadOnly(FALSE);
    m_pGrid->SetRequest(NewRequest(), m_cfg.get());

    // Definition 0 has no row; the hidden record type keeps its row, hidden.
    ASSERT_EQ(m_pGrid->GetRows(), 6);
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(1, 0)), "POG Code");
    EXPECT_TRUE(m_pGrid->IsRowHidden(3));
    EXPECT_FALSE(m_pGrid->IsRowHidden(1));
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(4, 0)), "Segment Width (ft.)");

    CGXStyle style;
    m_pGrid->ComposeStyleRowCol(1, 1, &style);
    EXPECT_EQ(style.GetControl(), GX_IDS_CTRL_EDIT);
    m_pGrid->ComposeStyleRowCol(2, 1, &style);
    EXPECT_EQ(style.GetControl(), GX_IDS_CTRL_NUMERICEDIT);
    CGXStyle area;
    m_pGrid->ComposeStyleRowCol(5, 1, &area);
    EXPECT_EQ(area.GetControl(), GX_IDS_CTRL_STATIC);
    EXPECT_TRUE(area.GetReadOnly());
    EXPECT_EQ(area.GetInterior().GetColor(), RGB(192, 192, 192));
    // The lookup's choices sorted without case, the empty entry left out.
    CGXStyle orientation;
    m_pGrid->ComposeStyleRowCol(6, 1, &orientation);
    EXPECT_EQ(orientation.GetControl(), 51699);
    EXPECT_EQ(testsupport::Str(orientation.GetChoiceList()), "Center\nleft\nRight\n");

    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 0);  // the preset record type is a new field
    // The columns fill the grid's width.
    CRect client;
    m_pGrid->GetClientRect(&client);
    m_pGrid->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    EXPECT_EQ(m_pGrid->GetColWidth(0) + m_pGrid->GetColWidth(1), client.Width());

    testsupport::PumpMessages();
    testsupport::SaveScreenshot(m_parent, "iegrid-rows");
}

TEST_F(IEGrid, TypedValuesGoIntoTheRequestAndALookupStoresItsKey)
{
    m_pGrid->SetCurrentCfg(m_cfg.get());
    m_pGrid->SetReadOnly(FALSE);
    CRequest* pRequest = NewRequest();
    m_pGrid->SetRequest(pRequest, m_cfg.get());

    Type(1, GX_IDS_CTRL_EDIT, "NEW-POG");
    EXPECT_EQ(NewValue(*pRequest, 67), "NEW-POG");
    EXPECT_EQ(m_pGrid->IsModified(), 1);

    Type(2, GX_IDS_CTRL_NUMERICEDIT, "3");
    EXPECT_EQ(NewValue(*pRequest, 2), "3");

    // The display text of the orientation becomes its key.
    m_pGrid->SetControlTextRowCol(6, 1, "Right");
    EXPECT_EQ(NewValue(*pRequest, 102), "3");
    // A text that is no choice stores nothing.
    m_pGrid->SetControlTextRowCol(6, 1, "Upside");
    EXPECT_EQ(NewValue(*pRequest, 102), "3");
    // A read-only field is left alone.
    m_pGrid->SetControlTextRowCol(5, 1, "12");
    EXPECT_EQ(NewValue(*pRequest, 63), "<none>");

    // Populated again, the stored values show, the lookup by its text.
    m_pGrid->PopulateGrid();
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(1, 1)), "NEW-POG");
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(6, 1)), "Right");
}

TEST_F(IEGrid, ALayoutOfOnlyTheHeaderGivesNoRowsAndAReadOnlyGridStoresNothing)
{
    CGridCfg empty(7, 20);
    m_pGrid->SetCurrentCfg(&empty);
    CRequest* pRequest = OwnRequest();
    m_pGrid->SetRequest(pRequest, &empty);
    EXPECT_EQ(m_pGrid->GetRows(), 0);
    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 1);

    m_pGrid->SetCurrentCfg(m_cfg.get());
    pRequest->AppendAddItem(PLANE_LOCATION, static_cast<HL_TYPE>(7), 0x2, nullptr);
    m_pGrid->PopulateGrid();
    m_pGrid->SetControlTextRowCol(1, 1, "NOT-STORED");
    EXPECT_EQ(NewValue(*pRequest, 67), "<none>");
    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 1);
}

TEST(IEGridFormats, NumericFormatsAndUnitSuffixes)
{
    const char pound = static_cast<char>(0xA3);
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetNumericFormat(2, 3, pound)), std::string(1, pound) + " %1.2f");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetNumericFormat(2, 17, '$')), "$%1.2f");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetNumericFormat(0, 4, '$')), "%1.0f%%");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetNumericFormat(12, 5, '$')), "%1.3f");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetUnitSuffix(10, TRUE)), "(m.)");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetUnitSuffix(14, FALSE)), "(ft.)");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetUnitSuffix(9, TRUE)), "(mm.)");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetUnitSuffix(13, FALSE)), "(in.)");
    EXPECT_EQ(testsupport::Str(CIEGridWnd::GetUnitSuffix(8, FALSE)), "");
}

}  // namespace

namespace {

TEST_F(IEGrid, DraggedRowsTakeTheirDefinitionsAlongAndHiddenRowsKeepTheirHeight)
{
    m_pGrid->SetCurrentCfg(m_cfg.get());
    m_pGrid->SetReadOnly(FALSE);
    m_pGrid->SetRequest(NewRequest(), m_cfg.get());
    EXPECT_FALSE(m_pGrid->OnTrackRowHeight(3));
    EXPECT_TRUE(m_pGrid->OnTrackRowHeight(1));

    // Rows 1 and 2 dropped at 4, and row 6 at 1: rows and definitions stay in one order.
    ASSERT_TRUE(m_pGrid->OnSelDragRowsDrop(1, 2, 4));
    ASSERT_TRUE(m_pGrid->OnSelDragRowsDrop(6, 6, 1));
    for (ROWCOL row = 1; row <= 6; ++row) {
        if (m_pGrid->IsRowHidden(row))
            continue;
        const std::string title = testsupport::Str(m_cfg->GetFieldDef(static_cast<int>(row))->GetFieldTitle());
        EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(row, 0)).rfind(title, 0), 0u) << row;
    }
    EXPECT_EQ(testsupport::Str(m_cfg->GetFieldDef(1)->GetFieldTitle()), "Orientation");
    EXPECT_EQ(testsupport::Str(m_cfg->GetFieldDef(5)->GetFieldTitle()), "POG Code");
    EXPECT_EQ(m_cfg->GetFieldDef(2)->GetFieldShow(), 0);
    EXPECT_TRUE(m_pGrid->IsRowHidden(2));
    // Past the definitions nothing moves.
    EXPECT_FALSE(m_cfg->MoveFieldDefs(5, 6, 6));
    EXPECT_FALSE(m_cfg->MoveFieldDefs(0, 1, 2));
}

}  // namespace

namespace {

WORD ProductField(int app)
{
    const WORD id = CFieldIdConv::AppField2MapField(app, static_cast<HL_TYPE>(10), 0x1);
    EXPECT_NE(id, 0) << app;
    return id;
}

COLORREF PixelAt(const QImage& picture, CPoint p)
{
    const QRgb c = picture.pixel(p.x, p.y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Whether any pixel inside the rectangle is of the colour.
bool AnyOf(const QImage& picture, const CRect& rect, COLORREF colour)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (PixelAt(picture, CPoint(x, y)) == colour)
                return true;
    return false;
}

// Whether any pixel inside the rectangle (its edges left out) is dark.
bool AnyDark(const QImage& picture, const CRect& rect)
{
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
        for (int x = rect.left + 1; x < rect.right - 1; ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                return true;
    return false;
}

TEST_F(IEGrid, ColourImageAndLineShapeCellsDrawWhatTheirValuesNameAndADoubleClickChoosesTheColour)
{
    // A product's colour, front image, front line shape and a back image that is not there.
    const auto folder = std::filesystem::temp_directory_path() / ("iegrid-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString((folder / "front.png").string()), "PNG"));
    std::ofstream(folder / "cross.shp") << "0 0 10 10\n0 10 10 0\n";
    ASSERT_TRUE(SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr));
    CPreference::WriteSetting("IMAGES_PATH", (folder.string() + "/").c_str());
    CPreference::WriteSetting("LINESHAPES_PATH", folder.string().c_str());

    CGridCfg cfg(10, 20);
    for (const auto& [app, title] : {std::pair{13, "Colour"}, std::pair{17, "Width"}, std::pair{49, "Front Image"},
                                     std::pair{55, "Front Line Shape"}, std::pair{50, "Back Image"}}) {
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(ProductField(app));
        pDef->SetFieldTitle(title);
        pDef->SetFieldShow(1);
        cfg.AddFieldDef(std::move(pDef));
    }
    m_pGrid->SetCurrentCfg(&cfg);
    m_pGrid->SetReadOnly(FALSE);
    CRequest* pRequest = OwnRequest();
    pRequest->AppendAddItem(PLANE_LOCATION, static_cast<HL_TYPE>(10), 0x1, nullptr);
    const auto set = [&](int app, const char* text) {
        CDV value(app == 13 ? DV_LONG : DV_TEXT);
        value.SetText(text);
        pRequest->SetNewValue(0, ProductField(app), &value);
    };
    set(13, "3302600");  // RGB(200, 100, 50)
    set(49, "front.png");
    set(55, "cross.shp");
    set(50, "missing.png");
    m_pGrid->SetRequest(pRequest, &cfg);
    for (ROWCOL row = 1; row <= 5; ++row)
        m_pGrid->SetRowHeight(row, row, 40);

    CGXStyle style;
    m_pGrid->ComposeStyleRowCol(1, 1, &style);
    EXPECT_EQ(style.GetControl(), IDS_CTRL_COLORBOX);
    EXPECT_EQ(testsupport::Str(style.GetValue()), "3302600");
    for (ROWCOL row : {3u, 4u, 5u}) {
        m_pGrid->ComposeStyleRowCol(row, 1, &style);
        EXPECT_EQ(style.GetControl(), 20011) << row;
    }
    // The current cell elsewhere: every picture cell draws its picture.
    m_pGrid->SetCurrentCell(2, 1);
    testsupport::PumpMessages();
    const QImage image = testsupport::ClientPicture(*m_pGrid);
    testsupport::SaveScreenshot(m_parent, "iegrid-pictures");
    CRect swatch = m_pGrid->CalcRectFromRowCol(1, 1, 1, 1);
    EXPECT_EQ(PixelAt(image, swatch.CenterPoint()), RGB(200, 100, 50));
    EXPECT_TRUE(AnyOf(image, m_pGrid->CalcRectFromRowCol(3, 1, 3, 1), RGB(0, 0, 255))) << "the front picture";
    const CRect shape = m_pGrid->CalcRectFromRowCol(4, 1, 4, 1);
    EXPECT_TRUE(AnyDark(image, shape)) << "the cross's lines";
    EXPECT_FALSE(AnyOf(image, shape, RGB(0, 0, 255)));
    const CRect missing = m_pGrid->CalcRectFromRowCol(5, 1, 5, 1);
    EXPECT_TRUE(AnyDark(image, missing)) << "the missing picture's name is written";
    EXPECT_FALSE(AnyOf(image, missing, RGB(0, 0, 255)));

    // The colour dialog starts from the item's colour; the choice is shown and stored.
    testsupport::DialogScript script;
    COLORREF offered = 0;
    script.OnDialog(0, [&](CDialog& d) {
        offered = static_cast<CColorDialog&>(d).m_cc.rgbResult;
        testsupport::ChooseColor(d, RGB(10, 20, 30));
    });
    EXPECT_TRUE(m_pGrid->OnLButtonDblClkRowCol(1, 1, 0, CPoint(0, 0)));
    EXPECT_EQ(offered, RGB(200, 100, 50));
    CDV colour;
    ASSERT_TRUE(pRequest->GetNewValue(0, ProductField(13), &colour));
    EXPECT_EQ(testsupport::Str(colour.GetText()), std::to_string(RGB(10, 20, 30)));
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(1, 1)), std::to_string(RGB(10, 20, 30)));

    m_pGrid->DestroyWindow();
    m_pGrid.reset();
    SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
    CPreference::WriteSetting("IMAGES_PATH", "");
    CPreference::WriteSetting("LINESHAPES_PATH", "");
    std::filesystem::remove_all(folder);
}

}  // namespace

// The grid showing a section of the global document: read-only it shows the cell's values;
// editable, typed values go into a change request of the cell, applied on the document.
TEST_F(IEGrid, ACellsValuesAreShownAndEditedInOneRequestAppliedOnTheDocument)
{
    // The section's code and version are read with every section cell.
    const std::string fields = std::to_string(SectionField(67)) + ", " + std::to_string(SectionField(2));
    s_database->Execute("DELETE FROM tsydata.lv7loc WHERE lv7loc_id = 7901;"
                        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, version_id, record_type)"
                        " VALUES (7901, 'SEC-7901', 3, 'M');"
                        "UPDATE tsyapp.map_fields SET default_field = 1 WHERE field_id IN (" + fields + ")");
    testsupport::LoadMap(*m_app, m_map);
    const CCubeCell* pSection = m_app->GetGlobalDocument()->GetCell(HL_SECTION, ENTITY_LOCATION, "7901", 1);
    ASSERT_NE(pSection, nullptr);
    auto shown = [&](int app) {
        CDV value;
        return pSection->GetValue(SectionField(app), &value) ? testsupport::Str(value.GetText()) : std::string("<none>");
    };
    m_pGrid->SetReadOnly(TRUE);
    m_pGrid->SetCubeCell(pSection, m_cfg.get());
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(1, 1)), "SEC-7901");
    EXPECT_EQ(testsupport::Str(m_pGrid->GetValueRowCol(2, 1)), "3");
    EXPECT_EQ(m_pGrid->GetRequest(), nullptr) << "browsing makes no request";

    m_pGrid->SetReadOnly(FALSE);
    m_pGrid->SetCubeCell(pSection, m_cfg.get());
    ASSERT_NE(m_pGrid->GetRequest(), nullptr);
    ASSERT_EQ(m_pGrid->GetRequest()->GetCount(), 1);
    EXPECT_EQ(m_pGrid->GetRequest()->GetOldCell(0), pSection);
    Type(1, GX_IDS_CTRL_EDIT, "SEC-RENAMED");
    Type(2, GX_IDS_CTRL_NUMERICEDIT, "4");
    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 0);
    EXPECT_EQ(shown(67), "SEC-7901") << "nothing reaches the cell before the apply";

    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    ASSERT_EQ(m_pGrid->ApplyChanges(pDoc), 1);
    EXPECT_EQ(shown(67), "SEC-RENAMED");
    EXPECT_EQ(shown(2), "4");
    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 1);
    EXPECT_EQ(m_pGrid->IsModified(), 0);
    // Applied outside any view, the edit joins no undo history (a view's command would).
    EXPECT_EQ(pDoc->GetHistory()->GetUndoCommand(), nullptr);

    // Cleared values are gone from the request.
    m_pGrid->CreateChangeRequest();
    Type(1, GX_IDS_CTRL_EDIT, "DROPPED");
    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 0);
    m_pGrid->ClearChanges();
    EXPECT_EQ(m_pGrid->IsRequestEmpty(), 1);
    EXPECT_EQ(m_pGrid->ApplyChanges(pDoc), 0) << "nothing to apply";
    EXPECT_EQ(shown(67), "SEC-RENAMED");
    s_database->Execute("DELETE FROM tsydata.lv7loc WHERE lv7loc_id = 7901;"
                        "UPDATE tsyapp.map_fields SET default_field = 0 WHERE field_id IN (" + fields + ")");
}
