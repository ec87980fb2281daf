// The real engine, the headless backend and a driver answering commands, on a scene a test writes.
#pragma once

#include <sstream>

#include "EngineFixture.h"
#include "platform/automation/Driver.h"
#include "platform/backend/headless/HeadlessBackend.h"

class DriverTest : public EngineTest {
protected:
    void StartScene(const std::string& objectsJson) {
        WriteFile("scenes/s.json", "{\"name\":\"S\",\"objects\":" + objectsJson + "}");
        WriteSceneList({"scenes/s.json"});
        backend = std::make_unique<HeadlessBackend>(*engine, HeadlessBackend::Config{});
        ASSERT_TRUE(engine->StartWithScene(0))
            << (Log::Problems().empty() ? "" : Log::Problems().back().message);
        driver = std::make_unique<Driver>(*engine, *backend, in, out);
    }
    void TearDown() override {
        driver.reset();
        backend.reset();
        EngineTest::TearDown();
    }
    // One command line and its answer (null for a line that gets none).
    Json Do(const std::string& line) {
        std::optional<Json> answer = driver->ExecuteLine(line);
        return answer ? *answer : Json();
    }
    Json Value(const std::string& line) {
        Json a = Do(line);
        EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
        return a["value"];
    }
    std::string Error(const std::string& line) {
        Json a = Do(line);
        EXPECT_EQ(a["ok"], false) << line << " -> " << a.dump();
        return a.value("error", std::string());
    }

    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Driver> driver;
};
