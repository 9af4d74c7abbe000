// Faint: the movie the enemy is playing (idle while it waits, the attack while it attacks) freezes and the
// enemy does nothing but run its HP bar; when the duration has passed the movie goes on where it froze.
// Enemies that never attack (EnemyType 3 and 4) and enemies in any other state ignore it.
#pragma once
#include "battle/enemy/EnemyBuffInfo.h"

class CCAnimeEx;

class EnemyBuffFaint : public EnemyBuffInfo {
public:
    static constexpr float kSkill8MaxScaleY = 1.5f;
    static constexpr float kSkill20Lift = 0.75f;

    void Run() override;
    virtual void InitInfo(float duration, const std::string& atlas, const std::vector<std::string>& frames,
                          CCGameLayer* layer);
    const std::vector<CCAnimeEx*>& GetPausedMovies() const { return m_vecPaused; }

private:
    void PlaceIcon(const std::string& atlas, CCAnimeEx* movie);

    std::vector<CCAnimeEx*> m_vecPaused;
};
