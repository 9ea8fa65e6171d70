#pragma once

#include <clocale>

namespace os {

/// Puts this thread under the "C" locale, for code that reads or prints numbers with the C library.
class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

} // namespace os
