// CAssortWrapper: the object through which the main frame opens the assortment modules: the
// cluster manager, a new assortment plan window or a new standalone clustering plan window.
// It holds nothing; the main frame makes one for each command.
#pragma once

class CAssortWrapper {
public:
    CAssortWrapper() = default;
    CAssortWrapper(const CAssortWrapper&) = default;
    CAssortWrapper& operator=(const CAssortWrapper&) = default;
    virtual ~CAssortWrapper() = default;

    // The modal cluster manager on the application's connection, with no parent window.
    void ClusterManager();
    // A new document of the assortment template (view type 4, level 4).
    void AssortmentManager();
    // A new document of the clustering template (view type 3).
    void StandaloneCluster();
};
