/*
 * Fills the shared library dialog with actions and adds a dancer preview, a metronome and the
 * fields of the selected action. A change of selection or of the file's state arrives in
 * OnStateChanged, which fills the fields from the record and replays it through PlaySelected.
 * Typing goes the other way: each keystroke runs one of the Store methods, which write straight
 * into g_ActionLib, and nothing reaches the disk until the base class saves. The fields are
 * enabled only for a selected action that may be edited, and the Store methods rely on that when
 * they use GetSelectedLeaf without a check. With a current action the dialog is a picker, and
 * accept() puts the choice in m_curAction.
 */
#include "editor/libraries/CActionManagerDlg.h"

#include "editor/CRenderWrapper.h"
#include "editor/libraries/CLibraryTreeCtrl.h"
#include "editor/libraries/CPreviewPane.h"
#include "editor/libraries/SmallDialogs.h"
#include "engine/core/V3DEngine.h"
#include "filedialog/CSorvikDlg.h"
#include "filedialog/QtText.h"
#include "models/CHCModel.h"
#include "sound/engine/VMSoundEngine.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

namespace {

constexpr char kDancerPath[] = "Models\\Players\\形象\\女\\躯干\\女.hcm";
constexpr float kCameraStep = 0.1f;
constexpr float kTurnStep = 0.314f;
constexpr float kLeastBPM = 50;
constexpr float kMostBPM = 200;
/// An ID typed here is kept within the 16 bits that the field stores; only a workbook brings larger ones.
constexpr int kMostTypedID = 0xFFFF;
constexpr int kTreeWidth = 280;

// The tempo must be exactly equal, while the texts are compared without regard to case, the
// display name in its GBK form.
bool MatchesInFull(const ACTION_DATA& action, const ACTION_INFO& wanted)
{
    return action.fBPM == wanted.fBPM && os::EqualsNoCase(action.szName, wanted.strName)
           && os::EqualsNoCase(action.szIcon, wanted.strIcon)
           && os::EqualsNoCase(os::Utf16ToGbk(action.wszName), os::Utf16ToGbk(wanted.wszName));
}

/// Says beside a field why what it shows was not stored. Hidden while the field holds a value that was.
QLabel* MakeRefusal(const QString& text)
{
    auto* pRefusal = new QLabel(text);
    pRefusal->setStyleSheet("QLabel { color: #C00000; }");
    pRefusal->hide();
    return pRefusal;
}

// std::exchange hands back the old value, so the library is marked as modified only by a real
// change. Putting 120 back over 120 leaves the mark alone.
template <class Value>
void Store(Value& field, Value value)
{
    if (std::exchange(field, value) != value)
        g_ActionLib.SetModified();
}

/// Shows the refusal when the text cannot be stored; gives whether it can.
bool Accepts(QLabel& refusal, bool storable)
{
    refusal.setVisible(!storable);
    return storable;
}

} // namespace

// The preview's engine and its sound engine must exist before this dialog is made, because the
// metronome takes its sound buffers from them here. The layout must call MakeFileButtons, since
// opening the dialog later uses the state icon and the save button it makes.
CActionManagerDlg::CActionManagerDlg(QWidget* pParent, std::optional<ACTION_INFO> current)
    : CLibraryDlg(
        pParent, g_ActionLib,
        {"动作管理器", "动作分类列表", "Actions.dat", "添加分类文件夹", "添加动作", "不能打开 Res\\Acitons.dat !"},
        current.has_value()),
      m_curAction(std::move(current)), m_metronome(*g_Render.GetEngine()->GetSoundEngine()->GetSoundBufferMan()),
      m_pPane(new CPreviewPane)
{
    m_pPane->m_onTick = [this] { OnModelTick(); };
    // QDialog sends finished however the dialog ends, so the pane is closed after OK, cancel and
    // the window's close button alike. A close that the user calls off does not send it.
    connect(this, &QDialog::finished, m_pPane, &CPreviewPane::Close);

    QHBoxLayout* pButtons = MakeFileButtons();
    pButtons->addStretch();
    pButtons->addWidget(MakeButton("确定", [this] { accept(); }));

    Tree().setMinimumWidth(kTreeWidth);
    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(&Tree(), 0, 0, 2, 1);
    pLayout->addWidget(MakePreviewGroup(), 0, 1);
    pLayout->addWidget(MakeFieldGroup(), 1, 1);
    pLayout->addLayout(pButtons, 2, 0, 1, 2);
    pLayout->setRowStretch(0, 1);
    pLayout->setColumnStretch(1, 1);
}

