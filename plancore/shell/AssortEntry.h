// CAssortEntry: how the main frame reaches the assortment library, which builds on this one:
// the library registers its entry when the program links it.
#pragma once

class CAssortEntry {
public:
    virtual ~CAssortEntry() = default;

    // The modal cluster manager.
    virtual void ClusterManager() = 0;
    // A new assortment plan window.
    virtual void AssortmentManager() = 0;
    // A new standalone clustering plan window.
    virtual void StandaloneCluster() = 0;

    // The library's entry (one for the process, not owned); null until registered.
    static void Register(CAssortEntry* pEntry) { s_pEntry = pEntry; }
    static CAssortEntry* Get() { return s_pEntry; }

private:
    static inline CAssortEntry* s_pEntry = nullptr;
};
