/*
 * Switches the locale of the calling thread alone, and puts the previous one back, so scopes can
 * be nested.
 */
#include "platform/os/ScopedCLocale.h"

namespace os {
namespace {

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

ScopedCLocale::ScopedCLocale() : m_previous(uselocale(CLocale())) {}

ScopedCLocale::~ScopedCLocale()
{
    uselocale(m_previous);
}

} // namespace os
