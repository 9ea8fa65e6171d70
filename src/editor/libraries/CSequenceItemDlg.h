#pragma once

#include "chart/libraries/CSequenceLib.h"
#include "editor/dialogs/CFormDlg.h"

class CPreviewPane;

/// The keys of one library sequence, and the action that it plays.
class CSequenceItemDlg : public CFormDlg {
public:
    CSequenceItemDlg(QWidget* pParent, const SEQUENCE_DATA& sequence);

    SEQUENCE_DATA GetSequence() const { return SEQUENCE_DATA::Sequence(m_aKeys, m_strAction); }

protected:
    void showEvent(QShowEvent* pEvent) override;
    void accept() override;

private:
    void OnChooseKeys();
    void OnChooseAction();

    SequenceKeys m_aKeys;
    VString m_strKeys;
    VString m_strAction;
    CPreviewPane* m_pPane;
};
