// The resource version file "resConfig.ini" in the settings folder: the installed resource version
// ("res_ver"), "res_first", and the version of every downloaded file under its path.
#pragma once
#include "foundation/CCGameConfig.h"

class ResConfig : public CCGameConfig {
public:
    ~ResConfig() override = default;
    void Init() override;         // the settings folder + "resConfig.ini"; reads nothing
    bool ResetConfig() override;  // "res_ver" and "res_first" become "nil", then saved
};
