#pragma once

#include "core/TSysset.h"
#include "db/Schema.h"
#include "support/DemoVenueDatabase.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>

// A suite over the demo venue: the database is built once for the suite by VENUE_DB_PROGRAM from
// the scripts in DEMO_DIR, and shared by its tests.
class DemoVenueSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_demo = std::make_unique<DemoVenueDatabase>(QStringLiteral(VENUE_DB_PROGRAM), QStringLiteral(DEMO_DIR));
    }

    static void TearDownTestSuite() { s_demo.reset(); }

    static inline std::unique_ptr<DemoVenueDatabase> s_demo;
};

// A demo venue suite whose every test gets a system context of its own opened on the database,
// with messages recorded. A suite that extends SetUp calls this one first and stops on
// HasFatalFailure().
class DemoVenueFixture : public DemoVenueSuite
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_demo->built()) << s_demo->buildOutput().toStdString();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(db::Schema::connectionStringFor(s_demo->path())));
        sysset->LoadSystemParams();
    }

    MessageRecorder messages;
    std::unique_ptr<TSysset> sysset;
};
