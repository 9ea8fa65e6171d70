#pragma once

/// A force-feedback effect, which starts and stops with the sound that holds it.
class VMImmEffect {
public:
    virtual ~VMImmEffect() = default;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
};

/// The way to force-feedback devices. This one is idle: it reads no file, succeeds, and hands out no effect.
class VMThrumlink {
public:
    virtual ~VMThrumlink() = default;

    virtual bool Init(void* /*pWindow*/, const char* /*szEffectFile*/, const char* /*szLogFolder*/) { return true; }
    virtual bool Release() { return true; }

    /// The effect stays the wrapper's, and goes back through ReleaseImmEffect.
    virtual bool LoadImmEffect(const char* /*szName*/, VMImmEffect** ppEffect)
    {
        *ppEffect = nullptr;
        return true;
    }

    virtual bool ReleaseImmEffect(VMImmEffect*& pEffect)
    {
        pEffect = nullptr;
        return true;
    }
};
