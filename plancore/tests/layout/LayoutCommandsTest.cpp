// The layout view's own commands sent as its menus send them, on the sample data set: Save
// Scene read back as a PNG and with Xerces, Mirror, the report forms, the display options, the
// pop-up menus' external functions, the enabling of items handled elsewhere, and the keyboard
// movement interval.
#include "LayoutTools.h"

#include "SetCMIValue.h"

#include "reportpages/CreateReportDlg.h"

#include "CommandHistory.h"
#include "Overlay.h"
#include "Request.h"
#include "Preference.h"
#include "TsyIntApi.h"

#include "BoxRecorder.h"
#include "TestEnvironment.h"

#include "afxdlgs.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture for the view's menu commands. It adds ways to ask whether an item is enabled, to set
// a selection without the mouse, to read the undo history and to script Save Scene's dialog.
class LayoutCommands : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutcommands", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        // These options are static and outlive the view, so a test that changes one would
        // otherwise hand it on to the next.
        CAppOptions::SetFillPage(FALSE);
        CAppOptions::SetAdjustment(FALSE);
        CAppOptions::SetMeasureToMetric(FALSE);
        // The stored interval is removed before the base class takes the application down, because
        // this needs the preferences and the database.
        ForgetInterval();
        // The recorded functions hold a reference to a vector local to their test, which no longer
        // exists here. An empty function takes the place of each.
        for (UINT id : m_registered)
            CTsyIntApi::RegisterExternFunc(id, {});
        LayoutTools::TearDown();
    }
    // No keyboard movement interval stored for anyone.
    static void ForgetInterval()
    {
        // Deleting the row alone is not enough: the preferences also live in memory, so they are
        // shut down and started again to forget the old value. The key is compared in upper case
        // to catch any spelling.
        s_sample->Execute("DELETE FROM tsyapp.userpref WHERE upper(key_1) = 'CURSOR_MVM_INT'");
        CPreference::Cleanup();
        CPreference::Initialize();
    }
    static bool Enabled(CLayout& view, UINT id, int* pCheck = nullptr)
    {
        layouttools::CCheckRecorder state(id);
        // This runs the view's update handler as a menu does before it opens. FALSE means an item
        // without a handler is not disabled for that reason, so the answer is the handler's own.
        state.DoUpdate(&view, FALSE);
        if (pCheck)
            *pCheck = state.m_nCheck;
        return state.m_bEnabled != FALSE;
    }
    static void Select(CLayout& view, const std::vector<const VObject*>& objects)
    {
        CSelectionManager& selection = view.GetSelectObjectList();
        // The old selection is cleared first, and the objects go in in the order given. That order
        // matters, since Mirror and the report form look at the first one.
        selection.UnselectObjects(true);
        for (const VObject* pObject : objects)
            selection.SelectObject(pObject);
        // The type is set by hand because no mouse selection took place to set it; commands may
        // ask for it as well as for the list.
        selection.m_SelectionType = objects.empty() ? SELECTION_NONE : SELECTION_CELLS;
    }
    static CUserCommand* UndoCommand()
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        // Null stands for no document, no history or nothing to undo. The tests read it as proof
        // that a command applied nothing.
        return pDoc && pDoc->GetHistory() ? pDoc->GetHistory()->GetUndoCommand() : nullptr;
    }
    static std::vector<std::string> Units(CUserCommand* pCommand)
    {
        std::vector<std::string> names;
        // The list is walked from its tail to its head, so the names come out last unit first. A
        // null command gives an empty list, not a crash.
        for (POSITION pos = pCommand ? pCommand->GetTailPosition() : nullptr; pos;)
            names.push_back(static_cast<LPCTSTR>(static_cast<CUnitCommandItem*>(pCommand->GetPrev(pos))->GetName()));
        return names;
    }
    // Save Scene with the typed file name, the command sent by the caller (the view's command
    // by default); the boxes it showed.
    std::vector<std::string> SaveScene(CLayout& view, const fs::path& file,
                                       const std::function<void()>& command = nullptr)
    {
        // The script must be in place before the command is sent, because the file dialog is modal
        // and is answered while the command runs.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [&](CDialog& dialog) {
            // The handler is registered for id 0, so the cast makes sure that the dialog it got is
            // really the file dialog.
            ASSERT_NE(dynamic_cast<CFileDialog*>(&dialog), nullptr);
            testsupport::ChooseFile(dialog, file.string());
        });
        // Message boxes are collected instead of shown. An empty result therefore means that the
        // command raised no objection.
        BoxRecorder boxes;
        // A caller can reach the command another way, such as through the context menu, and still
        // run under the same script and recorder.
        if (command)
            command();
        else
            view.SendMessage(WM_COMMAND, 33130);
        std::vector<std::string> texts;
        for (const auto& box : boxes.boxes)
            texts.push_back(testsupport::Str(box.text));
        return texts;
    }
    // xmllint reads the X3D file as well formed, and an outside X3D reader converts it without a
    // warning, the converted scene holding the node.
    static void ExpectOutsideReadersAccept(const fs::path& x3d, const char* node)
    {
        // Both readers are separate programs that have to be installed. If one cannot be started,
        // waiting for it returns false and the assertion stops the check there.
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QString::fromStdString(x3d.string())});
        ASSERT_TRUE(xmllint.waitForFinished(20000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
        QProcess converter;
        converter.start(QStringLiteral("tovrmlx3d"),
                        {QStringLiteral("--encoding"), QStringLiteral("xml"), QString::fromStdString(x3d.string())});
        ASSERT_TRUE(converter.waitForFinished(30000));
        EXPECT_EQ(converter.exitCode(), 0);
        // Warnings go to the error output while the exit code can still be 0, so the output has to
        // be empty as well.
        EXPECT_EQ(converter.readAllStandardError().toStdString(), "");
        EXPECT_NE(converter.readAllStandardOutput().indexOf(node), -1);
    }
    // An external function of the integration library that writes down its calls.
    struct ExternCall {
        UINT id;
        std::vector<DWORD> arguments;
        // Tells a call without an array from one with an empty array, as both leave the arguments
        // empty.
        bool withArray;
    };
    void RecordExternFunc(UINT id, std::vector<ExternCall>& calls)
    {
        // The id is noted so that TearDown can take the function out again.
        m_registered.push_back(id);
        CTsyIntApi::RegisterExternFunc(id, [&calls](UINT called, WPARAM wParam, LPARAM) {
            // The first parameter is the address of the argument array, or 0 for none. The values
            // are copied during the call, since the array belongs to the caller.
            ExternCall call{called, {}, wParam != 0};
            if (const auto* pArray = reinterpret_cast<const CDWordArray*>(wParam))
                for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
                    call.arguments.push_back(pArray->GetAt(i));
            calls.push_back(call);
            return 1;
        });
    }
    // Ids registered by the running test.
    std::vector<UINT> m_registered;
};

