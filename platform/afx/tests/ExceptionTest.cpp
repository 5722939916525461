/*
 * Checks how framework exceptions are thrown, caught, worded and released. They travel as
 * pointers, so the handlers here end with Delete, which frees the object or leaves it alone
 * depending on its m_bAutoDelete flag. Message texts are built from the cause and the file name,
 * then read directly, copied into a bounded buffer or shown in a message box. For the box test a
 * recorder takes over the process's message box hook while it is in scope, so nothing waits for a
 * user.
 */
#include "afxwin.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Answers every message box with OK and keeps what it was asked.
class RecordedBoxes {
public:
    RecordedBoxes()
    {
        // The hook captures this, so the recorder must stay at one address while it is installed.
        // The hook that was there before is kept so that the destructor can put it back.
        m_previous = AfxSetMessageBoxHook([this](const AFX_MSGBOX_REQUEST& r) {
            m_requests.push_back(r);
            return IDOK;
        });
    }
    ~RecordedBoxes() { AfxSetMessageBoxHook(m_previous); }
    const std::vector<AFX_MSGBOX_REQUEST>& requests() const { return m_requests; }

private:
    AFX_MSGBOX_HOOK m_previous;
    std::vector<AFX_MSGBOX_REQUEST> m_requests;
};

}  // namespace

TEST(Exception, FileExceptionIsThrownAndCaughtAsPointerToItsBase)
{
    try {
        AfxThrowFileException(CFileException::fileNotFound, ENOENT, "plans.dat");
        ADD_FAILURE() << "no exception";
    } catch (CException* e) {
        // The handler catches the base class, so the runtime type is asserted before the
        // static_cast, which makes no check of its own.
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        auto* fe = static_cast<CFileException*>(e);
        EXPECT_EQ(fe->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(fe->m_lOsError, ENOENT);
        EXPECT_STREQ(fe->m_strFileName, "plans.dat");
        EXPECT_STREQ(e->GetErrorText(), "plans.dat was not found.");
        e->Delete();
    }
}

TEST(Exception, OsErrorsMapToCauses)
{
    struct {
        LONG error;
        int cause;
    } cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EACCES, CFileException::accessDenied},
        {EMFILE, CFileException::tooManyOpenFiles},
        {ENOSPC, CFileException::diskFull},
        {EBADF, CFileException::invalidFile},
        {EIO, CFileException::hardIO},
        {EINTR, CFileException::genericException},
    };
    // EINTR has no cause of its own in this table and ends up as genericException, while 0 means
    // no error and maps to none.
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;

    // Error 0 returns without throwing, so a caller can pass on an error code without testing it
    // first.
    EXPECT_NO_THROW(CFileException::ThrowOsError(0, "x"));
    try {
        CFileException::ThrowOsError(EACCES, "/root/secret");
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        EXPECT_STREQ(e->GetErrorText(), "Access to /root/secret was denied.");
        e->Delete();
    }
}

TEST(Exception, GetErrorMessageCutsToTheBufferAndNamesUnnamedFiles)
{
    CArchiveException e(CArchiveException::endOfFile);
    // Twenty bytes hold 19 characters and the terminating null, and "An attempt was made" is
    // exactly 19 characters long.
    char buffer[20];
    UINT help = 99;
    EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer, &help));
    EXPECT_STREQ(buffer, "An attempt was made");
    EXPECT_EQ(help, 0u);
    EXPECT_STREQ(e.GetErrorText(), "An attempt was made to access an unnamed file past its end.");

    CFileException named(CFileException::fileNotFound, ENOENT, "\xC2\xA3.txt");
    char small[2];
    named.GetErrorMessage(small, sizeof small);
    EXPECT_STREQ(small, "");  // one byte would split the pound sign

    // This exception carries no message. The buffer still holds the text from the first call, so
    // the empty string shows that a FALSE result clears it too.
    CUserException user(FALSE);
    EXPECT_FALSE(user.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
}

TEST(Exception, EveryThrowFunctionThrowsItsClass)
{
    // Lambdas without captures convert to plain function pointers, which lets one table hold throw
    // functions that take different arguments.
    struct {
        void (*raise)();
        CRuntimeClass* type;
    } cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowArchiveException(CArchiveException::badClass, "a.cfg"); }, RUNTIME_CLASS(CArchiveException)},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.type->m_lpszClassName;
        } catch (CException* e) {
            // Comparing the runtime class for equality demands the exact class; IsKindOf would
            // also accept a class derived from it.
            EXPECT_EQ(e->GetRuntimeClass(), c.type);
            e->Delete();
        }
    }
}

TEST(Exception, ReportErrorShowsTheMessageInABox)
{
    RecordedBoxes boxes;
    CFileException e(CFileException::diskFull, ENOSPC, "out.pdf");
    // The object lives on the stack, so auto-delete is switched off to keep Delete from freeing
    // it.
    e.m_bAutoDelete = FALSE;
    EXPECT_EQ(e.ReportError(MB_ICONEXCLAMATION), IDOK);
    // With no message of its own, this exception still opens a box, filled with a fallback text.
    CUserException silent(FALSE);
    silent.ReportError();
    // Asserted and not just expected, because the lines below index into the list.
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_STREQ(boxes.requests()[0].text, "Disk full while accessing out.pdf.");
    EXPECT_EQ(boxes.requests()[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_STREQ(boxes.requests()[1].text, "No error message is available.");
}

TEST(Exception, DeleteKeepsExceptionsNotMadeForAutoDelete)
{
    CNotSupportedException onStack(FALSE);
    onStack.Delete();  // must not free a stack object (the sanitizer build would see it)
    EXPECT_FALSE(onStack.m_bAutoDelete);
    auto* onHeap = new CNotSupportedException;
    EXPECT_TRUE(onHeap->m_bAutoDelete);
    onHeap->Delete();  // frees it (the sanitizer build would report a leak otherwise)
}
