#pragma once

#include "platform/physics/NxUserOutputStream.h"

class VLogFile;

/// Takes the SDK's reports to a log; without one it drops them.
class VPhysXErrorStream final : public physics::NxUserOutputStream {
public:
    void SetLog(VLogFile* pLog) { m_pLog = pLog; }

    void reportError(physics::NxErrorCode code, const char* szMessage, const char* szFile, int line) override;
    physics::NxAssertResponse reportAssertViolation(const char* szMessage, const char* szFile, int line) override;
    void print(const char* szMessage) override;

private:
    VLogFile* m_pLog = nullptr;
};