// Save Scene. ------------------------------------------------------------------------------

TEST_F(LayoutCommands, SaveSceneWritesThePictureOrTheX3DSceneAndRefusesTheRest)
{
    CLayout* pLayout = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->UsingTalu());
    Size(*pLayout, 640, 480);
    // The shot makes the view draw itself before its scene graph is asked for.
    Shot(*pLayout, "commands_scene");
    ASSERT_NE(pLayout->GetViewPort()->GetTaluSceneGraph(), nullptr);
    EXPECT_TRUE(Enabled(*pLayout, 33130));
    testsupport::TempDir folder;

    // Outside perspective: X3D is refused, and so is an extension no picture has.
    ASSERT_NE(pLayout->GetProjection(), 1);
    // Each refusal gives exactly one message and leaves no file behind. The name with X3D in
    // capitals shows that the extension is recognised in either case, because its message is the
    // one about perspective.
    struct Refusal {
        const char* name;
        const char* message;
    } refusals[] = {{"top.X3D", "X3D output is only supported in perspective view"},
                    {"notes.txt", "Invalid filename extension \nmust be either png, jpg, gif, or bmp"}};
    // Any projection other than 1 counts as outside perspective here; 6 is one of them.
    pLayout->SetProjection(6);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const fs::path file = folder.path() / refusal.name;
        EXPECT_EQ(SaveScene(*pLayout, file), std::vector<std::string>{refusal.message});
        EXPECT_FALSE(fs::exists(file));
    }

    // A picture of 1024 by 768 in the format of its extension, capitals or not.
    for (const char* name : {"scene.PNG", "scene.jpg", "scene.bmp"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder.path() / name;
        EXPECT_TRUE(SaveScene(*pLayout, file).empty());
        QImageReader reader(QString::fromStdString(file.string()));
        // The size is fixed by the command and does not follow the window, which was set to 640 x
        // 480.
        EXPECT_EQ(reader.size(), QSize(1024, 768));
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        // The layout is drawn on the background: more than one colour.
        EXPECT_NE(picture.pixel(512, 384), picture.pixel(2, 2));
    }
    // The extension in capitals still chose the PNG format.
    EXPECT_EQ(QImageReader(QString::fromStdString((folder.path() / "scene.PNG").string())).format(), "png");

    // In perspective the scene is written as X3D, which parses with its viewpoint and shapes.
    pLayout->SetProjection(1);
    const fs::path x3d = folder.path() / "scene.x3d";
    EXPECT_TRUE(SaveScene(*pLayout, x3d).empty());
    ASSERT_TRUE(fs::exists(x3d));
    using namespace xercesc;
    // Xerces has to be started before the first parser or string conversion and ended after the
    // last one.
    XMLPlatformUtils::Initialize();
    {
        // The inner block destroys the parser, and with it the document, before Xerces is
        // terminated. Destroyed later, it would use a library already shut down.
        XercesDOMParser parser;
        parser.parse(x3d.c_str());
        EXPECT_EQ(parser.getErrorCount(), 0u);
        DOMDocument* document = parser.getDocument();
        ASSERT_NE(document, nullptr);
        // The converted text is allocated by Xerces and has to be given back with its own release.
        // The same holds for the names converted below.
        char* root = XMLString::transcode(document->getDocumentElement()->getTagName());
        EXPECT_STREQ(root, "X3D");
        XMLString::release(&root);
        // Counts elements of one tag in the whole document, at any depth.
        const auto count = [&](const char* tag) {
            XMLCh* name = XMLString::transcode(tag);
            const XMLSize_t n = document->getElementsByTagName(name)->getLength();
            XMLString::release(&name);
            return n;
        };
        // The window's view projects orthographically, and so does the viewpoint a viewer opens
        // the scene at.
        EXPECT_EQ(count("OrthoViewpoint"), 1u);
        EXPECT_EQ(count("Viewpoint"), 0u);
        EXPECT_GT(count("Shape"), 6u) << "the planogram's fixtures and products";
        // The boxes with shelves and products flush with their faces are written as faces kept
        // apart from those inside them.
        EXPECT_GT(count("IndexedFaceSet"), 0u) << "the fixture drawn open";
        // It says what it is, and holds no shape without geometry.
        const auto attribute = [&](const char* name) {
            XMLCh* wide = XMLString::transcode(name);
            char* value = XMLString::transcode(document->getDocumentElement()->getAttribute(wide));
            // The text is copied into a string before the buffer is released, as the lambda
            // returns it afterwards.
            const std::string text = value;
            XMLString::release(&value);
            XMLString::release(&wide);
            return text;
        };
        EXPECT_EQ(attribute("profile"), "Immersive");
        EXPECT_EQ(attribute("version"), "3.3");
        EXPECT_EQ(count("head"), 1u);
        XMLCh* shapeName = XMLString::transcode("Shape");
        DOMNodeList* shapes = document->getElementsByTagName(shapeName);
        XMLString::release(&shapeName);
        // An empty Shape would still be well-formed XML, so the parser's error count cannot show
        // it. Each one needs at least one child element.
        for (XMLSize_t i = 0; i < shapes->getLength(); ++i)
            EXPECT_NE(static_cast<DOMElement*>(shapes->item(i))->getFirstElementChild(), nullptr) << "shape " << i;
    }
    XMLPlatformUtils::Terminate();
    ExpectOutsideReadersAccept(x3d, "<Shape");
}

