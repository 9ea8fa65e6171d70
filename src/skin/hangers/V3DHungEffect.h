#pragma once

#include <functional>
#include <memory>
#include <string_view>

struct V3DMATRIX4;

/// An effect as its hanger sees it. Destroying it gives the effect back to whoever made it.
class V3DHungEffect {
public:
    /// Null for a file that cannot be loaded.
    using Loader = std::function<std::unique_ptr<V3DHungEffect>(std::string_view file)>;

    virtual ~V3DHungEffect() = default;
    virtual void SetParentTM(const V3DMATRIX4& mat) = 0;
};
