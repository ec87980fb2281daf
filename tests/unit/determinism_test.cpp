// A headless run is a function of its seed, its clock and its script: the same three give the same
// hash of every registered field, and one more frame gives another.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/Driver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/time/WallClock.h"

namespace {
std::string HashAfter(uint64_t seed, const std::vector<std::string>& script) {
    WallClock::Set(1700000000);
    Engine engine({TRICKSTERS_SOURCE_CONTENT, seed});
    EXPECT_TRUE(engine.LoadSceneList());
    HeadlessBackend backend(engine, {});
    EXPECT_TRUE(engine.StartWithScene(0));
    std::istringstream in;
    std::ostringstream out;
    Driver driver(engine, backend, in, out);
    for (const std::string& line : script) driver.ExecuteLine(line);
    return driver.ExecuteLine(R"({"cmd":"hash"})")->value("hash", std::string());
}

const std::vector<std::string> SCRIPT = {
    R"({"cmd":"tap","x":960,"y":660})",
    R"({"cmd":"key","key":"Left","action":"down"})",
    R"({"cmd":"seconds","s":2.5})",
    R"({"cmd":"key","key":"Left","action":"up"})",
    R"({"cmd":"drag","from":[100,100],"to":[900,700],"s":0.5})",
    R"({"cmd":"seconds","s":1})",
};
}  // namespace

TEST(DeterminismTest, SameSeedClockAndScriptGiveTheSameHash) {
    std::string first = HashAfter(5, SCRIPT);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(HashAfter(5, SCRIPT), first);
    std::vector<std::string> longer = SCRIPT;
    longer.push_back(R"({"cmd":"frames","n":1})");
    EXPECT_NE(HashAfter(5, longer), first);
}
