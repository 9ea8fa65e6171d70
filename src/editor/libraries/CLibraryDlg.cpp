/*
 * Shows a library as a tree and keeps the tree, the library in memory and its file under source
 * control in step. Each tree item carries a bare pointer to its node, and the library owns the
 * nodes, so code that removes or replaces nodes must also deal with their items. DoModal loads the
 * library, fills the tree, reads the file's state and only then shows the dialog. The read-only
 * attribute of the file stands for its being checked in, and IsEditable gates the edits. Leaving,
 * checking out and fetching a newer file first pass through SettleEdits, so that the user decides
 * about unsaved changes.
 */
#include "editor/libraries/CLibraryDlg.h"

#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "chart/sourcecontrol/CVssClient.h"
#include "editor/art/Icons.h"
#include "editor/dialogs/FileQuestions.h"
#include "editor/dialogs/Prompts.h"
#include "editor/libraries/CLibraryTreeCtrl.h"
#include "editor/libraries/SmallDialogs.h"
#include "filedialog/QtText.h"
#include "platform/os/FileSystem.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Both the folder on disk and the project name given to source control. GetPath joins it with the
// file name, as in Res\Actions.dat.
constexpr char kProject[] = "Res";
constexpr int kStateIconSize = 24;

// A file that does not exist counts as writable, so a new library can be edited and saved.
bool IsFileReadOnly(std::string_view path)
{
    const std::optional<os::FileStatus> status = os::GetStatus(path);
    return status && status->isReadOnly;
}

// Categories are known by their name alone, and only folder items count: an action that happens to
// bear a category's name does not match.
bool IsNamed(const QTreeWidgetItem& item, LibraryFolder folder)
{
    return item.type() == CLibraryTreeCtrl::kFolderItem
           && os::EqualsNoCase(FromQString(item.text(0)), FolderName(folder));
}

/// A folder can be renamed for as long as it has none of the categories' names.
void AllowRenaming(QTreeWidgetItem& folder)
{
    const bool allowed = !IsSystemFolderName(FromQString(folder.text(0)), false);
    // setFlags sends itemChanged, whose handler calls this function again, so the signal is held
    // back. A folder that is not yet in a tree has no tree widget, and the blocker accepts the
    // null.
    const QSignalBlocker quiet(folder.treeWidget());
    folder.setFlags(folder.flags().setFlag(Qt::ItemIsEditable, allowed));
}

} // namespace

template <class Data>
CLibraryDlg<Data>::CLibraryDlg(QWidget* pParent, CLibrary<Data>& library, const Texts& texts, bool isPicker)
    : QDialog(pParent), m_library(library), m_texts(texts), m_bPicker(isPicker), m_pTree(new CLibraryTreeCtrl)
{
    setWindowTitle(texts.szCaption);
    ConnectTree();
}

template <class Data>
void CLibraryDlg<Data>::ConnectTree()
{
    // The top item has no parent and stays put, and so does whatever bears a category's name.
    m_pTree->m_canDrag = [this](QTreeWidgetItem& item) {
        const Data* pData = NodeOf(&item)->pData.get();
        return IsEditable() && item.parent() && pData && !IsSystemFolderName(pData->szName, true);
    };
    // The node becomes the last child of the target. Only its owner changes and not its address,
    // so the pointer in the dragged item stays valid. The item must still be under its old parent,
    // because TakeNode looks there.
    m_pTree->m_moveNode = [this](QTreeWidgetItem& item, QTreeWidgetItem& target) {
        NodeOf(&target)->children.push_back(TakeNode(item));
    };
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { OnStateChanged(); });
    connect(m_pTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* pItem) {
        // itemChanged also comes when code changes an item's text. Only folders that can be
        // renamed have the editable flag, so a leaf refreshed by OnSelectedLeafEdited stops here.
        if (!pItem->flags().testFlag(Qt::ItemIsEditable))
            return;
        m_library.SetName(NodeOf(pItem), FromQString(pItem->text(0)));
        AllowRenaming(*pItem);
    });
    connect(m_pTree, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (m_bPicker)
            return;
        QMenu menu(this);
        FillContextMenu(menu);
        menu.exec(m_pTree->viewport()->mapToGlobal(at));
    });
}

