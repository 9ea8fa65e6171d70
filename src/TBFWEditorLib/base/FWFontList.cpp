/*
 * Fills the list of font names once per object, as UTF-16, keeping the first of equal names in its
 * place. After a release the next object starts empty and needs Init again.
 */
#include "TBFWEditorLib/base/FWFontList.h"

#include "TBFWEditorLib/base/FWSingleton.h"
#include "platform/font/SystemFonts.h"
#include "platform/os/Gbk.h"

#include <algorithm>

bool FWFontList::Init()
{
    if (m_bLoaded)
        return true;
    for (const std::string& name : font::ListTrueTypeFonts()) {
        const VWString wideName = os::Utf8ToUtf16(name);
        if (std::ranges::find(m_aNames, wideName) == m_aNames.end())
            m_aNames.AddTail(wideName);
    }
    m_bLoaded = true;
    return true;
}

FWFontList* FWGetFontList()
{
    return FWSingleton<FWFontList>::Get();
}

void FWReleaseFontList()
{
    FWSingleton<FWFontList>::Release();
}
