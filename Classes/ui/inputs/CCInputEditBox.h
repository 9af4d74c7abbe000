// A text input: one edit box with a nine-slice background in the widget's game layer, created hidden.
#pragma once
#include <cstdint>
#include <string>

#include "ui/PlacedTransform.h"

class CCEditBoxEx;
class CCGameLayer;
namespace engine {
class Scale9Sprite;
}

class CCInputEditBox : public PlacedTransform {
public:
    // Null when the background frame or picture is missing.
    static CCInputEditBox* create(const char* atlas, const std::string& frame, const engine::Size& size,
                                  CCGameLayer* layer);
    static CCInputEditBox* create(const std::string& file, const engine::Size& size, CCGameLayer* layer);
    CCInputEditBox();
    ~CCInputEditBox() override;
    bool Init(engine::Scale9Sprite* background, const engine::Size& size, CCGameLayer* layer);

    void OnShow();
    void OnHide();
    void SetFont(const std::string& name, float size);
    void SetFontName(const std::string& name);
    void SetFontSize(float size);
    void SetText(const std::string& text);
    void SetPlaceHolder(const std::string& text);
    void SetMaxByteLength(uint16_t n);
    void setMaxWordLength(uint16_t n) { SetMaxByteLength(n); }
    void SetKeyBoardType(int mode);
    void setHorizontalAlignment(int a);
    void setVerticalAlignment(int a);
    std::string GetText() const;
    // Put, edit box and all, where an image-button parent's node went.
    void FollowMoveIn(const engine::Point* own, bool buttonRules) override;

    CCEditBoxEx* GetEditBox() const { return m_pEditBox; }

private:
    void Place() override;
    void Reorder() override;
    CCGameLayer* m_pLayer = nullptr;
    CCEditBoxEx* m_pEditBox = nullptr;
};