// In image mode the products' pictures go with the scene: each a file beside it, named by a
// relative url of an ImageTexture, the same picture as in the images folder.
TEST_F(LayoutCommands, SaveSceneInImageModeWritesThePicturesBesideTheScene)
{
    testsupport::TempDir images, folder;
    // The names come back as one string joined with '|', each distinct name once, so one picture
    // is written for each name.
    const std::string names = s_sample->QueryValue("SELECT string_agg(DISTINCT front_image, '|') FROM tsydata.lv10mast");
    ASSERT_FALSE(names.empty());
    int written = 0;
    for (const QString& name : QString::fromStdString(names).split('|')) {
        QImage picture(16, 24, QImage::Format_RGB32);
        // The hue moves on by 37 for each picture: 0, 37, 74 and so on. As 37 and 360 share no
        // factor, no hue returns within 360 pictures, so a picture saved under the wrong name
        // shows up when the bytes are compared.
        picture.fill(QColor::fromHsv((written++ * 37) % 360, 200, 220));
        // The format is given explicitly, so the file is a PNG whatever extension the data set's
        // name has.
        ASSERT_TRUE(picture.save(QString::fromStdString((images.path() / name.toStdString()).string()), "PNG"));
    }
    const CString oldImages = CPreference::GetSetting("IMAGES_PATH", "");
    const int oldMode = CPreference::GetSetting("LAYOUT_VIEW_MODE_DEFAULT", 0);
    // Both settings must be written before the planogram is opened, since the new view takes its
    // mode from the default. The assertion on the view mode below confirms that it did.
    CPreference::WriteSetting("IMAGES_PATH", (images.path().string() + "/").c_str());
    CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", LAYOUT_VIEW_IMAGE);
    // The old settings are put back by a destructor, which also runs when a failed assertion
    // leaves the test early.
    struct Restore {
        CString images;
        int mode;
        ~Restore()
        {
            CPreference::WriteSetting("IMAGES_PATH", images);
            CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", mode);
        }
    } restore{oldImages, oldMode};

    CLayout* pLayout = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->UsingTalu());
    ASSERT_EQ(pLayout->GetViewMode(), LAYOUT_VIEW_IMAGE);
    Size(*pLayout, 640, 480);
    // Projection 1 is perspective, without which the X3D file would be refused.
    pLayout->SetProjection(1);
    Shot(*pLayout, "commands_scene_image");
    const fs::path x3d = folder.path() / "scene.x3d";
    EXPECT_EQ(SaveScene(*pLayout, x3d), std::vector<std::string>{});
    ASSERT_TRUE(fs::exists(x3d));

    std::vector<std::string> urls;
    using namespace xercesc;
    XMLPlatformUtils::Initialize();
    {
        // As above, the parser has to be gone before Xerces is terminated. The urls are copied
        // into strings, so they can be used after that.
        XercesDOMParser parser;
        parser.parse(x3d.c_str());
        EXPECT_EQ(parser.getErrorCount(), 0u);
        ASSERT_NE(parser.getDocument(), nullptr);
        XMLCh* tag = XMLString::transcode("ImageTexture");
        XMLCh* url = XMLString::transcode("url");
        DOMNodeList* textures = parser.getDocument()->getElementsByTagName(tag);
        for (XMLSize_t i = 0; i < textures->getLength(); ++i) {
            char* value = XMLString::transcode(static_cast<DOMElement*>(textures->item(i))->getAttribute(url));
            urls.push_back(value);
            XMLString::release(&value);
        }
        XMLString::release(&url);
        XMLString::release(&tag);
    }
    XMLPlatformUtils::Terminate();
    ASSERT_GE(urls.size(), 6u) << "the planogram's products are textured";
    // A file that cannot be opened gives an empty array. Two missing files would thus compare
    // equal, which is why the file is first shown to exist.
    const auto bytes = [](const fs::path& path) {
        QFile file(QString::fromStdString(path.string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // One quoted relative name: no folder, no scheme.
        ASSERT_GE(url.size(), 3u);
        ASSERT_EQ(url.front(), '"');
        // Takes the text between the first two quotes: "box.png" with its quotes becomes box.png
        // without them.
        const std::string name = url.substr(1, url.find('"', 1) - 1);
        EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos);
        ASSERT_TRUE(fs::exists(folder.path() / name));
        // Equal bytes mean the picture was copied as it stands, not decoded and saved again.
        EXPECT_EQ(bytes(folder.path() / name), bytes(images.path() / name));
        EXPECT_FALSE(QImage(QString::fromStdString((folder.path() / name).string())).isNull());
    }

    ExpectOutsideReadersAccept(x3d, "<ImageTexture");
}

