#pragma once

#include <string>
#include <string_view>

/// The folders that the export looks up by name, in both libraries. The first ten are the system's categories.
enum class LibraryFolder {
    Normal,
    Special,
    Keys4,
    Keys8,
    Single4,
    Single8,
    Couple4,
    Couple8,
    Male,
    Female,
    GeneralActions,
    PrepareActions,
};

inline constexpr LibraryFolder kNormalCategories[] = {LibraryFolder::Keys4, LibraryFolder::Keys8};
inline constexpr LibraryFolder kSpecialCategories[] = {LibraryFolder::Single4, LibraryFolder::Single8,
                                                       LibraryFolder::Couple4, LibraryFolder::Couple8};
inline constexpr LibraryFolder kGenders[] = {LibraryFolder::Male, LibraryFolder::Female};

constexpr bool IsCouple(LibraryFolder category)
{
    return category == LibraryFolder::Couple4 || category == LibraryFolder::Couple8;
}

/// In GBK.
const char* FolderName(LibraryFolder folder);

/// Whether it names one of the system's categories; the two gender folders count only when asked for.
bool IsSystemFolderName(std::string_view name, bool bWithGenders);

/// Levels count from 1.
inline constexpr int kLevelCount = 15;
std::string LevelName(int level);
