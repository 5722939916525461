// What wakes a batch runner that waits for work: the server's notices on the channel
// "oxel_distribution" (a batch request that starts waiting, store jobs written), heard on a
// libpq connection of its own to the run's server, since ODBC passes no notifications on.
// Without that connection the runner only waits out its time and asks again.
#pragma once

#include "afx.h"

#include <functional>
#include <memory>

extern const char* const kDistributionChannel;

class CQueueWake {
public:
    // The server, database and user of an ODBC connect text (its data source's entries, the
    // text's own keys over them). The password is the text's, else libpq's own sources.
    explicit CQueueWake(LPCTSTR lpszConnect);
    ~CQueueWake();
    CQueueWake(const CQueueWake&) = delete;
    CQueueWake& operator=(const CQueueWake&) = delete;

    bool IsListening() const;
    // Waits until a notice comes, the milliseconds are up or keepRunning turns false (asked
    // at least every 100 ms): true when a notice woke it. Notices that came meanwhile count.
    bool Wait(int nMilliseconds, const std::function<bool()>& keepRunning);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
