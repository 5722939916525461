// LogNotification: the one way a distribution request's events (errors, the end of a run) are
// reported, into the notification log server. A run started at once (code 500) also shows
// each message that has an id to the user.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CDatabase;

// Notification types.
enum : UINT {
    kNotifyError = 1,
    kNotifyRunFinished = 2,
    kNotifyPackageNotPrintable = 5,
    kNotifyComponentError = 10,
};

// The one body of every request's notification: the request row's job, user, group and code
// with the type, the present time and the text, written to the notification log server on the
// connection. When the row's code is nShowCode (0: never) the text is shown first (OK). No
// request row, or a database error reading it: nothing is logged. A failing server raises
// _com_error to the caller.
void LogRequestNotification(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, const CString& text, long nShowCode);

// Logs a notification of the request: the text of the message id (10000 "Distribution
// Package" when 0) followed by the text, with the request's job, user, group and code. No
// request row, or a database error reading it: nothing is logged. A failing server raises
// _com_error to the caller.
void LogNotification(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, UINT nMessageId, LPCTSTR lpszText);

// The same, where a notification that cannot be written must not end the caller's work: every
// error of the log is dropped.
void LogNotificationQuietly(CDatabase* pDatabase, int nRequestId, UINT nNotifyType, UINT nMessageId);