// Must be called before the dialog opens, because ReadFileState uses the icon and the save button
// made here. A picker gets the icon and the check-out and check-in buttons disabled.
template <class Data>
QHBoxLayout* CLibraryDlg<Data>::MakeFileButtons()
{
    QWidget* const forManagers[] = {
        m_pStateIcon = new QLabel,
        MakeButton("取出", [this] { OnCheckOut(); }),
        MakeButton("放回", [this] { OnCheckIn(); }),
    };
    auto* pRow = new QHBoxLayout;
    for (QWidget* pWidget : forManagers) {
        pWidget->setEnabled(!m_bPicker);
        pRow->addWidget(pWidget);
    }
    pRow->addWidget(MakeButton("刷新", [this] { OnRefresh(); }));
    pRow->addWidget(m_pSaveButton = MakeButton("保存", [this] { Save(); }));

    auto* pInput = new QPushButton("输入");
    pInput->setEnabled(false);
    pRow->addWidget(pInput);
    return pRow;
}

template <class Data>
std::string CLibraryDlg<Data>::GetPath() const
{
    return std::string(kProject) + '\\' + m_texts.szFileName;
}

// OnOpened runs when the tree is filled and the window is visible, but before exec waits for the
// user. True only when the dialog was left with OK.
template <class Data>
bool CLibraryDlg<Data>::DoModal()
{
    // The view paints what the menu has uncovered while it still has the device.
    QGuiApplication::sync();
    Open();
    setModal(true);
    // As large as it asks to be, as far as the screen has room: on a low one its panes give way before its buttons.
    resize(sizeHint().boundedTo(RoomOnScreen(*this)));
    show();
    OnOpened();
    return exec() == Accepted;
}

template <class Data>
void CLibraryDlg<Data>::Open()
{
    if (!m_library.Load()) {
        ShowMessageBox(parentWidget(), QString("打开文件 %1 失败!").arg(GetPath().c_str()));
        // Set only for a file that is there but failed to load, and it makes Save ask before
        // overwriting. A missing file has nothing to lose, so saving it asks nothing.
        m_bFileUnreadable = os::Exists(GetPath());
        // Whatever a failed load did bring in is kept and shown; the default contents are made
        // only when there is nothing.
        if (m_library.GetRoot()->children.empty())
            m_library.CreateDefault();
    }
    FillTree();
    ReadFileState();
}

template <class Data>
bool CLibraryDlg<Data>::Reload()
{
    // The items go first, since the nodes they point at are about to be replaced.
    m_pTree->clear();
    // The nodes on show are set aside and not dropped. If the file cannot be loaded they return
    // together with their modified mark, and the user goes on with what was there before.
    auto shown = std::exchange(m_library.GetRoot()->children, {});
    const bool wasModified = m_library.IsModified();
    const bool loaded = m_library.Load();
    if (!loaded) {
        m_library.GetRoot()->children = std::move(shown);
        m_library.SetModified(wasModified);
    }
    m_bFileUnreadable = !loaded && os::Exists(GetPath());
    FillTree();
    return loaded;
}

// Puts the icon, the save button and renaming in the tree in line with the file, then calls
// OnStateChanged so that the derived dialog's fields follow. Call it after anything that may
// change the read-only attribute.
template <class Data>
void CLibraryDlg<Data>::ReadFileState()
{
    m_bReadOnly = IsFileReadOnly(GetPath());
    m_pStateIcon->setPixmap(MakeIcon(m_bReadOnly ? Icon::CheckedIn : Icon::CheckedOut).pixmap(kStateIconSize));
    m_pStateIcon->setToolTip(m_bReadOnly ? "已放回，不能编辑" : "已取出");
    m_pSaveButton->setEnabled(IsEditable());
    m_pTree->setEditTriggers(IsEditable() ? QTreeWidget::SelectedClicked | QTreeWidget::EditKeyPressed
                                          : QTreeWidget::EditTriggers());
    OnStateChanged();
}

