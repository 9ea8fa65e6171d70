// libSorvik.so. It has its own, hidden copies of the file layer and of the sound code that the previews run on the
// host's sound manager, so nothing here touches the host's file layer.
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

const std::string* SelectedName(const CSorvikDlg* pDialog, long long index)
{
    if (!pDialog)
        return nullptr;
    const std::vector<std::string>& names = pDialog->GetSelectedNames();
    return index >= 0 && index < std::ssize(names) ? &names[index] : nullptr;
}

} // namespace

/// The parent widget owns the dialog too, and may delete it first.
struct CSorvikName::Dialog {
    ~Dialog() { delete pDialog.data(); }

    QPointer<CSorvikDlg> pDialog;
};

CSorvikName::CSorvikName(V3DEngine* pEngine, unsigned long, const char* szStartFolder, QWidget* pParent)
    : m_pDialog(std::make_shared<Dialog>(
        new CSorvikDlg(pEngine, szStartFolder ? szStartFolder : "", "", pParent, CSorvikDlg::Variant::Library)))
{
}

CSorvikName::CSorvikName(const CSorvikName& other) = default;
CSorvikName& CSorvikName::operator=(const CSorvikName& other) = default;
CSorvikName::~CSorvikName() = default;

CSorvikDlg* CSorvikName::Alive() const
{
    return m_pDialog->pDialog.data();
}

void CSorvikName::SetFileExtension(const char* szExtension)
{
    if (CSorvikDlg* pDialog = Alive())
        pDialog->SetFileExtension(szExtension ? szExtension : "");
}

int CSorvikName::DoModal()
{
    CSorvikDlg* pDialog = Alive();
    if (!pDialog)
        return kCancelled;
    // With a base folder set, the file layer never opens its log, which would be the host's file.
    os::SetProgramFolder(os::WorkingDirectory());
    VFSetBaseDir(os::kProgramFolder);
    return pDialog->DoModal() ? kOpened : kCancelled;
}

const char* CSorvikName::GetFullFileName()
{
    const CSorvikDlg* pDialog = Alive();
    return Answer(m_szResult,
                  pDialog && !pDialog->WasCleared() ? pDialog->GetBrowser().FromBase(pDialog->GetChosenName()) : "");
}

const char* CSorvikName::GetRelativeFileName()
{
    const CSorvikDlg* pDialog = Alive();
    return Answer(m_szResult,
                  pDialog && !pDialog->WasCleared() ? pDialog->GetBrowser().FromStart(pDialog->GetChosenName()) : "");
}

int CSorvikName::GetSelectedNum()
{
    const CSorvikDlg* pDialog = Alive();
    return pDialog ? static_cast<int>(pDialog->GetSelectedNames().size()) : 0;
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
    const CSorvikDlg* pDialog = Alive();
    const std::string* pName = SelectedName(pDialog, index);
    return Answer(m_szResult, pName ? pDialog->GetBrowser().FromBase(*pName) : "");
}

const char* CSorvikName::GetNextSelectedRelName(int number)
{
    const CSorvikDlg* pDialog = Alive();
    const std::string* pName = SelectedName(pDialog, number - 1LL);
    return Answer(m_szResult, pName ? pDialog->GetBrowser().FromStart(*pName) : "");
}
