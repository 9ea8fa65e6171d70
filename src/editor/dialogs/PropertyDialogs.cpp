/*
 * Builds the small property dialogs by copying the caller's values into members and binding form
 * rows to those copies. The caller's own objects stay untouched, and the result is read from the
 * dialog afterwards. Only CSingleKeyDlg links two of its controls, its mode and its length.
 */
#include "editor/dialogs/PropertyDialogs.h"

#include <QButtonGroup>
#include <QLineEdit>

#include <climits>

CChannelNameDlg::CChannelNameDlg(QWidget* pParent, const VString& name)
    : CFormDlg(pParent, "序列键通道属性"), m_strName(name)
{
    AddRow("通道名称：", Bind(m_strName));
}

// The division drops a part of a beat: at 8 cells to the beat, a length of 20 opens as 2 beats and
// comes back as 16.
CBlankDlg::CBlankDlg(QWidget* pParent, int length) : CFormDlg(pParent, "空白区属性"), m_iBeats(length / kCellsPerBeat)
{
    AddRow("长度：", Bind(m_iBeats), "拍");
}

int CBlankDlg::GetLength() const
{
    // Clamping before the multiplication keeps a huge number of beats from overflowing int.
    return std::clamp(m_iBeats, INT_MIN / kCellsPerBeat, INT_MAX / kCellsPerBeat) * kCellsPerBeat;
}

CCameraDlg::CCameraDlg(QWidget* pParent, const CHLCameraBlock& block) : CFormDlg(pParent, "相机属性"), m_values(block)
{
    AddRow("名称：", Bind(m_values.m_strName));
    AddChoice({"单向不循环", "头尾循环", "往复循环"}, m_values.m_iLoopMode);
}

CEffectDlg::CEffectDlg(QWidget* pParent, const CHLEffectBlock& block) : CFormDlg(pParent, "特效属性"), m_values(block)
{
    AddRow("名称：", Bind(m_values.m_strName));
    AddRow("长度：", Bind(m_values.m_iLength), "1/8拍");
    AddRow("渐入：", Bind(m_values.m_iFadeIn), "1/8拍");
    AddRow("渐出：", Bind(m_values.m_iFadeOut), "1/8拍");
}

CSingleKeyDlg::CSingleKeyDlg(QWidget* pParent, int length)
    : CFormDlg(pParent, "单键属性"), m_iLength(length), m_iMode(length == 1 ? kTap : kHold)
{
    // The captions stand in the order of Mode, because the button ids are compared with its
    // values.
    const QButtonGroup* pModes = AddChoice({"单击", "按下"}, m_iMode);
    QLineEdit* pLength = Bind(m_iLength);
    AddRow({}, pLength, "1/8拍");

    // idClicked comes only from a click, so the state on opening is set here.
    pLength->setEnabled(m_iMode == kHold);
    connect(pModes, &QButtonGroup::idClicked, this, [pLength](int mode) {
        pLength->setEnabled(mode == kHold);
        if (mode == kTap)
            pLength->setText("1");
    });
}

CSettingsDlg::CSettingsDlg(QWidget* pParent, const CEditorSettings& settings)
    : CFormDlg(pParent, "系统设置"), m_values(settings)
{
    AddRow("单元格(1/8拍)宽度", Bind(m_values.m_iCellWidth), "像素");
    AddRow("数据块对齐宽度", Bind(m_values.m_iMarkAlign), "1/8拍");
    AddRow("数据块宽度", Bind(m_values.m_iMarkWidth), "1/8拍");
    AddRow("序列键数据块宽度", Bind(m_values.m_iSequenceMarkWidth), "1/8拍");
    AddRow("缺省动作BPM", Bind(m_values.m_fMotionBPM));
}
