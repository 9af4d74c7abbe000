// A picture or a frame-by-frame animation shown as one engine sprite in its game layer. Frames change on a
// fixed clock driven by the layer's per-frame loop; the node loops a given number of times or for ever.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/PlacedTransform.h"

class CCGameLayer;
namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

class CCAnimeEx : public PlacedTransform {
public:
    static int s_fps;           // the nominal frame rate
    static float s_frameDelay;  // seconds per animation frame
    static float s_tickCount;   // the measured frame rate that scales the clock
    static int s_tick;          // frame counter of the battle's rate measurement
    static int64_t s_timeTick;  // start of its one-second window, ms
    static int s_AnimeCount;    // live engine nodes made by widgets

    static CCAnimeEx* Create(const std::string& atlas, const std::vector<std::string>& frames,
                             CCGameLayer* layer, unsigned loops);
    static CCAnimeEx* Create(const std::string& atlas, const std::string& frame, CCGameLayer* layer);
    static CCAnimeEx* Create(const std::string& name, CCGameLayer* layer);
    static std::vector<std::string> SplitStr(const std::string& text, const std::string& separator);

    CCAnimeEx();
    ~CCAnimeEx() override;

    // False for an empty frame list.
    bool Init(const std::string& atlas, const std::vector<std::string>& frames, CCGameLayer* layer,
              unsigned loops);
    void SizeInit(const std::string& atlas, const std::vector<std::string>& frames);

    void SetColor(const engine::Color3B& colour) override;
    void Move(float dx, float dy) override;
    void MoveX(float dx) override;
    void MoveY(float dy) override;
    void RunAnime() override;
    void StopAnime() override;
    bool AddChildTransform(const std::string& key, CCTransform* child) override;
    void FollowMoveIn(const engine::Point*, bool) override {}  // keeps its place

    virtual bool IsAnimeDone();
    virtual bool LoopAnimeRun();  // true once finished
    virtual void PauseAnime();
    virtual void GoOnAnime();
    virtual void SetSpriteScale(const engine::Size& scale);

    void SetScale(float s) { SetScale(s, s); }
    void SetScale(float w, float h);
    void SetScale(const engine::Size& s) { SetScale(s.width, s.height); }
    void SetScaleW(float w) { SetScale(w, m_spriteScale.height); }
    void SetScaleH(float h) { SetScale(m_spriteScale.width, h); }
    engine::Size GetSpriteScale() const { return m_spriteScale; }
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);
    engine::Sprite* GetSprite() const { return m_pSprite; }
    engine::SpriteFrame* GetFrame(int index) const;
    void SetSpriteTexture(engine::SpriteFrame* frame);

    CCGameLayer* GetLayer() const { return m_pLayer; }
    const std::string& GetAtlasName() const { return m_strAtlas; }
    const std::vector<std::string>& GetFrameNames() const { return m_vecFrames; }
    unsigned GetLoopCount() const { return m_uLoops; }
    int GetFrameIndex() const { return m_nFrameIndex; }
    int GetRemainingLoops() const { return m_nRemainingLoops; }
    const engine::Color3B& GetColor() const { return m_color; }

protected:
    void Place() override { PlaceSprite(); }
    void PlaceX() override { PlaceSpriteX(); }
    void PlaceY() override { PlaceSpriteY(); }
    void Reorder() override { ReorderSprite(); }
    void PlaceSprite();
    void PlaceSpriteX();
    void PlaceSpriteY();
    void ReorderSprite();
    void ShowFrame(int index);
    void RemoveSprite();

    CCGameLayer* m_pLayer = nullptr;
    engine::Sprite* m_pSprite = nullptr;
    std::string m_strAtlas;
    unsigned m_uLoops = 0;
    std::vector<std::string> m_vecFrames;
    int m_nFrameIndex = 0;
    float m_fAccumulator = 0;
    float m_fFrameThreshold;
    int m_nRemainingLoops = 0;
    engine::Size m_spriteScale{1, 1};
    engine::Color3B m_color;
    bool m_bFlipX = false, m_bFlipY = false;
};
