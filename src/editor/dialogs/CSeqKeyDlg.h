#pragma once

#include "editor/dialogs/CFormDlg.h"

#include <span>

class QListWidget;

/// The keys and the length of a key sequence. A new key goes in before the selected item; the last item is the end.
class CSeqKeyDlg : public CFormDlg {
public:
    CSeqKeyDlg(QWidget* pParent, std::span<const int> keys, int length);

    std::span<const int> GetKeys() const { return m_aKeys; }

    int m_iLength;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void FocusOnOpening() override;

private:
    bool HandleKey(const QKeyEvent& event);
    int GetPosition() const;
    void AddKey(int code);
    void DeleteSelectedKey();
    void FillList(int position);

    std::vector<int> m_aKeys;
    QListWidget* m_pList;
    QLineEdit* m_pLength;
};
