#pragma once

#include "foundation/record/Record.h"

class V3DModel;

/// Fills a model from the text of a ".mod" file.
class V3DModelReader {
public:
    V3DModelReader(V3DModel& model, VFile& file) : m_model(model), m_record(file, 1) {}

    bool Read();

private:
    using ItemReader = void (V3DModelReader::*)();

    /// A count and, unless it is 0, that many items between braces.
    void ReadList(std::string_view key, ItemReader readItem);
    VString ReadLine();
    /// Cut to what names of actions and frames may have.
    VString ReadName();
    /// False when something else comes next.
    bool ReadUserProperty();
    void ReadEventSections();

    void ReadChildFrame();
    void ReadChildModel();
    void ReadAction();
    void ReadGroupAction();
    void ReadGFXEvent();
    void ReadSFXEvent();
    void ReadLogicEvent();

    V3DModel& m_model;
    TextReader m_record;
};
