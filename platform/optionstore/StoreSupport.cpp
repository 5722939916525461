/*
 * Gives the store's dialogs what they share: resources joined to the chain, a connection that is
 * either open or null, query rows as text, and the wiping of passwords and hashes.
 */
#include "StoreSupport.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "afxwin.h"


namespace optionstore {

void JoinStoreResources()
{
    static bool joined = false;
    if (joined)
        return;
    // Marked as joined only once the module is found, so a call that comes too early leaves a
    // later one free to try again.
    if (HINSTANCE module = ::GetModuleHandle("optionstore.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}

CLorvantiDb* StoreConnection()
{
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    return pDb && pDb->IsOpen() ? pDb : nullptr;
}

std::vector<std::vector<CString>> ReadRows(CLorvantiDb* pDb, const CString& sql, int columns)
{
    std::vector<std::vector<CString>> result;
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<CString>& row = result.emplace_back(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i)
            rows.GetFieldValue(static_cast<short>(i), row[static_cast<std::size_t>(i)]);
    }
    rows.Close();
    return result;
}

void WipeText(std::string& text)
{
    // Volatile keeps the compiler from dropping writes to text about to be discarded; clear() must
    // follow the loop, which needs the size.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

void WipeText(CString& text)
{
    WipeText(const_cast<std::string&>(text.str()));
    text.Empty();
}

}  // namespace optionstore
