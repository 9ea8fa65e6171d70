#pragma once

class VLogFile;

/// Writes one entry to the stage's log, or nothing when there is none.
[[gnu::format(printf, 2, 3)]] void SceneLog(VLogFile* pLog, const char* szFormat, ...);