TEST_F(LayoutCommands, SaveSceneIsDisabledAndDoesNothingOnTheGdiPath)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_FALSE(pLayout->UsingTalu());
    EXPECT_FALSE(Enabled(*pLayout, 33130));
    // No file dialog comes: an unscripted one would fail the test.
    testsupport::DialogScript none;
    // The command is sent although the item is disabled, to show that the handler itself also does
    // nothing without a scene graph.
    pLayout->SendMessage(WM_COMMAND, 33130);
    EXPECT_TRUE(none.Seen().empty());
}

// Mirror. ------------------------------------------------------------------------------

TEST_F(LayoutCommands, MirrorIsOneCommandOfAUnitPerObjectAndSkipsTheDrawingProgramsStores)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto fixtures = ObjectsAt(*pLayout, HL_SUBFIXTURE);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(fixtures.size(), 2u);
    ASSERT_FALSE(products.empty());

    // The selections show that the first object decides: a product in front disables the item, but
    // the same product behind a fixture does not.
    Select(*pLayout, {});
    EXPECT_FALSE(Enabled(*pLayout, 33012)) << "nothing selected";
    Select(*pLayout, {products[0]});
    EXPECT_FALSE(Enabled(*pLayout, 33012)) << "a product";
    Select(*pLayout, {products[0], fixtures[0]});
    EXPECT_FALSE(Enabled(*pLayout, 33012)) << "a product first";
    Select(*pLayout, {fixtures[0], products[0]});
    EXPECT_TRUE(Enabled(*pLayout, 33012));
    pLayout->m_bReadOnlyPlanogram = 1;
    EXPECT_FALSE(Enabled(*pLayout, 33012)) << "read-only";
    // A sent command does not pass through the menu's enabling, so only the handler's own check
    // can stop it here. The flag is taken back before the history is read.
    pLayout->SendMessage(WM_COMMAND, 33012);
    pLayout->m_bReadOnlyPlanogram = 0;
    EXPECT_EQ(UndoCommand(), nullptr) << "the handler asks the rights again";

    Select(*pLayout, {fixtures[0], fixtures[1]});
    pLayout->SendMessage(WM_COMMAND, 33012);
    CUserCommand* pMirror = UndoCommand();
    ASSERT_NE(pMirror, nullptr);
    EXPECT_EQ(std::string(pMirror->GetName()), "Mirror");
    // Two fixtures give two units inside one command, so a single undo takes both back.
    EXPECT_EQ(Units(pMirror), (std::vector<std::string>{"MirrorObject", "MirrorObject"}));
}

TEST_F(LayoutCommands, MirrorOfStoresDrawnInTheCadProgramAppliesNothing)
{
    CLayout* pLayout = OpenFromCatalogue(2, "D1", IDYES);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_STORE);
    const auto stores = ObjectsAt(*pLayout, HL_STORE);
    ASSERT_EQ(stores.size(), 2u);
    // The application's field number is turned into the id the cell uses at the store level, as
    // cells are written by that id.
    const WORD origin = CFieldIdConv::AppField2MapField(90, HL_STORE, ENTITY_LOCATION);
    const auto setOrigin = [&](const VObject* pStore, long value) {
        CDV dv(DV_LONG);
        dv.SetNum(value);
        // The value is written straight into the cell, past the document's requests. No command
        // enters the history that way, so the checks for a null undo command see only what Mirror
        // did.
        const_cast<CCubeCell*>(pStore->Cell())->SetValue(origin, &dv);
    };
    // The value 3 marks a store as coming from the drawing, and 0 takes the mark off. The three
    // rounds have one marked store alone, both marked, and one of two marked.
    setOrigin(stores[0], 3);
    Select(*pLayout, {stores[0]});
    EXPECT_FALSE(Enabled(*pLayout, 33012)) << "one store of the drawing";
    // Both of the drawing: nothing is applied, no command is left.
    setOrigin(stores[1], 3);
    // The item is enabled for several stores without a look at their origin; the handler skips the
    // marked ones. With both marked no unit remains, so no empty command may appear in the
    // history.
    Select(*pLayout, stores);
    EXPECT_TRUE(Enabled(*pLayout, 33012)) << "several: only products keep it off";
    pLayout->SendMessage(WM_COMMAND, 33012);
    EXPECT_EQ(UndoCommand(), nullptr);
    // One of the drawing among them: only the other is mirrored.
    setOrigin(stores[1], 0);
    pLayout->SendMessage(WM_COMMAND, 33012);
    ASSERT_NE(UndoCommand(), nullptr);
    // Both stores are still selected, but only the unmarked one gives a unit.
    EXPECT_EQ(Units(UndoCommand()), std::vector<std::string>{"MirrorObject"});
}

// Reports and display options. -------------------------------------------------------------

