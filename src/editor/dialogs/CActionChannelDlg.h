#pragma once

#include "editor/dialogs/CFormDlg.h"

#include <span>

/// The name and the bones of an action channel. The bones come from a text file whose first line lists them.
class CActionChannelDlg : public CFormDlg {
public:
    CActionChannelDlg(QWidget* pParent, const VString& name, int boneGroup, std::span<const int> bones);

    bool UsesAllBones() const { return m_iMode == kAllBones; }

    /// The numbers up to the first word that is none.
    static std::vector<int> ParseBones(const QString& line);

    VString m_strName;
    std::vector<int> m_aBones;

private:
    enum Mode : int { kAllBones, kBoneChannel };

    void OnImport();

    int m_iMode;
    VString m_strBoneText;
};
