/*
 * Builds the dialog that shows g_SequenceLib as a tree, edits its sequences and exports it.
 * CLibraryDlg supplies the tree, the file buttons and the selection, while the overrides here give
 * it a leaf's text, the folder rule and the two ways to import. Adding and editing both run a
 * CSequenceItemDlg, take its result only after OK, and refuse keys already in use before they
 * change the library.
 */
#include "editor/libraries/CSequenceManagerDlg.h"

#include "editor/dialogs/FileQuestions.h"
#include "editor/libraries/CLibraryTreeCtrl.h"
#include "editor/libraries/CSequenceItemDlg.h"
#include "filedialog/QtText.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTreeHeight = 400;

} // namespace

CSequenceManagerDlg::CSequenceManagerDlg(QWidget* pParent)
    : CLibraryDlg(pParent, g_SequenceLib,
                  {"序列管理", "序列表", "Sequence.dat", "加序列文件夹", "加序列", "不能打开 Res\\Sequence.dat !"},
                  false)
{
    Tree().setMinimumHeight(kTreeHeight);
    // Folders can be double-clicked too; OnEditSequence returns when no leaf is selected.
    connect(&Tree(), &QTreeWidget::doubleClicked, this, [this] { OnEditSequence(); });
    auto* pGroup = new QGroupBox("序列集合");
    (new QVBoxLayout(pGroup))->addWidget(&Tree());

    QHBoxLayout* pButtons = MakeFileButtons();
    pButtons->addWidget(MakeButton("输出", [this] { OnExport(); }));
    pButtons->addStretch();
    pButtons->addWidget(MakeButton("退出", [this] { reject(); }));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);
    pLayout->addLayout(pButtons);
}

QString CSequenceManagerDlg::TextOf(const SEQUENCE_DATA& sequence) const
{
    return ToQString(CSequenceLib::KeyText(sequence.aKeys));
}

bool CSequenceManagerDlg::TakesOnlyFolders(LibraryFolder folder) const
{
    return std::ranges::count(kSpecialCategories, folder) > 0;
}

bool CSequenceManagerDlg::Import(std::string_view workbook, Node* pParent, bool special)
{
    return special ? g_SequenceLib.ImportSpecial(workbook, pParent) : g_SequenceLib.ImportNormal(workbook, pParent);
}

void CSequenceManagerDlg::OnAddLeaf()
{
    CSequenceItemDlg dialog(this, {});
    if (!dialog.DoModal())
        return;

    const SEQUENCE_DATA sequence = dialog.GetSequence();
    // Any place that is not below Special counts as Normal. The check for equal keys covers only
    // that half, so the same keys may stand once in each.
    const LibraryFolder half =
        IsSelectionBelow(LibraryFolder::Special) ? LibraryFolder::Special : LibraryFolder::Normal;
    if (g_SequenceLib.HasSameKeys(sequence.aKeys, nullptr, g_SequenceLib.FindFolder({half})))
        return ShowMessageBox(this, "按键序列已经存在，加入失败！");
    AddToSelection(sequence);
}

void CSequenceManagerDlg::OnEditSequence()
{
    // A checked-in library cannot be saved, nor closed with a question, and a check-out reads it again: an edit made
    // to it now would be lost unasked.
    SEQUENCE_DATA* pSequence = GetSelectedLeaf();
    if (!pSequence || !IsEditable())
        return;
    CSequenceItemDlg dialog(this, *pSequence);
    if (!dialog.DoModal())
        return;

    const SEQUENCE_DATA edited = dialog.GetSequence();
    // OK without a change must not mark the library as modified. The view makes this a comparison
    // of text, where two bare arrays would compare their addresses.
    if (edited.aKeys == pSequence->aKeys && std::string_view(edited.szName) == pSequence->szName)
        return;
    // The record itself is passed along, so that its own keys do not block a change of the name
    // alone.
    if (g_SequenceLib.HasSameKeys(edited.aKeys, pSequence))
        return ShowMessageBox(this, "按键序列已经存在，修改失败！");
    // The record keeps its flags: the dialog changes only the name and the keys.
    std::ranges::copy(edited.szName, pSequence->szName);
    pSequence->aKeys = edited.aKeys;
    g_SequenceLib.SetModified();
    OnSelectedLeafEdited();
}

void CSequenceManagerDlg::OnExport()
{
    // A cancelled question gives no folder, and then nothing is exported or reported.
    const std::optional<VString> folder = AskForFolder(this, "Export path select :", "Data");
    const auto show = [this](const std::string& text, bool isError) { ShowMessageBox(this, ToQString(text), isError); };
    if (folder && !g_SequenceLib.Export(*folder, show))
        ShowMessageBox(this, "输出序列库文件失败!");
}
