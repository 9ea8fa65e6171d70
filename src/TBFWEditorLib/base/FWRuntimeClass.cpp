/*
 * Makes objects from class records, follows their base chains and finds a record by its stored
 * name.
 */
#include "TBFWEditorLib/base/FWRuntimeClass.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWAssert.h"

namespace {

/// A stored class name and its NUL fill at most this many bytes.
constexpr std::size_t kMaxClassNameBytes = 64;

} // namespace

FWObject* FWRuntimeClass::CreateObject() const
{
    FW_ASSERT(m_pfnCreateObject);
    return m_pfnCreateObject();
}

bool FWRuntimeClass::IsDerivedFrom(const FWRuntimeClass& base) const
{
    for (const FWRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass) {
        // Records are compared by address, which works because each class has a single one.
        if (pClass == &base)
            return true;
    }
    return false;
}

void FWRuntimeClass::Store(FWArchive& ar) const
{
    FW_ASSERT(ar.IsStoring());
    ar.WriteString(m_lpszClassName);
}

const FWRuntimeClass* FWRuntimeClass::Load(FWArchive& ar)
{
    FW_ASSERT(ar.IsLoading());
    VString name;
    // The limit counts the NUL, so 63 bytes of name fit. Store writes a name whole, so a longer
    // one would come back cut and not match its record.
    if (!ar.ReadLimitedString(name, kMaxClassNameBytes))
        return nullptr;
    for (const FWRuntimeClass* pClass : GetArchiveClasses()) {
        if (name == pClass->m_lpszClassName)
            return pClass;
    }
    return nullptr;
}
