// A headless run is a function of its seed, its clock and its script: two runs of the game with the
// same three give the same hash of every registered field, and one more frame gives another.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Registry.h"

namespace {
const std::vector<std::string> SCRIPT = {
    R"({"cmd":"seconds","s":1})",
    R"({"cmd":"tap","x":1860,"y":1000})",
    R"({"cmd":"key","key":"Left","action":"down"})",
    R"({"cmd":"seconds","s":2.5})",
    R"({"cmd":"key","key":"Left","action":"up"})",
    R"({"cmd":"drag","from":[100,100],"to":[900,700],"s":0.5})",
    R"({"cmd":"seconds","s":1})",
};

// Runs the game as a player's machine would, in a process of its own with a fresh data directory.
std::string HashOfRun(const std::vector<std::string>& script, const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("determinism-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.jsonl") << [&] {
        std::string all;
        for (auto& line : script) all += line + "\n";
        return all + R"({"cmd":"hash"})" + "\n";
    }();
    std::string command = std::string(TRICKSTERS_BINARY) +
                          " --headless --seed 5 --clock 1700000000 --data-dir " + (dir / "data").string() +
                          " --drive " + (dir / "script.jsonl").string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string last;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) last = buffer;
    pclose(pipe);
    Json answer = Json::parse(last, nullptr, false);
    return answer.is_object() ? answer.value("hash", std::string()) : "";
}
}  // namespace

TEST(DeterminismTest, SameSeedClockAndScriptGiveTheSameHash) {
    std::string first = HashOfRun(SCRIPT, "a");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(HashOfRun(SCRIPT, "b"), first);
    std::vector<std::string> longer = SCRIPT;
    longer.push_back(R"({"cmd":"frames","n":1})");
    EXPECT_NE(HashOfRun(longer, "c"), first);
}