TEST_F(LayoutCommands, ReportFormsAreForTheFirstSelectedObjectElseTheRoot)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    // With a fixture selected the form is for the fixture level. With nothing selected it falls
    // back to the root of this planogram, a section.
    struct Case {
        std::vector<const VObject*> selection;
        HL_TYPE level;
    } cases[] = {{{fixtures[0]}, HL_FIXTURE}, {{}, HL_SECTION}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Select(*pLayout, c.selection);
        // Starts as no level, so a dialog that never opens fails the comparison.
        HL_TYPE offered = HL_NONE;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CCreateReportDlg::IDD, [&](CDialog& dialog) {
            offered = static_cast<CCreateReportDlg&>(dialog).m_level;
            // Cancelling ends the modal dialog once its level is known, and no report is made.
            dialog.EndDialog(IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 33013);
        EXPECT_EQ(offered, c.level);
    }
}

TEST_F(LayoutCommands, FillPagePrintSideViewAndSolidFixturesFollowTheirRules)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    int check = -1;
    // Fill Page: only at the product level seen from the front.
    ASSERT_EQ(pLayout->GetViewAngle(), LAYOUT_ANGLE_FRONT);
    EXPECT_TRUE(Enabled(*pLayout, 33025, &check));
    EXPECT_EQ(check, 0);
    // The option belongs to the application and not to the view, so it is read back from the
    // static options and reset in TearDown.
    pLayout->SendMessage(WM_COMMAND, 33025);
    EXPECT_TRUE(CAppOptions::FillPageOn());
    EXPECT_TRUE(Enabled(*pLayout, 33025, &check));
    EXPECT_EQ(check, 1);
    pLayout->SendMessage(WM_COMMAND, 32800);  // the top view
    EXPECT_FALSE(Enabled(*pLayout, 33025));
    // The front view is restored first, so that only the level can disable the item in the next
    // check.
    pLayout->SendMessage(WM_COMMAND, 32838);  // the front view again
    pLayout->OnDrillLevelChange(HL_SUBFIXTURE);
    EXPECT_FALSE(Enabled(*pLayout, 33025)) << "the fixture level";

    // Print Side View below the sections toggles the view's flag.
    EXPECT_TRUE(Enabled(*pLayout, 51718, &check));
    EXPECT_EQ(check, 0);
    // Unlike Fill Page, this flag is a member of the view.
    pLayout->SendMessage(WM_COMMAND, 51718);
    EXPECT_EQ(pLayout->m_bPrintSideView, 1);
    EXPECT_TRUE(Enabled(*pLayout, 51718, &check));
    EXPECT_EQ(check, 1);

    // Solid Fixtures at levels 9 and 10 outside the wire frame.
    EXPECT_TRUE(Enabled(*pLayout, 33026, &check));
    // Solid fixtures are on to begin with, so the item starts checked.
    EXPECT_EQ(check, 1);
    pLayout->SendMessage(WM_COMMAND, 32922);  // Frame
    EXPECT_FALSE(Enabled(*pLayout, 33026));
    // Back to the block view before the level changes, so that the wire frame is not what disables
    // the item.
    pLayout->SendMessage(WM_COMMAND, 32921);  // Block
    pLayout->OnDrillLevelChange(HL_FIXTURE);
    EXPECT_FALSE(Enabled(*pLayout, 33026)) << "the fixture level";
    EXPECT_TRUE(Enabled(*pLayout, 51718)) << "the fixtures stand below the section";
}

TEST_F(LayoutCommands, SolidFixturesLeaveTheMainAndBothSideViewsWithTheSameNewValue)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CLayout* pRight = OpenSideView(*pLayout, CLayout::LAYOUTPOS_RIGHT);
    CLayout* pLeft = OpenSideView(*pLayout, CLayout::LAYOUTPOS_LEFT);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pLeft, nullptr);
    // A side view that went its own way takes the main view's value first.
    pLeft->OnOptionsViewSolid();
    ASSERT_NE(pLeft->GetSolidFixtures(), pLayout->GetSolidFixtures());
    const int before = pLayout->GetSolidFixtures();
    pLayout->SendMessage(WM_COMMAND, 33026);
    for (CLayout* pView : {pLayout, pRight, pLeft}) {
        // Each view gets the opposite of the main view's old value. With 1 in the main view and 0
        // in the left one, all three end at 0.
        EXPECT_EQ(pView->GetSolidFixtures(), before ? 0 : 1);
        // Translucent while solid fixtures are off, on every object.
        const auto& objects = pView->GetViewPort()->VObjects();
        // Without objects the loop below would pass without checking anything.
        ASSERT_GT(objects.GetSize(), 0);
        for (int i = 0; i < objects.GetSize(); ++i)
            EXPECT_EQ(objects[i]->GetAttribute(VSA_TRANSLUCENT) != 0, before != 0);
    }
    // The second command brings all three back to the main view's first value, the left one too,
    // although it had started with the other.
    pLayout->SendMessage(WM_COMMAND, 33026);
    for (CLayout* pView : {pLayout, pRight, pLeft})
        EXPECT_EQ(pView->GetSolidFixtures(), before);
}

// The enabling of other items. -----------------------------------------------

