#pragma once

#include <string>
#include <vector>

/// The file dialog's walk through one tree of folders: where it is, where it has been and what lies there. Names are
/// GBK, and paths are relative to the program folder.
class CFolderBrowser {
public:
    /// The folders that lead down from the start folder.
    using Place = std::vector<std::string>;

    static constexpr char kAllFiles[] = "*.*";

    struct Entry {
        std::string strName;
        bool bFolder;
    };

    explicit CFolderBrowser(std::string_view startFolder);

    /// Forgets the history. The place may not exist.
    void Restart(Place place = {});
    void GoTo(Place place);

    /// Retraces the places visited, but never past a visit of the start folder.
    void GoBack();
    const Place& GetPlace() const { return m_place; }

    /// A file passes when its extension occurs anywhere in the filter's text.
    void SetFilter(std::string_view filter);

    /// Reads the current folder: folders first, then files, each by name. False when it cannot be read.
    bool List();

    /// Orders both by their bytes instead.
    void SortByBytes();
    const std::vector<Entry>& GetEntries() const { return m_aEntries; }
    std::vector<std::string> ListStartFolders() const;

    /// The full path of the start folder.
    std::string GetStartPath() const;

    // A name of the current folder, from the program folder or from the start folder.
    std::string FromBase(std::string_view name) const;
    std::string FromStart(std::string_view name) const;

    /// The current folder from the program folder, with a backslash before each name.
    std::string Remember() const;

    /// The place that such a text names, when it is the start folder or lies below it.
    bool Recall(std::string_view text, Place& place) const;

private:
    Place TakeLastVisit();

    Place m_start;
    Place m_place;
    std::vector<Place> m_aHistory; ///< the places gone to since the last visit of the start folder
    bool m_bHistoryEndsHere = false;
    std::string m_strFilter = kAllFiles;
    std::vector<Entry> m_aEntries;
};

/// In lower case. A name that begins with a dot has none.
std::string ExtensionOf(std::string_view name);
