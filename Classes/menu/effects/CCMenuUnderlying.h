// The full-screen background of the main-menu scene: each menu id with a picture of its own shows it, with a
// short fade between two of them; ids without one leave the picture as it is.
#pragma once
#include <map>
#include <string>

#include "ui/pictures/CCMenuAnime.h"

class CCMenuUnderlying : public CCMenuAnime {
public:
    static constexpr float kFadeSeconds = 0.15f;

    // The pictures p0 to p3 of the ";"-separated list; null when the node cannot be set up.
    static CCMenuUnderlying* create(const std::string& atlas, const std::string& pictures,
                                    CCGameLayer* layer);
    bool OnInit(const std::string& atlas, const std::vector<std::string>& pictures, CCGameLayer* layer);

    using CCMenuAnime::OnShow;
    // Shows the picture of a mapped id at once.
    void OnShow(const std::string& menuId);
    // Fades to the picture of a mapped id other than the current one.
    void OnChange(const std::string& menuId);
    void OnChangeCallBack() { OnShow(m_strCurMenuId); }

    const std::string& GetCurMenuId() const { return m_strCurMenuId; }
    // The picture of an id, or "" for an id without one.
    std::string GetPicture(const std::string& menuId) const;

private:
    std::map<std::string, std::string> m_mapPicture;
    std::string m_strCurMenuId;
};
