// Rows written inside a transaction that their writer did not begin: they become "as
// stored" (CData::MarkSaved) only when that transaction commits, and keep their states for
// the next save when it rolls back.
#pragma once

class CData;
class CLorvantiDb;

namespace pendingrows {

// Remembers a row written on the connection's open transaction.
void Add(CLorvantiDb* pDb, CData* pRow);
// The transaction ended: committed rows are marked saved; the list is emptied either way.
void Settle(CLorvantiDb* pDb, bool committed);
// A row that goes away is forgotten.
void Forget(CData* pRow);

}  // namespace pendingrows
