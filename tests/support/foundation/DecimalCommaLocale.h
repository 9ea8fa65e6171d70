#pragma once

#include <string>

/// Sets the process's locale to one that writes 1,5 for one and a half, as Qt does for a German user.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    std::string m_strPrevious;
};
