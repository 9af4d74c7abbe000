// Base of the movie-clip info records: plain (not reference counted), each owning the records it lists.
#pragma once

namespace korvath {

class QzBaseInfo {
public:
    QzBaseInfo() = default;
    QzBaseInfo(const QzBaseInfo&) = delete;
    QzBaseInfo& operator=(const QzBaseInfo&) = delete;
    virtual ~QzBaseInfo() = default;
    virtual void release() { delete this; }

    // release() that accepts a null record.
    static void releaseInfo(QzBaseInfo* info) {
        if (info) info->release();
    }
};

}  // namespace korvath
