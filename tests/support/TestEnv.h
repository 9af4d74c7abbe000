// Shared test helpers: a fresh engine and file setup per test, a temporary writable folder, stepped frames.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace testenv {

// The pause before a new connection is reported, in tests (milliseconds).
constexpr int kTestSettleMs = 0;

// A temporary folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }  // ends in '/'

private:
    std::string m_path;
};

void RemoveTree(const std::string& path);
bool WriteFile(const std::string& path, const std::string& data);

// The text as the shipped data files hold it: scrambled by the data-file routine.
std::string Scrambled(std::string text);

// A local calendar time, whatever the machine's time zone.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

// Gives the director a window of this size (no design resolution).
void UseWindow(float width, float height);

// Runs frames of a fixed step through the director.
void StepFrames(int frames, float dt = 1.0f / 60);

// Collects engine log lines while alive, with the debug trace on.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const;
    bool contains(const std::string& text) const;
};

// Fixture: engine reset, the built sample data as resource root, a fresh writable folder, real clocks.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir m_writable;
};

// Fixture: as EngineTest, with an empty temporary folder as the only resource root.
class OwnRootTest : public EngineTest {
protected:
    void SetUp() override;
    void Write(const std::string& name, const std::string& data);  // a file below the root
    TempDir m_root;
};

}  // namespace testenv
