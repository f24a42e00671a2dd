#pragma once

#include "support/DatabaseFixture.h"
#include "support/TestEngine.h"

#include <string>

// The two ways the data layer reaches a database in tests: the embedded session, or the
// ODBC session every venue runs on (QODBC, unixODBC and the SQLite ODBC driver, with the
// T-SQL adapter in front and the adapter's functions loaded into the driver's handle).
enum class TestEngine {
    Embedded,
    Odbc,
};

// A DatabaseFixture run once per engine: TEST_P tests on it, instantiated with
// INSTANTIATE_ENGINE_SUITE, must read the same values back through both.
class EngineFixture : public DatabaseFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    QString connectionString() const override;
    bool throughOdbc() const { return GetParam() == TestEngine::Odbc; }
};

std::string engineName(const ::testing::TestParamInfo<TestEngine> &info);

#define INSTANTIATE_ENGINE_SUITE(suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(TestEngine::Embedded, TestEngine::Odbc), engineName)