TEST_F(LayoutCommands, ItemsHandledElsewhereAreEnabledByTheViewsState)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Overlays where they can be used: a planogram from the front.
    EXPECT_EQ(Enabled(*pLayout, 32913), pLayout->CanUseOverlays() != 0);
    EXPECT_TRUE(Enabled(*pLayout, 33017));
    // Code 32800 turns to the top view and 32838 back to the front, so the checks after them start
    // from the front again.
    pLayout->SendMessage(WM_COMMAND, 32800);
    EXPECT_FALSE(Enabled(*pLayout, 33017)) << "a planogram seen from the top";
    pLayout->SendMessage(WM_COMMAND, 32838);

    // The analysis windows: not for a single planogram.
    for (UINT id : {32936u, 32938u})
        EXPECT_EQ(Enabled(*pLayout, id), pLayout->m_bSinglePlanogram != 1) << id;
    // The flag is set by hand, so the rule is tested whatever kind of planogram the sample opened
    // as.
    pLayout->m_bSinglePlanogram = 1;
    for (UINT id : {32936u, 32938u})
        EXPECT_FALSE(Enabled(*pLayout, id)) << id;

    // Percentage Used: never in a read-only view.
    pLayout->m_bReadOnlyLevel = 1;
    EXPECT_FALSE(Enabled(*pLayout, 33028));
    pLayout->m_bReadOnlyLevel = 0;
    EXPECT_TRUE(Enabled(*pLayout, 33028));
}

// The preset camera angles. -----------------------------------------------------------------

TEST_F(LayoutCommands, CameraAngleCodesTakeTheirPresetsAndRebuildOrRemoveShownDimensions)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The codes number a grid of three by three from the upper left, with 4 in the middle as the
    // front. The corners tilt by 15 and turn by 30, while the middles of the edges go the full 90
    // on one axis: code 1 looks from the top, code 3 from the left, code 5 from the right.
    const struct {
        long code;
        float pitch, yaw;
    } cases[] = {{0, 15, -30}, {1, 90, 0},    {2, 15, 30},   {3, 0, -90}, {4, 0, 0},
                 {5, 0, 90},   {6, -15, -30}, {7, -90, 0},   {8, -15, 30}};
    for (const auto& c : cases) {
        // The code travels in the second message parameter. The view also keeps it as its camera
        // angle, the same value that the aiming tool sets from the mouse.
        EXPECT_EQ(pLayout->SendMessage(WM_USER + 100, 0, c.code), 0);
        EXPECT_EQ(pLayout->GetCameraAngle(), c.code);
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraPitch(), c.pitch) << c.code;
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraYaw(), c.yaw) << c.code;
    }

    // The shelves seen from the right with their dimension lines: from the left they are
    // drawn again, from the front they go.
    pLayout->OnDrillLevelChange(HL_SUBFIXTURE);
    // Dimension lines for the shelves are offered from the side, so the camera has to turn before
    // the item is asked for.
    pLayout->SendMessage(WM_USER + 100, 0, 5);
    ASSERT_TRUE(Enabled(*pLayout, 33020));
    pLayout->SendMessage(WM_COMMAND, 33020);
    ASSERT_NE(pLayout->GetDimensionOverlay(), nullptr);
    // From one side to the other the lines are rebuilt. The pointer is asked for anew, since the
    // overlay of the right side may no longer exist.
    pLayout->SendMessage(WM_USER + 100, 0, 3);
    ASSERT_NE(pLayout->GetDimensionOverlay(), nullptr) << "drawn again for the left side";
    EXPECT_GT(pLayout->GetDimensionOverlay()->GetSize(), 0);
    int check = -1;
    EXPECT_TRUE(Enabled(*pLayout, 33020, &check));
    EXPECT_EQ(check, 1);
    // The front view removes the lines, empties the list of hidden objects and disables the item
    // at this level.
    pLayout->SendMessage(WM_USER + 100, 0, 4);
    EXPECT_EQ(pLayout->GetDimensionOverlay(), nullptr);
    EXPECT_EQ(pLayout->GetDimensionHidden().GetSize(), 0);
    EXPECT_FALSE(Enabled(*pLayout, 33020)) << "the shelves from the front";
}

// The configured pop-up menus' external functions. ---------------------------------------

TEST_F(LayoutCommands, PopupCommandsPassTheOneSelectedObjectToTheirExternalFunction)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    std::vector<ExternCall> calls;
    // The functions are registered before any command is sent. They all write to one vector, so
    // its order is the order of the calls.
    for (UINT id : {40010u, 41001u, 42002u, 50000u})
        RecordExternFunc(id, calls);
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(fixtures.empty());
    ASSERT_GE(products.size(), 2u);

    // One object: {0, its id, its level}.
    Select(*pLayout, {fixtures[0]});
    pLayout->SendMessage(WM_COMMAND, 40010);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 40010u);
    // The array holds 0, the value of field 1 of the selected cell as the id, and the level.
    EXPECT_EQ(calls[0].arguments,
              (std::vector<DWORD>{0, static_cast<DWORD>(fixtures[0]->Cell()->GetLongValue(1)), HL_FIXTURE}));

    // Several: the warning of the library's message table, nothing called.
    Select(*pLayout, {products[0], products[1]});
    {
        // The script lives only in this block, so the warning is expected for this one command and
        // not for those after it.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Select only one Fixture for display/edit fixture rules.", IDOK);
        pLayout->SendMessage(WM_COMMAND, 50000);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONEXCLAMATION));
    }
    // Still the one call from before: the warning replaced the call to the function.
    EXPECT_EQ(calls.size(), 1u);
    // 41001 and 42002 take no arguments whatever is selected.
    for (UINT id : {41001u, 42002u}) {
        // Two products are still selected here, yet no warning comes, as these two commands do not
        // look at the selection.
        pLayout->SendMessage(WM_COMMAND, id);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().id, id);
        EXPECT_FALSE(calls.back().withArray);
    }
    // None: nothing.
    Select(*pLayout, {});
    const size_t before = calls.size();
    // With an empty selection the command ends silently, without a box and without a call.
    pLayout->SendMessage(WM_COMMAND, 40010);
    EXPECT_EQ(calls.size(), before);
}