QWidget* CActionManagerDlg::MakePreviewGroup()
{
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(MakeButton("<--(A)", [this] { m_pPane->TurnModel(kTurnStep); }));
    pButtons->addWidget(MakeButton("(D)-->", [this] { m_pPane->TurnModel(-kTurnStep); }));
    pButtons->addWidget(MakeButton("+(W)", [this] { m_pPane->MoveCamera(kCameraStep); }));
    pButtons->addWidget(MakeButton("-(S)", [this] { m_pPane->MoveCamera(-kCameraStep); }));
    pButtons->addWidget(MakeButton("播放", [this] { PlaySelected(); }));

    auto* pGroup = new QGroupBox("预览");
    auto* pLayout = new QVBoxLayout(pGroup);
    pLayout->addWidget(m_pPane, 1);
    pLayout->addLayout(pButtons);
    return pGroup;
}

QWidget* CActionManagerDlg::MakeFieldGroup()
{
    m_pFields = new QGroupBox("属性");
    auto& form = *new QFormLayout(m_pFields);
    QPushButton* pChooseName = MakeButton("...", [this] { OnChooseName(); });
    m_pName = AddField(form, "动作：", &CActionManagerDlg::StoreName, {pChooseName});
    m_pBPMRefusal = MakeRefusal(QString("BPM 须在 %1 到 %2 之间，未保存").arg(kLeastBPM).arg(kMostBPM));
    m_pBPM = AddField(form, "BPM：", &CActionManagerDlg::StoreBPM, {new QLabel("(50-200)"), m_pBPMRefusal});
    m_pIDRefusal = MakeRefusal(QString("ID 须是 0 到 %1 的整数，未保存").arg(kMostTypedID));
    m_pID = AddField(form, "ID：", &CActionManagerDlg::StoreID, {m_pIDRefusal});
    // Only these two fields can refuse a text, so only they need a value to fall back on. When an
    // edit ends, what the record then holds becomes the fallback for the next one.
    for (const QLineEdit* pEdit : {m_pBPM, m_pID})
        connect(pEdit, &QLineEdit::editingFinished, this, &CActionManagerDlg::KeepValuesBeforeEdit);

    // The two fields share one widget so that OnStateChanged can switch them together.
    m_pSpecialFields = new QWidget;
    auto& specialForm = *new QFormLayout(m_pSpecialFields);
    specialForm.setContentsMargins({});
    m_pIcon =
        AddField(specialForm, "图标：", &CActionManagerDlg::StoreIcon, {MakeButton("...", [this] { OnChooseIcon(); })});
    m_pDisplayName = AddField(specialForm, "名字：", &CActionManagerDlg::StoreDisplayName);
    form.addRow(m_pSpecialFields);
    return m_pFields;
}

// textEdited reports only what the user types, not setText. OnStateChanged can therefore fill the
// fields without storing anything, but code that sets a text on the user's behalf must call the
// Store method itself.
QLineEdit* CActionManagerDlg::AddField(QFormLayout& form, const QString& label,
                                       void (CActionManagerDlg::*store)(const QString&),
                                       std::initializer_list<QWidget*> beside)
{
    auto* pEdit = new QLineEdit;
    pEdit->setObjectName(label);
    connect(pEdit, &QLineEdit::textEdited, this, store);

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(pEdit, 1);
    for (QWidget* pBeside : beside)
        pRow->addWidget(pBeside);
    form.addRow(label, pRow);
    return pEdit;
}

