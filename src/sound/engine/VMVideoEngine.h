#pragma once

class VMEngine;

/// The place of video in the media layer. The program plays none, so it only knows its owner.
class VMVideoEngine {
public:
    bool Init(VMEngine* pEngine)
    {
        m_pEngine = pEngine;
        return true;
    }

    void Release() { m_pEngine = nullptr; }
    bool Tick() { return true; }

    VMEngine* GetMediaEngine() const { return m_pEngine; }

private:
    VMEngine* m_pEngine = nullptr;
};
