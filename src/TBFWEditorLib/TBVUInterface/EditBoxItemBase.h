#pragma once

#include <cstdint>
#include <string>

/// One inline item of a text: an emotion icon, a name, a coloured text or an image. In the text it stands as one
/// private-use character, U+E000 plus its slot in the item table.
class EditBoxItemBase {
public:
    enum Type { kEmotion = 0, kName = 1, kColoredText = 2, kImage = 3, kTypeCount = 4 };

    explicit EditBoxItemBase(int iType) : m_iType(iType) {}
    virtual ~EditBoxItemBase() = default;

    int m_iType = 0;
    int m_iColor = -1; ///< RGB in the low 24 bits
    std::u16string m_strText;
    /// The markup's last field; for an emotion "set:index".
    std::u16string m_strInfo;
    std::intptr_t m_owner = 0;
    int m_iImage = 0; ///< in the image list
    int m_iFrame = 0;
};