template <class Data>
void CLibraryDlg<Data>::FillTree()
{
    m_pTree->clear();
    QTreeWidgetItem* pTop = AddItem(nullptr, *m_library.GetRoot());
    m_pTree->addTopLevelItem(pTop);
    pTop->setExpanded(true);
}

// Builds the item for a node and, by recursion, those of all nodes below it. Without a parent it
// makes the top item, which the caller adds to the tree.
template <class Data>
QTreeWidgetItem* CLibraryDlg<Data>::AddItem(QTreeWidgetItem* pParent, Node& node)
{
    using enum CLibraryTreeCtrl::ItemType;
    auto* pItem = new QTreeWidgetItem(!pParent ? kTopItem : node.IsItem() ? kLeafItem : kFolderItem);
    pItem->setData(0, Qt::UserRole, QVariant::fromValue<void*>(&node));
    pItem->setIcon(0, MakeIcon(!pParent ? Icon::Program : node.IsItem() ? Icon::Play : Icon::Open));
    if (!pParent)
        pItem->setText(0, m_texts.szTopItem);
    else if (node.pData)
        pItem->setText(0, node.IsItem() ? TextOf(*node.pData) : ToQString(node.pData->szName));
    if (pParent && node.IsFolder())
        AllowRenaming(*pItem);

    for (const auto& pChild : node.children)
        AddItem(pItem, *pChild);
    // Attached last, when text and flags are set. In the tree already, setText would send
    // itemChanged, and a folder could be taken for one just renamed.
    if (pParent)
        pParent->addChild(pItem);
    return pItem;
}