QString CActionManagerDlg::TextOf(const ACTION_DATA& action) const
{
    return ToQString(action.szName);
}

// The new action starts with values that the fields accept: the least tempo, 50, and the ID 0.
void CActionManagerDlg::OnAddLeaf()
{
    AddToSelection(ACTION_DATA::Action("NULL", kLeastBPM, 0));
}

bool CActionManagerDlg::Import(std::string_view workbook, Node* pParent, bool special)
{
    return special ? g_ActionLib.ImportSpecial(workbook, pParent) : g_ActionLib.ImportNormal(workbook, pParent);
}

// The dancer is loaded before the current action is selected, because selecting it plays it at
// once. If loading fails, the user is told and the dialog stays usable.
void CActionManagerDlg::OnOpened()
{
    m_pPane->Open();
    if (!m_pPane->LoadModel(Gbk(kDancerPath)))
        ShowMessageBox(this, QString("加载 %1 失败！").arg(kDancerPath));
    if (m_curAction)
        SelectCurAction();
}

/// Only the action that agrees in every field is chosen, so that OK cannot hand one action's tempo and ID to another.
void CActionManagerDlg::SelectCurAction()
{
    QTreeWidgetItem* pFound = nullptr;
    // The search does not stop at the first match, so of several equal actions the last in the
    // tree is chosen. IsItem is asked first, as only then is the record used.
    for (QTreeWidgetItemIterator item(&Tree()); *item; ++item) {
        const Node& node = *NodeOf(*item);
        if (node.IsItem() && MatchesInFull(*node.pData, *m_curAction))
            pFound = *item;
    }
    if (!pFound)
        return;
    Tree().setCurrentItem(pFound);
    Tree().scrollToItem(pFound);
}

// Runs on each change of the current item and each time the file's state is read. With a folder
// selected the fields keep their last texts but are disabled.
void CActionManagerDlg::OnStateChanged()
{
    const ACTION_DATA* pAction = GetSelectedLeaf();
    m_pFields->setEnabled(pAction && IsEditable());
    if (pAction) {
        // Only an action opens or closes the fields that special actions have; a folder leaves them as they are.
        m_pSpecialFields->setEnabled(IsSelectionBelow(LibraryFolder::Special)
                                     && !IsSelectionBelow(LibraryFolder::PrepareActions));
        m_pName->setText(ToQString(pAction->szName));
        m_pBPM->setText(QString::number(pAction->fBPM));
        // Shown as unsigned, so that a stored -1 reads 4294967295.
        m_pID->setText(QString::number(static_cast<unsigned>(pAction->nID)));
        // The fields show stored values again, so an earlier refusal no longer applies.
        m_pBPMRefusal->hide();
        m_pIDRefusal->hide();
        KeepValuesBeforeEdit();
        m_pIcon->setText(ToQString(pAction->szIcon));
        m_pDisplayName->setText(QString::fromUtf16(pAction->wszName));
    }
    PlaySelected();
}

// Stops the beat and restores the colour first, so that nothing of the previous action carries
// over. The model can be absent, since reading the file's state leads here before OnOpened has
// loaded it.
void CActionManagerDlg::PlaySelected()
{
    m_metronome.Stop();
    if (CHCModel* pModel = m_pPane->GetModel())
        pModel->RestoreColor();
    if (const ACTION_DATA* pAction = GetSelectedLeaf()) {
        m_pPane->PlayAction(pAction->szName);
        m_metronome.Start();
    }
}

void CActionManagerDlg::OnModelTick()
{
    if (m_pPane->GetModel()->IsPlaying()) {
        // The tempo comes from the field and not from the record, so the beat follows the typing.
        m_metronome.Tick(m_pBPM->text().toFloat());
    } else {
        m_pPane->GetModel()->RestoreColor();
        m_metronome.Stop();
    }
}

