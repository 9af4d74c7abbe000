#include "ZqCsvValue.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "QvoFileUtil.h"

int ZqCsvValue::Int() const {
    return LeadingInt(m_strValue.c_str());
}

unsigned long ZqCsvValue::Dword() const {
    return static_cast<unsigned long>(std::strtol(m_strValue.c_str(), nullptr, 10));
}

double ZqCsvValue::Double() const {
    return std::strtod(m_strValue.c_str(), nullptr);
}

float ZqCsvValue::Float() const {
    const double v = Double();
    if (std::isfinite(v)) {
        if (v > FLT_MAX) return FLT_MAX;
        if (v < -FLT_MAX) return -FLT_MAX;
    }
    return static_cast<float>(v);
}
