#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class CHCGame;
class QCheckBox;
class QFormLayout;
struct CEditorSettings;

/// The tool window with the preview's options. They take effect at once, and are not saved.
class CFormOption : public QDialog {
public:
    /// The settings outlive it.
    CFormOption(QWidget* pOwner, CEditorSettings& settings);

    /// Sets the check boxes by what the game does.
    void ShowGameState();

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    struct Switch {
        QCheckBox* pBox;
        std::function<bool()> isOn;
    };

    void AddSwitch(const QString& label, void (CHCGame::*enable)(bool), std::function<bool()> isOn);
    void AddSlider(const QString& label, int value, const std::function<void(int)>& apply);
    void AddModelCount();

    QFormLayout* m_pForm;
    std::vector<Switch> m_aSwitches;
};
