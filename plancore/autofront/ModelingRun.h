// The Modeling Manager's Run Automation: checks each selected record of an instance and hands
// it to the modeling server (an outside COM server) with the paths and logons it needs.
#pragma once

#include "afx.h"

#include <vector>

class CLorvantiDb;
struct IModelingServer;

// The values of one record of the Modeling Manager the run uses.
struct CModelingRunRecord {
    long resultId = 0;
    long instanceId = 0;
    long storeId = 0;
    long merchId = 0;
    long merchLevel = 0;
    long assortmentId = 0;
    long bptId = 0;
    long profileId = 0;
    long layer = 0;
    long modelingType = 0;
};

// The server's settings from "revaz.ini", each cut to 255 characters.
struct CModelingServerSettings {
    CString executablePath;
    CString webAppUrl;
    CString webAppServer;
    bool useWorkspaceServer = false;  // "Y" in any letter case
    CString workspaceName;
    CString workspacePort;
    CString workspaceUser;
    CString workspacePassword;

    static CModelingServerSettings Read();
};

class CModelingRun {
public:
    explicit CModelingRun(CLorvantiDb* pDb);
    ~CModelingRun();
    CModelingRun(const CModelingRun&) = delete;
    CModelingRun& operator=(const CModelingRun&) = delete;

    // Runs the records in order; a record that fails its checks or a server failure ends the
    // run with its message (the records before it stay run). True when every record ran.
    bool Run(const std::vector<CModelingRunRecord>& records);

    // The checks, each on the connection: database errors are shown and count as failed.
    bool MasterAssortmentPresent(long assortmentId);
    bool BptValid(const CModelingRunRecord& record);
    // The record's target planogram and segment template: 0 and -10 without a target row.
    // Database errors reach the caller as CDBException.
    void ReadTarget(const CModelingRunRecord& record, long& targetId, long& segmentId);

private:
    // The server calls for one record; false after a failure (its message shown).
    bool CallServer(const CModelingRunRecord& record);
    // The driver's text of an information item of the connection (at most 99 characters).
    CString ConnectionInfo(unsigned short item) const;

    CLorvantiDb* m_pDb;
    IModelingServer* m_pServer = nullptr;
};
