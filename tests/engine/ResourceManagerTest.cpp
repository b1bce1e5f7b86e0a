/*
 * Checks ResourceManager's name-to-object registry: case-sensitive lookups both ways, the lines it
 * logs when it starts and ends, and the fatal exits on a repeated name or on a miss that the
 * caller asks to have reported.
 */
#include "engine/QelBase.h"
#include "engine/ResourceManager.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

class ResourceManagerTest : public EngineFixture {};

TEST_F(ResourceManagerTest, NamesAndObjectsBothWays)
{
    startEngine();
    ResourceManager resources;
    QelBase lower;
    QelBase upper;
    QelBase stranger;
    resources.addResource("ship", &lower);
    resources.addResource("Ship", &upper);
    // The second argument of find asks for a miss to be reported; with false a miss just returns
    // null.
    EXPECT_EQ(resources.find("ship", false), &lower);
    EXPECT_EQ(resources.find("Ship", true), &upper) << "names differ by case";
    EXPECT_EQ(resources.find("SHIP", false), nullptr);
    EXPECT_EQ(resources.getName(&upper), "Ship");
    // An object that was never registered has the empty name.
    EXPECT_EQ(resources.getName(&stranger), "");
    EXPECT_EQ(resources.count, 2);
    std::string before = logText();
    EXPECT_EQ(resources.find("nothing", false), nullptr);
    EXPECT_EQ(logText(), before) << "an unreported miss logs nothing";
}

TEST_F(ResourceManagerTest, StartAndEndAreLogged)
{
    startEngine();
    {
        ResourceManager resources;
        QelBase a;
        // The inner scope ends the manager, so its destructor logs the count of 1.
        resources.addResource("a", &a);
    }
    std::string log = logText();
    EXPECT_NE(log.find("ResourceManager::ResourceManager(): Starting..."), std::string::npos);
    EXPECT_NE(log.find("ResourceManager::~ResourceManager(): Destroying 1 resources."), std::string::npos);
}

TEST_F(ResourceManagerTest, ASecondRegistrationAndAReportedMissAreFatal)
{
    startEngine();
    QelBase a;
    // Registering a taken name trips the assertion that the key is not yet in the map; asking find
    // to report a miss ends the process too.
    EXPECT_EXIT(
        {
            ResourceManager r;
            r.addResource("x", &a);
            r.addResource("x", &a);
        },
        ::testing::ExitedWithCode(255), "map.find\\(key\\)==map.end\\(\\)");
    EXPECT_EXIT(
        {
            ResourceManager r;
            r.find("gone", true);
        },
        ::testing::ExitedWithCode(255), "Could not find resource 'gone'.");
}
