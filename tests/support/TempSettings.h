// TempSettings: a clean settings store for one test. The test programs keep
// their settings in a temporary folder of their own; this clears the store
// when the test begins and again when it ends.
#pragma once

class TempSettings {
public:
    TempSettings();
    ~TempSettings();
};
