// Text: a label drawn through the graphics device's text rendering. The texture is asked for
// again only when the text, the font, the size (or the canvas scale, or the wrap width) change.
#pragma once

#include <string>

#include "platform/devices.h"
#include "platform/ui/graphic.h"

namespace Fennick::Platform {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& Value() const { return _text; }
    void SetText(std::string text) {
        _text = std::move(text);
        _drawnAsSet = false;
    }
    const FontFace& Font() const { return _font; }
    void SetFont(const FontFace& font) {
        _font = font;
        _drawnAsSet = false;
    }
    // In reference pixels.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) {
        _fontSize = size;
        _drawnAsSet = false;
    }
    TextAlign Alignment() const { return _align; }
    void SetAlignment(TextAlign align) { _align = align; }
    VerticalAlign VerticalAlignment() const { return _verticalAlign; }
    void SetVerticalAlignment(VerticalAlign align) { _verticalAlign = align; }
    // Wraps at the rectangle's width; otherwise one line per line of the text.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // With best fit the text is drawn at the largest size from FontSize down to minSize at which
    // it fits its rectangle (wrapped lines and all); below that it overflows at minSize.
    bool BestFit() const { return _bestFit; }
    int MinFontSize() const { return _minFontSize; }
    void SetBestFit(bool fit, int minSize) {
        _bestFit = fit;
        _minFontSize = minSize;
    }
    // The size the text was last drawn at, in reference pixels (FontSize without best fit).
    int DrawnFontSize() const { return _drawnFontSize; }
    // Whether the label was drawn since its text, font or size were last set (a label under a
    // faded-out group is not drawn, so what it was last drawn at may be out of date).
    bool DrawnAsSet() const { return _drawnAsSet; }

    // The rendered size in reference pixels (after the last draw).
    Vec2 RenderedSize() const { return _renderedSize; }
    // What the text needs at the size it was last drawn, in reference pixels: its rendered size,
    // and for wrapped text at least the width of its widest word (a narrower box cuts that word).
    Vec2 NeededSize() const { return _neededSize; }
    // Whether that fits the rectangle, within half a pixel.
    bool Fits() const;

    void Draw(const UiDrawContext& context) override;

private:
    std::string _text;
    FontFace _font;
    int _fontSize = 24;
    TextAlign _align = TextAlign::Left;
    VerticalAlign _verticalAlign = VerticalAlign::Middle;
    bool _wrap = false;
    bool _bestFit = false;
    int _minFontSize = 10;
    int _drawnFontSize = 24;
    // What the label last asked for at its own size, and what it got from the device.
    TextRequest _asked;
    TextRequest _rendered;
    bool _hasRendered = false;
    bool _drawnAsSet = false;
    TextureId _texture = NoTexture;
    Int2 _texturePixels{};
    Vec2 _renderedSize{};
    Vec2 _neededSize{};
};

}  // namespace Fennick::Platform
