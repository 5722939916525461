// CIdGen: new keys from the database's key counters (tsyapp.next_key). Keys are unique
// across every connection: two users asking at once never get the same one. Asked inside a
// transaction of its connection, a counter stays locked until the transaction ends (other
// connections wait), and a rollback gives its keys back.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CDatabase;

class CIdGen {
public:
    // The generator on an open connection (borrowed).
    explicit CIdGen(CDatabase* pDb);

    // The next key of a table, as text. (level, entity) names the table of that level whose
    // entity the second argument gives, as an entity bit (23, 4096) or as one of the id kinds
    // 3, 11, 12 and 13 (10, 13: the product merchandise row); (table number) or (table
    // number, 0) the table itself; a key code and group of its own (160, 0; 1006, 1 ...)
    // counts apart. Raises CDBException when the database refuses the request.
    CString GetNextId(int nKey, DWORD dwEntity = 0);

    // The first of nCount consecutive new keys of a key code and group (160, 0, 1;
    // 3, 3000, n) or of a table's level and kind (1, 12, n). Nothing is reserved, and 0 comes
    // back, when nCount is not positive. Raises CDBException as above.
    long GetNextId(int nKey, int nGroup, int nCount);

private:
    long NextKey(long long key, long long group, long count);

    CDatabase* m_pDb;
};
