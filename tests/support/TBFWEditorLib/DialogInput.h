#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"
#include "support/TBFWEditorLib/UIHost.h"

#include <string_view>

class FWDialogBase;
class VUIListBox;

/// Works a wrapped dialog's controls through the host's mouse and keys, as a user would.
class DialogInput {
public:
    explicit DialogInput(UIHost& host) : m_host(host) {}

    static VUIPoint Centre(const VUIObject& control);
    void ClickOn(const FWDialogBase& dialog, const char* szControl);
    /// Takes the box's text away and types the new one.
    void Retype(const FWDialogBase& dialog, const char* szBox, std::u16string_view text);
    /// A press on the list's row of that index (all rows one line high).
    void ClickRow(const FWDialogBase& dialog, const char* szList, int row);
    void DoubleClickRow(const FWDialogBase& dialog, const char* szList, int row);
    /// A click on the shown menu's item of that command.
    void ChooseItem(const FWDialogBase& menu, const char* szCommand);

private:
    VUIPoint RowPoint(const FWDialogBase& dialog, const char* szList, int row) const;
    VUIObject& Control(const FWDialogBase& dialog, const char* szControl) const;

    UIHost& m_host;
};
