// A real engine with an empty scene, and a content directory of files a test writes itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// Gives each test a fresh engine over a content folder that starts with only empty scenes/ and
// templates/ folders. A test writes its content with WriteFile or WriteSceneList, advances time
// with Frames, then inspects objects or the log. Folder and log are cleared before the engine is
// built, so problems found later belong to this test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        contentDir =
            std::filesystem::path(::testing::TempDir()) /
            ("content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(contentDir);
        std::filesystem::create_directories(contentDir / "scenes");
        std::filesystem::create_directories(contentDir / "templates");
        Log::Clear();
        engine = std::make_unique<Engine>(Engine::Config{contentDir.string(), 1});
    }
    void TearDown() override {
        // The engine goes first, while the folder it was built on still exists.
        engine.reset();
        std::filesystem::remove_all(contentDir);
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((contentDir / relative).parent_path());
        std::ofstream(contentDir / relative) << text;
    }
    // Writes scenes.json naming the given scene files, in order, and reads it.
    void WriteSceneList(const std::vector<std::string>& files) {
        // Names come from the position: {"a.json", "b.json"} becomes S0 for a.json and S1 for
        // b.json. File names go in unescaped, so they must hold no quotes or backslashes.
        std::string list = "{\"scenes\":[";
        for (size_t i = 0; i < files.size(); ++i)
            list += (i ? "," : "") + std::string("{\"name\":\"S") + std::to_string(i) + "\",\"file\":\"" +
                    files[i] + "\"}";
        WriteFile("scenes.json", list + "]}");
        ASSERT_TRUE(engine->LoadSceneList());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    bool LoggedProblemContaining(const std::string& text) const {
        for (auto& p : Log::Problems())
            if (p.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path contentDir;
    std::unique_ptr<Engine> engine;
};
