// Two instances of the application on one bus: the second is refused with the program's
// message and ends with exit code 0 before it does anything else.
#include "SessionBus.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        // What an installer writes for the program's helper objects.
        ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_REGSVR), {QStringLiteral(PLANCORE_COMPANIONS)}), 0);
    }

    // Starts an instance and waits for its first line.
    static std::string Start(QProcess& process)
    {
        process.start(QStringLiteral(PLANCORE_INSTANCE), {});
        if (!process.waitForStarted(10000) || !process.waitForReadyRead(20000))
            return "(no answer)";
        return process.readLine().trimmed().toStdString();
    }
};

}  // namespace

TEST_F(SingleInstance, ASecondInstanceIsRefusedAndEndsWithoutDoingMore)
{
    QProcess first;
    ASSERT_EQ(Start(first), "running registered");

    QProcess second;
    EXPECT_EQ(Start(second), "box: Oxel is already running.");
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAll().toStdString(), "");  // it never went on to run

    // Once the first has gone, the next one runs.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(20000));
    QProcess third;
    EXPECT_EQ(Start(third), "running registered");
    third.closeWriteChannel();
    EXPECT_TRUE(third.waitForFinished(20000));
}