// Reaching the two from the menus. -----------------------------------------------------------

// The view's empty background gives the root's menu; after the object's items stand Save Scene
// (grayed on the GDI path) and the keyboard movement interval, whose dialog opens from there
// and stores the typed step.
TEST_F(LayoutCommands, TheBackgroundsMenuOffersSaveSceneAndTheKeyboardIntervalWhichWorkFromIt)
{
    CLayout* pGdi = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pGdi, nullptr);
    // Any stored interval is removed first, so the value read at the end can only come from this
    // dialog.
    ForgetInterval();
    // In metric units the typed 25 means millimetres, which are stored as 0.025 metres.
    CAppOptions::SetMeasureToMetric(TRUE);
    std::string caption;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSetCMIValue::IDD, [&](CDialog& dialog) {
            CString text;
            dialog.GetWindowText(text);
            caption = testsupport::Str(text);
            // Control 529 is the edit field of the interval.
            dialog.SetDlgItemText(529, "25");
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        // Choosing the entry opens the modal dialog inside this call, so its script had to be set
        // up before. The entries come back for the checks below.
        const auto menu = ChooseInContextMenu(*pGdi, EmptyPoint(*pGdi), 33170);
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(menu[0].text, "Edit Section &Data...") << "the root section's menu";
        const layouttools::MenuEntry* pScene = layouttools::FindEntry(menu, 33130);
        const layouttools::MenuEntry* pInterval = layouttools::FindEntry(menu, 33170);
        ASSERT_NE(pScene, nullptr);
        ASSERT_NE(pInterval, nullptr);
        EXPECT_EQ(pScene->text, "Sa&ve Scene...");
        EXPECT_TRUE(pScene->grayed) << "no scene graph on the GDI path";
        EXPECT_EQ(pInterval->text, "&Keyboard Movement Interval...");
        EXPECT_FALSE(pInterval->grayed);
        // Together, after a separator, below the object's own items.
        const auto at = [&](UINT id) {
            for (size_t i = 0; i < menu.size(); ++i)
                if (menu[i].id == id)
                    return static_cast<int>(i);
            // A missing entry gives -1, which the assertion below stops before it could be used as
            // an index.
            return -1;
        };
        ASSERT_GT(at(33130), 1);
        EXPECT_EQ(at(33170), at(33130) + 1);
        EXPECT_EQ(menu[at(33130) - 1].id, 0u) << "a separator before them";
        EXPECT_GT(at(33130), at(32871)) << "after the section's own items";
    }
    EXPECT_EQ(caption, "Keyboard Movement Interval");
    // The setting is text with eight decimals, in metres, whatever unit the dialog shows.
    EXPECT_EQ(std::string(CPreference::GetSetting("CURSOR_MVM_INT", "")), "0.02500000");
    EXPECT_NEAR(pGdi->GetCursorMoveIncrement(), 0.025, 1e-7);
    // A product's menu has neither: they belong to the view, not to what a product offers.
    const auto products = ObjectsAt(*pGdi, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const auto productMenu = ChooseInContextMenu(*pGdi, PointOf(*pGdi, products[0]), 0);
    EXPECT_EQ(layouttools::FindEntry(productMenu, 33130), nullptr);
    EXPECT_EQ(layouttools::FindEntry(productMenu, 33170), nullptr);
}

// On the scene-graph path Save Scene is enabled in the background's menu and writes the picture
// chosen from there.
TEST_F(LayoutCommands, SaveSceneFromTheBackgroundsMenuWritesThePicture)
{
    CLayout* pScene = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pScene, nullptr);
    ASSERT_TRUE(pScene->UsingTalu());
    Size(*pScene, 640, 480);
    Shot(*pScene, "commands_menu_scene");
    testsupport::TempDir folder;
    const fs::path file = folder.path() / "menu scene.png";
    std::vector<layouttools::MenuEntry> menu;
    // The menu choice is passed in as the command, so the file dialog it opens is answered by the
    // same script as in the other tests. The space in the file name has to survive the way through
    // the dialog.
    EXPECT_TRUE(SaveScene(*pScene, file, [&] { menu = ChooseInContextMenu(*pScene, EmptyPoint(*pScene), 33130); })
                    .empty());
    const layouttools::MenuEntry* pEntry = layouttools::FindEntry(menu, 33130);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_FALSE(pEntry->grayed);
    ASSERT_TRUE(fs::exists(file));
    QImageReader reader(QString::fromStdString(file.string()));
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), QSize(1024, 768));
}

// The keyboard movement interval. ---------------------------------------------------------

