#include "TBFWEditorLib/dialogs/FWVUIManager.h"

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogBase.h"

#include <algorithm>

void FWVUIManager::RegisterDialog(std::string name, FWDialogBase* pDialog)
{
    m_aDialogs.push_back({std::move(name), 0, pDialog});
}

FWDialogBase* FWVUIManager::GetDialog(const char* szName) const
{
    const std::string_view name = szName ? szName : "";
    const auto found = std::ranges::find(m_aDialogs, name, &DialogEntry::strName);
    if (found == m_aDialogs.end()) {
        FW_ASSERT(false);
        return nullptr;
    }
    return found->pDialog;
}

void FWVUIManager::SetCapture(FWDialogBase* pDialog)
{
    m_pCapture = pDialog;
    if (pDialog && pDialog->GetVUIDialog())
        pDialog->GetVUIDialog()->SetCapture(true);
}

bool FWVUIManager::ReleaseCapture()
{
    if (m_pCapture) {
        if (m_pCapture->GetVUIDialog())
            m_pCapture->GetVUIDialog()->SetCapture(false);
        m_pCapture = nullptr;
    }
    return true;
}

FWView* FWVUIManager::GetView() const
{
    FW_ASSERT(m_pView);
    return m_pView;
}