// The tree shows the name too, so its item is refreshed after the library has taken the new one.
void CActionManagerDlg::StoreName(const QString& text)
{
    g_ActionLib.SetName(NodeOf(Tree().currentItem()), FromQString(text));
    OnSelectedLeafEdited();
}

// A tempo or an ID that cannot be stored is refused where it is typed: stored as the nearest end of the range, or cut
// to its low 16 bits, it would be another than the one typed, without a word, and a clash with another action's ID
// would show only at the export. Since each keystroke stores, the record then goes back to what it held before the
// field was edited, not to the last of the numbers typed on the way.
void CActionManagerDlg::StoreBPM(const QString& text)
{
    m_metronome.Recount();
    bool bNumber = false;
    const float typed = text.toFloat(&bNumber);
    const bool bStorable = Accepts(*m_pBPMRefusal, bNumber && typed >= kLeastBPM && typed <= kMostBPM);
    // With 120 stored, typing 150 passes through 1 and 15, which are refused and leave 120, and
    // then stores 150. One more 0 makes 1500, which is refused, and the record returns to 120, not
    // to 150.
    Store(GetSelectedLeaf()->fBPM, bStorable ? typed : m_fBPMBeforeEdit);
}

void CActionManagerDlg::StoreID(const QString& text)
{
    bool bNumber = false;
    const int typed = text.toInt(&bNumber);
    // Stores 65535 but refuses 65536, -1, 12.5 and an empty field.
    const bool bStorable = Accepts(*m_pIDRefusal, bNumber && typed >= 0 && typed <= kMostTypedID);
    Store(GetSelectedLeaf()->nID, bStorable ? typed : m_iIDBeforeEdit);
}

// Called when an action is shown and when an edit of either number ends. After a refused text the
// record already holds the old value, so the fallback stays the same. With no action selected
// there is nothing to keep.
void CActionManagerDlg::KeepValuesBeforeEdit()
{
    if (const ACTION_DATA* pAction = GetSelectedLeaf()) {
        m_fBPMBeforeEdit = pAction->fBPM;
        m_iIDBeforeEdit = pAction->nID;
    }
}

void CActionManagerDlg::StoreIcon(const QString& text)
{
    g_ActionLib.SetIcon(NodeOf(Tree().currentItem()), FromQString(text));
}

void CActionManagerDlg::StoreDisplayName(const QString& text)
{
    // A text that differs only in case counts as unchanged and does not mark the library.
    if (text.compare(QString::fromUtf16(GetSelectedLeaf()->wszName), Qt::CaseInsensitive) == 0)
        return;
    GetSelectedLeaf()->SetDisplayName(text.toStdU16String());
    g_ActionLib.SetModified();
}

void CActionManagerDlg::OnChooseName()
{
    CModelActionDlg dialog(this, m_pPane->GetModel(), GetSelectedLeaf()->szName);
    if (!dialog.DoModal())
        return;
    // setText does not send textEdited, so the name is stored by hand. Typing a name does not
    // restart the dancer, but choosing one does.
    m_pName->setText(ToQString(dialog.m_strName));
    StoreName(m_pName->text());
    PlaySelected();
}

void CActionManagerDlg::OnChooseIcon()
{
    CSorvikDlg dialog(g_Render.GetEngine(), "", "*.*", this);
    if (!dialog.DoModal())
        return;
    m_pIcon->setText(ToQString(dialog.GetRelativeFileName()));
    StoreIcon(m_pIcon->text());
}

// A picker needs an action before it can close with OK, while a manager closes with anything
// selected. The choice is copied before QDialog::accept, which goes on to done() and its question
// about unsaved edits.
void CActionManagerDlg::accept()
{
    const ACTION_DATA* pAction = GetSelectedLeaf();
    if (m_curAction && !pAction)
        return ShowMessageBox(this, "请在列表中选择一个动作!");
    if (m_curAction)
        m_curAction = ACTION_INFO{pAction->szName, pAction->fBPM, pAction->wszName, pAction->szIcon, pAction->nID};
    QDialog::accept();
}
