#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Record;

enum class ScriptDebugDirection : std::uint32_t { ToDebugger, ToProgram };

enum class ScriptDebugType : std::uint32_t {
    Source = 0,
    Error = 2,
    Break = 4,
    Locals = 7,
    Watches = 8,
    Location = 9,
    Detach = 11,
    WatchList = 12,
    StackLevel = 15,
    Continue = 16,
    Breakpoint = 17,
    StepOver = 18,
    StepInto = 19,
    StepOut = 20,
    RunTo = 21,
};

/// One message between the program and the script debugger.
struct CScriptDebugMessage {
    static constexpr std::size_t kHeaderSize = 538;
    static constexpr std::size_t kTextLength = 254;
    static constexpr std::uint32_t kForever = 0xFFFFFFFF;

    /// The header, in which the payload's length stands for the payload.
    void HeaderFields(Record& record, std::uint32_t& payloadLength);

    std::uint32_t processId = 0; ///< the program's, in both directions
    std::uint32_t debugId = 0;
    ScriptDebugDirection direction = ScriptDebugDirection::ToDebugger;
    ScriptDebugType type = ScriptDebugType::Source;
    std::uint32_t sendTimeMs = 0;
    std::uint32_t timeToLiveMs = kForever;
    std::u16string text; ///< the program's own file
    std::uint16_t reserved = 0;
    std::vector<std::uint8_t> payload;
};
