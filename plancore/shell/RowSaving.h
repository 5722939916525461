// Writing several new rows of the database layer together: all of them or none.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class CData;
class CLorvantiDb;

// Marks each row added and saves it, in one transaction of the connection; prepare (when
// given) runs on each row first, inside the transaction (a key from the id generator). A
// refused row, a database exception or a failed commit rolls every row back and is shown;
// false then.
bool SaveAddedRowsInTransaction(CLorvantiDb* pDb, const std::vector<std::unique_ptr<CData>>& rows,
                                const std::function<void(CData&)>& prepare = {});