TEST_F(LayoutCommands, TheIntervalShowsInTheDisplayUnitAndOkStoresItInMetres)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_TRUE(Enabled(*pLayout, 33170));
    // Without a stored value the interval is 0.05 metres. In inches that is 0.05 / 0.0254 =
    // 1.9685, shown as 1.969, and OK turns the shown text back: 1.969 * 0.0254 = 0.0500126.
    // Accepting the dialog unchanged therefore stores a slightly different value. In millimetres
    // 50.000 comes back exactly.
    struct Case {
        BOOL metric;
        const char* shown;
        const char* unit;
        const char* stored;
    } cases[] = {{FALSE, "1.969", "(inch)", "0.05001260"}, {TRUE, "50.000", "(mm)", "0.05000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // Needed before each case, or the second would show the value the first one stored.
        ForgetInterval();
        CAppOptions::SetMeasureToMetric(c.metric);
        std::string caption, shown, unit;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSetCMIValue::IDD, [&](CDialog& dialog) {
            CString text;
            dialog.GetWindowText(text);
            caption = testsupport::Str(text);
            dialog.GetDlgItemText(529, text);
            shown = testsupport::Str(text);
            dialog.GetDlgItemText(530, text);
            unit = testsupport::Str(text);
            // OK is pressed without typing, so the stored value comes from the displayed text
            // alone.
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 33170);
        EXPECT_EQ(caption, "Keyboard Movement Interval");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(std::string(CPreference::GetSetting("CURSOR_MVM_INT", "")), c.stored);
        EXPECT_NEAR(pLayout->GetCursorMoveIncrement(), std::atof(c.stored), 1e-7) << "the view's step at once";
    }
}

TEST_F(LayoutCommands, TheViewNudgesByTheNewIntervalAtOnce)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CAppOptions::SetAdjustment(TRUE);
    CAppOptions::SetMeasureToMetric(TRUE);
    // The right product of the shelf with two, moved to the shelf's right edge: a step to the
    // left stays on the shelf.
    const VObject* pRight = nullptr;
    // Searches the products whose shelf holds exactly two and keeps the one with the largest value
    // in field 14, its position along the shelf.
    for (const VObject* p : ObjectsAt(*pLayout, HL_PRODUCT))
        if (static_cast<const CCubeCell*>(p->Cell()->GetParent())->GetNumChildren() == 2 &&
            (!pRight || p->Cell()->GetDoubleValue(14) > pRight->Cell()->GetDoubleValue(14)))
            pRight = p;
    ASSERT_NE(pRight, nullptr);
    const CCubeCell* pProduct = pRight->Cell();
    const auto* pShelf = static_cast<const CCubeCell*>(pProduct->GetParent());
    // Field 17 is the width, so this is the last position at which the product still fits. On a
    // shelf 1.0 wide, a product of 0.2 would go to 0.8.
    const double edge = pShelf->GetDoubleValue(17) - pProduct->GetDoubleValue(17);
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        // The move goes through a request to the document, the way a change is applied to the
        // model, so the views follow and the click below finds the product in its new place.
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pProduct);
        CDV dv(DV_DOUBLE);
        dv.SetNum(edge);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION), &dv);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CSetCMIValue::IDD, [](CDialog& dialog) {
        dialog.SetDlgItemText(529, "20");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 33170);
    EXPECT_EQ(std::string(CPreference::GetSetting("CURSOR_MVM_INT", "")), "0.02000000");
    // The drawn object is looked up again by its cell, because the applied change may have
    // replaced the one found earlier.
    Click(*pLayout, PointOf(*pLayout, pLayout->GetViewPort()->ViewObject(pProduct)));
    ASSERT_EQ(Selection(*pLayout).size(), 1u);
    HoldKeys(*pLayout, Qt::ControlModifier);
    pLayout->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    // The queue is pumped while Ctrl is still held, so that any work the key left in it sees the
    // same modifier.
    testsupport::PumpMessages();
    HoldKeys(*pLayout, Qt::NoModifier);
    // One step of 20 mm to the left: with an edge at 0.8 the product ends at 0.78.
    EXPECT_NEAR(pProduct->GetDoubleValue(14), edge - 0.02, 1e-5);
    CAppOptions::SetAdjustment(FALSE);
}

TEST_F(LayoutCommands, TheIntervalRefusesWhatIsNoNumberAbove0AndCancelChangesNothing)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // A known value is stored first, so that a wrongly accepted entry would be seen as a change.
    CPreference::WriteSetting("CURSOR_MVM_INT", "0.02000000");
    const float step = pLayout->GetCursorMoveIncrement();
    // The entries cover text, zero, a negative number, a number followed by a unit, and an empty
    // field. The unit is refused too, so the whole text has to be a number.
    for (const char* typed : {"abc", "0", "-1", "2 mm", ""}) {
        SCOPED_TRACE(typed);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The keyboard movement interval must be a number greater than 0.", IDOK);
        bool stillOpen = false;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSetCMIValue::IDD, [&](CDialog& dialog) {
            dialog.SetDlgItemText(529, typed);
            dialog.SendMessage(WM_COMMAND, IDOK);
            // Read right after OK, while the handler still runs: a refused entry has to leave the
            // dialog open for correction.
            stillOpen = ::IsWindow(dialog.GetSafeHwnd()) && dialog.IsWindowVisible();
            // Cancel closes the dialog, since the refused OK did not; without it the modal loop
            // would not end.
            dialog.SendMessage(WM_COMMAND, IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 33170);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(std::string(CPreference::GetSetting("CURSOR_MVM_INT", "")), "0.02000000");
        EXPECT_EQ(pLayout->GetCursorMoveIncrement(), step);
    }
    // Cancel after a valid change stores nothing either.
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CSetCMIValue::IDD, [](CDialog& dialog) {
        // The value 3 would be accepted, so here only Cancel can be the reason that nothing is
        // stored.
        dialog.SetDlgItemText(529, "3");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    pLayout->SendMessage(WM_COMMAND, 33170);
    EXPECT_EQ(std::string(CPreference::GetSetting("CURSOR_MVM_INT", "")), "0.02000000");
    EXPECT_EQ(pLayout->GetCursorMoveIncrement(), step);
}

}  // namespace
