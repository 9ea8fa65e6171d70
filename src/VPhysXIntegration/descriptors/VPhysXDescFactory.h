#pragma once

#include <memory>

/// The factory of a descriptor family: a new one of the listed kind whose `kTypeId` is the type, or null.
template <class Root, class Kind, class... OtherKinds>
std::unique_ptr<Root> CreateDescOfType(typename Root::Type type)
{
    if (type == Kind::kTypeId)
        return std::make_unique<Kind>();
    if constexpr (sizeof...(OtherKinds) != 0)
        return CreateDescOfType<Root, OtherKinds...>(type);
    else
        return nullptr;
}
