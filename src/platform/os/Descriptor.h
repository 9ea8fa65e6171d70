/*
 * Closes the descriptor it holds when it is destroyed. Ownership moves but is not copied, because
 * the declared move operations suppress the copying ones.
 */
#pragma once

#include <utility>

namespace os {

/// Owns a file descriptor.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : m_iNumber(number) {}
    Descriptor(Descriptor&& other) noexcept : m_iNumber(std::exchange(other.m_iNumber, kNone)) {}
    ~Descriptor() { Close(); }

    Descriptor& operator=(Descriptor&& other) noexcept
    {
        // The previous descriptor passes to the other object, which closes it in turn.
        std::swap(m_iNumber, other.m_iNumber);
        return *this;
    }

    int Get() const { return m_iNumber; }
    bool IsOpen() const { return m_iNumber != kNone; }
    void Close();

private:
    static constexpr int kNone = -1;

    int m_iNumber = kNone;
};

} // namespace os
