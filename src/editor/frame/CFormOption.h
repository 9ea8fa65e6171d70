#pragma once

#include <QDialog>

#include <functional>

class CHCGame;
class QFormLayout;
struct CEditorSettings;

/// The tool window with the preview's options. They take effect at once, and are not saved.
class CFormOption : public QDialog {
public:
    /// The settings outlive it.
    CFormOption(QWidget* pOwner, CEditorSettings& settings);

private:
    void AddSwitch(const QString& label, void (CHCGame::*enable)(bool));
    void AddSlider(const QString& label, int value, const std::function<void(int)>& apply);

    QFormLayout* m_pForm;
};
