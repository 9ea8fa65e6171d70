#pragma once

#include "chart/libraries/CSequenceLib.h"
#include "editor/libraries/CLibraryDlg.h"

/// The editor of the key-sequence library, from which the game's table is exported.
class CSequenceManagerDlg : public CLibraryDlg<SEQUENCE_DATA> {
public:
    explicit CSequenceManagerDlg(QWidget* pParent);

private:
    QString TextOf(const SEQUENCE_DATA& sequence) const override;
    bool TakesOnlyFolders(LibraryFolder folder) const override;
    bool ChecksOutAgain() const override { return true; }
    void OnAddLeaf() override;
    bool Import(std::string_view workbook, Node* pParent, bool special) override;

    void OnEditSequence();
    void OnExport();
};
