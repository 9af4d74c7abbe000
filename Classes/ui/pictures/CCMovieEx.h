// A widget showing a movie clip of the movie-clip library in its game layer: the clip advances on the
// library's frame clock, not on the layer's loop. With a loop count other than 0 it plays once and stops on
// its last frame; with 0 it loops for ever.
#pragma once
#include <string>

#include "CCAnimeEx.h"

namespace korvath {
class QzMovieClip;
}

class CCMovieEx : public CCAnimeEx {
public:
    using EndCallback = void (CCMovieEx::*)(engine::Node* node);

    // Init, then RunAnime; null (and the node deleted) when Init fails. Owned and deleted by the caller.
    static CCMovieEx* Create(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                             unsigned loops);

    CCMovieEx();
    ~CCMovieEx() override;

    // The symbol is name2 + "_" + name1.
    bool Init(const std::string& name1, const std::string& name2, CCGameLayer* layer, unsigned loops);

    void SetColor(const engine::Color3B& colour) override;
    void Move(float dx, float dy) override;
    void MoveX(float dx) override;
    void MoveY(float dy) override;
    // A symbol that cannot be found leaves the node without a clip; a play-once node is then done at once,
    // so an owner waiting for the end never hangs.
    void RunAnime() override;
    void StopAnime() override;
    bool IsAnimeDone() override;
    bool LoopAnimeRun() override;  // always false: the library's clock plays the clip
    void PauseAnime() override;
    void GoOnAnime() override;
    void SetSpriteScale(const engine::Size& scale) override;

    void CallBackAnimeEnd(engine::Node* node);
    korvath::QzMovieClip* GetSprite(bool flag = false) const;
    const std::string& GetSymbolName() const { return m_strAtlas; }

protected:
    // The sprite and the clip both follow the node.
    void Place() override;
    void PlaceX() override;
    void PlaceY() override;
    void Reorder() override;

    EndCallback m_endCallback = &CCMovieEx::CallBackAnimeEnd;
    korvath::QzMovieClip* m_pClip = nullptr;  // a child of the layer between RunAnime and StopAnime
    bool m_bAnimeDone = false;

private:
    class EndRelay;
    korvath::QzMovieClip* LiveClip();
    void PlaceClip();
    void ReorderClip();
    EndRelay* m_pRelay;  // the clip's callbacks reach this node through it, so deleting the node is safe
};
