// CRowWriter: writes one row (CData) to the tables of its fields: per table one INSERT,
// UPDATE or DELETE, every value a bound parameter. What the row saver and the bulk writer
// share.
#pragma once

#include "core/String.h"

#include <vector>

class CData;
class CDV;
class CLorvantiDb;

class CRowWriter {
public:
    enum Kind { kindInsert = 1, kindUpdate = 2, kindDelete = 4 };

    explicit CRowWriter(CLorvantiDb* pDb) : m_pDb(pDb) {}

    // Writes the row as the kind says: an insert of the values it has that are not null; an
    // update of its changed values (of all its values when it is marked changed without a
    // change being tracked) where the primary keys hold their stored values and each changed
    // column still holds the value the row read (no other user changed it meanwhile); a
    // delete where the keys hold theirs. FALSE, with the reason in GetLastError, when the row cannot be written that
    // way (no key, a null key, an update or a delete that found no row); a statement the database
    // refuses raises CDBException. Nothing on the row changes.
    BOOL Write(const CData& row, int kind);
    // Updates the rows as Write does, sending the rows whose statements have the same table,
    // columns and value types as one statement per batch (an UPDATE from a VALUES list); FALSE
    // when a row cannot be written that way or a batch found fewer rows than it holds (the
    // error is then kChangedByAnotherUser when the batch checked values read).
    BOOL WriteUpdates(const std::vector<const CData*>& rows);
    // Inserts the rows as Write does, the rows whose statements have the same table, columns
    // and value types as one INSERT from arrays per batch, in the order their tables first
    // come; FALSE when a row has nothing to insert.
    BOOL WriteInserts(const std::vector<const CData*>& rows);
    // Deletes the rows by their keys as Write does, one DELETE per table and batch; FALSE when
    // a row cannot be deleted that way or a batch found fewer rows than it holds.
    BOOL WriteDeletes(const std::vector<const CData*>& rows);
    // The error of an update that found a changed column no longer holding what was read.
    static constexpr const char* kChangedByAnotherUser =
        "The planogram was changed by another user after you opened it. Nothing was saved; open it again.";
    const CString& GetLastError() const { return m_strError; }

    // Runs a statement with its ? markers bound to the values in order; returns the number
    // of rows it touched. Raises CDBException when the database refuses it.
    static long Execute(CLorvantiDb* pDb, const CString& sql, const std::vector<CDV>& values);

    // The transaction of one save: one of its own when the connection is in none (and the
    // save wants one), a savepoint of the caller's transaction when it is in one, so that a
    // failed save takes back its own writes only.
    class Scope {
    public:
        Scope(CLorvantiDb* pDb, bool ownWanted);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // Keeps the writes; FALSE when the commit failed (its writes are then gone).
        BOOL Commit();
        // Takes the writes back.
        void Abandon();
        // The writes belong to the caller's transaction.
        bool InCallersTransaction() const { return m_bSavepoint; }
        // FALSE when the save wanted a transaction of its own and the connection, able to
        // transact, could not start one: the save must not go on without.
        bool Started() const { return !m_bBeginFailed; }

    private:
        CLorvantiDb* m_pDb;
        bool m_bOwn = false;
        bool m_bSavepoint = false;
        bool m_bDone = false;
        bool m_bBeginFailed = false;
    };

private:
    BOOL Fail(const CString& reason);

    CLorvantiDb* m_pDb;  // borrowed
    CString m_strError;
};
