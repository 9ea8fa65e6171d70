#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Objects that wait to be used again, by the name of their file, which minds case. The last in is the first out.
template <class T>
class V3DRecyclePool {
public:
    void Add(std::string_view name, std::unique_ptr<T> pObject)
    {
        m_slots[std::string(name)].push_back(std::move(pObject));
    }

    /// Null when there is none.
    std::unique_ptr<T> Take(std::string_view name)
    {
        const auto slot = m_slots.find(name);
        if (slot == m_slots.end() || slot->second.empty())
            return nullptr;
        std::unique_ptr<T> pObject = std::move(slot->second.back());
        slot->second.pop_back();
        return pObject;
    }

    /// Also destroys what the destructors add meanwhile.
    void Free()
    {
        while (!m_slots.empty())
            std::exchange(m_slots, {}).clear();
    }

private:
    std::map<std::string, std::vector<std::unique_ptr<T>>, std::less<>> m_slots;
};
