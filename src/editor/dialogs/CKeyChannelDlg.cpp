/*
 * Edits a channel's name and direction, where each pick on the pad updates the stored code and its
 * picture together.
 */
#include "editor/dialogs/CKeyChannelDlg.h"

#include "editor/art/Icons.h"
#include "editor/dialogs/DirectionPad.h"

#include <QLabel>
#include <QLineEdit>

CKeyChannelDlg::CKeyChannelDlg(QWidget* pParent, const VString& name, int direction)
    : CFormDlg(pParent, "单键通道属性"), m_strName(name)
{
    auto* pChosen = new QLabel;
    const auto choose = [this, pChosen](int code) {
        m_iDirection = code;
        pChosen->setPixmap(KeyPixmap(code, kKeyPictureSize));
    };
    // Gives m_iDirection its first value and the label its first picture.
    choose(direction);
    AddRow("通道名称：", Bind(m_strName));
    AddRow("方向：", MakeDirectionPad(choose, pChosen));
}
