// A connection whose server went away: the error the user sees says so in the system's words
// (the driver's text goes to the exception's details and standard error, never a statement),
// and the connection's next statement connects again first.
#pragma once

class CDatabase;

// The text of the error raised for a lost connection; a message box with it is shown once per
// user action (further ones before the next input are not shown).
extern const char* const AFX_DB_CONNECTION_LOST;

// Marks the connection lost (called when a statement failed on a dead connection).
void AfxNoteConnectionLost(CDatabase* pdb);
bool AfxIsConnectionLost(const CDatabase* pdb);
// How many times a connection of the process was found lost so far: work that compares the
// count before and after knows whether a connection it used went away meanwhile.
unsigned long AfxConnectionLossCount();
// Whether the connection was opened (a failure to open is no loss).
bool AfxWasConnected(const CDatabase* pdb);
// Before a statement on a lost connection: connects again with the string it was opened with;
// raises the lost-connection error when the server is still away.
void AfxReconnectIfLost(CDatabase* pdb);
// Whether the connection was opened again after a loss since the last call: true once per
// reconnection, for the application to read its open views again.
bool AfxTakeReconnected(const CDatabase* pdb);
// How many database errors the process has raised so far: work that compares the count before
// and after knows whether any of its statements failed, whoever caught the error.
unsigned long AfxDatabaseErrorCount();
// The string a connection was opened with, kept in memory only for connecting again.
void AfxRememberConnectString(const CDatabase* pdb, const char* connect);
void AfxForgetConnection(const CDatabase* pdb);
