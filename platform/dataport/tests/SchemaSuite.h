// Test suites on a database of their own with the system's schema, made from the schema's
// template when the suite starts and dropped when it ends.
#pragma once

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>

class SchemaSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Slot() = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                               testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { Slot().reset(); }
    static testsupport::PgTestDatabase& Database() { return *Slot(); }

private:
    static std::unique_ptr<testsupport::PgTestDatabase>& Slot()
    {
        static std::unique_ptr<testsupport::PgTestDatabase> database;
        return database;
    }
};
