#pragma once

#include "foundation/text/VString.h"

#include <memory>

/// What the library's lists of things to choose from hold: an identifier and a name.
class FWNamedItem {
public:
    FWNamedItem() = default;
    FWNamedItem(int id, const VString& name) : m_iID(id), m_strName(name) {}
    FWNamedItem(const FWNamedItem&) = default;
    FWNamedItem& operator=(const FWNamedItem&) = default;
    virtual ~FWNamedItem() = default;

    /// A plain named item with the same identifier and name.
    virtual std::unique_ptr<FWNamedItem> Clone() const { return std::make_unique<FWNamedItem>(m_iID, m_strName); }

    int GetID() const { return m_iID; }
    void SetID(int id) { m_iID = id; }
    const VString& GetName() const { return m_strName; }
    void SetName(const VString& name) { m_strName = name; }

private:
    int m_iID = -1;
    VString m_strName;
};
