// A picture cut out by the alpha of a mask frame: both drawn into a render texture, the mask first, and the
// result shown as one sprite in the game layer. The picture can be scaled inside the fixed mask.
#pragma once
#include <string>
#include <vector>

#include "ui/PlacedTransform.h"

class CCGameLayer;
namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

class CCMaskAnime : public PlacedTransform {
public:
    // Null when either frame is missing.
    static CCMaskAnime* Create(const std::string& atlas, const std::string& picture, const std::string& mask,
                               CCGameLayer* layer);
    ~CCMaskAnime() override;
    bool Init(const std::string& atlas, const std::string& picture, const std::string& mask,
              CCGameLayer* layer);

    void SetColor(const engine::Color3B& colour) override;
    void Move(float dx, float dy) override;
    void MoveX(float dx) override;
    void MoveY(float dy) override;
    void RunAnime() override;
    void StopAnime() override;
    bool AddChildTransform(const std::string& key, CCTransform* child) override;

    void SetFrontSpriteScale(float s) { SetFrontSpriteScale(s, s); }
    void SetFrontSpriteScale(const engine::Size& s) { SetFrontSpriteScale(s.width, s.height); }
    void SetFrontSpriteScale(float w, float h);
    void SetFrontSpriteScaleW(float w) { SetFrontSpriteScale(w, m_frontScale.height); }
    void SetFrontSpriteScaleH(float h) { SetFrontSpriteScale(m_frontScale.width, h); }
    float GetFrontScaleW() const { return m_frontScale.width; }
    float GetFrontScaleH() const { return m_frontScale.height; }
    void SetScale(float s) { SetScale(s, s); }
    void SetScale(const engine::Size& s) { SetScale(s.width, s.height); }
    void SetScale(float w, float h);
    void SetScaleW(float w) { SetScale(w, m_scale.height); }
    void SetScaleH(float h) { SetScale(m_scale.width, h); }
    float GetScaleW() const { return m_scale.width; }
    float GetScaleH() const { return m_scale.height; }
    void SetSpriteScale(const engine::Size& s);

    CCGameLayer* GetLayer() const { return m_pLayer; }
    engine::Sprite* GetMaskedSprite() const { return m_pMasked; }
    engine::Sprite* GetPictureSprite() const { return m_pPicture; }

private:
    engine::Sprite* MaskedSpriteWithSprite(engine::Sprite* picture, engine::Sprite* mask);
    void Place() override;
    void Reorder() override;

    engine::Sprite* m_pPicture = nullptr;
    engine::Sprite* m_pMask = nullptr;
    engine::Sprite* m_pMasked = nullptr;
    CCGameLayer* m_pLayer = nullptr;
    std::string m_strAtlas;
    std::vector<engine::SpriteFrame*> m_frames;
    engine::Size m_scale{1, 1};
    engine::Size m_frontScale{1, 1};
};
