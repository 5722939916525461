// A private print scheduler (CUPS) for tests that print to a spooler queue: a scheduler of its
// own on a temporary folder and a loopback port, whose queues hand each job, as it came, to a
// device that writes it to a file of its own, with the job's title beside it.
#pragma once

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The port the process's spooler clients talk to. The spooler client library reads its server
// once, on first use: the first call (from a static initialiser of the test file, before any
// printer is listed) points the whole test process at this port, where only a scheduler that
// these tests start answers.
int PrintSchedulerPort();

// Asks until done() holds or the limit passed; whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

struct SpooledJob {
    std::string title;
    std::filesystem::path document;
};

class PrintScheduler {
public:
    PrintScheduler();
    ~PrintScheduler();
    PrintScheduler(const PrintScheduler&) = delete;
    PrintScheduler& operator=(const PrintScheduler&) = delete;

    // Starts the scheduler; false with the reason (no scheduler on the machine, no port, a
    // scheduler that did not come up), for the test to skip.
    bool Start(std::string* reason);
    // Adds an enabled queue that takes documents raw.
    bool AddQueue(const std::string& name, std::string* reason);
    // The jobs the queue's device has written so far, in the order of their job ids.
    std::vector<SpooledJob> Jobs(const std::string& queue) const;
    // The file a queue's device writes a job's document to.
    std::filesystem::path Output(const std::string& queue, int job) const;
    std::string Server() const { return "127.0.0.1:" + std::to_string(PrintSchedulerPort()); }
    // What the spooler says of its jobs, for a failure's message.
    std::string JobList() const;

private:
    void Stop();

    std::filesystem::path m_root;
    QProcess m_scheduler;
};

}  // namespace testsupport
