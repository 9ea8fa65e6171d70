#pragma once

#include "chart/blocks/CHLBlocks.h"
#include "editor/CEditorSettings.h"
#include "editor/dialogs/CFormDlg.h"

// The dialogs that are no more than a few fields. Each carries its values and checks none of them.

class CChannelNameDlg : public CFormDlg {
public:
    CChannelNameDlg(QWidget* pParent, const VString& name);

    VString m_strName;
};

/// It counts whole beats.
class CBlankDlg : public CFormDlg {
public:
    CBlankDlg(QWidget* pParent, int length);

    /// In cells.
    int GetLength() const;

private:
    int m_iBeats;
};

class CCameraDlg : public CFormDlg {
public:
    CCameraDlg(QWidget* pParent, const CHLCameraBlock& block);

    CHLCameraBlock m_values;
};

class CEffectDlg : public CFormDlg {
public:
    CEffectDlg(QWidget* pParent, const CHLEffectBlock& block);

    CHLEffectBlock m_values;
};

/// A tapped key has the length 1.
class CSingleKeyDlg : public CFormDlg {
public:
    CSingleKeyDlg(QWidget* pParent, int length);

    int m_iLength;

private:
    enum Mode : int { kTap, kHold };

    int m_iMode;
};

class CSettingsDlg : public CFormDlg {
public:
    CSettingsDlg(QWidget* pParent, const CEditorSettings& settings);

    CEditorSettings m_values;
};
