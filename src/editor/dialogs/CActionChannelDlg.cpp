/*
 * Edits a channel's name and its choice between all bones and a list. The list is shown read-only
 * and changes only through an import, which replaces both the shown text and the parsed numbers.
 */
#include "editor/dialogs/CActionChannelDlg.h"

#include "editor/dialogs/FileQuestions.h"
#include "filedialog/QtText.h"
#include "platform/os/FileSystem.h"

#include <QLineEdit>
#include <QPushButton>

CActionChannelDlg::CActionChannelDlg(QWidget* pParent, const VString& name, int boneGroup, std::span<const int> bones)
    : CFormDlg(pParent, "动作属性"), m_strName(name), m_iMode(boneGroup == 0 ? kAllBones : kBoneChannel)
{
    // With bone group 0 the given bones are ignored and the list starts empty.
    if (m_iMode == kBoneChannel)
        m_aBones.assign(bones.begin(), bones.end());
    for (const int bone : m_aBones)
        m_strBoneText += VString::Formatted("%d, ", bone);

    AddRow("通道名称：", Bind(m_strName));
    AddChoice({"使用全部骨骼", "使用骨骼通道"}, m_iMode);
    QLineEdit* pBones = Bind(m_strBoneText);
    pBones->setReadOnly(true);
    AddRow({}, pBones, MakeButton("导入", [this] { OnImport(); }));
}

std::vector<int> CActionChannelDlg::ParseBones(const QString& line)
{
    std::vector<int> bones;
    // "3 5 x 7" gives 3 and 5; an empty line gives no bones.
    for (const QString& word : line.simplified().split(' ')) {
        bool isNumber = false;
        const int bone = word.toInt(&isNumber);
        if (!isNumber)
            break;
        bones.push_back(bone);
    }
    return bones;
}

void CActionChannelDlg::OnImport()
{
    // Stores what is typed first, because ShowValues below rewrites every field from its variable.
    const std::optional<VString> path = TakeValues() ? AskForFileToOpen(this, "Channels", "") : std::nullopt;
    if (!path)
        return;
    const std::optional<std::string> text = os::ReadWholeFile(*path);
    if (!text)
        return ShowMessageBox(this, "打开文件错误！");

    // Without a line break the search gives npos, and the whole text is taken.
    m_strBoneText = std::string_view(*text).substr(0, text->find_first_of("\r\n"));
    m_aBones = ParseBones(ToQString(m_strBoneText));
    ShowValues();
}
