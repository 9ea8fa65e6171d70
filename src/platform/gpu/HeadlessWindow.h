#pragma once

#include "platform/gpu/Window.h"

namespace gpu {

/// A window that nobody sees. It needs no display and no graphics card; its frames stay in the back buffer.
class HeadlessWindow final : public Window {
public:
    HeadlessWindow(int width, int height) : m_size{width, height} {}

    void Resize(int width, int height) { m_size = {width, height}; }

    std::unique_ptr<Context> CreateContext() override;
    Size GetClientSize() const override { return m_size; }
    bool Show(Context&, const std::function<void()>&) override { return false; }

private:
    Size m_size;
};

} // namespace gpu
