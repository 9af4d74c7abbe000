// A frame-rate and duration probe that logs through the engine's log call.
#pragma once
#include <cstdint>
#include <string>

class TimeFrameTest {
public:
    virtual ~TimeFrameTest() = default;
    void Init(const std::string& label);          // counts frames
    void Run();                                   // once per frame; logs the count every second
    void SetBeginTime(const std::string& label);  // starts a duration
    void PrintEndTime();                          // logs the duration since SetBeginTime
    uint32_t GetCounter() const { return m_counter; }

private:
    uint32_t m_start = 0;
    uint32_t m_counter = 0;
    std::string m_format;
};
