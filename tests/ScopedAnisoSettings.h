#pragma once

#include "AnisoSettings.h"

// Keeps AnisoSet as it is when made and puts it back when destroyed, so that
// a failing assertion in between cannot leak a changed setting into later
// tests. The second form starts the scope from the given settings.
class ScopedAnisoSettings {
public:
    ScopedAnisoSettings() : mSaved(AnisoSet) {}
    explicit ScopedAnisoSettings(const AnisoSettings& settings) : mSaved(AnisoSet) { AnisoSet = settings; }
    ~ScopedAnisoSettings() { AnisoSet = mSaved; }
    ScopedAnisoSettings(const ScopedAnisoSettings&) = delete;
    ScopedAnisoSettings& operator=(const ScopedAnisoSettings&) = delete;

private:
    AnisoSettings mSaved;
};
