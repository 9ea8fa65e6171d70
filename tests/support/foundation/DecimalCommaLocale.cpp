#include "support/foundation/DecimalCommaLocale.h"

#include "support/platform/TempFolder.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr char kDefinition[] = R"(LC_NUMERIC
decimal_point ","
thousands_sep "."
grouping 3;3
END LC_NUMERIC
)";

} // namespace

// The machine may have no such locale, so one is compiled on the spot.
DecimalCommaLocale::DecimalCommaLocale() : m_strPrevious(std::setlocale(LC_NUMERIC, nullptr))
{
    const TempFolder folder;
    std::ofstream(folder.OnDisk("comma.def")) << kDefinition;

    // The compiler complains of the categories that are left out; the outcome is checked below.
    const std::string command =
        "cd '" + folder.OnDisk() + "' && localedef --force -i comma.def ./comma >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());

    setenv("LOCPATH", folder.OnDisk().c_str(), 1);
    std::setlocale(LC_NUMERIC, "comma");
    unsetenv("LOCPATH");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "localedef did not make the locale";
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    std::setlocale(LC_NUMERIC, m_strPrevious.c_str());
}
