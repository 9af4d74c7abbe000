// An instant action that gives its target sprite the texture of a picture file.
#pragma once
#include <string>

#include "engine/Action.h"

class CChangeTexAction : public engine::ActionInstant {
public:
    static CChangeTexAction* create(const std::string& file);
    void update(float t) override;
    const std::string& getFile() const { return m_strFile; }

private:
    CChangeTexAction() = default;
    std::string m_strFile;
};
