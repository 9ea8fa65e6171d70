#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIDialogHandler.h"
#include "TBFWEditorLib/TBVUInterface/VUIObject.h"
#include "TBFWEditorLib/base/FWObject.h"
#include "TBFWEditorLib/dialogs/FWDialogMaps.h"

#include <cstdint>

class FWDoc;
class FWView;
class FWVUIManager;
class VUIDialog;
class VUIListBox;

/// What a dialog of the fireworks editor does: it drives one user-interface dialog, which the user interface owns.
/// Controls and messages reach member handlers through the class's event map, menu commands through its command
/// map; a press and a release on the same control make a click; Enter and Escape are OK and Cancel.
class FWDialogBase : public FWObject, public VUIDialogHandler {
public:
    static const FWRuntimeClass kRuntimeClass;
    static constexpr int kResultOk = 0;
    static constexpr int kResultCancel = 1;

    using Callback = void (*)(std::intptr_t data);
    using ListHandler = void (FWDialogBase::*)(int index);

    FWDialogBase() = default;
    ~FWDialogBase() override = default;

    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    virtual const FWEventMap* GetEventMap() const;
    virtual const FWCommandMap* GetCommandMap() const;
    virtual void Show(bool bShow, bool bModal);
    /// Takes the dialog, which must not be null, and becomes the one that handles it.
    virtual bool Init(VUIDialog* pDlg);
    bool OnEvent(unsigned message, WPARAM wParam, LPARAM lParam, VUIObject* pControl) override;
    bool OnCommand(const char* szCommand, const char* szText) override;
    virtual void OnOK();
    virtual void OnCancel();
    virtual bool Render();
    bool OnRender() override { return Render(); }

    VUIObject* GetDlgItem(const char* szName) const;
    FWVUIManager* GetVUIManager() const;
    FWView* GetView() const;
    /// The view's composition.
    FWDoc& GetDocument() const;
    FWDialogBase* GetFWDialog(const char* szName) const;
    VUIPoint GetPos() const;
    VRect GetRect() const;
    void SetPosEx(int x, int y, int iAlignX, int iAlignY, const FWDialogBase* pReference);
    /// Shows the dialog modally in the middle of the user interface; OK or Cancel then calls back with the data.
    void DoModal(Callback pfnCallback, std::intptr_t data);
    /// When the dialog would call back with this data, it forgets the callback, so that closing it calls nobody,
    /// and returns true.
    bool DetachCallback(std::intptr_t data);
    void SetVisible(bool bVisible);
    void SetCaptureFlag(bool bFlag);
    void SetModalCapture();
    void ReleaseModalCapture();
    FWDialogBase* GetModalCapture() const;
    void EnableMenuItem(const char* szCommand, bool bEnable);
    void CheckMenuItem(const char* szCommand, bool bCheck);
    /// For a press on the list: when it falls on the items and the list's selection is no longer the remembered
    /// one, calls the handler with it and remembers it. Returns the part of the list that the press fell on.
    int SelectListItemAt(LPARAM lParam, VUIListBox* pList, int* piRemembered, ListHandler pfnHandler);

    VUIDialog* GetVUIDialog() const { return m_pDlg; }
    /// The maps of this class, for a derived class's maps to name as their base.
    static const FWEventMap* GetEventMapOf() { return &kEventMap; }
    static const FWCommandMap* GetCommandMapOf() { return &kCommandMap; }
    int GetResult() const { return m_nResult; }

protected:
    VUIDialog* m_pDlg = nullptr;
    VUIObject* m_pLastDownObject = nullptr;
    int m_nResult = kResultCancel;
    Callback m_pfnCallback = nullptr;
    std::intptr_t m_pCallbackData = 0;

private:
    void OnOKEvent(WPARAM, LPARAM) { OnOK(); }
    void OnCancelEvent(WPARAM, LPARAM) { OnCancel(); }
    void Finish(int iResult);

    static const FWEventMapEntry kEventEntries[];
    static const FWCommandMapEntry kCommandEntries[];
    static const FWEventMap kEventMap;
    static const FWCommandMap kCommandMap;
};