// Gives null for null, so that currentItem() can be passed as it is.
template <class Data>
auto CLibraryDlg<Data>::NodeOf(const QTreeWidgetItem* pItem) -> Node*
{
    return pItem ? static_cast<Node*>(pItem->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Takes the node out of its parent and hands it to the caller, together with everything below it.
// The item must not be the top one, which has no parent. It stays in the tree, and the caller has
// to move or delete it.
template <class Data>
auto CLibraryDlg<Data>::TakeNode(const QTreeWidgetItem& item) -> std::unique_ptr<Node>
{
    auto& siblings = NodeOf(item.parent())->children;
    const auto place = std::ranges::find(siblings, NodeOf(&item), &std::unique_ptr<Node>::get);
    std::unique_ptr<Node> pNode = std::move(*place);
    siblings.erase(place);
    m_library.SetModified();
    return pNode;
}

// Null for a folder, the top item or no selection. The record still belongs to the library, so the
// pointer must not be kept past a delete or a reload.
template <class Data>
Data* CLibraryDlg<Data>::GetSelectedLeaf() const
{
    const Node* pNode = NodeOf(m_pTree->currentItem());
    return pNode && pNode->IsItem() ? pNode->pData.get() : nullptr;
}

// Climbs from the current item to the top, counting the item itself: a selected category folder is
// below itself. Without a selection the answer is false.
template <class Data>
bool CLibraryDlg<Data>::IsSelectionBelow(LibraryFolder folder) const
{
    const QTreeWidgetItem* pItem = m_pTree->currentItem();
    while (pItem && !IsNamed(*pItem, folder))
        pItem = pItem->parent();
    return pItem != nullptr;
}

// The order of the tests matters, as the first that fits decides. Nothing is allowed on the top
// item or when editing is off, and a leaf can only be deleted. A category for which
// TakesOnlyFolders is false falls through to the last line, where a category's name gives no
// rights and a user's own folder gets all four.
template <class Data>
auto CLibraryDlg<Data>::GetRights(const QTreeWidgetItem* pItem) const -> Rights
{
    using enum LibraryFolder;
    if (!IsEditable() || !pItem || pItem->type() == CLibraryTreeCtrl::kTopItem)
        return {};
    if (pItem->type() == CLibraryTreeCtrl::kLeafItem)
        return {.bDelete = true};
    if (IsNamed(*pItem, Keys4) || IsNamed(*pItem, Keys8))
        return {.bAddFolder = true, .bAddLeaf = true};
    for (const LibraryFolder folder : {Single4, Single8, Couple4, Couple8, Male, Female}) {
        if (IsNamed(*pItem, folder) && TakesOnlyFolders(folder))
            return {.bAddFolder = true};
    }
    return IsSystemFolderName(FromQString(pItem->text(0)), false) ? Rights{} : Rights{true, true, true, true};
}

// The entries are disabled by right and not left out. OnDelete and the adding methods use the
// current item unchecked, so these rights are what guards them.
template <class Data>
void CLibraryDlg<Data>::FillContextMenu(QMenu& menu)
{
    const Rights rights = GetRights(m_pTree->currentItem());
    menu.addAction(m_texts.szAddFolder, [this] { OnAddFolder(); })->setEnabled(rights.bAddFolder);
    menu.addAction(m_texts.szAddItem, [this] { OnAddLeaf(); })->setEnabled(rights.bAddLeaf);
    menu.addAction("删除", [this] { OnDelete(); })->setEnabled(rights.bDelete);
    menu.addAction("从EXCEL输入", [this] { OnImport(); })->setEnabled(rights.bImport);
}

template <class Data>
void CLibraryDlg<Data>::AddToSelection(const Data& data)
{
    QTreeWidgetItem* pFolder = m_pTree->currentItem();
    AddItem(pFolder, *m_library.AddRecord(NodeOf(pFolder), data));
    pFolder->setExpanded(true);
    m_library.SetModified();
}

template <class Data>
void CLibraryDlg<Data>::OnSelectedLeafEdited()
{
    m_pTree->currentItem()->setText(0, TextOf(*GetSelectedLeaf()));
}

template <class Data>
void CLibraryDlg<Data>::OnAddFolder()
{
    CNameInputDlg dialog(this);
    if (!dialog.DoModal() || dialog.m_strName.IsEmpty())
        return;
    // Since categories are recognised by name, a user's folder with such a name would be treated
    // as one.
    if (IsSystemFolderName(dialog.m_strName, true))
        return ShowMessageBox(this, "加入文件夹失败！文件夹的名字与系统分类名字重复。");

    QTreeWidgetItem* pParent = m_pTree->currentItem();
    AddItem(pParent, *m_library.AddUserFolder(NodeOf(pParent), dialog.m_strName));
    pParent->setExpanded(true);
    m_library.SetModified();
}

template <class Data>
void CLibraryDlg<Data>::OnDelete()
{
    // The item goes first, so that none points at a freed node.
    const std::unique_ptr<Node> pNode = TakeNode(*m_pTree->currentItem());
    // The node is freed only when the method returns, so handlers run by this delete still find it
    // alive.
    delete m_pTree->currentItem();
}

template <class Data>
void CLibraryDlg<Data>::OnImport()
{
    const std::optional<VString> workbook = AskForFileToOpen(this, "", "Excel files(*.xls)");
    if (!workbook)
        return;

    QTreeWidgetItem* pFolder = m_pTree->currentItem();
    Node& folder = *NodeOf(pFolder);
    if (!Import(*workbook, &folder, IsSelectionBelow(LibraryFolder::Special)))
        return ShowMessageBox(this, "导入文件失败！");
    // The number of items is the index of the first node without one. With 3 items and 5 nodes
    // after the import, nodes 3 and 4 are added. This relies on the import appending its nodes.
    while (pFolder->childCount() < std::ssize(folder.children))
        AddItem(pFolder, *folder.children[pFolder->childCount()]);
    pFolder->setExpanded(true);
}

// False when the user declines to overwrite or when writing fails; only the second shows the
// message. After a successful save the file is whole again, so the next save does not ask.
template <class Data>
bool CLibraryDlg<Data>::Save(const QString& failure)
{
    const QString question = QString("文件 %1 无法完整读取，要覆盖它吗？").arg(GetPath().c_str());
    if (m_bFileUnreadable && AskYesNo(this, "询问", question) != Answer::Yes)
        return false;
    if (!os::CreateFolder(kProject) || !m_library.Save()) {
        ShowMessageBox(this, failure);
        return false;
    }
    m_bFileUnreadable = false;
    return true;
}

template <class Data>
bool CLibraryDlg<Data>::Save()
{
    return Save(QString("保存文件 %1 失败!").arg(GetPath().c_str()));
}

/// True when there are no edits, or they have been saved or given up.
template <class Data>
bool CLibraryDlg<Data>::SettleEdits()
{
    if (!IsEditable() || !m_library.IsModified())
        return true;
    const Answer answer = AskYesNo(this, "询问", "数据已经修改你需要存盘吗？", true);
    // Cancel and a failed save both give false, which keeps the dialog open or stops the check-out
    // or refresh. No gives true.
    return answer == Answer::No || (answer == Answer::Yes && Save());
}

// OK, cancel and closing the window all end here, so this one override covers every way out.
template <class Data>
void CLibraryDlg<Data>::done(int result)
{
    if (SettleEdits())
        QDialog::done(result);
}

template <class Data>
void CLibraryDlg<Data>::OnCheckOut()
{
    // Nothing to do when the file is writable now and was so when last read, unless the dialog
    // checks out again. The disk is asked anew because the attribute may have changed since. Edits
    // are settled before the reload replaces them.
    if ((!IsFileReadOnly(GetPath()) && !m_bReadOnly && !ChecksOutAgain()) || !SettleEdits())
        return;
    g_VssClient.SetProject(kProject);
    g_VssClient.CheckOut(GetPath());
    ReadFileState();
    // Success is judged by the attribute just read. The library is then loaded again, as the
    // check-out may have brought another version of the file.
    if (m_bReadOnly)
        ShowMessageBox(this, "取出文件失败！");
    else if (!Reload())
        ShowMessageBox(this, m_texts.szReloadFailed);
}

template <class Data>
void CLibraryDlg<Data>::OnCheckIn()
{
    if (IsEditable() && m_library.IsModified()) {
        const Answer answer = AskYesNo(this, "存盘", "数据已经改动，你需要把改动后的数据保存到服务器吗？", true);
        // Cancel or a failed save stops the check-in. No lets it go on with the file as it is on
        // disk.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !Save("保存文件失败!")))
            return;
    }
    g_VssClient.SetProject(kProject);
    g_VssClient.CheckIn(m_texts.szFileName);
    ReadFileState();
}

template <class Data>
void CLibraryDlg<Data>::OnRefresh()
{
    // A writable file that exists is the user's working copy and is not fetched over; only its
    // state is read again. A missing or read-only file is fetched.
    const bool checkedOut = os::IsFile(GetPath()) && !IsFileReadOnly(GetPath());
    if (!checkedOut) {
        os::CreateFolder(kProject);
        g_VssClient.SetProject(kProject);
        g_VssClient.Get(kProject);
        if (os::IsFile(GetPath())) {
            // Edits that the user keeps must stay checked out, or closing would drop them unasked.
            if (!SettleEdits())
                return;
            Reload();
        }
    }
    ReadFileState();
}

// The template's methods are defined in this source file, so each record type used with it has to
// be instantiated here, or its dialog will not link.
template class CLibraryDlg<ACTION_DATA>;
template class CLibraryDlg<SEQUENCE_DATA>;
