// Two numbers side by side (a wave count against a total), each with leading zeros.
#pragma once
#include "engine/Geometry.h"

class CCGameLayer;
class CCLabelAtlasNumber;

class EnemyNumberCount {
public:
    // Shared by both labels, so 3 against 12 reads 03 and 12.
    static constexpr int kDigits = 2;

    static EnemyNumberCount* Create(CCGameLayer* layer, const engine::Point& first,
                                    const engine::Point& second, const engine::Size& box);
    // Leaves both labels null, and SetValue then does nothing; Create gives a ready pair.
    EnemyNumberCount() = default;
    virtual ~EnemyNumberCount();
    // Both labels are owned through raw pointers, so a copy would delete them a second time.
    EnemyNumberCount(const EnemyNumberCount&) = delete;
    EnemyNumberCount& operator=(const EnemyNumberCount&) = delete;

    bool Init(CCGameLayer* layer, const engine::Point& first, const engine::Point& second,
              const engine::Size& box);
    void SetValue(int first, int second);
    // Ownership stays here: callers must not delete the label.
    CCLabelAtlasNumber* GetFirst() const { return m_pFirst; }
    CCLabelAtlasNumber* GetSecond() const { return m_pSecond; }

private:
    CCLabelAtlasNumber* m_pFirst = nullptr;
    CCLabelAtlasNumber* m_pSecond = nullptr;
};
