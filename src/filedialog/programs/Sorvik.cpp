// libSorvik.so. It has its own, hidden copy of the file layer, so nothing here touches the host's.
#include "filedialog/Sorvik.h"

#include "filedialog/CSorvikDlg.h"
#include "foundation/file/VFileModule.h"
#include "platform/os/Path.h"

#include <QPointer>

namespace {

const char* Answer(std::span<char> buffer, const std::string& name)
{
    os::CopyText(buffer, name.size() < buffer.size() ? name : "");
    return buffer.data();
}

const std::string* SelectedName(const CSorvikDlg& dialog, long long index)
{
    const std::vector<std::string>& names = dialog.GetSelectedNames();
    return index >= 0 && index < std::ssize(names) ? &names[index] : nullptr;
}

} // namespace

CSorvikName::CSorvikName(V3DEngine* pEngine, unsigned long, const char* szStartFolder, QWidget* pParent)
{
    // The parent may delete the dialog first.
    auto* pDialog =
        new CSorvikDlg(pEngine, szStartFolder ? szStartFolder : "", "", pParent, CSorvikDlg::Variant::Library);
    m_pDialog.reset(pDialog, [alive = QPointer(pDialog)](CSorvikDlg*) { delete alive.data(); });
}

CSorvikName::CSorvikName(const CSorvikName& other) = default;
CSorvikName& CSorvikName::operator=(const CSorvikName& other) = default;
CSorvikName::~CSorvikName() = default;

void CSorvikName::SetFileExtension(const char* szExtension)
{
    m_pDialog->SetFileExtension(szExtension ? szExtension : "");
}

int CSorvikName::DoModal()
{
    // With a base folder set, the file layer never opens its log, which would be the host's file.
    os::SetProgramFolder(os::WorkingDirectory());
    VFSetBaseDir(os::kProgramFolder);
    return m_pDialog->DoModal() ? kOpened : kCancelled;
}

const char* CSorvikName::GetFullFileName()
{
    return Answer(m_szResult,
                  m_pDialog->WasCleared() ? "" : m_pDialog->GetBrowser().FromBase(m_pDialog->GetChosenName()));
}

const char* CSorvikName::GetRelativeFileName()
{
    return Answer(m_szResult,
                  m_pDialog->WasCleared() ? "" : m_pDialog->GetBrowser().FromStart(m_pDialog->GetChosenName()));
}

int CSorvikName::GetSelectedNum()
{
    return static_cast<int>(m_pDialog->GetSelectedNames().size());
}

const char* CSorvikName::GetFirstSelectedFullName()
{
    return GetNextSelectedFullName(0);
}

const char* CSorvikName::GetFirstSelectedRelName()
{
    return GetNextSelectedRelName(1);
}

const char* CSorvikName::GetNextSelectedFullName(int index)
{
    const std::string* pName = SelectedName(*m_pDialog, index);
    return Answer(m_szResult, pName ? m_pDialog->GetBrowser().FromBase(*pName) : "");
}

const char* CSorvikName::GetNextSelectedRelName(int number)
{
    const std::string* pName = SelectedName(*m_pDialog, number - 1LL);
    return Answer(m_szResult, pName ? m_pDialog->GetBrowser().FromStart(*pName) : "");
}
