#pragma once

#include "LuaWrapper/debugger/CScriptDebugMessage.h"

class CScriptVarTree;

/// What a message of one type carries. Lines count from 0.
class CScriptDebugPayload {
public:
    virtual ~CScriptDebugPayload() = default;

    /// Sets the message's type and payload.
    virtual void Write(CScriptDebugMessage& message) = 0;

    /// False when the payload is too short for its layout, or malformed.
    virtual bool Read(const CScriptDebugMessage& message) = 0;
};

/// A payload that is one list of fields.
class CScriptFieldsPayload : public CScriptDebugPayload {
public:
    void Write(CScriptDebugMessage& message) final;
    bool Read(const CScriptDebugMessage& message) final;

private:
    virtual ScriptDebugType Type() const = 0;
    virtual void Fields(Record& record) = 0;
};

/// A payload that is about one script.
class CScriptNamedPayload : public CScriptFieldsPayload {
public:
    std::u16string name;
};

/// A script's text, in its file's own encoding: to show, or to save after it was edited.
class CScriptSourcePayload : public CScriptNamedPayload {
public:
    std::string text;

private:
    ScriptDebugType Type() const override { return ScriptDebugType::Source; }
    void Fields(Record& record) override;
};

/// A script that failed, at a line counted from 0.
class CScriptErrorPayload : public CScriptNamedPayload {
public:
    std::int32_t line = 0;
    std::u16string text;

private:
    ScriptDebugType Type() const override { return ScriptDebugType::Error; }
    void Fields(Record& record) override;
};

/// Where the selected level of the call stack stands.
class CScriptLocationPayload : public CScriptNamedPayload {
public:
    std::int32_t line = 0;

protected:
    ScriptDebugType Type() const override { return ScriptDebugType::Location; }
    void Fields(Record& record) override;
};

/// Where a script has stopped.
class CScriptBreakPayload : public CScriptLocationPayload {
public:
    std::u16string callStack;

private:
    ScriptDebugType Type() const override { return ScriptDebugType::Break; }
    void Fields(Record& record) override;
};

/// A breakpoint that the debugger sets or clears.
class CScriptBreakpointPayload : public CScriptLocationPayload {
public:
    bool set = false;

private:
    ScriptDebugType Type() const override { return ScriptDebugType::Breakpoint; }
    void Fields(Record& record) override;
};

/// Where a stopped script is to run on to.
class CScriptRunToPayload : public CScriptLocationPayload {
private:
    ScriptDebugType Type() const override { return ScriptDebugType::RunTo; }
};

/// The expressions that the debugger watches, to be evaluated at each stop.
class CScriptWatchListPayload : public CScriptFieldsPayload {
public:
    std::vector<std::u16string> expressions;

private:
    ScriptDebugType Type() const override { return ScriptDebugType::WatchList; }
    void Fields(Record& record) override;
};

/// The level of the call stack whose variables the debugger shows.
class CScriptStackLevelPayload : public CScriptFieldsPayload {
public:
    std::int32_t level = 0; ///< 0 is the innermost

private:
    ScriptDebugType Type() const override { return ScriptDebugType::StackLevel; }
    void Fields(Record& record) override;
};

/// The local variables. It writes from, and reads into, a tree that it does not own.
class CScriptLocalsPayload : public CScriptDebugPayload {
public:
    explicit CScriptLocalsPayload(CScriptVarTree& tree) : m_tree(tree) {}

    void Write(CScriptDebugMessage& message) override;
    bool Read(const CScriptDebugMessage& message) override;

private:
    CScriptVarTree& m_tree;
};

/// The values of the watch expressions, in the same form.
class CScriptWatchesPayload : public CScriptLocalsPayload {
public:
    using CScriptLocalsPayload::CScriptLocalsPayload;

    void Write(CScriptDebugMessage& message) override;
};
