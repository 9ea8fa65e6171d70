#pragma once

/// A member that belongs to its one event: a copy of the event starts without it, and assigning leaves it alone.
template <class T>
struct HCUncopied {
    HCUncopied() = default;
    HCUncopied(const HCUncopied&) {}
    HCUncopied& operator=(const HCUncopied&) { return *this; }

    T value;
};
