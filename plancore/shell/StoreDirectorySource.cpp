/*
 * Supplies the store directory view with stores from the database and opens the layout of a chosen
 * store. RegisterStoreDirectorySource gives the view one static object, whose ListStores builds a
 * single query limited to the user's initial location.
 */
#include "shell/StoreDirectorySource.h"

#include "LorvantiDb.h"
#include "StoreDirView.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include <algorithm>

namespace {

class CShellStoreDirSource final : public CStoreDirSource {
public:
    bool ListStores(std::vector<StoreDirEntry>& stores, CString& error) override
    {
        stores.clear();
        CLorvantiDb* pDb = CLorvantiDb::GetDB();
        if (!pDb || !pDb->IsOpen()) {
            error = "Not connected to the database.";
            return false;
        }
        // A user placed at a chain, region, district or store sees that location's stores; one
        // placed below a store sees the store.
        const int level = std::min(CTsyLogon::GetInitialLocationLevel(), 4);
        const long locationId = level > 0 ? CTsyLogon::GetInitialLocationID(level) : 0;
        // Left joins keep stores that lack a master or district row. The column order must match
        // the indexes 0 to 3 read below.
        CString sql = "SELECT s.lv4loc_id, s.lv4loc_userid, m.name, COALESCE(dm.name, d.lv3loc_userid) "
                      "FROM tsydata.lv4loc s LEFT JOIN tsydata.lv4mast m ON m.lv4mast_id = s.lv4mast_id "
                      "LEFT JOIN tsydata.lv3loc d ON d.lv3loc_id = s.lv3loc_id "
                      "LEFT JOIN tsydata.lv3mast dm ON dm.lv3mast_id = d.lv3mast_id";
        if (level > 0) {
            // Level 2 with id 17 gives " WHERE s.lv2loc_id = 17".
            CString where;
            where.Format(" WHERE s.lv%dloc_id = %ld", level, locationId);
            sql += where;
        }
        sql += " ORDER BY s.lv4loc_userid, s.lv4loc_id";
        try {
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                StoreDirEntry store;
                CString id;
                rows.GetFieldValue(short(0), id);
                store.id = std::atol(id);
                rows.GetFieldValue(short(1), store.strCode);
                rows.GetFieldValue(short(2), store.strName);
                rows.GetFieldValue(short(3), store.strDistrict);
                store.strCode.Trim();
                store.strName.Trim();
                store.strDistrict.Trim();
                stores.push_back(store);
            }
            rows.Close();
        } catch (CDBException* e) {
            error = e->m_strError;
            error.Trim();
            e->Delete();
            // Rows read before the failure are dropped, so false comes with an empty list and the
            // error text.
            stores.clear();
            return false;
        }
        return true;
    }

    // The 4 is the store level, as in lv4loc.
    void OpenStoreLayout(long storeId) override { CTsyIntApi().OpenTsyView(storeId, 4, 0, 1, 0); }
};

}  // namespace

void RegisterStoreDirectorySource()
{
    // Being static, the object outlives this call, so the address handed over stays valid.
    static CShellStoreDirSource source;
    CStoreDirView::SetSource(&source);
}
