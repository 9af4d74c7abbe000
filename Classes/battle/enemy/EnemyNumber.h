// A floating number of the battle: a char-map number label inside a holder node, moved and faded by the
// subclasses until their Run reports it finished. Damage and heals on enemies and on the player use it.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CCGameLayer;
class CCLabelAtlasNumber;
class CCTransform;

class EnemyNumber {
public:
    static constexpr int kDigits = 5;
    static constexpr float kGlyphWidth = 30;  // the box every caller gives: one digit
    static constexpr float kGlyphHeight = 32;

    // Runs every pop-up of a list in order and deletes each one that reports it finished; the next one moves
    // into its place and runs in the same frame.
    static void RunList(std::vector<EnemyNumber*>& list);
    static void DeleteList(std::vector<EnemyNumber*>& list);

    EnemyNumber() = default;
    virtual ~EnemyNumber();
    EnemyNumber(const EnemyNumber&) = delete;
    EnemyNumber& operator=(const EnemyNumber&) = delete;

    virtual bool Run() { return true; }  // true once finished

    // The holder at the point and its child "m_pNumber": a 5-digit label on the atlas, one digit the size of
    // the box, shown. False when no label was made.
    bool Init(const std::string& atlas, const std::string& atlas2, CCGameLayer* layer, const engine::Point& p,
              const engine::Size& box, int alignment);

    void SetValue(int value);
    void SetName(const std::string& name) { m_strName = name; }
    const std::string& GetName() const { return m_strName; }
    CCTransform* GetTransform() const { return m_pTransform; }
    CCLabelAtlasNumber* GetNumber() const { return m_pNumber; }

protected:
    bool InitLabel(const std::string& atlas, CCGameLayer* layer, const engine::Point& p,
                   const engine::Size& box, int alignment, int digits, bool leadingZeros);
    void FadeOutNumber(float seconds);
    // Moves the holder by a step given per nominal frame.
    void MoveScaled(float dx, float dy);

    CCTransform* m_pTransform = nullptr;
    CCLabelAtlasNumber* m_pNumber = nullptr;
    std::string m_strName;
};

// Creates a pop-up of class T with its Init; null (and nothing left behind) when Init fails.
template <typename T, typename... Args>
T* CreateEnemyNumber(Args&&... args) {
    T* number = new T();
    if (!number->Init(static_cast<Args&&>(args)...)) {
        delete number;
        return nullptr;
    }
    return number;
}
