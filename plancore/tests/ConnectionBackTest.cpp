// The application once its lost connection is back: each open view reads the database again,
// or the user hears that it could not; a document with changes not saved is offered to save
// them and is never read again, so nothing is dropped whatever the answer. Once per
// reconnection.
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"
#include "ViewHints.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "PgTestDatabase.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CBackDoc : public CDocument {
public:
    int saves = 0;
    BOOL DoFileSave() override
    {
        ++saves;
        SetModifiedFlag(FALSE);
        return TRUE;
    }
};

// A view whose reading again runs a statement, one that fails when asked to; it catches the
// error itself, as the views do.
class CBackView : public CView {
public:
    int reloads = 0;
    bool fails = false;
    CDatabase* pDb = nullptr;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (hint != HINT_VIEW_RELOAD)
            return;
        ++reloads;
        try {
            pDb->ExecuteSQL(fails ? "SELECT * FROM no_such_table" : "SELECT 1");
        } catch (CDBException* e) {
            e->Delete();
        }
    }
};

TEST(ConnectionBack, EachOpenViewReadsAgainOrSaysItCouldNotAndChangesNotSavedAreOfferedToSave)
{
    testsupport::PgPrivateServer server;
    testsupport::PgTestDatabase database(server.Server(), server.TemplateName());
    testsupport::LogOnTo(database, "oxel_back");
    {
        testsupport::TestApp app;
        CLorvantiDb* pDb = app.GetLorvantiDb();
        ASSERT_NE(pDb, nullptr);
        auto* pTemplate = new CMultiDocTemplate(3, nullptr, nullptr, nullptr);
        app.AddDocTemplate(pTemplate);

        struct Case {
            const char* name;
            bool modified;
            bool fails;
            int answer;
            int reloads;
            const char* box;  // the one box's words, or none
            int saves;
        };
        const Case cases[] = {
            {"Unchanged", false, false, IDOK, 1, nullptr, 0},
            {"Unreadable", false, true, IDOK, 1, "\"Unreadable\" could not be read again from the database", 0},
            {"Kept", true, false, IDNO, 0, "Save the changes to \"Kept\" now?", 0},
            {"Saved", true, false, IDYES, 0, "Save the changes to \"Saved\" now?", 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CBackDoc doc;
            doc.m_bAutoDelete = FALSE;  // on the stack
            doc.SetTitle(c.name);
            CBackView view;
            view.pDb = pDb;
            view.fails = c.fails;
            doc.AddView(&view);
            pTemplate->AddDocument(&doc);
            doc.SetModifiedFlag(c.modified);

            // Nothing to do while the connection was never lost.
            app.ReadViewsAgainIfReconnected();
            EXPECT_EQ(view.reloads, 0);

            server.Stop();
            try {
                pDb->ExecuteSQL("SELECT 1");
                ADD_FAILURE() << "the statement ran without a server";
            } catch (CDBException* e) {
                e->Delete();
            }
            app.ReadViewsAgainIfReconnected();
            EXPECT_EQ(view.reloads, 0) << "still away";
            server.Start();
            pDb->ExecuteSQL("SELECT 1");  // the next statement connects again

            {
                BoxRecorder boxes(c.answer);
                app.ReadViewsAgainIfReconnected();
                EXPECT_EQ(view.reloads, c.reloads);
                ASSERT_EQ(boxes.boxes.size(), c.box ? 1u : 0u);
                if (c.box)
                    EXPECT_NE(testsupport::Str(boxes.boxes[0].text).find(c.box), std::string::npos) << testsupport::Str(boxes.boxes[0].text);
                EXPECT_EQ(doc.saves, c.saves);
                EXPECT_EQ(doc.IsModified() != FALSE, c.modified && c.saves == 0) << "changes kept until saved";
                // Once per reconnection.
                app.ReadViewsAgainIfReconnected();
                EXPECT_EQ(view.reloads, c.reloads);
                EXPECT_EQ(boxes.boxes.size(), c.box ? 1u : 0u);
            }
            pTemplate->RemoveDocument(&doc);
            doc.RemoveView(&view);
        }
    }
    testsupport::LogOff();
}

}  // namespace
